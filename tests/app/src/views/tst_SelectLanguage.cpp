/*
 * Tests the language screen against faked fonts and a faked platform language. It covers the
 * listed rows, the starting row, each language's font family, when catalogues are installed and
 * announced, the web codes, the keys and focus styling, and retranslation of the other screens.
 * FakeFontProvider is made current before each test and cleared after it. ScopedLanguageSupport
 * swaps in a platform support for one test. Each test changes the fakes before building the
 * screen, because the screen reads them while it is constructed. Queued language-change events are
 * flushed explicitly before texts and sheets are compared.
 */
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "EulaWidget.h"
#include "FontProvider.h"
#include "ILanguageSupport.h"
#include "LanguageSupportFactory.h"
#include "MacLanguageSupport.h"
#include "MainWindow.h"
#include "MessageCapture.h"
#include "SelectLanguage.h"
#include "SelectLanguageState.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "UpdateProgressMainWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStateMachine>
#include <QtTest>

#include <memory>

namespace {
// The installed fonts of a made-up machine: families per writing system, what "Arial" resolves to.
class FakeFontProvider : public FontProvider
{
public:
    // Families per writing system, keyed by the QFontDatabase::WritingSystem value as an int; a
    // system missing from the hash has no family.
    QHash<int, QStringList> installed;
    // What the name Arial resolves to on this machine; resolvedFamily returns every other name
    // unchanged.
    QString arial = QStringLiteral("Liberation Sans");
    // Returned by defaultFamily; a script with no family at all gets it, as the Chinese row
    // without any Chinese family shows.
    QString fallback = QStringLiteral("Default Sans");

    QStringList families(QFontDatabase::WritingSystem writingSystem) const override
    {
        // value() returns an empty list for an absent system, which is how the tests take away a
        // script's fonts.
        return installed.value(writingSystem);
    }
    QString resolvedFamily(const QString &family) const override
    {
        return family == QLatin1String("Arial") ? arial : family;
    }
    QString defaultFamily() const override { return fallback; }

    // Latin, both Chinese systems, Japanese, Korean and Thai, as a machine with the project's fonts.
    static std::unique_ptr<FakeFontProvider> complete()
    {
        auto fonts = std::make_unique<FakeFontProvider>();
        // The Japanese family is listed for Latin, both Chinese systems, Japanese and Korean, so
        // by default one family can serve every CJK name.
        fonts->installed = {
            {QFontDatabase::Latin, {"DejaVu Sans", "Liberation Sans", "Noto Sans CJK JP"}},
            {QFontDatabase::SimplifiedChinese, {"Noto Sans CJK JP", "Noto Sans CJK SC"}},
            {QFontDatabase::TraditionalChinese, {"Noto Sans CJK JP", "Noto Sans CJK TC"}},
            {QFontDatabase::Japanese, {"Noto Sans CJK JP", "Noto Sans CJK KR"}},
            {QFontDatabase::Korean, {"Noto Sans CJK JP", "Noto Sans CJK KR"}},
            {QFontDatabase::Thai, {"Garuda", "Loma"}},
        };
        return fonts;
    }
};

// A platform language support that reports a fixed current language.
class FakeLanguageSupport : public OrvexCommon::ILanguageSupport
{
public:
    explicit FakeLanguageSupport(const QString &language) : mLanguage(language) {}
    QString GetCurrentLanguage() override { return mLanguage; }
    // Every language is accepted, so the choice depends on the screen's table alone.
    bool IsLanguageSupported(QString) override { return true; }
    // Keeps the language codes the screen hands over, so tests can check what it reports as
    // supported.
    void SetLanguageMap(QHash<unsigned int, QString> map) override { supported = map.values(); }
    QStringList supported;

private:
    QString mLanguage;
};

// Registers a language support as the platform's while it lives.
class ScopedLanguageSupport : public OrvexCommon::LanguageSupportFactory
{
public:
    // Puts this object in place of the factory instance and remembers the previous one. support is
    // not owned and must outlive this scope.
    explicit ScopedLanguageSupport(OrvexCommon::ILanguageSupport *support)
        : mSupport(support), mPrevious(s_pInstance)
    {
        s_pInstance = this;
    }
    // Restores the previous factory, so scopes must end in the reverse order of their creation.
    ~ScopedLanguageSupport() override { s_pInstance = mPrevious; }
    OrvexCommon::ILanguageSupport *CreateLanguageSupport() override { return mSupport; }

private:
    OrvexCommon::ILanguageSupport *mSupport;
    OrvexCommon::LanguageSupportFactory *mPrevious;
};

QListWidget *listOf(const SelectLanguage &screen)
{
    return screen.findChild<QListWidget *>(QStringLiteral("SL_ListWidget_Language"));
}

QStringList ownNames(const SelectLanguage &screen)
{
    QStringList names;
    for (int i = 0; i < listOf(screen)->count(); ++i) {
        names << listOf(screen)->item(i)->text();
    }
    return names;
}

template <typename T> T *child(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// A name not in the list gives row -1, which clears the current row.
void highlight(SelectLanguage &screen, const QString &ownName)
{
    listOf(screen)->setCurrentRow(ownNames(screen).indexOf(ownName));
}

void deliverLanguageChange()
{
    // Delivers only the language-change events still queued, so widgets retranslate before the
    // checks; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

const QString JAPANESE = QStringLiteral("日本語");
const QString KOREAN = QStringLiteral("한국어");
const QString THAI = QStringLiteral("ไทย");
} // namespace

// The language screen: its rows, the default row, the font of each language, installing catalogues, its
// keys and focus look, and the whole user interface following a language change.
class tst_SelectLanguage : public QObject
{
    Q_OBJECT
signals:
    // These signals move the test's state machine out of the language state and back into it.
    void leaveLanguageScreen();
    void backToLanguageScreen();

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaultRowFromTheSystemLanguage_data();
    void defaultRowFromTheSystemLanguage();
    void defaultRowFromThePlatformsPreferredLanguages();
    void listedRowsFollowTheInstalledFonts_data();
    void listedRowsFollowTheInstalledFonts();
    void cjkNamesShareOneFamily_data();
    void cjkNamesShareOneFamily();
    void highlightingShowsTheRowAndChoosesItsFont_data();
    void highlightingShowsTheRowAndChoosesItsFont();
    void firstEntryInstallsTheDefaultCatalogueOnly();
    void confirmingInstallsTheCatalogueThenAnnounces();
    void webCodeOfTheSelectedRow();
    void keysAndFocusLook();
    void languageChangeReachesEveryScreenAndTheFrame();

private:
    std::unique_ptr<FakeFontProvider> mFonts;
};

void tst_SelectLanguage::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_SelectLanguage::init()
{
    // A fresh complete font set for each test, because tests remove or replace writing systems in
    // it.
    mFonts = FakeFontProvider::complete();
    FontProvider::setCurrentForTesting(mFonts.get());
}

void tst_SelectLanguage::cleanup()
{
    // Clears the provider so that no later code sees this test's fake fonts.
    FontProvider::setCurrentForTesting(nullptr);
}

void tst_SelectLanguage::defaultRowFromTheSystemLanguage_data()
{
    QTest::addColumn<QString>("systemLanguage");
    QTest::addColumn<bool>("koreanFont");
    QTest::addColumn<QString>("highlighted");
    // da-DK and de-AT match by language and ignore the country. Portuguese has no row, so English
    // is highlighted for it.
    QTest::newRow("Danish in Denmark") << "da-DK" << true << "Dansk";
    QTest::newRow("German in Austria") << "de-AT" << true << "Deutsch";
    QTest::newRow("Portuguese") << "pt-BR" << true << "English";
    QTest::newRow("Chinese in China") << "zh-CN" << true << "简体中文";
    QTest::newRow("Chinese in Taiwan") << "zh-TW" << true << "繁體中文";
    // Chinese matches only by country: zh-CN and zh-TW have rows, while zh-HK and zh_SG fall back
    // to English.
    QTest::newRow("Chinese in Hong Kong") << "zh-HK" << true << "English";
    QTest::newRow("Chinese in Singapore") << "zh_SG" << true << "English";
    QTest::newRow("Korean") << "ko-KR" << true << "한국어";
    // Without a Korean font the Korean row is not listed, so Korean falls back to English.
    QTest::newRow("Korean, no Korean font") << "ko-KR" << false << "English";
}

void tst_SelectLanguage::defaultRowFromTheSystemLanguage()
{
    QFETCH(QString, systemLanguage);
    QFETCH(bool, koreanFont);
    QFETCH(QString, highlighted);
    if (!koreanFont) {
        // Removed before the screen is built, because the screen reads the installed fonts in its
        // constructor.
        mFonts->installed.remove(QFontDatabase::Korean);
    }
    FakeLanguageSupport support(systemLanguage);
    // The screen gets its language support from the factory, so the scoped replacement has to
    // exist before the screen is built.
    ScopedLanguageSupport platform(&support);
    SelectLanguage screen(nullptr);

    QCOMPARE(listOf(screen)->currentItem()->text(), highlighted);
    QVERIFY(listOf(screen)->currentItem()->isSelected());
    // The platform is told which languages the table lists: Chinese only with its country.
    QVERIFY(support.supported.contains("de") && support.supported.contains("de-DE"));
    QVERIFY(support.supported.contains("zh-TW") && !support.supported.contains("zh"));
    // ko is reported as supported only when its row is listed.
    QCOMPARE(support.supported.contains("ko"), koreanFont);
}

void tst_SelectLanguage::defaultRowFromThePlatformsPreferredLanguages()
{
    // The user prefers Portuguese, then Danish: the first preferred language the table lists wins.
    const bool wasSet = qEnvironmentVariableIsSet("LANGUAGE");
    const QByteArray language = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "pt_BR:da");
    // This platform support reads LANGUAGE, which lists pt_BR first and da second. Only da has a
    // row, so Dansk wins.
    OrvexCommon::MacLanguageSupport support;
    ScopedLanguageSupport platform(&support);
    SelectLanguage screen(nullptr);
    // The environment is restored right after construction and before any check, so a failing
    // comparison cannot leave LANGUAGE changed.
    if (wasSet) {
        qputenv("LANGUAGE", language);
    } else {
        qunsetenv("LANGUAGE");
    }
    QCOMPARE(listOf(screen)->currentItem()->text(), QStringLiteral("Dansk"));
}

void tst_SelectLanguage::listedRowsFollowTheInstalledFonts_data()
{
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("japaneseRow");
    // With every font the list holds 11 Latin rows and two Chinese rows, then Korean at 13,
    // Japanese at 14 and Thai at 15: 16 rows in all.
    QTest::newRow("every font") << QList<int>{} << 16 << 14;
    // Dropping the Korean font removes the Korean row, which comes before Japanese, so Japanese
    // moves to 13 out of 15 rows.
    QTest::newRow("no Korean font") << QList<int>{QFontDatabase::Korean} << 15 << 13;
    // Without CJK or Thai fonts only the Korean, Japanese and Thai rows go, which leaves 13 rows
    // and no Japanese row.
    QTest::newRow("no CJK or Thai font")
        << QList<int>{QFontDatabase::Korean, QFontDatabase::Japanese, QFontDatabase::Thai,
                      QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese}
        << 13 << -1;
}

void tst_SelectLanguage::listedRowsFollowTheInstalledFonts()
{
    QFETCH(QList<int>, missing);
    QFETCH(int, rows);
    QFETCH(int, japaneseRow);
    for (int writingSystem : missing) {
        mFonts->installed.remove(writingSystem);
    }
    SelectLanguage screen(nullptr);
    const QStringList names = ownNames(screen);
    QCOMPARE(names.size(), rows);
    QCOMPARE(names.indexOf(JAPANESE), japaneseRow);
    // The Chinese rows stay, fonts or not; the first eleven are the Latin languages in table order.
    QCOMPARE(names.mid(11, 2), (QStringList{"简体中文", "繁體中文"}));
    QCOMPARE(names.first(), QStringLiteral("Dansk"));
    // These names are compared in decomposed form, a base letter followed by a combining mark, so
    // the screen must produce exactly that sequence.
    QCOMPARE(names.at(3), QString::fromUtf8("Espan\u0303ol"));
    QCOMPARE(names.at(4), QString::fromUtf8("Franc\u0327ais"));
}

void tst_SelectLanguage::cjkNamesShareOneFamily_data()
{
    QTest::addColumn<QStringList>("korean");
    QTest::addColumn<QString>("family");
    // The Japanese family is listed for Korean as well, so it serves every CJK name.
    QTest::newRow("the Japanese family serves all four")
        << QStringList{"Noto Sans CJK JP", "Noto Sans CJK KR"} << "Noto Sans CJK JP";
    // The Korean list lacks the Japanese family, so no item gets a font of its own.
    QTest::newRow("it does not serve Korean: each name its own fallback")
        << QStringList{"Noto Sans CJK KR"} << QString();
}

// Each further face of a CJK font collection costs megabytes: the names in Chinese, Japanese and Korean
// share the Japanese family where it serves all of them; the other names keep the list's own font.
void tst_SelectLanguage::cjkNamesShareOneFamily()
{
    QFETCH(QStringList, korean);
    QFETCH(QString, family);
    // Only Korean changes; the Japanese family still serves the other systems set up by
    // complete().
    mFonts->installed[QFontDatabase::Korean] = korean;
    SelectLanguage screen(nullptr);
    const QStringList cjk{"简体中文", "繁體中文", "한국어", JAPANESE};
    const QListWidget *list = listOf(screen);
    // There are 16 rows in both cases, because a Korean font is installed in either case.
    QCOMPARE(list->count(), 16);
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        // A non-empty expected family means the four CJK items carry an item font. All other
        // items, and every item when no family is shared, carry none.
        const bool shares = cjk.contains(item->text()) && !family.isEmpty();
        QVERIFY2(item->data(Qt::FontRole).isValid() == shares, qPrintable(item->text()));
        if (shares) {
            const QFont font = item->font();
            QCOMPARE(font.family(), family);
            // Only the family: the size and weight stay the list's.
            QCOMPARE(font.resolve(), uint(QFont::FamilyResolved));
        }
    }
}

void tst_SelectLanguage::highlightingShowsTheRowAndChoosesItsFont_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("writingSystem");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("prompt");
    const QStringList none;
    // For Latin, the screen uses the family that Arial resolves to, as long as that family is
    // installed for Latin.
    QTest::newRow("Latin: Arial as the font matching resolves it")
        << "English" << int(QFontDatabase::Latin) << QStringList{"DejaVu Sans", "Liberation Sans"}
        << "Liberation Sans"
        << "Please select your language.";
    // Otherwise the first installed Latin family is taken.
    QTest::newRow("Latin: resolved family not installed for Latin")
        << "Deutsch" << int(QFontDatabase::Latin) << QStringList{"DejaVu Sans", "Free Serif"} << "DejaVu Sans"
        << "Bitte wählen Sie Ihre Sprache.";
    // A script's preferred family wins over families listed before it, as the Japanese, Korean and
    // Thai rows show. When the preferred family is missing, the first installed family stands in.
    QTest::newRow("Japanese: Noto CJK JP")
        << JAPANESE << int(QFontDatabase::Japanese) << QStringList{"Noto Sans CJK KR", "Noto Sans CJK JP"}
        << "Noto Sans CJK JP"
        << "言語を選択してください。";
    QTest::newRow("Japanese: another Japanese family")
        << JAPANESE << int(QFontDatabase::Japanese) << QStringList{"IPAGothic", "Noto Sans CJK SC"}
        << "IPAGothic"
        << "言語を選択してください。";
    QTest::newRow("Korean: Noto CJK KR")
        << KOREAN << int(QFontDatabase::Korean) << QStringList{"Noto Sans CJK JP", "Noto Sans CJK KR"}
        << "Noto Sans CJK KR"
        << "사용할 언어를 선택합니다.";
    QTest::newRow("Simplified Chinese: Noto CJK SC")
        << "简体中文" << int(QFontDatabase::SimplifiedChinese)
        << QStringList{"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC"} << "Noto Sans CJK SC"
        << "请选择语言。";
    QTest::newRow("Traditional Chinese: Noto CJK TC")
        << "繁體中文" << int(QFontDatabase::TraditionalChinese)
        << QStringList{"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC"} << "Noto Sans CJK TC"
        << "請選取語言。";
    // A script with no family at all gets the provider's default family.
    QTest::newRow("Chinese without any Chinese family: the default family")
        << "简体中文" << int(QFontDatabase::SimplifiedChinese) << none << "Default Sans"
        << "请选择语言。";
    QTest::newRow("Thai: the tlwg sans")
        << THAI << int(QFontDatabase::Thai) << QStringList{"Garuda", "Loma"} << "Loma"
        << "โปรดเลือกภาษาของคุณ";
    QTest::newRow("Thai: another Thai family")
        << THAI << int(QFontDatabase::Thai) << QStringList{"Kinnari"} << "Kinnari"
        << "โปรดเลือกภาษาของคุณ";
}

void tst_SelectLanguage::highlightingShowsTheRowAndChoosesItsFont()
{
    QFETCH(QString, row);
    QFETCH(int, writingSystem);
    QFETCH(QStringList, installed);
    QFETCH(QString, family);
    QFETCH(QString, prompt);
    // insert replaces the script's list from complete().
    mFonts->installed.insert(writingSystem, installed);
    SelectLanguage screen(nullptr);
    // Captured before highlighting, to show that highlighting alone leaves the screen's own sheet
    // untouched.
    const QString screenSheet = screen.styleSheet();

    highlight(screen, row);
    // Highlighting switches the instruction text to the row's language even though no catalogue is
    // installed.
    QCOMPARE(child<QLabel>(screen, "SL_Label_Instructions")->text(), prompt);
    QVERIFY(child<QLabel>(screen, "SL_Label_AppTitle")->text().contains("Tonalis<sup>®</sup> Ilvo"));
    // The global main sheet gets its font placeholder replaced with the row's family.
    QVERIFY(!StyleSheets::Tilso_StyleSheet.contains("%FONT%"));
    QVERIFY(StyleSheets::Tilso_StyleSheet.contains(QStringLiteral("font-family: \"%1\";").arg(family)));
    // Highlighting installs nothing: no catalogue answers, and no screen takes the new sheet yet.
    QCOMPARE(QCoreApplication::translate("EulaWidget", "00004"), QStringLiteral("00004"));
    deliverLanguageChange();
    QCOMPARE(screen.styleSheet(), screenSheet);
}

void tst_SelectLanguage::firstEntryInstallsTheDefaultCatalogueOnly()
{
    FakeLanguageSupport support(QStringLiteral("de-DE"));
    ScopedLanguageSupport platform(&support);
    SelectLanguage screen(nullptr);
    // The state runs the screen's entry logic; a second, plain state lets the test leave and
    // re-enter it through the test's own signals.
    QSignalSpy selected(&screen, &SelectLanguage::languageSelected);
    QStateMachine machine;
    auto *state = new SelectLanguageState("SelectLanguage", &screen, &machine);
    auto *elsewhere = new QState(&machine);
    state->addTransition(this, &tst_SelectLanguage::leaveLanguageScreen, elsewhere);
    elsewhere->addTransition(this, &tst_SelectLanguage::backToLanguageScreen, state);
    machine.setInitialState(state);
    QSignalSpy shown(state, &WidgetState::showWidget);
    QCOMPARE(state->objectName(), QStringLiteral("SelectLanguage"));

    machine.start();
    // QStateMachine enters its initial state from the event loop, so events are processed before
    // anything is checked.
    QCoreApplication::processEvents();
    deliverLanguageChange();
    // The first entry shows the screen and installs the catalogue of the system language, German
    // here, before the user confirms anything.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(QCoreApplication::translate("EulaWidget", "00004"), QStringLiteral("Lizenzvereinbarung"));
    QCOMPARE(child<QLabel>(screen, "SL_Label_Instructions")->text(),
             QStringLiteral("Bitte wählen Sie Ihre Sprache."));
    QCOMPARE(selected.count(), 0); // the user has not confirmed yet: the screen stays

    // A later entry only shows the screen: another highlighted row is not installed.
    highlight(screen, QStringLiteral("Dansk"));
    emit leaveLanguageScreen();
    emit backToLanguageScreen();
    deliverLanguageChange();
    // Re-entering shows the screen again but keeps the German catalogue, even though Dansk is
    // highlighted.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(QCoreApplication::translate("EulaWidget", "00004"), QStringLiteral("Lizenzvereinbarung"));
    QCOMPARE(selected.count(), 0);
    machine.stop();
}

void tst_SelectLanguage::confirmingInstallsTheCatalogueThenAnnounces()
{
    SelectLanguage screen(nullptr);
    QSignalSpy selected(&screen, &SelectLanguage::languageSelected);
    auto *ok = child<QPushButton>(screen, "SL_PushButton_1");

    // Another language: announced by the language change that installing it brings, inside the click
    // itself (the event loop does not run in between).
    highlight(screen, QStringLiteral("Deutsch"));
    // Clicking OK installs the German catalogue, and the language change this brings emits
    // languageSelected during the click.
    ok->click();
    QCOMPARE(selected.count(), 1);
    deliverLanguageChange();
    // Flushing afterwards adds no second announcement.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(QCoreApplication::translate("EulaWidget", "00004"), QStringLiteral("Lizenzvereinbarung"));
    QCOMPARE(ok->text(), QStringLiteral("OK")); // the catalogue's text for the kept id
    // After confirming, the screen takes the main sheet with the new font.
    QCOMPARE(screen.styleSheet(), StyleSheets::Tilso_StyleSheet);

    // The language already installed: announced at once, no language change, nothing reloaded.
    ok->click();
    QCOMPARE(selected.count(), 2);
    deliverLanguageChange();
    QCOMPARE(selected.count(), 2);

    // A double click confirms the row under it; the old catalogue gives way to the new one.
    highlight(screen, JAPANESE);
    // Emitting itemDoubleClicked stands in for a real double click.
    emit listOf(screen)->itemDoubleClicked(listOf(screen)->currentItem());
    QCOMPARE(selected.count(), 3);
    // The Japanese catalogue now answers the same id, so the German one is no longer consulted.
    QCOMPARE(QCoreApplication::translate("EulaWidget", "00004"), QStringLiteral("使用許諾契約"));
    QCOMPARE(child<QLabel>(screen, "SL_Label_Instructions")->text(),
             QStringLiteral("言語を選択してください。"));
}

void tst_SelectLanguage::webCodeOfTheSelectedRow()
{
    SelectLanguage screen(nullptr);
    highlight(screen, QStringLiteral("简体中文"));
    child<QPushButton>(screen, "SL_PushButton_1")->click();
    // After Simplified Chinese is confirmed, its web code is cn.
    QCOMPARE(screen.getWebCode(), QStringLiteral("cn"));
    highlight(screen, THAI);
    // The web code follows the highlighted row without any confirmation.
    QCOMPARE(screen.getWebCode(), QStringLiteral("th"));
    // The same codes by catalogue: Chinese by its country.
    QCOMPARE(SelectLanguage::webCodeOf(QStringLiteral("zh_CN")), QStringLiteral("cn"));
    QCOMPARE(SelectLanguage::webCodeOf(QStringLiteral("zh_TW")), QStringLiteral("tw"));
    QCOMPARE(SelectLanguage::webCodeOf(QStringLiteral("th_TH")), QStringLiteral("th"));
    // A bare zh, and a catalogue that has no code, both give an empty string.
    QCOMPARE(SelectLanguage::webCodeOf(QStringLiteral("zh")), QString());
    QCOMPARE(SelectLanguage::webCodeOf(QStringLiteral("en_GB")), QString());

    // No row: English, and confirming reports the fault and installs nothing.
    MessageCapture messages;
    // Row -1 leaves nothing selected, and the web code then falls back to en.
    listOf(screen)->setCurrentRow(-1);
    QCOMPARE(screen.getWebCode(), QStringLiteral("en"));
    // Called directly, the way OK would call it, to check the error logged when there is no row.
    screen.ActivateSelectedLanguage();
    QVERIFY(messages.messages(QtCriticalMsg).contains("SelectLanguage: Language Index is out of range!"));
}

void tst_SelectLanguage::keysAndFocusLook()
{
    SelectLanguage screen(nullptr);
    auto *ok = child<QPushButton>(screen, "SL_PushButton_1");
    auto *frame = child<QFrame>(screen, "SL_Frame_PushButton_1");
    QListWidget *list = listOf(screen);
    // Qt's own focus chain passes over both widgets. The screen moves the focus between them
    // itself, as the Tab and Backtab steps below show.
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ok->focusPolicy(), Qt::ClickFocus);
    screen.show();
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen, TestWaits::EVENT_MS));

    // Activation gives OK the focus, only while the state is entered.
    screen.activateWidget();
    // activateWidget alone leaves the focus where it is; stateEntered gives it to OK.
    QVERIFY(!ok->hasFocus());
    screen.stateEntered();
    QVERIFY(ok->hasFocus());
    // Focus on OK shows both as the button-frame focus sheet and as the default-button look.
    QCOMPARE(frame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QCOMPARE(ok->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);

    QTest::keyClick(ok, Qt::Key_Tab);
    // Tab from OK reaches the list, and OK loses both of its focus looks.
    QVERIFY(list->hasFocus());
    QCOMPARE(frame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    QCOMPARE(ok->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(ok, &enter);
    // Hovering over OK brings back its default look while the list keeps the focus; leaving clears
    // it again.
    QCOMPARE(ok->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ok, &leave);
    QCOMPARE(ok->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);

    // Arrow keys move the row; Return in the list confirms it with OK's animated click.
    const int row = list->currentRow();
    QTest::keyClick(list, Qt::Key_Down);
    // Down moves the current row by one.
    QCOMPARE(list->currentRow(), row + 1);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QSignalSpy selected(&screen, &SelectLanguage::languageSelected);
    QTest::keyClick(list, Qt::Key_Return);
    // Return in the list presses OK with an animated click: OK is down at once and clicked emits
    // after the delay.
    QVERIFY(ok->isDown());
    QVERIFY(clicked.wait(TestWaits::EVENT_MS));
    deliverLanguageChange();
    // The new row is installed and announced once the language change is delivered.
    QCOMPARE(selected.count(), 1);
    QTest::keyClick(list, Qt::Key_Backtab);
    // Backtab from the list returns the focus to OK.
    QVERIFY(ok->hasFocus());
    // Leaves the state, matching the stateEntered call above.
    screen.stateExited();
}

void tst_SelectLanguage::languageChangeReachesEveryScreenAndTheFrame()
{
    // Every screen is built before any change, so each one has to react to the language change
    // rather than read the catalogue at construction.
    MainWindow window(nullptr);
    SwooshWidget swoosh(nullptr);
    EulaWidget licence(nullptr);
    ConfirmedConnectionWidget complete(nullptr);
    ConfirmedConnectionNoUpdateWidget completeNoUpdate(nullptr);
    UpdateProgressMainWidget updateMain(nullptr);
    SelectLanguage language(nullptr);
    // The swoosh screen is left out of this list, so its style sheet is not compared; it is added
    // back for the bare-id scan.
    const QList<QWidget *> screens = {&window,           &licence,    &complete,
                                      &completeNoUpdate, &updateMain, &language};
    // Collects the main window's menu titles each time it is called, so it reads them after
    // retranslation.
    auto menuTitles = [&window] {
        QStringList titles;
        for (const QMenu *menu : window.findChildren<QMenu *>()) {
            titles << menu->title();
        }
        return titles;
    };

    struct Expected
    {
        // For each language: the row to pick, the family the main sheet must name, and the
        // translated captions expected on several screens.
        QString row, family, licenceHeading, agree, finish, addSpeaker, troubleshoot, fileMenu, title;
    };
    // German comes first and Japanese second, so the second pass also checks that the German
    // catalogue has given way.
    const Expected languages[] = {
        {"Deutsch", "Liberation Sans", "Lizenzvereinbarung", "Zustimmen", "Fertig",
         "Weiteren Lautsprecher hinzufügen", "Fehlerbehebung", "&Datei",
         "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup> Setup-Anwendung"},
        {JAPANESE, "Noto Sans CJK JP", "使用許諾契約", "同意する", "完了", "別のスピーカーを追加",
         "トラブルシューティング", "ファイル(&F)",
         "Tonalis<sup>®</sup> Ilvo Wi-Fi<sup>®</sup>セットアップアプリケーション"},
    };
    for (const Expected &expected : languages) {
        highlight(language, expected.row);
        child<QPushButton>(language, "SL_PushButton_1")->click();
        // Confirming installs the catalogue; delivering the queued language changes lets every
        // widget retranslate before the checks.
        deliverLanguageChange();

        QCOMPARE(child<QLabel>(licence, "EU_Label_Header")->text(), expected.licenceHeading);
        QCOMPARE(child<QPushButton>(licence, "EU_PushButton_Agree")->text(), expected.agree);
        QCOMPARE(child<QLabel>(licence, "EU_Label_AppTitle")->text(), expected.title);
        QCOMPARE(child<QPushButton>(complete, "CC_PushButton_Close")->text(), expected.finish);
        QCOMPARE(child<QPushButton>(completeNoUpdate, "CN_PushButton_Close")->text(), expected.finish);
        QCOMPARE(child<QPushButton>(updateMain, "CC_PushButton_Manage")->text(), expected.addSpeaker);
        QCOMPARE(child<QLabel>(language, "SL_Label_AppTitle")->text(), expected.title);
        QCOMPARE(swoosh.getSwooshPushButton_2()->text(), expected.troubleshoot);
        QCOMPARE(child<QLabel>(swoosh, "SW_Label_AppTitle")->text(), expected.title);
        // On failure, the message lists every menu title that was found.
        QVERIFY2(menuTitles().contains(expected.fileMenu), qPrintable(menuTitles().join(", ")));
        // No text of any screen is left as its id: every form id is in the catalogue under the form's name.
        const QRegularExpression bareId(QStringLiteral("^\\d{5}$"));
        for (const QWidget *screen : screens + QList<QWidget *>{&swoosh}) {
            for (const QLabel *label : screen->findChildren<QLabel *>()) {
                QVERIFY2(!bareId.match(label->text()).hasMatch(), qPrintable(label->objectName()));
            }
            for (const QPushButton *button : screen->findChildren<QPushButton *>()) {
                QVERIFY2(!bareId.match(button->text()).hasMatch(), qPrintable(button->objectName()));
            }
        }
        // Every screen and the main window apply the main sheet in the language's font.
        for (QWidget *screen : screens) {
            QCOMPARE(screen->styleSheet(), StyleSheets::Tilso_StyleSheet);
        }
        // The main sheet names the language's family: the family Arial resolves to for German, and
        // the shared Japanese family for Japanese.
        QVERIFY(StyleSheets::Tilso_StyleSheet.contains(QStringLiteral("\"%1\"").arg(expected.family)));
    }
}

// QTEST_MAIN creates the QApplication that the widgets and the installed catalogues need.
QTEST_MAIN(tst_SelectLanguage)
#include "tst_SelectLanguage.moc"
