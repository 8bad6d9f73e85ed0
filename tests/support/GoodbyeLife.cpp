/*
 * Runs one whole application life inside the constructor and fills the public result fields from
 * it. A 20 ms timer plays the user: it finds the splash and watches it being destroyed, calls end
 * once the language screen is active and the splash is gone, and answers the speaker's Bye. The
 * lambdas capture locals by reference; they are safe to use because life.run() blocks in this
 * constructor until the life is over. After run returns, the fields record what was left behind:
 * window, file list, sent messages and the watchdog's verdict.
 */
#include "GoodbyeLife.h"

#include "LifeWatchdog.h"
#include "MainWindow.h"
#include "ScopedTempPath.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "ScriptedSpeaker.h"
#include "SplashScreen.h"
#include "TestWaits.h"
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QAbstractState>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QStateMachine>
#include <QThread>
#include <QTimer>

namespace {
const QString LIST_FILE = QStringLiteral("OrvexTempFiles.txt");
}

GoodbyeLife::GoodbyeLife(const QString &instanceId, const End &end)
{
    ScopedTempPath temp;
    // Without a temporary path the constructor returns at once, leaving code at -1 and every flag
    // false.
    if (!temp.isValid()) {
        return;
    }
    privateFolder = temp.privateFolder();
    ScriptedSpeaker speaker;
    speaker.plugIn();
    speaker.enterMethodMode();
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    TilsoLifeCycle life(builder, instanceId);

    QPointer<MainWindow> window;
    QPointer<SplashScreen> splash;
    bool splashGone = false;
    QTimer user;
    user.setObjectName(QStringLiteral("goodbyeLifeUser"));
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!splash && qobject_cast<SplashScreen *>(widget)) {
                splash = qobject_cast<SplashScreen *>(widget);
                // A loop level above zero means the splash was destroyed inside a running event
                // loop, not after run returned.
                QObject::connect(splash, &QObject::destroyed, [this, &splashGone] {
                    splashGone = true;
                    splashFreedWhileRunning = QThread::currentThread()->loopLevel() > 0;
                });
            }
        }
        QStateMachine *screens = ScreenBuilder::getScreenStateMachine();
        auto *language =
            screens ? screens->findChild<QAbstractState *>(QStringLiteral("SelectLanguage")) : nullptr;
        // The splash has faded out over the language screen and has been freed: only then does the user
        // close the window, so that the end of the life cannot overtake the splash's own end.
        if (!window && splashGone && language && language->active()) {
            // Keeping the window stops later ticks from calling end again, as long as
            // getMainWindow gave one.
            window = ScreenBuilder::getMainWindow();
            listDuringRun = QFile::exists(privateFolder + LIST_FILE);
            end(window, privateFolder);
        }
        // An empty sentUpToBye is what lets this run, so the answer is given at the first tick
        // that sees Bye.
        if (sentUpToBye.isEmpty() && speaker.lastMethod() == QLatin1String("Bye")) {
            shownDuringGoodbye = window && window->isVisible();
            sentUpToBye = speaker.takeSent();
            speaker.answer();
        }
    });
    user.start();
    // Counts from here; if run has not returned within EVENT_MS, it leaves the loop with code 2.
    const LifeWatchdog watchdog(TestWaits::EVENT_MS);

    code = life.run();
    user.stop();
    stuck = watchdog.stuck();
    sentAfterBye = speaker.takeSent();
    // QPointer turns null once the window is deleted, so this tells whether the life tore it down.
    windowTornDown = window.isNull();
    listGone = !QFile::exists(privateFolder + LIST_FILE);
}
