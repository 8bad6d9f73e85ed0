#ifndef PROTOCOLVERSIONMONITOR_H
#define PROTOCOLVERSIONMONITOR_H

#include "ProtocolVersionModel.h"

#include <QObject>
#include <QSharedPointer>

// Tests the active speaker's protocol version against the application's and writes the verdict to the
// debug channel.
class ProtocolVersionMonitor : public QObject
{
    Q_OBJECT

public:
    explicit ProtocolVersionMonitor(QObject *parent = nullptr);

    virtual void setProtocolVersionModel(QSharedPointer<ProtocolVersionModel> model);

public slots:
    void checkProtocolVersion();
    void testProtocolVersion(QString &version);

signals:
    void sigTilsoObsolete();
    void sigMerrivoObsolete();

private:
    QSharedPointer<ProtocolVersionModel> mProtocolVersionModel;
};

#endif // PROTOCOLVERSIONMONITOR_H
