#ifndef TRANSLATEDTEXTS_H
#define TRANSLATEDTEXTS_H

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// The text ids that a form gave its labels and buttons, read back right after setupUi (no catalogue is
// installed while the screens are built, so the texts are still the raw ids), and translated again in the
// form's own context on every language change.
class TranslatedTexts
{
public:
    explicit TranslatedTexts(const char *context) : mContext(context) {}

    void keep(QLabel *label);
    void keep(QAbstractButton *button);
    void retranslate() const;

private:
    const char *mContext;
    QList<QPair<QPointer<QWidget>, QString>> mTexts;
};

#endif // TRANSLATEDTEXTS_H
