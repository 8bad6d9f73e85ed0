#ifndef FORMTEXTS_H
#define FORMTEXTS_H

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QWidget;

// The texts of a screen's form, kept as the ids the form gave them (no translator is installed while the
// screens are built) and translated again, in the form's own context, on every language change.
class FormTexts
{
public:
    // Labels and buttons (check boxes and radio buttons included); other widgets have no text to keep.
    void add(const QList<QWidget *> &widgets);
    void retranslate(const char *context) const;

private:
    QList<QPair<QPointer<QWidget>, QString>> mTexts;
};

#endif // FORMTEXTS_H
