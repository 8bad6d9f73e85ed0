/*
 * Tests AboutWidget over the models and screen manager that AboutScreenBench provides, reading its
 * plain text back row by row through row(). While a FakeSystemInfoPlatform lives, it serves the
 * page as the system information factory and, optionally, its reader. init builds a fresh bench
 * and page, installs the English catalogue and resets the build version. cleanup removes the
 * catalogue and deletes the page before the bench. The tests cover literal values, missing
 * sources, rebuild triggers, keyboard handling and the typeface chosen for each language.
 */
#include "AboutScreenBench.h"
#include "AboutWidget.h"
#include "FontProvider.h"
#include "LogCapture.h"
#include "SelectLanguage.h"
#include "StyleSheetFixture.h"
#include "SystemInfoReaderFactory.h"
#include "TestWaits.h"
#include "TilsoGlobals.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

namespace {
// A platform with a system information reader (or a factory without one) for as long as it lives.
class FakeSystemInfoPlatform : public OrvexCommon::SystemInfoReaderFactory,
                               public OrvexCommon::ISystemInfoReader
{
public:
    // The constructor registers this object as the factory's static instance, and the destructor
    // clears it. The page sees the fake only while the object is in scope, and only one may exist
    // at a time.
    explicit FakeSystemInfoPlatform(bool hasReader) : mHasReader(hasReader) { s_pInstance = this; }
    ~FakeSystemInfoPlatform() override { s_pInstance = nullptr; }
    // The object is its own reader. When constructed with false it hands out none, and the page
    // then logs the failure and shows "Not available".
    OrvexCommon::ISystemInfoReader *CreateSystemInfoReader() override { return mHasReader ? this : nullptr; }
    // Both the full read and the quick read return the same info, so whichever one the page uses,
    // the tested values are what it shows.
    OrvexCommon::SystemInfo GetSystemInfo() override { return info; }
    OrvexCommon::SystemInfo GetSystemInfoQuickly() override { return info; }
    QString GetBundlePath() override { return QString(); }

    OrvexCommon::SystemInfo info;

private:
    bool mHasReader;
};

// The value of the row whose label is given, as the page shows it.
QString row(const QString &text, const QString &label)
{
    for (const QString &line : text.split('\n')) {
        const int at = line.indexOf(label);
        if (at >= 0) {
            return line.mid(at + label.size()).trimmed();
        }
    }
    // When no line matches, the result names the missing label, so a failed QCOMPARE shows which
    // row was absent.
    return QStringLiteral("(no row %1)").arg(label);
}

// A placeholder the page left in its text.
const QRegularExpression PLACEHOLDER(QStringLiteral("%[A-Z][A-Z0-9_]+"));
} // namespace

// The system information page over the real models and screen manager: what it shows, that values are
// plain text and fill nothing, the computer rows with and without a reader, when it rebuilds, keys, and
// the typeface of each language.
class tst_AboutWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void valuesShowLiterallyAndFillNothing();
    void noSpeakerAndNoReader();
    void computerRowsFromTheReader();
    void rebuildsOnShowAndWhileActive();
    void keysCloseAndFocusTheButton();
    void setInTheLanguagesFamily_data();
    void setInTheLanguagesFamily();

private:
    // Reads the page's text without markup, so any tags that appear in the result came from the
    // values themselves.
    QString text() const
    {
        return mPage->findChild<QTextEdit *>(QStringLiteral("AB_TextEdit"))->toPlainText();
    }

    QTranslator mCatalogue;
    AboutScreenBench *mBench = nullptr;
    AboutWidget *mPage = nullptr;
};

void tst_AboutWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    QVERIFY(mCatalogue.load(QStringLiteral(":/lang/tilsoUiApp_en_US")));
}

// The page has no parent, so it becomes its own window for the show and focus tests. The build
// version is reset here because valuesShowLiterallyAndFillNothing changes that global.
void tst_AboutWidget::init()
{
    mBench = new AboutScreenBench;
    mPage = new AboutWidget(nullptr);
    mPage->setAboutScreenManager(mBench->manager);
    QCoreApplication::installTranslator(&mCatalogue);
    QCoreApplication::processEvents();
    TilsoGlobals::bcoBuildVer = QStringLiteral("----");
}

// The page is deleted before the bench, because it was given the bench's screen manager.
void tst_AboutWidget::cleanup()
{
    QCoreApplication::removeTranslator(&mCatalogue);
    delete mPage;
    delete mBench;
}

void tst_AboutWidget::valuesShowLiterallyAndFillNothing()
{
    FakeSystemInfoPlatform platform(true);
    // The OS value carries markup, an ampersand and a placeholder of the page's own form. It must
    // come back unchanged.
    platform.info.SetOSVersion(QStringLiteral("6.1.0 <b>lts</b> & %OS_LABEL"));
    platform.info.SetTotalPhysicalMemory(-1);
    platform.info.SetAvailablePhysicalMemory(2048);
    // Names that hold placeholders of the page and of the list rows, and markup.
    const QString name = QStringLiteral("%IP_ADDRESS_LABEL %MERRIVO_SSID A&B \"<b>x</b>\"");
    const QString joined = QStringLiteral("Caf\u00e9 & <i>Bar</i> %CHANNEL_NUMBER");
    const QString listed = QStringLiteral("%SIGNAL_STRENGTH %SSID_LIST_LABEL");
    // The scripted answers are markup, so the names are escaped on the way in. The page must
    // decode them back to the literal strings.
    mBench->connectSpeaker(true,
                           ScriptedSpeaker::accessPoint(joined.toHtmlEscaped(), 70, "6") +
                               ScriptedSpeaker::accessPoint(listed.toHtmlEscaped(), 40,
                                                            QStringLiteral("11 <x>").toHtmlEscaped()),
                           {{"GetSSID", "<val>" + joined.toHtmlEscaped() + "</val>"},
                            {"GetDevName", "<val>" + name.toHtmlEscaped() + "</val>"},
                            {"GetIPAddr", "<val>10.0.0.7</val>"},
                            {"GetRSSI", "<val>-52</val>"}});
    TilsoGlobals::bcoBuildVer = QStringLiteral("<b>7A2F</b>");
    // The first update sends the page's requests, answerAll replies to them, and the second update
    // shows the replies.
    mPage->setActive();
    mPage->updateText();
    mBench->answerAll({}); // what the page's reading asked for
    mPage->updateText();

    const QString shown = text();
    QVERIFY2(shown.contains(QStringLiteral("System Information")), qPrintable(shown));
    QVERIFY(shown.contains(name));
    QCOMPARE(row(shown, QStringLiteral("Network:")), joined);
    QCOMPARE(row(shown, QStringLiteral("Channel:")), QStringLiteral("6"));
    QCOMPARE(row(shown, QStringLiteral("Signal Strength:")), QStringLiteral("70"));
    QCOMPARE(row(shown, QStringLiteral("IP Address:")), QStringLiteral("10.0.0.7"));
    QCOMPARE(row(shown, QStringLiteral("RSSI:")), QStringLiteral("-52"));
    // The build version appears with its tags intact, proving it is inserted as text.
    QCOMPARE(row(shown, QStringLiteral("V2")), QStringLiteral("<b>7A2F</b>"));
    QCOMPARE(row(shown, QStringLiteral("OS:")), QStringLiteral("6.1.0 <b>lts</b> & %OS_LABEL"));
    QCOMPARE(row(shown, QStringLiteral("Total Memory (MB):")), QStringLiteral("-1"));
    QCOMPARE(row(shown, QStringLiteral("Available Memory (MB):")), QStringLiteral("2048"));
    // The list follows the computer rows, in the list's order: name, channel, strength.
    const int list = shown.indexOf(QStringLiteral("Networks\n"));
    QVERIFY(list > shown.indexOf(QStringLiteral("Available Memory (MB):")));
    // Each network is listed as "name, channel, strength". The joined network, with strength 70,
    // comes before the listed one, with strength 40.
    QVERIFY(shown.indexOf(joined + ", 6, 70") > list);
    QVERIFY(shown.indexOf(listed + ", 11 <x>, 40") > shown.indexOf(joined + ", 6, 70"));
    QVERIFY(shown.contains(QStringLiteral("Name, Channel Number, Strength")));
    // The only placeholders on show are those inside the values.
    QString rest = shown;
    // Once the values that contain percent signs are cut out, any placeholder left must have come
    // from the page's own template being left unfilled.
    for (const QString &value : {name, joined, listed, QStringLiteral("%OS_LABEL")}) {
        rest.remove(value);
    }
    QVERIFY2(!PLACEHOLDER.match(rest).hasMatch(), qPrintable(PLACEHOLDER.match(rest).captured()));
    // Labels may hold markup; values never become markup.
    QVERIFY(shown.contains(QStringLiteral("Tonalis\u00ae Ilvo Wi-Fi\u00ae Setup Application")));
}

void tst_AboutWidget::noSpeakerAndNoReader()
{
    // No FakeSystemInfoPlatform exists in this test, so the page finds no factory, logs that
    // exactly once and shows "Not available" rows.
    LogCapture log;
    mPage->updateText();
    QString shown = text();
    for (const char *label : {"IP Address:", "Signal Strength:", "RSSI:", "Channel:", "OS:",
                              "Total Memory (MB):", "Available Memory (MB):"}) {
        QCOMPARE(row(shown, QString::fromLatin1(label)), QStringLiteral("Not available"));
    }
    QCOMPARE(row(shown, QStringLiteral("Network:")), QStringLiteral("Not connected to Wi-Fi"));
    QCOMPARE(row(shown, QStringLiteral("V2")), QStringLiteral("----"));
    // With no product id received, the row is present but empty.
    QCOMPARE(row(shown, QStringLiteral("Product ID:")), QString());
    QVERIFY(!shown.contains(QStringLiteral("Networks")));
    QVERIFY2(!PLACEHOLDER.match(shown).hasMatch(), qPrintable(PLACEHOLDER.match(shown).captured()));
    QCOMPARE(log.count(QStringLiteral("Couldn't create a SystemInfoReaderFactory.")), 1);

    // A platform factory without a reader: the same rows.
    FakeSystemInfoPlatform noReader(false);
    mPage->updateText();
    shown = text();
    QCOMPARE(row(shown, QStringLiteral("OS:")), QStringLiteral("Not available"));
    QCOMPARE(log.count(QStringLiteral("Couldn't create a ISystemInfoReader.")), 1);
}

void tst_AboutWidget::computerRowsFromTheReader()
{
    FakeSystemInfoPlatform platform(true);
    platform.info.SetOSVersion(QStringLiteral("6.1.0"));
    platform.info.SetTotalPhysicalMemory(16000);
    platform.info.SetAvailablePhysicalMemory(-1);
    mPage->updateText();
    QCOMPARE(row(text(), QStringLiteral("OS:")), QStringLiteral("6.1.0"));
    QCOMPARE(row(text(), QStringLiteral("Total Memory (MB):")), QStringLiteral("16000"));
    QCOMPARE(row(text(), QStringLiteral("Available Memory (MB):")), QStringLiteral("-1"));
    // The reader is asked anew at every refresh.
    platform.info.SetAvailablePhysicalMemory(512);
    mPage->updateText();
    QCOMPARE(row(text(), QStringLiteral("Available Memory (MB):")), QStringLiteral("512"));
}

void tst_AboutWidget::rebuildsOnShowAndWhileActive()
{
    // Each rebuild replaces the text, so counting textChanged counts rebuilds.
    auto *view = mPage->findChild<QTextEdit *>(QStringLiteral("AB_TextEdit"));
    QSignalSpy rebuilt(view, &QTextEdit::textChanged);
    QString id = QStringLiteral("P-1");
    emit mBench->productId->sigNewProductId(id);
    // A product id arriving while the page is hidden and inactive does not rebuild the page.
    QCOMPARE(rebuilt.count(), 0); // closed: nothing is rebuilt

    mPage->resize(676, 397);
    mPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPage, TestWaits::EVENT_MS));
    QCOMPARE(rebuilt.count(), 1);
    // The text edit is sized to its document's height, so the scroll area, not the edit, scrolls.
    // At 676 by 397 there is room to scroll.
    QCOMPARE(view->height(), qRound(view->document()->size().height()));
    auto *scroll = mPage->findChild<QScrollArea *>(QStringLiteral("AB_ScrollArea"));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    mPage->hide();
    mPage->show();
    // Showing the page again rebuilds it and returns the scroll position to the top.
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QCOMPARE(rebuilt.count(), 2);

    emit mBench->productId->sigNewProductId(id);
    // Being shown is not enough: new product ids rebuild the page only once it is active.
    QCOMPARE(rebuilt.count(), 2);
    mPage->setActive();
    emit mBench->productId->sigNewProductId(id);
    QCOMPARE(rebuilt.count(), 3);

    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/lang/tilsoUiApp_de_DE")));
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    QCOMPARE(rebuilt.count(), 4);
    // The label is looked up from the catalogue. Its differing from the English label proves the
    // page was rebuilt from the German catalogue, while the RSSI and V2 labels stay the same.
    const QString ip = QCoreApplication::translate("QObject", "00070");
    QVERIFY(ip != QLatin1String("IP Address:"));
    QVERIFY(text().contains(ip));
    QVERIFY(text().contains(QStringLiteral("RSSI:")));
    QVERIFY(text().contains(QStringLiteral("V2")));
    QCOMPARE(mPage->findChild<QPushButton *>(QStringLiteral("AB_PushButton_Close"))->text(),
             QCoreApplication::translate("AboutMerrivo", "00085"));

    // After clearActive, neither the language change nor a new product id rebuilds the still-shown
    // page, so the count stays at 4.
    mPage->clearActive();
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    emit mBench->productId->sigNewProductId(id);
    QCOMPARE(rebuilt.count(), 4);
}

void tst_AboutWidget::keysCloseAndFocusTheButton()
{
    mPage->show();
    QApplication::setActiveWindow(mPage);
    QVERIFY(QTest::qWaitForWindowActive(mPage, TestWaits::EVENT_MS));
    auto *close = mPage->findChild<QPushButton *>(QStringLiteral("AB_PushButton_Close"));
    auto *scroll = mPage->findChild<QScrollArea *>(QStringLiteral("AB_ScrollArea"));
    // On show, the close button has focus and is the default button. Tab from the scroll area
    // returns focus to it.
    QVERIFY(close->hasFocus() && close->isDefault());
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_Tab);
    QVERIFY(close->hasFocus());
    QSignalSpy closed(mPage, &AboutWidget::sigCloseAbout);
    scroll->setFocus();
    // Return inside the scroll area triggers the default button. Enter on the button closes the
    // page a second time, giving two signals.
    QTest::keyClick(scroll, Qt::Key_Return);
    QVERIFY(closed.wait(TestWaits::EVENT_MS));
    QTest::keyClick(close, Qt::Key_Enter);
    QVERIFY(closed.wait(TestWaits::EVENT_MS));
    QCOMPARE(closed.count(), 2);
}

void tst_AboutWidget::setInTheLanguagesFamily_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"en_US", "ja_JP", "ko_KR", "zh_CN", "zh_TW", "th_TH"}) {
        QTest::newRow(language) << QString::fromLatin1(language);
    }
}

void tst_AboutWidget::setInTheLanguagesFamily()
{
    QFETCH(QString, language);
    // The language screen's choice: the main sheet in the family the font provider gives the language.
    const QFontDatabase::WritingSystem writingSystem = SelectLanguage::writingSystemOf(language);
    SelectLanguage::setSupportedFont(writingSystem);
    const QString family = FontProvider::current().familyFor(writingSystem);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/lang/tilsoUiApp_") + language));
    mPage->setActive();
    QCoreApplication::installTranslator(&catalogue);
    // The page is active, so installing the catalogue rebuilds it in the new language.
    QCoreApplication::processEvents(); // the open page is rebuilt in the new language

    // Every run of text on the page, titles and rows alike, is set in that family alone.
    const QTextDocument *document = mPage->findChild<QTextEdit *>(QStringLiteral("AB_TextEdit"))->document();
    int runs = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            // The run's font is resolved against the document's default font, so runs without a
            // family of their own are judged by the default family.
            const QString shown = run.charFormat().font().resolve(document->defaultFont()).family();
            QVERIFY2(shown == family, qPrintable(run.text() + QStringLiteral(": ") + shown));
            ++runs;
        }
    }
    // More than 20 runs guards against the loop passing over a nearly empty page.
    QVERIFY(runs > 20);
    QCoreApplication::removeTranslator(&catalogue);
    // setSupportedFont changed the main sheet, so the style sheets are reloaded for the tests that
    // follow.
    QVERIFY(loadStyleSheetsForTests());
}

QTEST_MAIN(tst_AboutWidget)
#include "tst_AboutWidget.moc"
