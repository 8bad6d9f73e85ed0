#ifndef MAINSTYLESHEET_H
#define MAINSTYLESHEET_H

#include <QObject>

class QWidget;

// Puts the main style sheet in force on a screen. Qt parses and keeps the sheet of every widget that
// carries one, and the main sheet's parse takes about 300 KB; a screen whose nearest ancestor with a
// style sheet already carries the same text takes it from there, under the same rules, instead of
// carrying a copy of its own. The choice is made again whenever the screen moves to another parent.
class MainStyleSheet : public QObject
{
    Q_OBJECT
public:
    // Gives the widget StyleSheets::Tilso_StyleSheet, or no sheet of its own when it takes that sheet
    // from an ancestor; either way the sheet's look is in force on the widget and its children on return.
    static void applyTo(QWidget *widget);

    // True when the nearest ancestor of the widget that has a style sheet has the main sheet.
    static bool isInherited(const QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MainStyleSheet(QWidget *widget);
    static void update(QWidget *widget);
};

#endif // MAINSTYLESHEET_H
