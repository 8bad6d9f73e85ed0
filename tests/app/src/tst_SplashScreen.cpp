/*
 * Tests SplashScreen through its public calls and its named children: the fades are
 * QPropertyAnimations and the minimum display time is a QTimer, each looked up by object name. The
 * animations are driven to their end at once and the timer's timeout is emitted by hand, so no
 * case waits for real time. The cases check the picture and window set-up, when the decoded
 * picture is let go, the centred position, the order fade-in, build, minimum time and fade-out,
 * the filtering of input, and the refusal of close requests until the fade-out ends.
 */
#include "ResourceFileNames.h"
#include "SplashScreen.h"
#include "TestWaits.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

// The splash screen: its picture and place, the order of fade-in, build and fade-out, and input that does
// not dismiss it.
class tst_SplashScreen : public QObject
{
    Q_OBJECT
private slots:
    void pictureAndFades();
    void pictureLeavesWithTheSplash();
    void pictureDroppedOncePaintedInFull();
    void placement_data();
    void placement();
    void fadeOutOrder_data();
    void fadeOutOrder();
    void inputDroppedPaintingKept_data();
    void inputDroppedPaintingKept();
    void clickKeepsItShownAndRepainting();
    void closeRequestRefusedUntilFadedOut();
};

namespace {
// Finds a fade by its object name among the splash's children; findChild gives null when none has
// that name, which the callers check before use.
QPropertyAnimation *animation(SplashScreen &splash, const char *name)
{
    return splash.findChild<QPropertyAnimation *>(QLatin1String(name));
}

QTimer *minimumDisplayTimer(SplashScreen &splash)
{
    return splash.findChild<QTimer *>(QStringLiteral("minimumDisplayTimer"));
}

// Jumps to the last frame instead of waiting out the duration; reaching the duration stops a
// running animation and emits finished, the point at which the splash acts.
void runToEnd(QPropertyAnimation *animation)
{
    animation->setCurrentTime(animation->duration());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Read by the cases after posted events have been delivered, so each paint sent by then has
    // been counted.
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Returning false passes the paint on to the widget, so counting never changes what gets
        // drawn.
        return false;
    }
};
} // namespace

void tst_SplashScreen::pictureAndFades()
{
    SplashScreen splash;
    // The window takes the picture's size, 800 by 600.
    QCOMPARE(splash.picture().size(), QSize(800, 600));
    QCOMPARE(splash.size(), QSize(800, 600));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::SplashScreen));
    // Fully transparent and hidden before fadeIn(), so the fade-in starts from nothing.
    QCOMPARE(splash.windowOpacity(), 0.0);
    QVERIFY(!splash.isVisible());

    QTimer *timer = minimumDisplayTimer(splash);
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 2000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer); // never early
    // The minimum time is not started at construction; fadeOutOrder checks that it is already
    // running when the build starts.
    QVERIFY(!timer->isActive());

    const struct
    {
        const char *name;
        double from;
        double to;
    } fades[] = {{"fadeInAnimation", 0.0, 1.0}, {"fadeOutAnimation", 1.0, 0.0}};
    for (const auto &fade : fades) {
        QPropertyAnimation *a = animation(splash, fade.name);
        QVERIFY2(a, fade.name);
        QCOMPARE(a->targetObject(), &splash);
        QCOMPARE(a->propertyName(), QByteArray("windowOpacity"));
        QCOMPARE(a->duration(), 300);
        QCOMPARE(a->startValue().toDouble(), fade.from);
        QCOMPARE(a->endValue().toDouble(), fade.to);
        QCOMPARE(a->state(), QAbstractAnimation::Stopped);
    }

    // No animation time has passed yet, so the window is shown while still at opacity 0.
    splash.fadeIn();
    QVERIFY(splash.isVisible());
    QCOMPARE(animation(splash, "fadeInAnimation")->state(), QAbstractAnimation::Running);
    QCOMPARE(splash.windowOpacity(), 0.0);
}

void tst_SplashScreen::pictureLeavesWithTheSplash()
{
    // Clears the process-wide cache first, so a pixmap loaded by an earlier case cannot share the
    // key.
    QPixmapCache::clear();
    qint64 picture = 0;
    {
        SplashScreen splash;
        // The splash is destroyed at the end of this block, before the file is loaded again.
        picture = splash.picture().cacheKey();
    }
    // A load of the same file would find the splash's picture still held by the process-wide cache.
    QVERIFY(QPixmap(ResourceFileNames::SPLASH_SCREEN_FILENAME).cacheKey() != picture);
}

void tst_SplashScreen::pictureDroppedOncePaintedInFull()
{
    const QImage file(ResourceFileNames::SPLASH_SCREEN_FILENAME);
    QVERIFY(!file.isNull());
    SplashScreen splash;

    // A paint of part of the window needs the picture again for the rest.
    const QRect corner(0, 0, 40, 30);
    // grab with a rectangle renders only that part of the window.
    const QImage part = splash.grab(corner).toImage();
    // The reference is converted to the grab's format, because the decoded file's format can
    // differ from the grab's.
    QCOMPARE(part, file.copy(corner).convertToFormat(part.format()));
    QVERIFY(!splash.picture().isNull());

    const QImage whole = splash.grab().toImage();
    QCOMPARE(whole, file.convertToFormat(whole.format()));
    // After a paint of the whole window the picture is released.
    QVERIFY(splash.picture().isNull());
    // A later paint decodes it again: the same pixels, never an empty splash.
    QCOMPARE(splash.grab().toImage(), whole);
    QVERIFY(splash.picture().isNull());

    // On the screen: the first paint of the shown window lets go of it too.
    SplashScreen shown;
    shown.fadeIn();
    runToEnd(animation(shown, "fadeInAnimation"));
    // The fade-in is run to its end first, so the window is shown at full opacity when it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&shown, TestWaits::EVENT_MS));
    QTRY_VERIFY_WITH_TIMEOUT(shown.picture().isNull(), TestWaits::EVENT_MS);
    // The build installs the translation: the picture holds no text and is not painted (decoded) again.
    PaintCounter counter;
    shown.installEventFilter(&counter);
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&shown, &languageChange);
    // Any update queued by the language change is delivered before the paints are counted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    shown.removeEventFilter(&counter);
    // The filter is gone before this repaint, which shows that the dropped picture still paints
    // the same pixels.
    shown.update();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown.grab().toImage(), whole);
}

void tst_SplashScreen::placement_data()
{
    // The expected corner is half of each spare width and height, divided down: 1440 minus 800 is
    // 640, giving 320, and 878 minus 600 is 278, giving 139.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    // The area's own left and top are not added.
    QTest::newRow("below a 22-pixel menu bar") << QRect(0, 22, 1440, 878) << QPoint(320, 139);
    QTest::newRow("beside a side panel") << QRect(64, 0, 1216, 1024) << QPoint(208, 212);
    // 481 halves to 240 and 425 to 212: the odd pixel is dropped.
    QTest::newRow("odd sizes divide down") << QRect(0, 0, 1281, 1025) << QPoint(240, 212);
    // A negative spare size gives a negative corner: 640 minus 800 is -160, giving -80.
    QTest::newRow("smaller than the picture") << QRect(0, 0, 640, 480) << QPoint(-80, -60);
}

void tst_SplashScreen::placement()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    // A static call, checked without any window or screen.
    QCOMPARE(SplashScreen::centredPosition(available, QSize(800, 600)), topLeft);
}

// Steps: "fadeIn" (fadeIn()), "fadedIn" (the fade-in runs to its end), "ready" (tilsoReady()), "timer" (the
// minimum display time expires). The build runs inside the faded-in signal; with buildReturns it ends
// there with tilsoReady(), as a successful build does.
void tst_SplashScreen::fadeOutOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("buildReturns");
    // The expected number of fade-out announcements after each step, one entry per step.
    QTest::addColumn<QList<int>>("fadeStartsAfterEachStep");

    // The build calls tilsoReady() itself, so the fade-out waits only for the minimum time.
    QTest::newRow("build shorter than the minimum time")
        << QStringList{"fadeIn", "fadedIn", "timer"} << true << QList<int>{0, 0, 1};
    // The build does not return, so the timer starts nothing and tilsoReady() later starts the
    // fade-out.
    QTest::newRow("build longer than the minimum time")
        << QStringList{"fadeIn", "fadedIn", "timer", "ready"} << false << QList<int>{0, 0, 0, 1};
    // The count stays at one: repeated ready or timeout signals start no second fade-out.
    QTest::newRow("repeated signals start nothing more")
        << QStringList{"fadeIn", "fadedIn", "timer", "ready", "ready", "timer"} << true
        << QList<int>{0, 0, 1, 1, 1, 1};
    // The early tilsoReady() is kept: after the fade-in and a build that does not return, the
    // timeout alone starts the fade-out.
    QTest::newRow("ready before the fade-in ended still waits")
        << QStringList{"fadeIn", "ready", "fadedIn", "timer"} << false << QList<int>{0, 0, 0, 1};
    // Without tilsoReady() the splash never fades out and stays visible.
    QTest::newRow("failed build: no fade-out")
        << QStringList{"fadeIn", "fadedIn", "timer"} << false << QList<int>{0, 0, 0};
}

void tst_SplashScreen::fadeOutOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, buildReturns);
    QFETCH(QList<int>, fadeStartsAfterEachStep);

    SplashScreen splash;
    QTimer *timer = minimumDisplayTimer(splash);
    QPropertyAnimation *fadeIn = animation(splash, "fadeInAnimation");
    QPropertyAnimation *fadeOut = animation(splash, "fadeOutAnimation");
    QVERIFY(timer && fadeIn && fadeOut);

    // Exactly one build per splash, however many signals follow.
    int builds = 0;
    bool timerRanDuringBuild = false;
    connect(&splash, &SplashScreen::sigInitalizeTilso, this, [&]() {
        ++builds;
        // Records whether the minimum time was already running when the build signal arrived.
        timerRanDuringBuild = timer->isActive();
        if (buildReturns) {
            // Calling tilsoReady() inside the slot stands for a build that finishes before the
            // signal returns.
            splash.tilsoReady();
        }
    });
    QSignalSpy fadeStarts(&splash, &SplashScreen::sigSplashFadeStarted);

    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        if (step == QLatin1String("fadeIn")) {
            splash.fadeIn();
        } else if (step == QLatin1String("fadedIn")) {
            runToEnd(fadeIn);
            QCOMPARE(splash.windowOpacity(), 1.0);
            QCOMPARE(builds, 1);
            QVERIFY(timerRanDuringBuild);
        } else if (step == QLatin1String("ready")) {
            splash.tilsoReady();
        } else if (step == QLatin1String("timer")) {
            // The real timer is stopped so it cannot fire again; invokeMethod then emits timeout
            // through the meta-object system.
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
        QVERIFY2(fadeStarts.count() == fadeStartsAfterEachStep.at(i), qPrintable(step));
        // The fade-out runs exactly when it has been announced.
        QCOMPARE(fadeOut->state() == QAbstractAnimation::Running, fadeStarts.count() == 1);
    }
    QCOMPARE(builds, 1);

    // The splash stays visible until a fade-out has run to its end.
    QVERIFY(splash.isVisible());
    if (fadeStarts.count() == 1) {
        runToEnd(fadeOut);
        QCOMPARE(splash.windowOpacity(), 0.0);
        QVERIFY(!splash.isVisible());
    }
}

void tst_SplashScreen::inputDroppedPaintingKept_data()
{
    // A dropped event is one for which the splash's filter returns true.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("onTheSplash");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << true << true;
    QTest::newRow("mouse release") << int(QEvent::MouseButtonRelease) << true << true;
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << true << true;
    QTest::newRow("key press") << int(QEvent::KeyPress) << true << true;
    QTest::newRow("key release") << int(QEvent::KeyRelease) << true << true;
    QTest::newRow("paint") << int(QEvent::Paint) << true << false;
    QTest::newRow("update request") << int(QEvent::UpdateRequest) << true << false;
    QTest::newRow("show") << int(QEvent::Show) << true << false;
    QTest::newRow("polish") << int(QEvent::Polish) << true << false;
    QTest::newRow("close") << int(QEvent::Close) << true << false;
    // A click meant for another object is passed on.
    QTest::newRow("another object's click") << int(QEvent::MouseButtonPress) << false << false;
}

void tst_SplashScreen::inputDroppedPaintingKept()
{
    QFETCH(int, type);
    QFETCH(bool, onTheSplash);
    QFETCH(bool, dropped);
    const auto eventType = QEvent::Type(type);
    std::unique_ptr<QEvent> event;
    // Key and mouse events are built with their own classes, so each test event matches its type.
    if (eventType == QEvent::KeyPress || eventType == QEvent::KeyRelease) {
        event = std::make_unique<QKeyEvent>(eventType, Qt::Key_Escape, Qt::NoModifier);
    } else if (eventType >= QEvent::MouseButtonPress && eventType <= QEvent::MouseButtonDblClick) {
        event = std::make_unique<QMouseEvent>(eventType, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                                              Qt::NoModifier);
    } else {
        event = std::make_unique<QEvent>(eventType);
    }
    SplashScreen splash;
    QObject other;
    // The filter is called directly, with either the splash or another object as the watched
    // object.
    QCOMPARE(splash.eventFilter(onTheSplash ? static_cast<QObject *>(&splash) : &other, event.get()),
             dropped);
}

void tst_SplashScreen::clickKeepsItShownAndRepainting()
{
    SplashScreen splash;
    splash.fadeIn();
    runToEnd(animation(splash, "fadeInAnimation"));
    QVERIFY(QTest::qWaitForWindowExposed(&splash, TestWaits::EVENT_MS));

    // A plain splash screen hides on a click.
    QTest::mouseClick(&splash, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QTest::keyClick(&splash, Qt::Key_Escape);
    QTest::keyClick(&splash, Qt::Key_Space);
    // Neither the click nor the keys hid the splash.
    QVERIFY(splash.isVisible());

    PaintCounter counter;
    splash.installEventFilter(&counter);
    splash.update();
    QCoreApplication::sendPostedEvents();
    // Input is dropped, but a requested repaint still reaches the widget.
    QVERIFY(counter.paints > 0);
    splash.removeEventFilter(&counter);
}

void tst_SplashScreen::closeRequestRefusedUntilFadedOut()
{
    // Freed on close, as the application holds it.
    QPointer<SplashScreen> splash = new SplashScreen;
    // When the window is closed, Qt deletes it later with deleteLater.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    // The build returns at once, so the timeout alone starts the fade-out.
    connect(splash, &SplashScreen::sigInitalizeTilso, splash, &SplashScreen::tilsoReady);
    // What a window manager's close (WM_DELETE_WINDOW) becomes: a close event to the window.
    const auto closeRequestTaken = [&splash] {
        QCloseEvent close;
        // The event goes to the native window handle, not to the widget; a QEvent starts out
        // accepted, so a refusal shows as not accepted.
        QCoreApplication::sendEvent(splash->windowHandle(), &close);
        return close.isAccepted();
    };

    splash->fadeIn();
    QVERIFY(!closeRequestTaken()); // while it fades in
    QVERIFY(splash->isVisible());
    runToEnd(animation(*splash, "fadeInAnimation"));
    QVERIFY(!closeRequestTaken()); // built, the minimum time running
    // close() returns false when the close event is refused.
    QVERIFY(!splash->close());
    QVERIFY(splash->isVisible());
    QTimer *timer = minimumDisplayTimer(*splash);
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(!closeRequestTaken()); // while it fades out
    // Delivers any pending deferred deletion, so the QPointer still being set shows the splash was
    // not freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(splash);

    // Faded out, it closes itself and is freed.
    runToEnd(animation(*splash, "fadeOutAnimation"));
    QVERIFY(!splash->isVisible());
    // The QTRY loop processes events, which lets the deferred deletion run and clears the
    // QPointer.
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), TestWaits::EVENT_MS);
}

QTEST_MAIN(tst_SplashScreen)
#include "tst_SplashScreen.moc"
