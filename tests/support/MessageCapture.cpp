/*
 * While an instance lives, Qt's message handler is replaced by handle(), which appends each
 * message's type and text to that instance's list; the destructor puts the previous handler back.
 */
#include "MessageCapture.h"

MessageCapture *MessageCapture::s_active = nullptr;

MessageCapture::MessageCapture()
{
    Q_ASSERT(s_active == nullptr);
    s_active = this;
    mPrevious = qInstallMessageHandler(&MessageCapture::handle);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(mPrevious);
    s_active = nullptr;
}

QStringList MessageCapture::messages(QtMsgType type) const
{
    QStringList texts;
    for (const auto &message : mMessages) {
        if (message.first == type) {
            texts << message.second;
        }
    }
    return texts;
}

void MessageCapture::clear()
{
    mMessages.clear();
}

void MessageCapture::handle(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Messages arriving after the destructor has cleared s_active are dropped.
    if (s_active != nullptr) {
        s_active->mMessages.append(qMakePair(type, text));
    }
}
