/*
 * Builds the three driver-flow pages fresh for each test inside one QStackedWidget, in the order
 * installing, restart, failed, so the data rows' page indexes 0 to 2 follow that order. Cleanup
 * destroys the stack and, with it, the pages. Style sheets are loaded once for the whole case.
 * formsAndLanguageChange checks names, frames and texts before and after a FakeTranslator is
 * installed and removed. The key tests show one page, wait for it to become active and drive it by
 * keys; the last test checks the progress movie and focus policies.
 */
#include "DriverInstallationFailedWidget.h"
#include "DriverInstalledNeedRebootWidget.h"
#include "FakeTranslator.h"
#include "InstallingDriverWidget.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"

#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

// The three pages of the driver flow: their forms, texts in each page's own context, and the keys and
// focus frames of the restart and failed pages.
class tst_DriverInstallerPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formsAndLanguageChange_data();
    void formsAndLanguageChange();
    void restartPageKeys();
    void failedPageKeys();
    void installingPageAnimation();

private:
    // Finds a descendant of type T by object name, searching at any depth below the page.
    template <typename T> T *find(QWidget *page, const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }
    // The wait for an active window is needed because the focus checks that follow only hold once
    // the stack has the window focus.
    void show(QWidget *page);

    // Owns the stack; the three pages are its children, so the raw pointers below are valid only
    // between init and cleanup.
    std::unique_ptr<QStackedWidget> mStack;
    InstallingDriverWidget *mInstalling = nullptr;
    DriverInstalledNeedRebootWidget *mRestart = nullptr;
    DriverInstallationFailedWidget *mFailed = nullptr;
};

void tst_DriverInstallerPages::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_DriverInstallerPages::init()
{
    mStack = std::make_unique<QStackedWidget>();
    mInstalling = new InstallingDriverWidget(mStack.get());
    mRestart = new DriverInstalledNeedRebootWidget(mStack.get());
    mFailed = new DriverInstallationFailedWidget(mStack.get());
    // Parenting to the stack makes it delete the pages, and the order of addWidget fixes the
    // indexes the data rows use.
    for (QWidget *page : {static_cast<QWidget *>(mInstalling), static_cast<QWidget *>(mRestart),
                          static_cast<QWidget *>(mFailed)}) {
        mStack->addWidget(page);
    }
}

void tst_DriverInstallerPages::cleanup()
{
    mStack.reset();
}

void tst_DriverInstallerPages::show(QWidget *page)
{
    mStack->setCurrentWidget(page);
    mStack->show();
    QVERIFY(QTest::qWaitForWindowActive(mStack.get(), TestWaits::EVENT_MS));
}

void tst_DriverInstallerPages::formsAndLanguageChange_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QStringList>("texts"); // object name = id
    QTest::addColumn<QStringList>("frames");

    // Each text entry is "objectName=id"; with no translator loaded, the widget shows the id
    // itself.
    QTest::newRow("installing") << 0 << "InstallingDriverWidget"
                                << QStringList{"IP_Label_ProgressMessage=00010"}
                                << QStringList{"IP_Frame_ProgressMessage", "IP_Frame_ProgressBar",
                                               "IP_Label_ProgressBar"};
    QTest::newRow("restart") << 1 << "DriverInstalledNeedRebootWidget"
                             << QStringList{"DI_Label_Summary=00011", "DI_Label_Message=00012",
                                            "DI_PushButton_Later=00013", "DI_PushButton_Now=00014"}
                             << QStringList{"DI_Frame_Main",
                                            "DI_Frame_Body",
                                            "DI_Frame_Footer",
                                            "DI_Frame_PushButtons",
                                            "DI_Frame_PushButton_Later",
                                            "DI_Frame_PushButton_Now"};
    QTest::newRow("failed") << 2 << "DriverInstallationFailedWidget"
                            << QStringList{"DF_Label_Summary=00015", "DF_Label_Message=00016",
                                           "DF_PushButton_Quit=00003"}
                            << QStringList{"DF_Frame_Main", "DF_Frame_Body", "DF_Frame_Footer",
                                           "DF_Frame_PushButtons", "DF_Frame_PushButton_Quit"};
}

void tst_DriverInstallerPages::formsAndLanguageChange()
{
    QFETCH(int, page);
    QFETCH(QString, context);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, frames);
    QWidget *widget = mStack->widget(page);
    QCOMPARE(widget->objectName(), context);
    for (const QString &frame : frames) {
        QVERIFY2(widget->findChild<QWidget *>(frame), qPrintable(frame));
    }
    // The other dialog pages set no sheet of their own: they take the main window's.
    QVERIFY(widget->styleSheet().isEmpty());

    // Reads a label's or push button's text; any other or missing child yields "(missing)", so the
    // compare fails with a readable value.
    auto textOf = [widget](const QString &name) {
        QWidget *child = widget->findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(child)) {
            return label->text();
        }
        auto *button = qobject_cast<QPushButton *>(child);
        return button ? button->text() : QStringLiteral("(missing)");
    };
    FakeTranslator catalogue;
    for (const QString &text : texts) {
        // section(..., 1) takes what follows the first '=', and section(0, 0) what precedes it:
        // "DI_Label_Summary=00011" gives the name DI_Label_Summary and the id 00011.
        const QString id = text.section(QLatin1Char('='), 1);
        QCOMPARE(textOf(text.section(QLatin1Char('='), 0, 0)), id);
        catalogue.add(context, id, QStringLiteral("translated ") + id);
        // The same ids under the QObject context get a different translation, so a page that
        // translated in the wrong context would show "wrong context" and fail.
        catalogue.add(QStringLiteral("QObject"), id, QStringLiteral("wrong context"));
    }
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    // Installing the translator posts LanguageChange events; sending them now applies the
    // retranslation before the compares.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (const QString &text : texts) {
        QCOMPARE(textOf(text.section(QLatin1Char('='), 0, 0)),
                 QStringLiteral("translated ") + text.section(QLatin1Char('='), 1));
    }
    // Removing the translator and flushing again must bring back the untranslated ids.
    QVERIFY(QCoreApplication::removeTranslator(&catalogue));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (const QString &text : texts) {
        QCOMPARE(textOf(text.section(QLatin1Char('='), 0, 0)), text.section(QLatin1Char('='), 1));
    }
}

void tst_DriverInstallerPages::restartPageKeys()
{
    auto *now = find<QPushButton>(mRestart, "DI_PushButton_Now");
    auto *later = find<QPushButton>(mRestart, "DI_PushButton_Later");
    auto *nowFrame = find<QFrame>(mRestart, "DI_Frame_PushButton_Now");
    auto *laterFrame = find<QFrame>(mRestart, "DI_Frame_PushButton_Later");
    QSignalSpy quit(mRestart, &DriverInstalledNeedRebootWidget::quitProgram);
    QSignalSpy reboot(mRestart, &DriverInstalledNeedRebootWidget::rebootComputer);
    show(mRestart);
    // The Now button starts with the focus and is the default button.
    QVERIFY(now->hasFocus());
    QVERIFY(now->isDefault());
    QVERIFY(now->autoDefault());

    // Tab and Backtab swap the focus between the two buttons (the page takes the key); the frames follow.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // eventFilter returns true when the page consumes the Tab; it is called directly first, then
    // reached through real key clicks.
    QVERIFY(mRestart->eventFilter(now, &tab));
    QVERIFY(later->hasFocus());
    now->setFocus();
    QTest::keyClick(now, Qt::Key_Tab);
    QVERIFY(later->hasFocus());
    // Each button's frame takes the in-focus sheet while its button has the focus, and the
    // no-focus sheet otherwise.
    QCOMPARE(laterFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QCOMPARE(nowFrame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    QTest::keyClick(later, Qt::Key_Tab);
    QVERIFY(now->hasFocus());
    QTest::keyClick(now, Qt::Key_Backtab);
    QVERIFY(later->hasFocus());
    QTest::keyClick(later, Qt::Key_Backtab);
    QVERIFY(now->hasFocus());
    QCOMPARE(nowFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);

    // Return clicks the focused button, Enter the one it reached.
    QTest::keyClick(now, Qt::Key_Return);
    QVERIFY(now->isDown());
    QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, TestWaits::EVENT_MS);
    // Tab moves the focus to Later, and keypad Enter clicks it: reboot fires once while quit stays
    // at one.
    QTest::keyClick(now, Qt::Key_Tab);
    QTest::keyClick(later, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE_WITH_TIMEOUT(reboot.count(), 1, TestWaits::EVENT_MS);
    QCOMPARE(quit.count(), 1);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // handleKeyPress returns false for Space: the page leaves that key alone.
    QVERIFY(!mRestart->handleKeyPress(later, &other));
}

void tst_DriverInstallerPages::failedPageKeys()
{
    auto *quitButton = find<QPushButton>(mFailed, "DF_PushButton_Quit");
    QSignalSpy quit(mFailed, &DriverInstallationFailedWidget::quitProgram);
    show(mFailed);
    QVERIFY(quitButton->hasFocus());
    QVERIFY(quitButton->isDefault());
    QCOMPARE(find<QFrame>(mFailed, "DF_Frame_PushButton_Quit")->styleSheet(),
             StyleSheets::InFocus_Button_Frame_StyleSheet);
    // Tab and Backtab are not the page's: they follow Qt's own focus chain.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QVERIFY(!mFailed->handleKeyPress(quitButton, &press));
    }
    // Return on the focused Quit button emits quitProgram.
    QTest::keyClick(quitButton, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, TestWaits::EVENT_MS);
}

void tst_DriverInstallerPages::installingPageAnimation()
{
    auto *movie = find<QLabel>(mInstalling, "IP_Label_ProgressBar")->movie();
    QVERIFY(movie);
    // The movie is parented to the page, not to the label, so it is destroyed with the page.
    QCOMPARE(movie->parent(), mInstalling);
    QCOMPARE(movie->fileName(), QStringLiteral(":/images/tween.gif"));
    // It stays stopped until activateProgressBar, and deactivateProgressBar stops it again.
    QCOMPARE(movie->state(), QMovie::NotRunning);
    mInstalling->activateProgressBar();
    QCOMPARE(movie->state(), QMovie::Running);
    mInstalling->deactivateProgressBar();
    QCOMPARE(movie->state(), QMovie::NotRunning);
    // Nothing on the page takes the focus.
    for (QWidget *child : mInstalling->findChildren<QWidget *>()) {
        // Every child widget has NoFocus, so no control on this page can take the focus.
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    }
}

QTEST_MAIN(tst_DriverInstallerPages)
#include "tst_DriverInstallerPages.moc"
