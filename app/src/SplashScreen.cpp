#include "SplashScreen.h"

#include "DisplayConstants.h"
#include "ResourceFileNames.h"
#include "WindowOpacity.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QRect>
#include <QScreen>
#include <QTimer>

namespace {
const QByteArray OPACITY_PROPERTY("windowOpacity");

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
    : QSplashScreen(QPixmap(), Qt::WindowFlags()), mMinimumDisplayTimer(new QTimer(this)),
      mFadeInAnimation(new QPropertyAnimation(this, OPACITY_PROPERTY, this)),
      mFadeOutAnimation(new QPropertyAnimation(this, OPACITY_PROPERTY, this))
{
    // Decoded straight into a pixmap of its own: a pixmap loaded by file name also stays in the process-wide
    // pixmap cache, which would keep the picture long after the splash is gone.
    const QPixmap picture = QPixmap::fromImage(QImage(ResourceFileNames::SPLASH_SCREEN_FILENAME));
    setPixmap(picture);
    // An opaque picture covers the whole window: nothing needs painting behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture.isNull() && !picture.hasAlpha());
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
    connect(mFadeOutAnimation, &QAbstractAnimation::finished, this, &QWidget::close);

    installEventFilter(this);
}

SplashScreen::~SplashScreen() = default;

QPoint SplashScreen::centredPosition(const QRect &availableArea, const QSize &size)
{
    return QPoint(availableArea.width() / 2 - size.width() / 2,
                  availableArea.height() / 2 - size.height() / 2);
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
    // The build has shown the (still transparent) main window; the splash stays above it even where no
    // window manager keeps it on top.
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

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Dropping every event but Paint would also drop the update requests and stop the repainting.
    if (watched == this && isInputEvent(event->type())) {
        return true;
    }
    return QSplashScreen::eventFilter(watched, event);
}
