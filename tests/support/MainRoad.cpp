/*
 * Plays the user through the application's setup from inside its own event loop. start waits until
 * the life cycle's loop runs, then calls the steps. Each step waits for states of the screen and
 * dialog state machines and for widgets found by object name, clicks, takes a picture and marks
 * the time. A failing step records a reason and answers false, so a chain joined by && stops at
 * the first failure; start then takes a "failure" picture and exits the application with code 3.
 * Waits run nested event loops so the application's timers keep working, and poll timers may be
 * fired early to shorten the polling.
 */
#include "MainRoad.h"

#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionStatusPoller.h"
#include "FieldInput.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "ModelTimings.h"
#include "ScreenBuilder.h"
#include "SplashScreen.h"
#include "TestWaits.h"
#include "UpdateProgressWidget.h"
#include "UpdateStatusPoller.h"

#include <QAbstractState>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStateMachine>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// How often waitFor checks its condition again.
constexpr int CHECK_INTERVAL_MS = 10;
// The fastest the road fires a poll: every answer has come in by then.
constexpr int FIRE_INTERVAL_MS = 250;

// The first top-level splash, or null once it has been destroyed.
SplashScreen *findSplash()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<SplashScreen *>(widget)) {
            return splash;
        }
    }
    return nullptr;
}

template <typename T> T *mainWindowChild(const char *name)
{
    MainWindow *window = ScreenBuilder::getMainWindow();
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

template <typename T> T *dialogChild(const char *name)
{
    ModalDialog *dialog = ScreenBuilder::getDialogWindow();
    return dialog ? dialog->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Full opacity only: a window at 0.98 while still fading in does not count.
bool shownAndOpaque(QWidget *window)
{
    return window && window->isVisible() && qFuzzyCompare(window->windowOpacity(), 1.0);
}

} // namespace

MainRoad::MainRoad(const QString &name, QObject *parent) : QObject(parent), mPictures(name) {}

MainRoad::~MainRoad() = default;

void MainRoad::start(const std::function<bool(MainRoad &)> &steps)
{
    // Only once the life cycle's event loop runs: events are also processed before it, while the splash is
    // shown, and ending an event loop that has not begun would be lost.
    auto *begin = new QTimer(this);
    begin->setObjectName(QStringLiteral("roadBeginTimer"));
    begin->setInterval(10);
    connect(begin, &QTimer::timeout, this, [this, begin, steps] {
        if (QThread::currentThread()->loopLevel() == 0) {
            return;
        }
        // Stopped before the steps run, because their waits run nested event loops in which this
        // timer would fire again and start the steps a second time.
        begin->stop();
        // The times of mark are counted from here.
        mClock.start();
        if (!steps(*this)) {
            shot(QStringLiteral("failure"));
            // Exit code 3 keeps a failed road apart from a watchdog's code 2.
            QCoreApplication::exit(3);
        }
    });
    begin->start();
}

bool MainRoad::fail(const QString &why)
{
    // Only the first reason is kept, as later failures usually follow from it; answering false
    // lets callers write "return fail(...)".
    if (mFailure.isEmpty()) {
        mFailure = why;
    }
    return false;
}

bool MainRoad::waitFor(const std::function<bool()> &condition, const QString &what, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        // The deadline is checked after the condition, so a condition that is true at the deadline
        // still succeeds; the reason names the time waited, such as "(after 5012 ms)".
        if (waited.elapsed() > timeoutMs) {
            return fail(QStringLiteral("%1 (after %2 ms)").arg(what).arg(waited.elapsed()));
        }
        if (!pause(CHECK_INTERVAL_MS)) {
            return fail(QStringLiteral("the application ended while waiting until %1").arg(what));
        }
    }
    return true;
}

bool MainRoad::pause(int ms)
{
    // An event loop of its own, so that the application's timers run on time meanwhile; it does not run
    // once the application's loop has been told to end.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // exec answers the code its loop was left with, so an application exited with 2 or 3 makes
    // pause answer false.
    return loop.exec() == 0;
}

void MainRoad::mark(const QString &step)
{
    // Each mark pairs the step's name with milliseconds since the steps began.
    mTimeline.append(qMakePair(step, mClock.elapsed()));
}

void MainRoad::shot(const QString &name)
{
    if (mPictures.enabled()) {
        pause(100); // the last changes are painted
        mPictures.take(name);
    }
}

bool MainRoad::click(QWidget *widget, const QString &what)
{
    // A hidden or disabled widget fails before any event is sent.
    if (!widget || !widget->isVisible() || !widget->isEnabled()) {
        return fail(QStringLiteral("%1 cannot be clicked").arg(what));
    }
    // A click into a window that is not the active one makes it active, as a person's window manager does.
    if (!activate(widget->window())) {
        return false;
    }
    // Clicks the centre of the widget.
    QTest::mouseClick(widget, Qt::LeftButton);
    return true;
}

bool MainRoad::activate(QWidget *window)
{
    // The virtual display has no window manager to do it.
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        // Waits up to EVENT_MS for the window system to report it active.
        if (!QTest::qWaitForWindowActive(window, TestWaits::EVENT_MS)) {
            return fail(QStringLiteral("the window %1 does not become active").arg(window->objectName()));
        }
    }
    return true;
}

bool MainRoad::backOnMainWindow()
{
    // When a dialog goes away, the window manager gives the focus back to the main window.
    return activate(ScreenBuilder::getMainWindow());
}

QAbstractState *MainRoad::screenState(const char *name)
{
    QStateMachine *machine = ScreenBuilder::getScreenStateMachine();
    // Looked up by object name, recursively among the machine's children; null before the screens
    // are built.
    return machine ? machine->findChild<QAbstractState *>(QLatin1String(name)) : nullptr;
}

QAbstractState *MainRoad::dialogState(const char *name)
{
    QStateMachine *machine = ScreenBuilder::getDialogStateMachine();
    return machine ? machine->findChild<QAbstractState *>(QLatin1String(name)) : nullptr;
}

bool MainRoad::screenActive(const char *name)
{
    QAbstractState *state = screenState(name);
    return state && state->active();
}

bool MainRoad::dialogActive(const char *name)
{
    QAbstractState *state = dialogState(name);
    return state && state->active();
}

QWidget *MainRoad::dialogPage()
{
    ModalDialog *dialog = ScreenBuilder::getDialogWindow();
    // Null when the dialog is hidden or has no stack.
    return dialog && dialog->isVisible() && dialog->stack() ? dialog->stack()->currentWidget() : nullptr;
}

bool MainRoad::dialogOpened(QWidget *page)
{
    // The page has to be the current one and the dialog fully opaque, so a page still fading in is
    // not yet opened.
    return page && dialogPage() == page && shownAndOpaque(ScreenBuilder::getDialogWindow());
}

bool MainRoad::dialogClosed()
{
    ModalDialog *dialog = ScreenBuilder::getDialogWindow();
    // A dialog that does not exist yet does not count as closed.
    return dialog && !dialog->isVisible();
}

QTimer *MainRoad::pollTimer(QObject *poller)
{
    // Every poller names its timer with the same shared name.
    return poller ? poller->findChild<QTimer *>(QLatin1String(ModelTimings::POLL_TIMER_NAME)) : nullptr;
}

void MainRoad::firePoll(QTimer *timer)
{
    // A stopped timer is left alone, so a poller that has finished is not woken again.
    if (!mFiresPollTimers || !timer || !timer->isActive()) {
        return;
    }
    // With checks every 10 ms this fires on about every 25th check; the first call fires at once
    // because the timer is not yet valid.
    if (mSinceLastFire.isValid() && mSinceLastFire.elapsed() < FIRE_INTERVAL_MS) {
        return;
    }
    mSinceLastFire.start();
    // Emits the timeout signal directly; the timer's own schedule goes on unchanged.
    QMetaObject::invokeMethod(timer, "timeout");
}

bool MainRoad::splash()
{
    // The build runs inside the splash's fade-in. When it takes longer than the splash's minimum time (a
    // loaded machine, a sanitizer build), the fade-out starts as soon as it returns, and where opacity does
    // not show the splash leaves at once: a fade-out that starts from full opacity counts as seen.
    bool fadeOutFromOpaque = false;
    // Connected once, when the splash first appears; the lambda captures locals by reference.
    QMetaObject::Connection fadeOut;
    const bool seen = waitFor(
        [&] {
            SplashScreen *splash = findSplash();
            if (splash && !fadeOut) {
                fadeOut =
                    connect(splash, &SplashScreen::sigSplashFadeStarted, this, [&fadeOutFromOpaque, splash] {
                        fadeOutFromOpaque = qFuzzyCompare(splash->windowOpacity(), 1.0);
                    });
            }
            return shownAndOpaque(splash) || fadeOutFromOpaque;
        },
        QStringLiteral("the splash screen fades in"));
    // Needed before returning: a later fade signal would otherwise write into a destroyed local.
    disconnect(fadeOut);
    if (!seen) {
        return false;
    }
    shot(QStringLiteral("splash"));
    mark(QStringLiteral("splash"));
    return true;
}

bool MainRoad::languageScreen()
{
    if (!waitFor(
            [] {
                // Once faded out, the splash is hidden and then destroyed.
                SplashScreen *splash = findSplash();
                return screenActive("SelectLanguage") && (!splash || !splash->isVisible()) &&
                       shownAndOpaque(ScreenBuilder::getMainWindow());
            },
            QStringLiteral("the splash hands over to the language screen"))) {
        return false;
    }
    // The language screen is expected to show with no dialog over it.
    if (!dialogClosed()) {
        return fail(QStringLiteral("a dialog is open on the language screen"));
    }
    shot(QStringLiteral("language"));
    mark(QStringLiteral("language"));
    return true;
}

bool MainRoad::chooseLanguage(const QString &ownName)
{
    auto *list = mainWindowChild<QListWidget>("SL_ListWidget_Language");
    const QList<QListWidgetItem *> items =
        list ? list->findItems(ownName, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (items.isEmpty()) {
        return fail(QStringLiteral("the language list has no %1").arg(ownName));
    }
    // Scrolled first, so the item's rectangle lies inside the viewport and the click hits it.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(),
                      list->visualItemRect(items.first()).center());
    // Confirms that the click selected the item before OK is pressed.
    if (list->currentItem() != items.first()) {
        return fail(QStringLiteral("a click on %1 did not choose it").arg(ownName));
    }
    return click(mainWindowChild<QPushButton>("SL_PushButton_1"), QStringLiteral("the language's OK"));
}

bool MainRoad::acceptLicence()
{
    if (!waitFor([] { return screenActive("EULA"); }, QStringLiteral("the licence screen shows"))) {
        return false;
    }
    if (!dialogClosed()) {
        return fail(QStringLiteral("a dialog is open on the licence screen"));
    }
    shot(QStringLiteral("licence"));
    mark(QStringLiteral("licence"));
    return click(mainWindowChild<QPushButton>("EU_PushButton_Agree"), QStringLiteral("the licence's Agree"));
}

bool MainRoad::installDriver()
{
    // With no settle time the installation is over within the page's opening fade, which then turns into
    // the closing one: the page shows for the two fades' time.
    QWidget *page = dialogChild<QWidget>("InstallingDriverWidget");
    if (!waitFor([page] { return page && dialogPage() == page; },
                 QStringLiteral("the driver installation page opens"))) {
        return false;
    }
    shot(QStringLiteral("driver-installation"));
    // Done once the installer's top state has been left, whether or not the page is still fading.
    if (!waitFor([] { return !dialogActive("DriverInstallerTopState"); },
                 QStringLiteral("the driver installation ends"))) {
        return false;
    }
    mark(QStringLiteral("driver installed"));
    return true;
}

bool MainRoad::networkList()
{
    QWidget *busy = dialogChild<QWidget>("TilsoUiBusyWidget");
    auto *list = mainWindowChild<QComboBox>("NS_ComboBox_NetworkList_2");
    bool busyShot = false;
    const bool shown = waitFor(
        [&] {
            // The busy page is pictured once, the first time it is fully open.
            if (!busyShot && dialogOpened(busy)) {
                shot(QStringLiteral("busy"));
                busyShot = true;
            }
            // The networks and the "Other..." row.
            return screenActive("NetworkSetup") && dialogClosed() && list && list->count() > 1;
        },
        QStringLiteral("the network list shows the speaker's networks"));
    // The list counts only once the dialog is closed and the main window is active again.
    if (!shown || !backOnMainWindow()) {
        return false;
    }
    shot(QStringLiteral("network-list"));
    mark(QStringLiteral("network list"));
    return true;
}

bool MainRoad::enterPassword(const QString &password)
{
    auto *field = mainWindowChild<QLineEdit>("NS_LineEdit_Password");
    if (!click(field, QStringLiteral("the password field"))) {
        return false;
    }
    // Select all and delete, so the typed text replaces any earlier password.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, password);
    // Whatever the field did with the keys, a text that differs fails with what the field holds.
    if (field->text() != password) {
        return fail(QStringLiteral("the password field holds \"%1\"").arg(field->text()));
    }
    shot(QStringLiteral("password"));
    return true;
}

bool MainRoad::pastePassword(const QString &text)
{
    auto *field = mainWindowChild<QLineEdit>("NS_LineEdit_Password");
    if (!click(field, QStringLiteral("the password field"))) {
        return false;
    }
    // The pasted text goes after any text already in the field; the result is not checked here.
    FieldInput::paste(field, text);
    shot(QStringLiteral("pasted-password"));
    return true;
}

QStringList MainRoad::listedNetworks()
{
    QStringList rows;
    // An empty list when the combo box is not found.
    if (auto *list = mainWindowChild<QComboBox>("NS_ComboBox_NetworkList_2")) {
        for (int row = 0; row < list->count(); ++row) {
            rows << list->itemText(row);
        }
    }
    return rows;
}

bool MainRoad::connectToNetwork()
{
    if (!click(mainWindowChild<QPushButton>("NS_PushButton_3"), QStringLiteral("Connect"))) {
        return false;
    }
    QWidget *page = ScreenBuilder::getConnectionProgressWidget();
    // Connect only counts once the progress page is fully shown.
    if (!waitFor([page] { return dialogOpened(page); },
                 QStringLiteral("the connection progress page opens"))) {
        return false;
    }
    shot(QStringLiteral("connecting"));
    mark(QStringLiteral("connecting"));
    return true;
}

bool MainRoad::joinSucceeds()
{
    // Fetched once before waiting; firePoll skips it when it is null or stopped.
    QTimer *poll =
        pollTimer(ScreenBuilder::getConnectionProgressWidget()->getConnectionStatusPoller().data());
    if (!waitFor(
            [&] {
                firePoll(poll);
                // Both the setup-complete screen and a closed dialog are needed.
                return screenActive("ConfirmedConnection") && dialogClosed();
            },
            QStringLiteral("the speaker joins and setup is complete")) ||
        !backOnMainWindow()) {
        return false;
    }
    shot(QStringLiteral("setup-complete"));
    mark(QStringLiteral("setup complete"));
    return true;
}

bool MainRoad::joinFails()
{
    QTimer *poll =
        pollTimer(ScreenBuilder::getConnectionProgressWidget()->getConnectionStatusPoller().data());
    QWidget *page = dialogChild<QWidget>("ConnectionTimedOutWidget");
    if (!waitFor(
            [&] {
                firePoll(poll);
                return dialogOpened(page);
            },
            QStringLiteral("the unable-to-connect page opens"))) {
        return false;
    }
    shot(QStringLiteral("unable-to-connect"));
    mark(QStringLiteral("unable to connect"));
    if (!click(dialogChild<QPushButton>("TO_PushButton_Close"),
               QStringLiteral("the unable-to-connect Close"))) {
        return false;
    }
    // Close counts only once the network screen shows again without a dialog and the main window
    // is active.
    return waitFor([] { return screenActive("NetworkSetup") && dialogClosed(); },
                   QStringLiteral("Close returns to the network list")) &&
           backOnMainWindow();
}

bool MainRoad::updateSoftware()
{
    // The update screen has the setup-complete screen's form too: the button is the one on that screen.
    QWidget *complete = ScreenBuilder::getConfirmedConnectionWidget();
    if (!click(complete->findChild<QPushButton *>(QStringLiteral("CC_PushButton_Check")),
               QStringLiteral("Check for updates"))) {
        return false;
    }
    UpdateProgressWidget *page = ScreenBuilder::getUpdateProgressWidget();
    if (!waitFor([page] { return dialogOpened(page); }, QStringLiteral("the update page opens"))) {
        return false;
    }
    // The page's timers and widgets are looked up once; every check below uses them.
    QTimer *poll = pollTimer(page->updateStatusPoller().data());
    auto *hold = page->findChild<QTimer *>(QStringLiteral("holdTimer"));
    auto *phase = page->findChild<QLabel *>(QStringLiteral("UP_Label_Message_2"));
    auto *percent = page->findChild<QLabel *>(QStringLiteral("UP_Label_DeterministicProgressBarLabel"));
    auto *bar = page->findChild<QFrame *>(QStringLiteral("UP_Frame_DeterministicProgressBar"));
    QWidget *done = dialogChild<QWidget>("UpdateSuccessfulWidget");
    QString shown;
    const bool updated = waitFor(
        [&] {
            // One picture of every phase and percentage the page shows.
            const QString now =
                phase->text() + (bar->isVisible() ? QLatin1Char(' ') + percent->text() : QString());
            if (now != shown && dialogOpened(page)) {
                shown = now;
                shot(QStringLiteral("update"));
            }
            // A held 100 % runs its time before the next report.
            if (!hold->isActive()) {
                firePoll(poll);
            }
            return dialogOpened(done);
        },
        QStringLiteral("the update ends with the successful page"), 2 * TestWaits::EVENT_MS);
    if (!updated) {
        return false;
    }
    shot(QStringLiteral("update-done"));
    mark(QStringLiteral("update done"));
    if (!click(dialogChild<QPushButton>("US_PushButton_OK"), QStringLiteral("the update's OK"))) {
        return false;
    }
    // After the update the setup-complete screen is its variant without the update button.
    if (!waitFor([] { return screenActive("ConfirmedConnectionNoUpdate") && dialogClosed(); },
                 QStringLiteral("setup complete shows again")) ||
        !backOnMainWindow()) {
        return false;
    }
    shot(QStringLiteral("setup-complete-after-update"));
    return true;
}

bool MainRoad::wholeRoad(const QString &password)
{
    // The steps run in order and the first to fail stops the road; each relies on the screen the
    // one before left.
    return splash() && languageScreen() && chooseLanguage(QStringLiteral("English")) && acceptLicence() &&
           installDriver() && networkList() && enterPassword(password) && connectToNetwork() &&
           joinSucceeds() && updateSoftware() && finish();
}

bool MainRoad::finish()
{
    // After an update the no-update screen is active, so the Finish button is taken from whichever
    // screen shows.
    QPushButton *finish =
        screenActive("ConfirmedConnection")
            ? ScreenBuilder::getConfirmedConnectionWidget()->findChild<QPushButton *>(
                  QStringLiteral("CC_PushButton_Close"))
            : ScreenBuilder::getConfirmedConnectionNoUpdateWidget()->findChild<QPushButton *>(
                  QStringLiteral("CN_PushButton_Close"));
    if (!click(finish, QStringLiteral("Finish"))) {
        return false;
    }
    mark(QStringLiteral("finish"));
    // Set only once the Finish click has been sent.
    mFinished = true;
    return true;
}
