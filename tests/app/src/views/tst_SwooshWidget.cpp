/*
 * Tests SwooshWidget, the setup frame with a header, a title, a body and a three-link footer.
 * initTestCase sends every http and https openUrl to a UrlRecorder instead of a browser, and init
 * clears what it recorded before each test. The footer buttons build their addresses from
 * TilsoSettings, and the troubleshooting link also uses the web code that the SelectLanguage
 * screen reports, supplied here by LanguageScreen. Translated texts are checked by installing
 * FakeTranslator catalogues and flushing the posted LanguageChange events. The remaining tests
 * cover the focus style sheets, the Return, Enter and Space keys, and footer spacing measured from
 * the laid-out geometry.
 */
#include "FakeTranslator.h"
#include "SelectLanguage.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "TilsoSettings.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

namespace {
// Records the addresses handed to the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened; init empties this list before each test.
    QList<QUrl> urls;
public slots:
    // Must stay a slot named open, because setUrlHandler invokes it by that name.
    void open(const QUrl &url) { urls << url; }
};

// A language screen whose getWebCode returns whatever code each test sets, so the troubleshooting
// address can vary without a real language screen.
class LanguageScreen : public SelectLanguage
{
public:
    LanguageScreen() : SelectLanguage(nullptr) {}
    QString getWebCode() override { return code; }
    QString code = QStringLiteral("en");
};

// Builds an expected address by replacing the path of SUPPORT_WEB_SITE;
// support("/tzvtroubleshooting/de") gives that site with path /tzvtroubleshooting/de, rendered by
// QUrl::toString.
QString support(const QString &path)
{
    QUrl url(QString::fromLatin1(TilsoSettings::SUPPORT_WEB_SITE));
    url.setPath(path);
    return url.toString();
}
} // namespace

// The setup frame: its form, title, footer links and their keys and focus look.
class tst_SwooshWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // First: the footer's focus look is armed by the first focus-in of the process.
    void firstFocusInOnlyArmsTheFocusLook();
    void formHasItsParts();
    void titleAndTextsFollowTheLanguage();
    void footerButtonsOpenTheirPages_data();
    void footerButtonsOpenTheirPages();
    void troubleshootingNeedsTheLanguageScreen();
    void returnClicksAfterTheAnimationAndSpaceStaysOrdinary();
    void footerLinksAreEvenlySpaced_data();
    void footerLinksAreEvenlySpaced();

private:
    // A member, so the handler object outlives every test until cleanupTestCase removes the
    // handlers.
    UrlRecorder mRecorder;
};

void tst_SwooshWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    for (const char *scheme : {"http", "https"}) {
        // After this, QDesktopServices::openUrl for either scheme calls mRecorder.open and opens
        // no browser.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mRecorder, "open");
    }
}

void tst_SwooshWidget::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void tst_SwooshWidget::init()
{
    mRecorder.urls.clear();
}

void tst_SwooshWidget::firstFocusInOnlyArmsTheFocusLook()
{
    SwooshWidget swoosh(nullptr);
    QPushButton *first = swoosh.getSwooshPushButton_1();
    QPushButton *second = swoosh.getSwooshPushButton_2();
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);

    // The first focus-in only arms the look and sets no sheet. The focus-out after it sets the
    // no-focus sheet. From then on, any focus-in sets the in-focus sheet, including the first
    // focus-in on a different button, so the arming is shared by the buttons and not kept per
    // button.
    QCoreApplication::sendEvent(first, &in);
    QVERIFY(first->styleSheet().isEmpty());
    QCoreApplication::sendEvent(first, &out);
    QCOMPARE(first->styleSheet(), StyleSheets::NoFocus_Swoosh_Button_StyleSheet);
    QCoreApplication::sendEvent(second, &in);
    QCOMPARE(second->styleSheet(), StyleSheets::InFocus_Swoosh_Button_StyleSheet);
    QCoreApplication::sendEvent(first, &in);
    QCOMPARE(first->styleSheet(), StyleSheets::InFocus_Swoosh_Button_StyleSheet);
}

void tst_SwooshWidget::formHasItsParts()
{
    SwooshWidget swoosh(nullptr);
    QCOMPARE(swoosh.objectName(), QStringLiteral("SwooshWidget"));
    QCOMPARE(swoosh.getHeader()->objectName(), QStringLiteral("SW_Frame_Header"));
    QCOMPARE(swoosh.getBody()->objectName(), QStringLiteral("SW_Frame_Body"));
    QCOMPARE(swoosh.getFooter()->objectName(), QStringLiteral("SW_Frame_Footer"));
    const QList<QPushButton *> buttons = {swoosh.getSwooshPushButton_1(), swoosh.getSwooshPushButton_2(),
                                          swoosh.getSwooshPushButton_3()};
    // With no translator installed, each button shows its translation id as its text.
    const QStringList ids = {"00089", "00090", "00091"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->objectName(), QStringLiteral("SW_PushButton_%1").arg(i + 1));
        QCOMPARE(buttons[i]->text(), ids[i]);
        QCOMPARE(buttons[i]->focusPolicy(), Qt::StrongFocus);
        QVERIFY(buttons[i]->isFlat());
        QVERIFY(!buttons[i]->isDefault() && !buttons[i]->autoDefault());
        QVERIFY(buttons[i]->minimumWidth() >= 100);
    }
    for (const char *name :
         {"SW_Label_Logo", "SW_Frame_ScreenTitle", "SW_Line_Divider_1", "SW_Line_Divider_2", "SW_Frame_Orvex",
          "SW_Frame_Troubleshoot", "SW_Frame_Support"}) {
        QVERIFY2(swoosh.findChild<QWidget *>(QString::fromLatin1(name)), name);
    }
    QCOMPARE(swoosh.findChild<QLabel *>("SW_Label_AppTitle")->text(), QStringLiteral("XXXXX"));
    // The heights are checked only after showing, once the layouts have given the frames their
    // sizes.
    swoosh.resize(800, 600);
    swoosh.show();
    QCOMPARE(swoosh.getHeader()->height(), 35);
    QCOMPARE(swoosh.findChild<QWidget *>("SW_Frame_ScreenTitle")->height(), 34);
    QCOMPARE(swoosh.getFooter()->height(), 25);
    QCOMPARE(swoosh.findChild<QWidget *>("SW_Label_Logo")->size(), QSize(162, 35));
}

void tst_SwooshWidget::titleAndTextsFollowTheLanguage()
{
    SwooshWidget swoosh(nullptr);
    auto *title = swoosh.findChild<QLabel *>("SW_Label_ScreenTitle");
    // setTitle takes a translation id, and the widget keeps that id so the title can be translated
    // again on each language change.
    swoosh.setTitle(QStringLiteral("00017"));
    QCOMPARE(title->text(), QStringLiteral("00017")); // no catalogue yet: the id itself

    FakeTranslator english;
    english.add("QObject", "00017", "Add your speaker to the network");
    english.add("QObject", "00018", "Tonalis Ilvo Setup");
    // The footer texts are looked up in the SwooshWidget context, while the titles are looked up
    // in QObject.
    english.add("SwooshWidget", "00089", "example.com");
    english.add("SwooshWidget", "00090", "Troubleshoot");
    english.add("SwooshWidget", "00091", "Support");
    english.add("QObject", "00041", "Setup Complete");
    FakeTranslator german;
    german.add("QObject", "00017", "Lautsprecher zum Netzwerk hinzufügen");
    german.add("QObject", "00018", "Tonalis Ilvo Einrichtung");
    german.add("SwooshWidget", "00090", "Fehlerbehebung");

    QVERIFY(QCoreApplication::installTranslator(&english));
    // Delivers the LanguageChange that installTranslator posted, so the widget retranslates before
    // the comparisons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title->text(), QStringLiteral("Add your speaker to the network"));
    QCOMPARE(swoosh.findChild<QLabel *>("SW_Label_AppTitle")->text(), QStringLiteral("Tonalis Ilvo Setup"));
    QCOMPARE(swoosh.getSwooshPushButton_2()->text(), QStringLiteral("Troubleshoot"));
    swoosh.setTitle(QStringLiteral("00041"));
    QCOMPARE(title->text(), QStringLiteral("Setup Complete"));
    // Returns to id 00017 so the German title can be checked against its own entry.
    swoosh.setTitle(QStringLiteral("00017"));

    // English is removed first; otherwise it would answer the ids German lacks, and button 3 would
    // read "Support" instead of its id.
    QCoreApplication::removeTranslator(&english);
    QVERIFY(QCoreApplication::installTranslator(&german));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title->text(), QStringLiteral("Lautsprecher zum Netzwerk hinzufügen"));
    QCOMPARE(swoosh.getSwooshPushButton_2()->text(), QStringLiteral("Fehlerbehebung"));
    QCOMPARE(swoosh.getSwooshPushButton_3()->text(), QStringLiteral("00091")); // from the kept id
    QCoreApplication::removeTranslator(&german);
}

void tst_SwooshWidget::footerButtonsOpenTheirPages_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("webCode");
    QTest::addColumn<QString>("address");
    // The English code, in either case, gives the bare troubleshooting path, and "de" appends
    // "/de". The contact address stays the same even with "de".
    const QString troubleshooting = QStringLiteral("/tzvtroubleshooting");
    QTest::newRow("maker's site") << 1 << "en"
                                  << QUrl(QString::fromLatin1(TilsoSettings::MAIN_WEB_SITE)).toString();
    QTest::newRow("troubleshooting, English") << 2 << "en" << support(troubleshooting);
    QTest::newRow("troubleshooting, EN") << 2 << "EN" << support(troubleshooting);
    QTest::newRow("troubleshooting, German") << 2 << "de" << support(troubleshooting + "/de");
    QTest::newRow("contact") << 3 << "de" << support("/downloads/en/web/contact_us/page.html");
}

void tst_SwooshWidget::footerButtonsOpenTheirPages()
{
    QFETCH(int, button);
    QFETCH(QString, webCode);
    QFETCH(QString, address);
    SwooshWidget swoosh(nullptr);
    LanguageScreen language;
    language.code = webCode;
    // Troubleshooting asks this screen for the web code when its button is clicked.
    swoosh.setSelectLanguageWidget(&language);
    QPushButton *buttons[] = {swoosh.getSwooshPushButton_1(), swoosh.getSwooshPushButton_2(),
                              swoosh.getSwooshPushButton_3()};
    // The button column counts from 1.
    buttons[button - 1]->click();
    // Each click must open exactly one address.
    QCOMPARE(mRecorder.urls.size(), 1);
    QCOMPARE(mRecorder.urls.first().toString(), address);
}

void tst_SwooshWidget::troubleshootingNeedsTheLanguageScreen()
{
    SwooshWidget swoosh(nullptr);
    // With no language screen set, the troubleshooting button opens nothing.
    swoosh.getSwooshPushButton_2()->click();
    QVERIFY(mRecorder.urls.isEmpty());
}

void tst_SwooshWidget::returnClicksAfterTheAnimationAndSpaceStaysOrdinary()
{
    SwooshWidget swoosh(nullptr);
    QPushButton *button = swoosh.getSwooshPushButton_1();
    QSignalSpy clicked(button, &QPushButton::clicked);

    // Return does not click at once. The button is held down first, and clicked only fires later,
    // while clicked.wait runs the event loop.
    QTest::keyClick(button, Qt::Key_Return);
    QVERIFY(button->isDown()); // shown pressed for the click's 100 ms
    QCOMPARE(clicked.count(), 0);
    QVERIFY(clicked.wait(TestWaits::EVENT_MS));
    QCOMPARE(mRecorder.urls.size(), 1);

    // The keypad Enter key follows the same delayed path as Return.
    QTest::keyClick(button, Qt::Key_Enter);
    QVERIFY(clicked.wait(TestWaits::EVENT_MS));
    QCOMPARE(mRecorder.urls.size(), 2);

    QTest::keyClick(button, Qt::Key_Space); // the button's own handling: clicked on release
    // No wait is needed here: keyClick sends the press and the release, and the release clicks
    // synchronously.
    QCOMPARE(clicked.count(), 3);
}

void tst_SwooshWidget::footerLinksAreEvenlySpaced_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << QStringList{"www.example.com", "Troubleshoot", "Support"};
    // Short and long translations check that the spacing holds whatever the width of the text.
    QTest::newRow("short Chinese texts") << QStringList{"www.example.com", "故障排除", "支持"};
    QTest::newRow("long Polish texts")
        << QStringList{"www.example.com", "Rozwiązywanie problemów", "Pomoc techniczna"};
}

void tst_SwooshWidget::footerLinksAreEvenlySpaced()
{
    QFETCH(QStringList, texts);
    FakeTranslator catalogue;
    const QStringList ids = {"00089", "00090", "00091"};
    for (int i = 0; i < 3; ++i) {
        catalogue.add("SwooshWidget", ids.at(i), texts.at(i));
    }
    SwooshWidget swoosh(nullptr);
    // The gaps are measured with the application's style sheet applied.
    swoosh.setStyleSheet(StyleSheets::Tilso_StyleSheet);
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    swoosh.resize(800, 600);
    swoosh.show();
    QFrame *footer = swoosh.getFooter();
    const QList<QPushButton *> buttons = {swoosh.getSwooshPushButton_1(), swoosh.getSwooshPushButton_2(),
                                          swoosh.getSwooshPushButton_3()};
    const QList<QWidget *> dividers = {swoosh.findChild<QWidget *>("SW_Line_Divider_1"),
                                       swoosh.findChild<QWidget *>("SW_Line_Divider_2")};
    // Each text is taken as centred in its button, so it ends at buttonX + (width + textWidth) /
    // 2. For example, a button at x 0, 120 wide, with text 80 wide ends its text at 100, and a
    // divider at 130 gives a gap of 30. The right gap starts at divider + 1, which treats the
    // divider as one pixel wide.
    auto gaps = [&] {
        // From each text to the divider beside it, the texts centred in their buttons.
        QList<int> result;
        for (int i = 0; i < 2; ++i) {
            const QPushButton *left = buttons.at(i);
            const QPushButton *right = buttons.at(i + 1);
            const int leftText = left->fontMetrics().horizontalAdvance(left->text());
            const int rightText = right->fontMetrics().horizontalAdvance(right->text());
            const int leftEnd = left->mapTo(footer, QPoint(0, 0)).x() + (left->width() + leftText) / 2;
            const int rightStart = right->mapTo(footer, QPoint(0, 0)).x() + (right->width() - rightText) / 2;
            const int divider = dividers.at(i)->mapTo(footer, QPoint(0, 0)).x();
            result << divider - leftEnd << rightStart - (divider + 1);
        }
        return result;
    };
    QCOMPARE(buttons.at(1)->text(), texts.at(1));
    const QList<int> measured = gaps();
    for (int gap : measured) {
        // Integer halving can shift a text by one pixel, so each of the four gaps may differ from
        // the first by at most 1.
        QVERIFY2(qAbs(gap - measured.first()) <= 1, qPrintable(QStringLiteral("gaps %1, %2, %3, %4")
                                                                   .arg(measured[0])
                                                                   .arg(measured[1])
                                                                   .arg(measured[2])
                                                                   .arg(measured[3])));
        QVERIFY(gap >= 20);
    }
    for (const QPushButton *button : buttons) {
        QVERIFY(button->width() >= 100);
    }
    // The focus look keeps the spacing.
    buttons.at(1)->setStyleSheet(StyleSheets::InFocus_Swoosh_Button_StyleSheet);
    buttons.at(2)->setStyleSheet(StyleSheets::NoFocus_Swoosh_Button_StyleSheet);
    // Forces the footer layout to recompute now, so the new sheets take effect before the gaps are
    // measured again.
    footer->layout()->activate();
    QCOMPARE(gaps(), measured);
    QCoreApplication::removeTranslator(&catalogue);
}

QTEST_MAIN(tst_SwooshWidget)
#include "tst_SwooshWidget.moc"
