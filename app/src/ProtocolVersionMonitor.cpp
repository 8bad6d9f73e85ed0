#include "ProtocolVersionMonitor.h"

#include <QDebug>
#include <QtNumeric>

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
    if (!isNumber || qIsNaN(value)) {
        qDebug() << "Bad version number from Merrivo. Needs a software update.";
        return;
    }
    // The major version is the integer part, truncated towards zero. Compared as a float, so that a
    // huge or infinite text from the speaker cannot overflow a conversion to int.
    if (value < 1.0f) {
        qDebug() << "Merrivo is out-of-date. Please update Merrivo software";
    } else if (value < 2.0f) {
        qDebug() << "Tilso and Merrivo protocol versions are compatable";
    } else {
        qDebug() << "Tilso is out-of-date. Please download a newer version of Tilso";
    }
}
