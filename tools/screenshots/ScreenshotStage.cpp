/*
 * Drives the built application through its screens and dialogs, waits for it to settle, and saves
 * numbered pictures of what is on show. A temporary host folder stands in for procfs, sysfs, the
 * OS release file, the driver target and the udev rules folder. A shell script in udevadm's place
 * blocks until a gate file appears. build must succeed before the other methods are used, since
 * they reach the windows through ScreenBuilder's statics and the models through mBuilder. Waits
 * poll a condition between short event-loop runs until a time limit. Scenes register themselves in
 * a static list kept sorted by order.
 */
#include "ScreenshotStage.h"

#include "CheckDriverInstalled.h"
#include "HostConfiguration.h"
#include "MainWindow.h"
#include "MerrivoProxy.h"
#include "ModalDialog.h"
#include "PelkBlackboard.h"
#include "PlatformObjects.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "SwooshWidget.h"
#include "TemporaryFileCollection.h"
#include "TilsoBuilder.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStateMachine>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

using OrvexCommon::HostConfiguration;

namespace {
// Upper limit in milliseconds for each waitForScreen, waitForDialog and waitForSpeaker call.
constexpr int WAIT_MS = 5000;

// A function-local static, so scenes constructed as globals in other source files find the list
// built, whatever order static initialisation runs in across files.
QList<const ScreenshotScene *> &registry()
{
    static QList<const ScreenshotScene *> scenes;
    return scenes;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // Creates missing parent folders first; the mkpath result is ignored, so a failure only shows
    // when open fails.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // True only when the file opens and every byte is written. An empty content writes a
    // zero-length file and still returns true, which is how the gate file is made.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool inState(QStateMachine *machine, const char *name)
{
    if (!machine) {
        return false;
    }
    // The configuration holds every active state, parents of nested states included, so the name
    // can match at any level.
    const QSet<QAbstractState *> states = machine->configuration();
    return std::any_of(states.cbegin(), states.cend(), [name](const QAbstractState *state) {
        return state->objectName() == QLatin1String(name);
    });
}

QStringList stateNames(QStateMachine *machine)
{
    QStringList names;
    if (machine) {
        for (const QAbstractState *state : machine->configuration()) {
            names << state->objectName();
        }
    }
    // Sorted so the log line reads the same from run to run, since the configuration is a set with
    // no fixed order.
    names.sort();
    return names;
}

bool fadeRunning()
{
    const MainWindow *window = ScreenBuilder::getMainWindow();
    // Any running animation among the main window's children counts as a fade in progress.
    const QList<QAbstractAnimation *> animations = window->findChildren<QAbstractAnimation *>();
    return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *animation) {
        return animation->state() == QAbstractAnimation::Running;
    });
}

// Busy animations show their first frame in every picture, so that two runs give the same pictures.
QList<QMovie *> holdMovies()
{
    QList<QMovie *> held;
    // Every movie is rewound to frame 0, but only running ones are paused and returned, so the
    // caller resumes just those.
    for (QMovie *movie : ScreenBuilder::getMainWindow()->findChildren<QMovie *>()) {
        if (movie->state() == QMovie::Running) {
            movie->setPaused(true);
            held << movie;
        }
        movie->jumpToFrame(0);
    }
    return held;
}
} // namespace

ScreenshotScene::ScreenshotScene(int order_, const char *name_, Run run_)
    : order(order_), name(name_), run(std::move(run_))
{
    // upper_bound puts a scene after all scenes of equal order, so equal orders keep construction
    // order. For example, with orders [0, 2, 2], a new scene of order 2 goes to index 3.
    auto &scenes = registry();
    const auto at =
        std::upper_bound(scenes.begin(), scenes.end(), order,
                         [](int value, const ScreenshotScene *scene) { return value < scene->order; });
    scenes.insert(at, this);
}

const QList<const ScreenshotScene *> &ScreenshotScene::all()
{
    return registry();
}

// For example, folder "shots" and locale "de_DE" give "shots/de_DE". mAnswers takes mSpeaker,
// which is declared before it and therefore constructed first.
ScreenshotStage::ScreenshotStage(const QString &folder, const QString &locale, QTextStream &log)
    : mFolder(folder + QLatin1Char('/') + locale), mLanguage(locale), mLog(log), mAnswers(mSpeaker)
{
}

ScreenshotStage::~ScreenshotStage()
{
    // Also after a failed build, as the program does.
    if (mBuilder) {
        // The application goes first. Then come temporary files, platform objects, the host
        // configuration overrides and the driver folder override, so a later stage starts from the
        // defaults.
        mBuilder->destroyTilso();
    }
    mBuilder.reset();
    OrvexCommon::TemporaryFileCollection::Instance()->CleanFiles();
    mPlatform.reset();
    HostConfiguration::Reset();
    CheckDriverInstalled::setDriverFolderForTesting(QString());
}

// Must run before the application is built, because the host paths are set here through
// HostConfiguration statics.
void ScreenshotStage::prepareHost()
{
    // A fixed computer for the system information page.
    const QString proc = mHost.filePath(QStringLiteral("proc"));
    // Fixed memory, kernel and processor text under the fake proc root keeps the system
    // information page the same on every machine.
    writeFile(proc + QStringLiteral("/meminfo"),
              "MemTotal:       16318048 kB\nMemFree:         2033124 kB\nMemAvailable:    9876544 kB\n");
    writeFile(proc + QStringLiteral("/sys/kernel/osrelease"), "6.1.0-18-amd64\n");
    writeFile(proc + QStringLiteral("/cpuinfo"),
              "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n"
              "model\t\t: 142\nmodel name\t: Intel(R) Core(TM) i5-8250U\n"
              "stepping\t: 10\n\n");
    writeFile(mHost.filePath(QStringLiteral("os-release")),
              "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    // An empty sys folder, so the sysfs root exists.
    QDir(mHost.path()).mkpath(QStringLiteral("sys"));
    HostConfiguration::SetProcfsRoot(proc);
    HostConfiguration::SetSysfsRoot(mHost.filePath(QStringLiteral("sys")));
    HostConfiguration::SetOsReleaseFile(mHost.filePath(QStringLiteral("os-release")));

    // The driver is installed into the temporary folder, never into the machine's folders.
    HostConfiguration::SetDriverTargetFolder(mHost.filePath(QStringLiteral("extensions")));
    HostConfiguration::SetUdevRulesFolder(mHost.filePath(QStringLiteral("rules.d")));
    // In udevadm's place: succeeds once the stage opens the gate.
    const QString udevAdm = mHost.filePath(QStringLiteral("udevadm"));
    // The script sleeps in 0.05 s steps until the gate file exists, then exits with status 0. The
    // installation stops at its udev reload until releaseDriverInstallation writes the gate.
    writeFile(udevAdm, QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\n")
                           .arg(mHost.filePath(QStringLiteral("gate")))
                           .toLocal8Bit());
    // Owner read, write and execute, so the script can be run as a program.
    QFile::setPermissions(udevAdm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    HostConfiguration::SetUdevAdmProgram(udevAdm);
    HostConfiguration::SetSettleSeconds(0);
    // Without root, a runner that only execs its arguments replaces the privilege runner. The
    // installation steps then run as the current user inside the temporary folder.
    if (::geteuid() != 0) {
        const QString runner = mHost.filePath(QStringLiteral("runner"));
        writeFile(runner, "#!/bin/sh\nexec \"$@\"\n");
        QFile::setPermissions(runner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        HostConfiguration::SetPrivilegeRunner(runner);
    }
    // Starts with the real driver bundles visible.
    hideDriverBundles(false);
}

void ScreenshotStage::releaseDriverInstallation()
{
    // An empty file is enough to end the fake udevadm's loop.
    writeFile(mHost.filePath(QStringLiteral("gate")), QByteArray());
}

void ScreenshotStage::hideDriverBundles(bool hidden)
{
    // When hidden, this points at a no-drivers path in the host folder that nothing here creates.
    // Otherwise it points at the bundle folder given by the TILSO_DRIVER_BUNDLES define.
    CheckDriverInstalled::setDriverFolderForTesting(hidden ? mHost.filePath(QStringLiteral("no-drivers"))
                                                           : QStringLiteral(TILSO_DRIVER_BUNDLES));
}

bool ScreenshotStage::build()
{
    // Stops before any global setting is changed if the temporary folder could not be created.
    if (!mHost.isValid()) {
        mLog << "FAILED to create a temporary folder\n";
        return false;
    }
    prepareHost();
    QDir().mkpath(mFolder);
    // The text cursor does not blink and the pointer stands off the window: two runs give the same pictures.
    QApplication::setCursorFlashTime(0);
    QCursor::setPos(0, 0);
    mPlatform = std::make_unique<PlatformObjects>();
    // The builder's I/O goes through the scripted speaker, so all speaker traffic is answered from
    // mAnswers.
    mBuilder = std::make_unique<TilsoBuilder>(std::make_unique<ScriptedIoBuilder>(mSpeaker));
    // On failure mBuilder stays set, and the destructor still tears the application down.
    if (!mBuilder->createTilso()) {
        mLog << "FAILED to build the application\n";
        return false;
    }
    mBuilder->runTilso();
    // The build counts only once the language screen is reached with no animation running and the
    // speaker idle, within WAIT_MS.
    return waitForScreen("SelectLanguage");
}

ModelBuilder &ScreenshotStage::models()
{
    // Requires a prior build, as mBuilder is null before it.
    return mBuilder->modelBuilder();
}

MainWindow *ScreenshotStage::mainWindow() const
{
    return ScreenBuilder::getMainWindow();
}

ModalDialog *ScreenshotStage::dialog() const
{
    return ScreenBuilder::getDialogWindow();
}

void ScreenshotStage::force(const QString &entry)
{
    // The blackboard and its combo box named comboBox are used unchecked, so both must exist.
    auto *blackboard = mainWindow()->findChild<PelkBlackboard *>();
    auto *selector = blackboard->findChild<QComboBox *>(QStringLiteral("comboBox"));
    selector->setCurrentText(entry);
    // setCurrentText alone does not emit textActivated, which Qt emits only on user interaction.
    // It is emitted here so the same handlers run.
    emit selector->textActivated(entry);
}

void ScreenshotStage::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void ScreenshotStage::type(QWidget *field, const QString &text)
{
    // Focus is set first so that the focus-dependent handling matches real typing.
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}

void ScreenshotStage::openMenu(int menu)
{
    QMenuBar *bar = mainWindow()->menuBar();
    // Clicks the centre of the menu title's rectangle in the menu bar.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions().at(menu)).center());
    // Lets the pop-up menu show, so chooseFromMenu can read its action geometry.
    settle();
}

void ScreenshotStage::chooseFromMenu(int menu, int entry)
{
    openMenu(menu);
    QMenu *opened = mainWindow()->menuBar()->actions().at(menu)->menu();
    QTest::mouseClick(opened, Qt::LeftButton, Qt::NoModifier,
                      opened->actionGeometry(opened->actions().at(entry)).center());
}

void ScreenshotStage::tick(QObject *owner, const char *timerName)
{
    // Only active timers of that name are fired. Stopped ones are left alone.
    for (QTimer *timer : owner->findChildren<QTimer *>(QLatin1String(timerName))) {
        if (timer->isActive()) {
            ScriptedSpeaker::tick(timer);
        }
    }
    settle();
}

void ScreenshotStage::expire(QObject *owner, const char *timerName)
{
    for (QTimer *timer : owner->findChildren<QTimer *>(QLatin1String(timerName))) {
        if (timer->isActive()) {
            ScriptedSpeaker::expire(timer);
        }
    }
    settle();
}

bool ScreenshotStage::waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is checked before the clock, so one already met returns at once. With WAIT_MS
    // and 20 ms steps, about 250 polls run before giving up.
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        settle(20);
    }
    // As a window manager does, the window on top takes the keyboard focus back when the one above it
    // goes.
    QWidget *top = dialog()->isVisible() ? static_cast<QWidget *>(dialog()) : mainWindow();
    if (!top->isActiveWindow()) {
        top->activateWindow();
    }
    // Lets the activation take effect before the caller goes on.
    settle();
    return true;
}

bool ScreenshotStage::speakerIdle() const
{
    const QSharedPointer<MerrivoProxy> proxy = mSpeaker.proxy();
    // A call the speaker holds back is not waited for.
    return !proxy || !proxy->isBusy() || mAnswers.isHeldBack(mSpeaker.lastMethod());
}

bool ScreenshotStage::waitForSpeaker()
{
    const bool idle = waitUntil([this] { return speakerIdle(); }, WAIT_MS);
    if (!idle) {
        mLog << "FAILED: the speaker's answer is awaited (" << describeStates() << ")\n";
    }
    return idle;
}

bool ScreenshotStage::waitForScreen(const char *state)
{
    const bool reached = waitUntil(
        [this, state] {
            // All three must hold at once: the named state, no running animation and an idle
            // speaker.
            return inState(ScreenBuilder::getScreenStateMachine(), state) && !fadeRunning() && speakerIdle();
        },
        WAIT_MS);
    if (!reached) {
        mLog << "FAILED to reach the screen " << state << " (" << describeStates() << ")\n";
    }
    return reached;
}

bool ScreenshotStage::waitForDialog(const char *state)
{
    const bool reached = waitUntil(
        [this, state] {
            return inState(ScreenBuilder::getDialogStateMachine(), state) && !fadeRunning() && speakerIdle();
        },
        WAIT_MS);
    if (!reached) {
        mLog << "FAILED to reach the dialog state " << state << " (" << describeStates() << ")\n";
    }
    return reached;
}

QString ScreenshotStage::describeStates() const
{
    return QStringLiteral("screens: %1; dialogs: %2")
        .arg(stateNames(ScreenBuilder::getScreenStateMachine()).join(QLatin1Char(',')),
             stateNames(ScreenBuilder::getDialogStateMachine()).join(QLatin1Char(',')));
}

void ScreenshotStage::settle(int ms)
{
    // A local loop processes events until the single shot quits it; even 0 ms runs one pass.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString ScreenshotStage::nextPath(const QString &name)
{
    ++mPictures;
    // Two digits, zero padded: the seventh picture named "network-list" becomes
    // "<folder>/07-network-list.png". save and saveScreen share the counter.
    return QStringLiteral("%1/%2-%3.png").arg(mFolder).arg(mPictures, 2, 10, QLatin1Char('0')).arg(name);
}

// The widgets on show: the screen on top of the main window (with the setup frame around a setup screen)
// and the dialog's page.
QList<QWidget *> ScreenshotStage::shownPages() const
{
    QList<QWidget *> pages;
    auto *mainStack = mainWindow()->findChild<QStackedLayout *>(QStringLiteral("MainWindowStack"));
    auto *setupStack = mainWindow()->findChild<QStackedLayout *>(QStringLiteral("SwooshLayout"));
    QWidget *top = mainStack ? mainStack->currentWidget() : nullptr;
    // When the top screen contains the setup layout's parent widget, both the setup frame and the
    // setup stack's current page are checked.
    if (top && setupStack && top->isAncestorOf(setupStack->parentWidget())) {
        pages << ScreenBuilder::getSwooshWidget() << setupStack->currentWidget();
    } else if (top) {
        pages << top;
    }
    if (dialog()->isVisible()) {
        pages << dialog()->stack()->currentWidget();
    }
    // Drops null entries, such as a stack with no current widget.
    pages.removeAll(nullptr);
    return pages;
}

// Names the texts on show that do not fit their widgets.
void ScreenshotStage::reportClippedTexts(const QString &picture)
{
    for (const QWidget *page : shownPages()) {
        for (const QLabel *label : page->findChildren<QLabel *>()) {
            // A line box may be a little taller than its label without losing a glyph; half a line is lost
            // text.
            const int tolerance = label->fontMetrics().lineSpacing() / 2;
            // Wrapped labels compare the height needed at their width, others their preferred
            // width. For example, height 100, needed 110 and tolerance 8 gives 110 > 108, so the
            // label counts as clipped.
            const bool clipped = label->wordWrap()
                                     ? label->heightForWidth(label->width()) > label->height() + tolerance
                                     : label->sizeHint().width() > label->width();
            // Hidden labels and empty labels are never reported.
            if (label->isVisible() && !label->text().isEmpty() && clipped) {
                mLog << "  " << picture << ": the text of " << label->objectName() << " is clipped\n";
            }
        }
        for (const QPushButton *button : page->findChildren<QPushButton *>()) {
            // Buttons are checked by preferred width only.
            if (button->isVisible() && button->sizeHint().width() > button->width()) {
                mLog << "  " << picture << ": the text of " << button->objectName() << " is clipped\n";
            }
        }
    }
}

bool ScreenshotStage::save(const QString &name)
{
    const QList<QMovie *> held = holdMovies();
    MainWindow *window = mainWindow();
    // grab renders only the window widget. The dialog and pop-ups are separate windows and are
    // painted over it.
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    // Overlays go at their global position minus the window's. For example, a window at (100,50)
    // and a dialog at (300,200) put the dialog at (200,150).
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    // The dialog comes first, so pop-ups are painted over it.
    QList<QWidget *> overlays{dialog()};
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::Popup) {
            overlays << widget;
        }
    }
    for (QWidget *overlay : overlays) {
        if (overlay->isVisible()) {
            painter.drawPixmap(overlay->mapToGlobal(QPoint(0, 0)) - origin, overlay->grab());
        }
    }
    // Painting ends before the movies resume and before the image is saved.
    painter.end();
    for (QMovie *movie : held) {
        movie->setPaused(false);
    }
    // The number is used even if saving fails.
    const QString path = nextPath(name);
    const bool ok = image.save(path);
    mLog << (ok ? "wrote " : "FAILED ") << path << " (" << describeStates() << ")\n";
    reportClippedTexts(QFileInfo(path).fileName());
    // Takes the record of sent calls, so each picture reports only calls made since the previous
    // one.
    const QStringList unanswered = mAnswers.takeUnanswered();
    if (!unanswered.isEmpty()) {
        mLog << "  the speaker did not answer " << unanswered.join(QLatin1String(", ")) << "\n";
    }
    return ok;
}

bool ScreenshotStage::saveScreen(const QString &name)
{
    // Off xcb, nothing is saved, no number is used and the result is success.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    const QList<QMovie *> held = holdMovies();
    // Window id 0 grabs the whole screen.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (QMovie *movie : held) {
        movie->setPaused(false);
    }
    const QString path = nextPath(name);
    const bool ok = screen.save(path);
    mLog << (ok ? "wrote " : "FAILED ") << path << "\n";
    return ok;
}
