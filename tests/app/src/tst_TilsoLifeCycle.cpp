#include "LifeWatchdog.h"
#include "MainWindow.h"
#include "ScopedTempPath.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "ScriptedSpeaker.h"
#include "SplashScreen.h"
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QAbstractState>
#include <QFile>
#include <QPointer>
#include <QStateMachine>
#include <QtTest>

// The process's whole life as main runs it, with a scripted speaker in place of the USB link: the splash
// hands over to the main window, a close request says goodbye to the speaker, and the life ends with 0.
class tst_TilsoLifeCycle : public QObject
{
    Q_OBJECT
private slots:
    void closeSaysGoodbyeAndEndsWithZero();
};

void tst_TilsoLifeCycle::closeSaysGoodbyeAndEndsWithZero()
{
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    ScriptedSpeaker speaker;
    speaker.plugIn();
    speaker.enterMethodMode();
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    TilsoLifeCycle life(builder, QStringLiteral("tst_TilsoLifeCycle"));

    // The user closes the window once the language screen shows; the speaker answers the goodbye.
    QPointer<MainWindow> window;
    QPointer<SplashScreen> splash;
    bool fadeStarted = false;
    bool shownAfterClose = false;
    bool listDuringRun = false;
    QStringList sentUpToBye;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!splash && qobject_cast<SplashScreen *>(widget)) {
                splash = qobject_cast<SplashScreen *>(widget);
                connect(splash, &SplashScreen::sigSplashFadeStarted, this, [&] { fadeStarted = true; });
            }
        }
        QStateMachine *screens = ScreenBuilder::getScreenStateMachine();
        auto *language =
            screens ? screens->findChild<QAbstractState *>(QStringLiteral("SelectLanguage")) : nullptr;
        // The splash has faded out over the language screen.
        if (!window && fadeStarted && splash && !splash->isVisible() && language && language->active()) {
            window = ScreenBuilder::getMainWindow();
            listDuringRun = QFile::exists(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt"));
            window->close();
            shownAfterClose = window->isVisible();
        }
        if (sentUpToBye.isEmpty() && speaker.lastMethod() == QLatin1String("Bye")) {
            sentUpToBye = speaker.takeSent();
            speaker.answer();
        }
    });
    user.start();
    const LifeWatchdog watchdog(30000);

    const int code = life.run();
    user.stop();
    QVERIFY(!watchdog.stuck());
    QCOMPARE(code, 0);
    QVERIFY2(shownAfterClose, "the window stays until the goodbye is done");
    QCOMPARE(sentUpToBye.value(sentUpToBye.size() - 1), QStringLiteral("Bye"));
    QVERIFY(speaker.takeSent().isEmpty()); // nothing after the goodbye
    QVERIFY(window.isNull());              // torn down
    QVERIFY(listDuringRun);
    QVERIFY(!QFile::exists(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt")));
}

QTEST_MAIN(tst_TilsoLifeCycle)
#include "tst_TilsoLifeCycle.moc"
