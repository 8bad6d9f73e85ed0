/*
 * Builds the language screen from a fixed table: rows whose writing system needs an absent font
 * are dropped, each kept row becomes a list of strings in LanguageField order, and the list shows
 * their own names, with a shared CJK family when one covers all four CJK systems. The default row
 * comes from the platform's current language, else the system locale, else English. Moving the
 * current row swaps the title, prompt and OK text and rebuilds the shared style sheet; confirming
 * installs the row's catalogue, forces the language change out at once and, in its handling,
 * retranslates the screen and emits languageSelected().
 */
#include "SelectLanguage.h"

#include "FontProvider.h"
#include "ILanguageSupport.h"
#include "LanguageSupportFactory.h"
#include "MainStyleSheet.h"
#include "ResourceFileNames.h"
#include "ScreenConventions.h"
#include "ScreenFieldStrings.h"
#include "StyleSheets.h"
#include "TranslationContexts.h"
#include "ui_SelectLanguage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>

// The table stores the enumerations' numbers; the system locale is compared in the same numbers.
static_assert(QLocale::Danish == 29 && QLocale::Denmark == 58, "language table numbers");
static_assert(QLocale::German == 42 && QLocale::Germany == 82, "language table numbers");
static_assert(QLocale::English == 31 && QLocale::UnitedStates == 225, "language table numbers");
static_assert(QLocale::Spanish == 111 && QLocale::Spain == 197, "language table numbers");
static_assert(QLocale::French == 37 && QLocale::France == 74, "language table numbers");
static_assert(QLocale::Italian == 58 && QLocale::Italy == 106, "language table numbers");
static_assert(QLocale::Hungarian == 50 && QLocale::Hungary == 98, "language table numbers");
static_assert(QLocale::Dutch == 30 && QLocale::Netherlands == 151, "language table numbers");
static_assert(QLocale::Polish == 90 && QLocale::Poland == 172, "language table numbers");
static_assert(QLocale::Swedish == 114 && QLocale::Sweden == 205, "language table numbers");
static_assert(QLocale::Finnish == 36 && QLocale::Finland == 73, "language table numbers");
static_assert(QLocale::Chinese == 25 && QLocale::China == 44 && QLocale::Taiwan == 208,
              "language table numbers");
static_assert(QLocale::Korean == 66 && QLocale::RepublicOfKorea == 114, "language table numbers");
static_assert(QLocale::Japanese == 59 && QLocale::Japan == 108, "language table numbers");
static_assert(QLocale::Thai == 120 && QLocale::Thailand == 211, "language table numbers");
// Writing systems are stored the same way, and FIELD_WRITING_SYSTEM is cast back from its decimal
// text.
static_assert(QFontDatabase::Latin == 1 && QFontDatabase::SimplifiedChinese == 25 &&
                  QFontDatabase::TraditionalChinese == 26 && QFontDatabase::Korean == 28 &&
                  QFontDatabase::Japanese == 27 && QFontDatabase::Thai == 19,
              "language table numbers");

namespace {
constexpr char CONTEXT[] = "SelectLanguage";
const QString FONT_PLACEHOLDER = QStringLiteral("%FONT%");
// Each list item is this many pixels high; its width is left to the list (size hint width -1).
constexpr int ITEM_HEIGHT = 24;
constexpr int ITEM_SPACING = 3;

// One row of the fixed table; addLanguage turns its fields into the strings of a SelectLanguage
// row.
struct LanguageRow
{
    QLocale::Language language;
    QLocale::Country country;
    const char *ownName;
    const char *title;
    const char *prompt;
    const char *okText;
    const char *webCode;
    const char *suffix;
    QFontDatabase::WritingSystem writingSystem;
    // Listed only when a font family for its writing system is installed.
    bool needsFont;
};

// In list order. The Spanish and French own names hold combining marks (U+0303, U+0327) as stored.
const LanguageRow LANGUAGE_ROWS[] = {
    {QLocale::Danish, QLocale::Denmark, "Dansk",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> konfigurationsprogram", "Vælg dit sprog.", "Ok", "da",
     "da_DK", QFontDatabase::Latin, false},
    {QLocale::German, QLocale::Germany, "Deutsch",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> Setup-Anwendung", "Bitte wählen Sie Ihre Sprache.", "OK",
     "de", "de_DE", QFontDatabase::Latin, false},
    {QLocale::English, QLocale::UnitedStates, "English",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> Setup Application", "Please select your language.", "OK",
     "en", "en_US", QFontDatabase::Latin, false},
    {QLocale::Spanish, QLocale::Spain, "Espan\u0303ol",
     "Aplicación de instalación de Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>", "Seleccione el idioma.",
     "Aceptar", "es", "es_ES", QFontDatabase::Latin, false},
    {QLocale::French, QLocale::France, "Franc\u0327ais",
     "Configuration de Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>", "Choisissez votre langue.", "OK", "fr",
     "fr_FR", QFontDatabase::Latin, false},
    {QLocale::Italian, QLocale::Italy, "Italiano",
     "Applicazione di configurazione Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>", "Selezionare la lingua.",
     "OK", "it", "it_IT", QFontDatabase::Latin, false},
    {QLocale::Hungarian, QLocale::Hungary, "Magyar",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> Konfigurációs alkalmazás", "Kérjük, válasszon nyelvet.",
     "OK", "hu", "hu_HU", QFontDatabase::Latin, false},
    {QLocale::Dutch, QLocale::Netherlands, "Nederlands",
     "Installatieprogramma voor Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>", "Selecteer uw taal.", "OK", "nl",
     "nl_NL", QFontDatabase::Latin, false},
    {QLocale::Polish, QLocale::Poland, "Polski",
     "Aplikacja instalacyjna Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>", "Wybierz swój język.", "OK", "pl",
     "pl_PL", QFontDatabase::Latin, false},
    {QLocale::Swedish, QLocale::Sweden, "Svenska",
     "Installationsprogram för Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>", "Välj ett språk.", "OK", "sv",
     "sv_SE", QFontDatabase::Latin, false},
    {QLocale::Finnish, QLocale::Finland, "Suomi",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> -asennussovellus", "Valitse kieli.", "OK", "fi", "fi_FI",
     QFontDatabase::Latin, false},
    {QLocale::Chinese, QLocale::China, "简体中文",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> Setup Application", "请选择语言。", "确定", "cn", "zh_CN",
     QFontDatabase::SimplifiedChinese, false},
    {QLocale::Chinese, QLocale::Taiwan, "繁體中文",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> Setup Application", "請選取語言。", "確定", "tw", "zh_TW",
     QFontDatabase::TraditionalChinese, false},
    {QLocale::Korean, QLocale::RepublicOfKorea, "한국어",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> 설정 응용 프로그램", "사용할 언어를 선택합니다.", "확인",
     "ko", "ko_KR", QFontDatabase::Korean, true},
    {QLocale::Japanese, QLocale::Japan, "日本語",
     "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>セットアップアプリケーション", "言語を選択してください。",
     "OK", "ja", "ja_JP", QFontDatabase::Japanese, true},
    {QLocale::Thai, QLocale::Thailand, "ไทย", "แอปพลิเคชันการตั้งค่า Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>",
     "โปรดเลือกภาษาของคุณ", "ตกลง", "th", "th_TH", QFontDatabase::Thai, true},
};

// Languages as mLanguages stores them, as decimal text of the enumeration, so FIELD_LANGUAGE
// compares as a string; Chinese is "25" by the assertion above.
const QString CHINESE = QString::number(QLocale::Chinese);
const QString ENGLISH = QString::number(QLocale::English);

// The system's language: the first of the user's preferred languages that the table lists, as the
// platform's language support reports it; the system locale when there is no such support.
QLocale systemLanguage(const QList<QStringList> &rows)
{
    OrvexCommon::LanguageSupportFactory *factory = OrvexCommon::LanguageSupportFactory::Instance();
    OrvexCommon::ILanguageSupport *support = factory ? factory->CreateLanguageSupport() : nullptr;
    if (!support) {
        return QLocale::system();
    }
    // Both "de" and "de-DE" name a listed language; Chinese only with its country.
    QHash<unsigned int, QString> supported;
    for (const QStringList &row : rows) {
        const QString suffix = row.at(SelectLanguage::FIELD_SUFFIX);
        // Keys are just 0, 1, 2 in insertion order, as supported.size() grows. Example: "de_DE"
        // adds "de-DE" at key k and "de" at k+1, while "zh_TW" adds only "zh-TW".
        supported.insert(supported.size(), QString(suffix).replace(QLatin1Char('_'), QLatin1Char('-')));
        if (row.at(SelectLanguage::FIELD_LANGUAGE) != CHINESE) {
            supported.insert(supported.size(), suffix.section(QLatin1Char('_'), 0, 0));
        }
    }
    support->SetLanguageMap(supported);
    const QString current = support->GetCurrentLanguage();
    if (current.isEmpty()) {
        return QLocale::system();
    }
    // The dash form such as "zh-TW" becomes "zh_TW" so QLocale parses it; getDefaultLanguage then
    // compares its language and country.
    return QLocale(QString(current).replace(QLatin1Char('-'), QLatin1Char('_')));
}

bool isCjk(QFontDatabase::WritingSystem writingSystem)
{
    return writingSystem == QFontDatabase::SimplifiedChinese ||
           writingSystem == QFontDatabase::TraditionalChinese || writingSystem == QFontDatabase::Japanese ||
           writingSystem == QFontDatabase::Korean;
}

// The family the names in Chinese, Japanese and Korean share: the Japanese one where it serves all four
// writing systems (each face of a CJK font collection does, with the same Hangul), else none. Each further
// face of such a collection that the names would fall back to costs megabytes for a few glyphs.
QString sharedCjkFamily(const FontProvider &fonts)
{
    // Only the Japanese family is tried; if any of the four writing systems does not list it, the
    // items keep the list's font.
    const QString family = fonts.familyFor(QFontDatabase::Japanese);
    for (const auto writingSystem : {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                                     QFontDatabase::Japanese, QFontDatabase::Korean}) {
        if (!fonts.families(writingSystem).contains(family)) {
            return QString();
        }
    }
    return family;
}
} // namespace

SelectLanguage::SelectLanguage(QWidget *parent) : ActivatableScreen(parent), ui(new Ui::SelectLanguage)
{
    // The table is loaded before the list is filled below, so item i is row i of mLanguages, which
    // the font loop and every row index rely on.
    loadLanguages();
    ui->setupUi(this);
    MainStyleSheet::applyTo(this);

    QListWidget *list = ui->SL_ListWidget_Language;
    list->setSpacing(ITEM_SPACING);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The list never takes the focus by click or Tab; Tab moves between it and the button through
    // handleKeyPress.
    list->setFocusPolicy(Qt::NoFocus);
    // The filter sees the list's and the button's keys before they do, and passes their other
    // events to mFocus.
    list->installEventFilter(this);
    ui->SL_PushButton_1->installEventFilter(this);
    mFocus.addButton(ui->SL_PushButton_1, ui->SL_Frame_PushButton_1);
    for (const QStringList &row : qAsConst(mLanguages)) {
        list->addItem(row.at(FIELD_OWN_NAME));
    }
    const QString cjkFamily = sharedCjkFamily(FontProvider::current());
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        item->setSizeHint(QSize(-1, ITEM_HEIGHT));
        if (!cjkFamily.isEmpty() && isCjk(static_cast<QFontDatabase::WritingSystem>(
                                        mLanguages.at(i).at(FIELD_WRITING_SYSTEM).toInt()))) {
            // Only the family: the size and weight stay the list's.
            QFont font;
            font.setFamily(cjkFamily);
            item->setFont(font);
        }
    }

    // No catalogue is installed yet: the form's texts are the raw ids.
    mTexts.add({ui->SL_Label_Instructions, ui->SL_PushButton_1});

    // The first display is set by hand and only then connected, so the initial setCurrentRow does
    // not run updateDisplayedStrings a second time; a -1 row leaves nothing selected and only
    // logs.
    const int defaultRow = getDefaultLanguage();
    list->setCurrentRow(defaultRow, QItemSelectionModel::SelectCurrent);
    updateDisplayedStrings(defaultRow);
    connect(list, &QListWidget::currentRowChanged, this, &SelectLanguage::updateDisplayedStrings);
    list->update();
}

SelectLanguage::~SelectLanguage()
{
    delete ui;
}

void SelectLanguage::loadLanguages()
{
    const FontProvider &fonts = FontProvider::current();
    for (const LanguageRow &row : LANGUAGE_ROWS) {
        // Only rows flagged needsFont can be dropped, and only when FontProvider has no family for
        // the writing system; Latin and Chinese rows are always kept.
        if (row.needsFont && !fonts.hasFamilyFor(row.writingSystem)) {
            continue;
        }
        mLanguages.append(addLanguage(row.language, row.country, row.ownName, row.title, row.prompt,
                                      row.okText, row.webCode, row.suffix, row.writingSystem));
    }
}

QStringList SelectLanguage::addLanguage(QLocale::Language language, QLocale::Country country,
                                        const char *ownName, const char *title, const char *prompt,
                                        const char *okText, const char *webCode, const char *suffix,
                                        QFontDatabase::WritingSystem writingSystem)
{
    // Texts with non-ASCII characters are read as UTF-8, the web code and suffix as Latin-1, the
    // three enumerations as decimal text, all in LanguageField order.
    return {QString::number(language),    QString::number(country),    QString::fromUtf8(ownName),
            QString::fromUtf8(title),     QString::fromUtf8(prompt),   QString::fromUtf8(okText),
            QString::fromLatin1(webCode), QString::fromLatin1(suffix), QString::number(writingSystem)};
}

int SelectLanguage::getDefaultLanguage()
{
    const QLocale system = systemLanguage(mLanguages);
    const QString language = QString::number(system.language());
    const QString country = QString::number(system.country());
    for (int i = 0; i < mLanguages.size(); ++i) {
        const QStringList &row = mLanguages.at(i);
        // Chinese needs the country too, since two rows share its language: a zh_TW locale yields
        // Taiwan (208) and picks the traditional row, while German in Austria still matches
        // Deutsch by language alone.
        if (row.at(FIELD_LANGUAGE) == language && (language != CHINESE || row.at(FIELD_COUNTRY) == country)) {
            return i;
        }
    }
    // Fallback: the first English row; -1 only when none was loaded.
    for (int i = 0; i < mLanguages.size(); ++i) {
        if (mLanguages.at(i).at(FIELD_LANGUAGE) == ENGLISH) {
            return i;
        }
    }
    return -1;
}

bool SelectLanguage::isRow(int index) const
{
    return index >= 0 && index < mLanguages.size();
}

QString SelectLanguage::getWebCode()
{
    const int row = ui->SL_ListWidget_Language->currentRow();
    return isRow(row) ? mLanguages.at(row).at(FIELD_WEB_CODE) : QStringLiteral("en");
}

void SelectLanguage::updateDisplayedStrings(int languageIndex)
{
    // An invalid index (-1 from an empty selection) is logged and leaves the shown texts as they
    // are.
    if (!isRow(languageIndex)) {
        qCritical() << "SelectLanguage: Language Index is out of range!";
        return;
    }
    const QStringList &row = mLanguages.at(languageIndex);
    // This title lasts only until the next language change, whose handler sets it from the global
    // context instead.
    ui->SL_Label_AppTitle->setText(row.at(FIELD_TITLE));
    ui->SL_Label_Instructions->setText(row.at(FIELD_PROMPT));
    ui->SL_PushButton_1->setText(row.at(FIELD_OK));
    setSupportedFont(static_cast<QFontDatabase::WritingSystem>(row.at(FIELD_WRITING_SYSTEM).toInt()));
}

void SelectLanguage::setSupportedFont(QFontDatabase::WritingSystem writingSystem)
{
    // On a failed open the previous sheet text stays, with whatever font it was built for.
    QFile file(ResourceFileNames::TILSO_STYLESHEET_FILENAME);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical("Unable to open the file '%s'", qPrintable(ResourceFileNames::TILSO_STYLESHEET_FILENAME));
        return;
    }
    // Reading afresh each time keeps the placeholder available; replacing it in place on the old
    // text would find none after the first call.
    StyleSheets::Tilso_StyleSheet = QString::fromLatin1(file.readAll());
    file.close();
    // Every occurrence of %FONT% gets the family FontProvider names for the writing system.
    StyleSheets::Tilso_StyleSheet.replace(FONT_PLACEHOLDER, FontProvider::current().familyFor(writingSystem));
}

QFontDatabase::WritingSystem SelectLanguage::writingSystemOf(const QString &suffix)
{
    // Searches the full table, not mLanguages, so a code whose row was dropped for lack of a font
    // still resolves.
    for (const LanguageRow &row : LANGUAGE_ROWS) {
        if (suffix == QLatin1String(row.suffix)) {
            return row.writingSystem;
        }
    }
    return QFontDatabase::Latin;
}

QString SelectLanguage::webCodeOf(const QString &suffix)
{
    // Same search as writingSystemOf; "zh_CN" gives "cn", not a two-letter language code.
    for (const LanguageRow &row : LANGUAGE_ROWS) {
        if (suffix == QLatin1String(row.suffix)) {
            return QString::fromLatin1(row.webCode);
        }
    }
    return QString();
}

void SelectLanguage::ActivateSelectedLanguage()
{
    const int row = ui->SL_ListWidget_Language->currentRow();
    if (!isRow(row)) {
        qCritical() << "SelectLanguage: Language Index is out of range!";
        return;
    }
    const QString path =
        ResourceFileNames::LANGUAGE_TRANSLATION_FILENAME + mLanguages.at(row).at(FIELD_SUFFIX);
    // A catalogue already installed is kept as it is; since no language change is posted then,
    // languageSelected() is emitted here, regardless of mConfirmed.
    if (path == mInstalledPath) {
        emit languageSelected();
        return;
    }
    // isEmpty() tells whether the translator holds any translations; only then is it removed
    // before the same object is loaded again.
    if (!mTranslator.isEmpty()) {
        QCoreApplication::removeTranslator(&mTranslator);
    }
    // Removing and installing a catalogue each post a language change to every window; the screen's
    // handling of it emits languageSelected() once the user has confirmed.
    if (mTranslator.load(path)) {
        QCoreApplication::installTranslator(&mTranslator);
        // The path is recorded only after a successful load, so a later activation of the same row
        // skips the reload.
        mInstalledPath = path;
    } else {
        qWarning() << "SelectLanguage: Failed to load language translation file";
        qDebug() << "FILE: " << path;
    }
}

void SelectLanguage::confirm()
{
    // Set first so the language change this causes ends in languageSelected(); the state's
    // first-entry activation leaves it false, so that change only retranslates.
    mConfirmed = true;
    ActivateSelectedLanguage();
    // The language change is delivered now, inside the click or key that confirmed, as an installed
    // language's announcement is: the screens change and the window system hears of it with that input's
    // own handling, not whenever the event loop next runs the posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void SelectLanguage::on_SL_PushButton_1_clicked()
{
    confirm();
}

void SelectLanguage::on_SL_ListWidget_Language_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item) // already the current row
    confirm();
}

void SelectLanguage::setTabOrderAndFocus()
{
    // The two calls form a closed cycle of button and list; the button then takes the focus.
    setTabOrder(ui->SL_PushButton_1, ui->SL_ListWidget_Language);
    setTabOrder(ui->SL_ListWidget_Language, ui->SL_PushButton_1);
    ui->SL_PushButton_1->setFocus(Qt::OtherFocusReason);
}

void SelectLanguage::changeEvent(QEvent *event)
{
    switch (event->type()) {
    // Handled fully here and not passed to the base: the title comes from the global context and
    // the other texts from this screen's, replacing the row's own texts set by
    // updateDisplayedStrings.
    case QEvent::LanguageChange:
        ui->SL_Label_AppTitle->setText(QCoreApplication::translate(
            TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(ScreenFieldStrings::TILSO_APPLICATION_NAME)));
        mTexts.retranslate(CONTEXT);
        if (mConfirmed) {
            emit languageSelected();
        }
        // Reapplied after the signal, so this screen also takes the sheet setSupportedFont last
        // built.
        MainStyleSheet::applyTo(this);
        return;
    case QEvent::EnabledChange:
        // Becoming enabled again restores the tab cycle and puts the focus back on the button.
        if (isEnabled()) {
            setTabOrderAndFocus();
        }
        break;
    default:
        break;
    }
    ActivatableScreen::changeEvent(event);
}

bool SelectLanguage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->SL_PushButton_1 && watched != ui->SL_ListWidget_Language) {
        return ActivatableScreen::eventFilter(watched, event);
    }
    // Key presses of the two go to handleKeyPress; all their other events are shown to mFocus and
    // then delivered as usual.
    if (event->type() == QEvent::KeyPress) {
        return handleKeyPress(watched, static_cast<QKeyEvent *>(event));
    }
    mFocus.followEvent(watched, event);
    return false;
}

bool SelectLanguage::handleKeyPress(QObject *object, QKeyEvent *event)
{
    // Tab and Backtab both just swap the focus between the two, since they are the only stops.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab) {
        if (object == ui->SL_PushButton_1) {
            ui->SL_ListWidget_Language->setFocus(Qt::OtherFocusReason);
        } else {
            ui->SL_PushButton_1->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    if (ScreenConventions::isReturnOrEnter(event)) {
        // Return or Enter on either widget clicks OK with an animation; the click reaches
        // confirm() through the button's slot, as a double click does directly.
        ui->SL_PushButton_1->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return true;
    }
    // Other keys, such as arrows on the list, reach the widget and may change the current row.
    return false;
}
