#include "CaretBlinkTimeout.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

CaretBlinkTimeout::CaretBlinkTimeout(QObject *parent) : QObject(parent), mTimer(new QTimer(this))
{
    mTimer->setObjectName(QStringLiteral("CaretBlinkTimeoutTimer"));
    mTimer->setSingleShot(true);
    mTimer->setInterval(TIMEOUT_MS);
    connect(mTimer, &QTimer::timeout, this, &CaretBlinkTimeout::stopBlinking);
    QCoreApplication::instance()->installEventFilter(this);
    mTimer->start();
}

CaretBlinkTimeout::~CaretBlinkTimeout()
{
    resumeBlinking();
}

bool CaretBlinkTimeout::isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

bool CaretBlinkTimeout::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes here; only input does anything.
    if (isInput(event)) {
        resumeBlinking();
        mTimer->start();
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlinkTimeout::stopBlinking()
{
    if (mStopped) {
        return;
    }
    mStopped = true;
    mFlashTime = QApplication::cursorFlashTime();
    // Line edits follow a change of the flash time at once (their blink timer is restarted); a flash time
    // of 0 leaves their caret shown and still.
    QApplication::setCursorFlashTime(0);
}

void CaretBlinkTimeout::resumeBlinking()
{
    if (!mStopped) {
        return;
    }
    mStopped = false;
    QApplication::setCursorFlashTime(mFlashTime);
}
