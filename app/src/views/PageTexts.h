#ifndef PAGETEXTS_H
#define PAGETEXTS_H

#include <QString>
#include <QVector>

class QAbstractButton;
class QLabel;
class QWidget;

// The translatable texts of a page: every label or button keeps its text id and the context it is
// translated in, so that a language change can set all of them again.
class PageTexts
{
public:
    // Keeps the text that the form gave the widget (its id; no catalogue is installed while pages are
    // built) under the context.
    void keep(QLabel *label, const char *context);
    void keep(QAbstractButton *button, const char *context);
    // A text chosen at run time: the label keeps the new id and shows its translation at once.
    void show(QLabel *label, const QString &id, const char *context);
    QString id(const QWidget *widget) const;
    // Shows every kept id translated again.
    void retranslate() const;

private:
    struct Text
    {
        QWidget *widget;
        QString id;
        const char *context;
    };
    void keepText(QWidget *widget, const QString &id, const char *context);
    static void showText(const Text &text);

    QVector<Text> mTexts;
};

#endif // PAGETEXTS_H
