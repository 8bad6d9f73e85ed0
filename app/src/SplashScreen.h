#ifndef SPLASHSCREEN_H
#define SPLASHSCREEN_H

#include <QPixmap>
#include <QPoint>
#include <QSplashScreen>

class QPropertyAnimation;
class QRect;
class QSize;
class QTimer;

// The picture shown while the application is built. It fades in, asks for the build once it is fully
// shown, stays at least 2000 ms after its fade-in and until the build is done, then fades out and hands
// over to the main window. Clicks, keys and close requests (a window manager's close) do not dismiss it: it
// closes itself once it has faded out.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    SplashScreen();
    ~SplashScreen() override;

    // Shows the (still transparent) splash and starts its fade-in; it runs once the event loop runs.
    void fadeIn();

    // Drops the input events of the splash itself; everything else, painting included, goes through.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Top-left corner of a picture of the given size centred in the available area; the area's own left
    // and top are not added.
    static QPoint centredPosition(const QRect &availableArea, const QSize &size);

    // The decoded picture while it is held: from the start until it has been painted in full once (the
    // window keeps the pixels from then on), and while a later paint decodes it again. Null otherwise.
    QPixmap picture() const;

    static constexpr int MINIMUM_DISPLAY_MS = 2000;
    static constexpr int FADE_MS = 300;

public slots:
    // The fade-in has ended: starts the minimum display time, then asks for the build.
    void splashFadedIn();
    // The build is done: fades out now if the minimum display time is over, otherwise when it is.
    void tilsoReady();
    // The minimum display time is over: fades out if the build is done.
    void splashTimerExpired();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Refuses to close until the fade-out has ended: the splash paces the whole start-up.
    void closeEvent(QCloseEvent *event) override;

signals:
    // Fully shown: the application may be built now (the build runs inside this signal).
    void sigInitalizeTilso();
    // The fade-out has begun: the main window may take over. Emitted once.
    void sigSplashFadeStarted();

private:
    void fadeOutWhenDue();
    void splashFadedOut();

    QPixmap mPicture;
    QTimer *mMinimumDisplayTimer;
    QPropertyAnimation *mFadeInAnimation;
    QPropertyAnimation *mFadeOutAnimation;
    bool mBuilderReady = false;
    bool mMinimumDisplayOver = false;
    bool mFadeOutStarted = false;
    bool mFadedOut = false;
};

#endif // SPLASHSCREEN_H
