/*
 * Exercises the licence screen through its child widgets, found by object name, and through its
 * three signals, which init records in order into mSignals. init builds a fresh screen for each
 * test, sizes it to 800 by 600, shows it and waits until it is active, so focus and key tests run
 * on a live window; cleanup deletes it. The tests cover the document and its anchor handling, the
 * order of signals on Agree, key handling per focused widget through a data table, the focus and
 * hover styles of the two buttons, and a language change that retranslates labels but leaves the
 * document and its scroll position alone.
 */
#include "EulaWidget.h"
#include "FakePlatformSupport.h"
#include "FakeTranslator.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"
#include "TilsoSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Finds a descendant of type T with the given object name, or null when none matches.
template <typename T> T *child(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}
} // namespace

// The licence screen: its document and links, the order of its signals, its keys and focus look, and a
// language change.
class tst_EulaWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void licenceDocumentAndItsLinks();
    void agreeSwitchesErrorDialogsOnBeforeAccepting();
    void keysFollowTheTwoButtons_data();
    void keysFollowTheTwoButtons();
    void focusAndHoverLook();
    void languageChangeLeavesTheDocument();

private:
    // Created in init and deleted in cleanup, so each test gets a new screen; the widget pointers
    // below point into it and are stale after cleanup.
    EulaWidget *mScreen = nullptr;
    QTextBrowser *mBrowser = nullptr;
    QPushButton *mBack = nullptr;
    QPushButton *mAgree = nullptr;
    // Names of the screen's signals in the order they arrived, so tests can check ordering as well
    // as counts.
    QStringList mSignals;
};

void tst_EulaWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_EulaWidget::init()
{
    mScreen = new EulaWidget(nullptr);
    mBrowser = child<QTextBrowser>(*mScreen, "EU_TextBrowser_Message");
    mBack = child<QPushButton>(*mScreen, "EU_PushButton_Back");
    mAgree = child<QPushButton>(*mScreen, "EU_PushButton_Agree");
    mSignals.clear();
    // The lambdas are connected with this test object as context, and deleting the screen in
    // cleanup drops the connections.
    connect(mScreen, &EulaWidget::sigEnableErrorDialogs, this, [this] { mSignals << "enableErrorDialogs"; });
    connect(mScreen, &EulaWidget::acceptEula, this, [this] { mSignals << "acceptEula"; });
    connect(mScreen, &EulaWidget::previous, this, [this] { mSignals << "previous"; });
    mScreen->resize(800, 600);
    mScreen->show();
    QApplication::setActiveWindow(mScreen);
    QVERIFY(QTest::qWaitForWindowActive(mScreen, TestWaits::EVENT_MS));
}

void tst_EulaWidget::cleanup()
{
    delete mScreen;
    mScreen = nullptr;
}

void tst_EulaWidget::licenceDocumentAndItsLinks()
{
    QVERIFY(mBrowser->toPlainText().contains("END-USER LICENCE AGREEMENT"));
    QCOMPARE(mBrowser->verticalScrollBar()->value(), 0); // shown from its top
    QVERIFY(mBrowser->isReadOnly());
    QCOMPARE(mBrowser->textInteractionFlags(), Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QCOMPARE(mBrowser->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // Text wraps at a fixed 610 pixels and the horizontal scroll bar is off, so lines never run
    // past the view.
    QCOMPARE(mBrowser->lineWrapColumnOrWidth(), 610);
    QCOMPARE(mBrowser->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The addresses in the document are the settings' own.
    const QString html = mBrowser->toHtml();
    QVERIFY(html.contains(QString::fromLatin1(TilsoSettings::MAIN_WEB_SITE)));
    QVERIFY(html.contains(QString::fromLatin1(TilsoSettings::SUPPORT_WEB_SITE)));
    // No @ anywhere in the HTML, so the document carries no mail address.
    QVERIFY(!html.contains("@"));

    // An anchor of the document scrolls the browser and opens nothing; a web link goes to the desktop.
    FakePlatformSupport desktop;
    QScrollBar *scroll = mBrowser->verticalScrollBar();
    const int top = scroll->value();
    // Emitting the signal directly drives the screen's anchor handling as a click would; a move of
    // more than 100 pixels shows the view jumped to the #end anchor.
    emit mBrowser->anchorClicked(QUrl(QStringLiteral("#end")));
    QVERIFY(scroll->value() > top + 100);
    QVERIFY(desktop.launched.isEmpty());
    emit mBrowser->anchorClicked(QUrl(QString::fromLatin1(TilsoSettings::SUPPORT_WEB_SITE)));
    QCOMPARE(desktop.launched, QStringList{QString::fromLatin1(TilsoSettings::SUPPORT_WEB_SITE)});
    QVERIFY(mBrowser->toPlainText().contains("END-USER LICENCE AGREEMENT")); // the licence stays
}

void tst_EulaWidget::agreeSwitchesErrorDialogsOnBeforeAccepting()
{
    mAgree->click();
    // Agree emits enableErrorDialogs before acceptEula, and a second click emits the pair again,
    // giving four entries.
    QCOMPARE(mSignals, (QStringList{"enableErrorDialogs", "acceptEula"}));
    mAgree->click();
    QCOMPARE(mSignals.size(), 4);
    mSignals.clear();
    mBack->click();
    // Back emits only previous.
    QCOMPARE(mSignals, QStringList{"previous"});
}

void tst_EulaWidget::keysFollowTheTwoButtons_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("emitted");
    // Each row gives the focused widget, the key, the widget expected to hold focus afterwards,
    // and the signals expected; Return in the browser acts as Agree.
    const QStringList accepted{"enableErrorDialogs", "acceptEula"};
    QTest::newRow("Return on Agree") << "agree" << int(Qt::Key_Return) << "agree" << accepted;
    QTest::newRow("Enter on Back") << "back" << int(Qt::Key_Enter) << "back" << QStringList{"previous"};
    // Tab and Backtab from Agree both land on Back, and Tab from Back returns to Agree, so focus
    // moves only between the two buttons.
    QTest::newRow("Tab on Agree") << "agree" << int(Qt::Key_Tab) << "back" << QStringList{};
    QTest::newRow("Backtab on Agree") << "agree" << int(Qt::Key_Backtab) << "back" << QStringList{};
    QTest::newRow("Tab on Back") << "back" << int(Qt::Key_Tab) << "agree" << QStringList{};
    QTest::newRow("Return in the licence") << "browser" << int(Qt::Key_Return) << "browser" << accepted;
    QTest::newRow("Tab in the licence") << "browser" << int(Qt::Key_Tab) << "agree" << QStringList{};
}

void tst_EulaWidget::keysFollowTheTwoButtons()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(QStringList, emitted);
    // Maps the row names to the live widgets of this test's screen.
    const QHash<QString, QWidget *> widgets = {{"agree", mAgree}, {"back", mBack}, {"browser", mBrowser}};

    // On entry Agree has the focus.
    mScreen->stateEntered();
    QVERIFY(mAgree->hasFocus());
    widgets.value(from)->setFocus(Qt::OtherFocusReason);
    QSignalSpy agreeClicked(mAgree, &QPushButton::clicked);
    QSignalSpy backClicked(mBack, &QPushButton::clicked);
    // Qt::Key(key) turns the int stored in the data column back into a key.
    QTest::keyClick(widgets.value(from), Qt::Key(key));
    if (!emitted.isEmpty()) {
        QVERIFY(mSignals.isEmpty()); // the click is shown for 100 ms first
        // Every row that emits, apart from the Back one, clicks Agree, which is why only Back
        // waits on Back's spy; wait spins the event loop until the delayed click arrives.
        QVERIFY((from == "back" ? backClicked : agreeClicked).wait(TestWaits::EVENT_MS));
    }
    QCOMPARE(mSignals, emitted);
    // Keys that click leave the focus where it was.
    QVERIFY(widgets.value(focus)->hasFocus());
}

void tst_EulaWidget::focusAndHoverLook()
{
    auto *backFrame = child<QFrame>(*mScreen, "EU_Frame_PushButton_Back");
    auto *agreeFrame = child<QFrame>(*mScreen, "EU_Frame_PushButton_Agree");
    mScreen->stateEntered();
    // stateEntered gives Agree both the focus frame and the default-button look.
    QCOMPARE(agreeFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QCOMPARE(mAgree->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);

    // Moving focus to Back swaps both the frame style and the default-button look.
    mBack->setFocus(Qt::OtherFocusReason);
    QCOMPARE(agreeFrame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    QCOMPARE(backFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QCOMPARE(mBack->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(mAgree->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);

    // Hovering highlights the hovered button; leaving gives the highlight back to the focused one.
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the Enter event directly, with no real pointer movement.
    QCoreApplication::sendEvent(mAgree, &enter);
    QCOMPARE(mAgree->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(mBack->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(mAgree, &leave);
    QCOMPARE(mBack->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(mAgree->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);

    // Leaving the screen's state and coming back focuses Agree again.
    mScreen->stateExited();
    mScreen->activateWidget();
    QVERIFY(mBack->hasFocus());
    mScreen->stateEntered();
    QVERIFY(mAgree->hasFocus());
}

void tst_EulaWidget::languageChangeLeavesTheDocument()
{
    // The scroll position is set before any language change so the test can show it is kept.
    mBrowser->verticalScrollBar()->setValue(40);
    const QString document = mBrowser->toHtml();
    // German has no entry for 00005, so Back falls back to its id under German instead of keeping
    // the English text.
    FakeTranslator english;
    english.add("EulaWidget", "00004", "License Agreement");
    english.add("EulaWidget", "00005", "Back");
    english.add("EulaWidget", "00007", "Agree");
    english.add("QObject", "00018", "Tonalis Setup");
    FakeTranslator german;
    german.add("EulaWidget", "00004", "Lizenzvereinbarung");
    german.add("EulaWidget", "00007", "Zustimmen");
    german.add("QObject", "00018", "Tonalis Einrichtung");

    // Before any catalogue is installed, the title label holds its placeholder text.
    QCOMPARE(child<QLabel>(*mScreen, "EU_Label_AppTitle")->text(), QStringLiteral("XXXXX"));
    QVERIFY(QCoreApplication::installTranslator(&english));
    // Delivers only the posted LanguageChange events, so the labels retranslate without other
    // queued events running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>(*mScreen, "EU_Label_Header")->text(), QStringLiteral("License Agreement"));
    QCOMPARE(mBack->text(), QStringLiteral("Back"));
    QCoreApplication::removeTranslator(&english);
    QVERIFY(QCoreApplication::installTranslator(&german));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>(*mScreen, "EU_Label_AppTitle")->text(), QStringLiteral("Tonalis Einrichtung"));
    QCOMPARE(child<QLabel>(*mScreen, "EU_Label_Header")->text(), QStringLiteral("Lizenzvereinbarung"));
    QCOMPARE(mAgree->text(), QStringLiteral("Zustimmen"));
    QCOMPARE(mBack->text(), QStringLiteral("00005")); // translated from the kept id, not from English
    // The screen's style sheet must come through retranslation unchanged.
    QCOMPARE(mScreen->styleSheet(), StyleSheets::Tilso_StyleSheet);
    QCoreApplication::removeTranslator(&german);

    // Both language changes leave the licence HTML and the scroll position set earlier untouched.
    QCOMPARE(mBrowser->toHtml(), document);
    QCOMPARE(mBrowser->verticalScrollBar()->value(), 40);
}

// QTEST_MAIN supplies main with a QApplication, which the shown widgets require.
QTEST_MAIN(tst_EulaWidget)
#include "tst_EulaWidget.moc"
