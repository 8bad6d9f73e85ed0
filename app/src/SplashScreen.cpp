#include "SplashScreen.h"

#include "DisplayConstants.h"
#include "ResourceFileNames.h"
#include "WindowOpacity.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QTimer>

namespace {
const QByteArray OPACITY_PROPERTY("windowOpacity");

// Decoded straight into a pixmap of its own: a pixmap loaded by file name also stays in the process-wide
// pixmap cache, which would keep the picture long after the splash is gone.
QPixmap decodedPicture()
{
    return QPixmap::fromImage(QImage(ResourceFileNames::SPLASH_SCREEN_FILENAME));
}

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
} // namespace

SplashScreen::SplashScreen()
    : QSplashScreen(QPixmap(), Qt::WindowFlags()), mPicture(decodedPicture()),
      mMinimumDisplayTimer(new QTimer(this)),
      mFadeInAnimation(new QPropertyAnimation(this, OPACITY_PROPERTY, this)),
      mFadeOutAnimation(new QPropertyAnimation(this, OPACITY_PROPERTY, this))
{
    // The splash paints the picture itself, so that it can let go of it once painted; the window takes the
    // picture's size.
    resize(mPicture.size() / mPicture.devicePixelRatio());
    setAttribute(Qt::WA_TranslucentBackground, mPicture.hasAlpha());
    // An opaque picture covers the whole window: nothing needs painting behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, !mPicture.isNull() && !mPicture.hasAlpha());
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    setGeometry(QRect(centredPosition(available, size()), size()));
    setWindowOpacity(FullTransparencyValue.toDouble());

    mMinimumDisplayTimer->setObjectName(QStringLiteral("minimumDisplayTimer"));
    mMinimumDisplayTimer->setSingleShot(true);
    // At least the full time: a coarse timer may fire up to 5 % early.
    mMinimumDisplayTimer->setTimerType(Qt::PreciseTimer);
    mMinimumDisplayTimer->setInterval(MINIMUM_DISPLAY_MS);

    mFadeInAnimation->setObjectName(QStringLiteral("fadeInAnimation"));
    mFadeInAnimation->setDuration(FADE_MS);
    mFadeInAnimation->setStartValue(FullTransparencyValue);
    mFadeInAnimation->setEndValue(FullOpacityValue);

    mFadeOutAnimation->setObjectName(QStringLiteral("fadeOutAnimation"));
    mFadeOutAnimation->setDuration(FADE_MS);
    mFadeOutAnimation->setStartValue(FullOpacityValue);
    mFadeOutAnimation->setEndValue(FullTransparencyValue);

    WindowOpacity::flushOnEveryStep(mFadeInAnimation);
    WindowOpacity::flushOnEveryStep(mFadeOutAnimation);
    connect(mFadeInAnimation, &QAbstractAnimation::finished, this, &SplashScreen::splashFadedIn);
    connect(mMinimumDisplayTimer, &QTimer::timeout, this, &SplashScreen::splashTimerExpired);
    connect(mFadeOutAnimation, &QAbstractAnimation::finished, this, &SplashScreen::splashFadedOut);

    installEventFilter(this);
}

SplashScreen::~SplashScreen() = default;

QPoint SplashScreen::centredPosition(const QRect &availableArea, const QSize &size)
{
    return QPoint(availableArea.width() / 2 - size.width() / 2,
                  availableArea.height() / 2 - size.height() / 2);
}

QPixmap SplashScreen::picture() const
{
    return mPicture;
}

bool SplashScreen::event(QEvent *event)
{
    // The picture holds no text: a change of language (the build installs the translation) leaves it as it
    // is, where a plain widget would repaint itself and so decode the picture again.
    if (event->type() == QEvent::LanguageChange) {
        return true;
    }
    return QSplashScreen::event(event);
}

void SplashScreen::paintEvent(QPaintEvent *event)
{
    if (mPicture.isNull()) {
        mPicture = decodedPicture();
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform);
    painter.setLayoutDirection(layoutDirection());
    painter.drawPixmap(QPoint(), mPicture);
    // Once the whole window has been painted its pixels stay in the window's own store; the picture
    // (as large as that store) is decoded again should a later paint ever come.
    if ((QRegion(rect()) - event->region()).isEmpty()) {
        mPicture = QPixmap();
    }
}

void SplashScreen::fadeIn()
{
    show();
    mFadeInAnimation->start();
}

void SplashScreen::splashFadedIn()
{
    mMinimumDisplayTimer->start();
    emit sigInitalizeTilso();
}

void SplashScreen::tilsoReady()
{
    mBuilderReady = true;
    // Where the build has shown the (still transparent) main window, the splash stays above it even where
    // no window manager keeps it on top.
    raise();
    fadeOutWhenDue();
}

void SplashScreen::splashTimerExpired()
{
    mMinimumDisplayOver = true;
    fadeOutWhenDue();
}

// Whichever of the build and the minimum display time ends second starts the fade-out, once.
void SplashScreen::fadeOutWhenDue()
{
    if (!mBuilderReady || !mMinimumDisplayOver || mFadeOutStarted) {
        return;
    }
    mFadeOutStarted = true;
    // Where opacity does not show, the splash would cover the main window for the whole fade.
    if (!WindowOpacity::shows()) {
        hide();
    }
    mFadeOutAnimation->start();
    emit sigSplashFadeStarted();
}

void SplashScreen::splashFadedOut()
{
    // Set first: the close below must pass the refusal.
    mFadedOut = true;
    close();
}

void SplashScreen::closeEvent(QCloseEvent *event)
{
    // The event filter cannot stop a close; ignoring the event does. Closed before its fade-out, the splash
    // (deleted on close) would take the build, or the hand-over to the main window, with it.
    if (!mFadedOut) {
        event->ignore();
        return;
    }
    QSplashScreen::closeEvent(event);
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Dropping every event but Paint would also drop the update requests and stop the repainting.
    if (watched == this && isInputEvent(event->type())) {
        return true;
    }
    return QSplashScreen::eventFilter(watched, event);
}
