#ifndef SELECTLANGUAGE_H
#define SELECTLANGUAGE_H

#include "ActivatableScreen.h"
#include <QFontDatabase>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QKeyEvent;
class QListWidgetItem;

namespace Ui {
class SelectLanguage;
}

// The first screen: lists the application's languages, each in its own name. Highlighting a row shows the
// title, prompt and OK text in that language and prepares the main style sheet with a font for its
// writing system; confirming it (OK, a double click, Return) installs that language's catalogue for the
// whole application and then emits languageSelected().
class SelectLanguage : public ActivatableScreen
{
    Q_OBJECT
public:
    // The fields of a row of the language table, in order.
    enum LanguageField
    {
        FIELD_LANGUAGE,      // QLocale::Language as decimal text
        FIELD_COUNTRY,       // QLocale::Country as decimal text
        FIELD_OWN_NAME,      // shown in the list
        FIELD_TITLE,         // the application title in that language
        FIELD_PROMPT,        // the prompt in that language
        FIELD_OK,            // the OK button's text in that language
        FIELD_WEB_CODE,      // the troubleshooting page's language code
        FIELD_SUFFIX,        // the catalogue's locale code
        FIELD_WRITING_SYSTEM // QFontDatabase::WritingSystem as decimal text
    };

    explicit SelectLanguage(QWidget *parent);
    ~SelectLanguage() override;

    // Two-letter web code of the selected language; "en" while no valid row is selected.
    virtual QString getWebCode();

    // Installs the catalogue of the list's current row (languageSelected() follows its language change);
    // a row already installed gives languageSelected() at once.
    void ActivateSelectedLanguage();

    // Rebuilds the main style sheet text from its resource with the font family for a writing system. It
    // is applied by every screen at the next language change.
    static void setSupportedFont(QFontDatabase::WritingSystem writingSystem);
    // The writing system of a catalogue's locale code ("ja_JP"); Latin for a code not in the table.
    static QFontDatabase::WritingSystem writingSystemOf(const QString &suffix);
    // The web code of a catalogue's locale code ("zh_TW": "tw"); empty for a code not in the table.
    static QString webCodeOf(const QString &suffix);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void languageSelected();
    // Declared for the screen flow; nothing emits it.
    void cancelLanguageSelection();

protected:
    void changeEvent(QEvent *event) override;

    virtual bool handleKeyPress(QObject *object, QKeyEvent *event);
    virtual void loadLanguages();
    virtual QStringList addLanguage(QLocale::Language language, QLocale::Country country, const char *ownName,
                                    const char *title, const char *prompt, const char *okText,
                                    const char *webCode, const char *suffix,
                                    QFontDatabase::WritingSystem writingSystem);
    // The row of the system's language (Chinese also by country), else the first English row.
    virtual int getDefaultLanguage();

private slots:
    void on_SL_PushButton_1_clicked();
    void on_SL_ListWidget_Language_itemDoubleClicked(QListWidgetItem *item);
    void updateDisplayedStrings(int languageIndex);

private:
    bool isRow(int index) const;
    void confirm();
    void setTabOrderAndFocus() override;
    void updateButtonLook(bool hovered);

    Ui::SelectLanguage *ui;
    QList<QStringList> mLanguages;
    bool mConfirmed = false;
    QTranslator mTranslator;
    QString mInstalledPath;
    QString mPromptId;
    QString mOkId;
};

#endif // SELECTLANGUAGE_H
