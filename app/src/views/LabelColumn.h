#ifndef LABELCOLUMN_H
#define LABELCOLUMN_H

#include <QList>
#include <QObject>

class QLabel;
class QSpacerItem;
class QWidget;

// A column of labels, each in a row of its own, kept as wide as the widest text needs in the current
// language and font, so that the labels line up and none loses the start of its text. The column is never
// narrower than the width its labels have in the form, nor wider than a given limit. Indents (rows that
// start with a spacer standing for the column and the gap after it) follow the column's width.
// The column measures again whenever the row of one of its labels lays out anew (a text or font changed)
// or is shown.
class LabelColumn : public QObject
{
    Q_OBJECT
public:
    // widest: the most the column may take; gap: the space between a label and what follows it.
    LabelColumn(int widest, int gap, QObject *parent);

    // The label's width in the form is the column's least width.
    void addLabel(QLabel *label);
    // A row whose layout starts with the indent spacer.
    void addIndent(QWidget *row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void watch(QWidget *row);

    QList<QLabel *> mLabels;
    QList<QWidget *> mIndents;
    QList<QWidget *> mWatched;
    int mWidest;
    int mGap;
    int mNarrowest = 0;
};

#endif // LABELCOLUMN_H
