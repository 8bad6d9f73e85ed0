#ifndef MAINROAD_H
#define MAINROAD_H

#include "ScreenPictures.h"
#include "TestWaits.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QAbstractState;
class QTimer;
class QWidget;

// A person walking the application's main road, on the real widgets of a running build: the splash, the
// language and licence screens, the driver installation, the network list, a password, Connect, the
// connection's progress, setup complete, the software update and Finish. Each step waits (at most a
// bounded time) for what the person would wait for, clicks and types on the real widgets, and takes a
// picture of the screen when TILSO_ROAD_SCREENSHOTS names a folder. A step that does not come to pass
// records why and answers false.
//
// The steps run inside the application's event loop: start() schedules them before the life cycle runs;
// when one fails, the event loop is ended so that the life cycle tears down and returns.
class MainRoad : public QObject
{
    Q_OBJECT
public:
    // The pictures go to TILSO_ROAD_SCREENSHOTS/<name>/, numbered in the order taken.
    explicit MainRoad(const QString &name, QObject *parent = nullptr);
    ~MainRoad() override;

    // With true (the default) the connection and update polls are fired as soon as the road waits for
    // them, instead of waiting out their intervals; the splash, fades, holds and the busy page's minimum
    // still take their real time.
    void setFiresPollTimers(bool fire) { mFiresPollTimers = fire; }

    // Runs the steps once the event loop runs. A failure ends the event loop with 3.
    void start(const std::function<bool(MainRoad &)> &steps);

    bool splash();
    bool languageScreen();
    bool chooseLanguage(const QString &ownName);
    bool acceptLicence();
    bool installDriver();
    bool networkList();
    bool enterPassword(const QString &password);
    // Pastes the text at the end of the password field (through the clipboard and Ctrl+V).
    bool pastePassword(const QString &text);
    // The rows of the network list, "Other..." included.
    static QStringList listedNetworks();
    bool connectToNetwork();
    bool joinSucceeds();
    // The speaker could not join: the unable-to-connect page, closed back to the network list.
    bool joinFails();
    bool updateSoftware();
    bool finish();
    // The whole road in English from the splash to Finish, joined with the password, through the update.
    bool wholeRoad(const QString &password);

    // Why the road stopped (empty while it goes on).
    QString failure() const { return mFailure; }
    bool finished() const { return mFinished; }
    // Each step's end, in milliseconds since start().
    QList<QPair<QString, qint64>> timeline() const { return mTimeline; }
    QStringList pictures() const { return mPictures.taken(); }

    // The picture of the whole screen, saved when a folder is set.
    void shot(const QString &name);

private:
    bool fail(const QString &why);
    bool waitFor(const std::function<bool()> &condition, const QString &what,
                 int timeoutMs = TestWaits::EVENT_MS);
    static bool pause(int ms);
    void mark(const QString &step);
    bool click(QWidget *widget, const QString &what);
    bool activate(QWidget *window);
    bool backOnMainWindow();
    static QAbstractState *screenState(const char *name);
    static QAbstractState *dialogState(const char *name);
    static bool screenActive(const char *name);
    static bool dialogActive(const char *name);
    static bool dialogOpened(QWidget *page);
    static bool dialogClosed();
    static QWidget *dialogPage();
    static QTimer *pollTimer(QObject *poller);
    void firePoll(QTimer *timer);

    bool mFiresPollTimers = true;
    QString mFailure;
    bool mFinished = false;
    QElapsedTimer mClock;
    QElapsedTimer mSinceLastFire;
    QList<QPair<QString, qint64>> mTimeline;
    ScreenPictures mPictures;
};

#endif // MAINROAD_H
