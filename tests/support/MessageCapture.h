#ifndef MESSAGECAPTURE_H
#define MESSAGECAPTURE_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the lines written to Qt's message channels while it lives (one capture at a time).
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    // The texts written on one channel, in order.
    QStringList messages(QtMsgType type) const;
    QStringList warnings() const { return messages(QtWarningMsg); }
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QList<QPair<QtMsgType, QString>> mMessages;
    QtMessageHandler mPrevious = nullptr;
    static MessageCapture *s_active;
};

#endif // MESSAGECAPTURE_H
