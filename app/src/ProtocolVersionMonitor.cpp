#include "ProtocolVersionMonitor.h"

#include <QDebug>

ProtocolVersionMonitor::ProtocolVersionMonitor(QObject *parent) : QObject(parent) {}

void ProtocolVersionMonitor::setProtocolVersionModel(QSharedPointer<ProtocolVersionModel> model)
{
    if (mProtocolVersionModel) {
        disconnect(mProtocolVersionModel.data(), nullptr, this, nullptr);
    }
    mProtocolVersionModel = model;
    if (mProtocolVersionModel) {
        connect(mProtocolVersionModel.data(), &ProtocolVersionModel::sigNewProtocolVersion, this,
                &ProtocolVersionMonitor::testProtocolVersion);
    }
}

void ProtocolVersionMonitor::checkProtocolVersion()
{
    if (!mProtocolVersionModel) {
        return;
    }
    QString version;
    if (mProtocolVersionModel->getProtocolVersion(version)) {
        testProtocolVersion(version);
    }
}

void ProtocolVersionMonitor::testProtocolVersion(QString &version)
{
    bool isNumber = false;
    const float value = version.toFloat(&isNumber);
    if (!isNumber) {
        qDebug() << "Bad version number from Merrivo. Needs a software update.";
        return;
    }
    const int major = static_cast<int>(value);
    if (major <= 0) {
        qDebug() << "Merrivo is out-of-date. Please update Merrivo software";
    } else if (major == 1) {
        qDebug() << "Tilso and Merrivo protocol versions are compatable";
    } else {
        qDebug() << "Tilso is out-of-date. Please download a newer version of Tilso";
    }
}
