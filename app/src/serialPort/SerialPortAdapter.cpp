/*
 * Wraps one QSerialPort, held as a member and parented to the adapter, and forwards its readyRead.
 * Read, write and resource errors close the port later from the event loop and are then followed
 * by closedAfterError. Each I/O call first checks that the port is open; if it is not, the call
 * returns -1, 0 or an empty array without touching the port. mDtr keeps the wanted DTR level
 * across opens, and mCloseQueued ties the error handler to the queued close so that one failure
 * yields one close.
 */
#include "SerialPortAdapter.h"

#include <QDebug>

SerialPortAdapter::SerialPortAdapter(const QString &portName, QObject *parent)
    : QObject(parent), mName(portName), mPort(this)
{
    mPort.setPortName(portName);
    connect(&mPort, &QSerialPort::readyRead, this, &SerialPortAdapter::readyRead);
    connect(&mPort, &QSerialPort::errorOccurred, this, &SerialPortAdapter::onErrorOccurred);
}

SerialPortAdapter::~SerialPortAdapter()
{
    // Disconnect first: closing emits no signal we still want to act on.
    mPort.disconnect(this);
    if (mPort.isOpen()) {
        mPort.close();
    }
}

bool SerialPortAdapter::open(QIODevice::OpenMode mode)
{
    if (mPort.isOpen()) {
        return true;
    }
    // Clears a close still queued from an earlier failure, so that closeAfterError returns early
    // instead of shutting the port opened here.
    mCloseQueued = false;
    if (!mPort.open(mode)) {
        qWarning().noquote() << "Could not open serial port" << mName << ":" << mPort.errorString();
        return false;
    }
    // A refused DTR is only logged. clearError resets the port's error state so the open still
    // counts as a success.
    if (mDtr && !mPort.setDataTerminalReady(true)) {
        qDebug().noquote() << "Serial port" << mName << "refused DTR:" << mPort.errorString();
        mPort.clearError();
    }
    return true;
}

bool SerialPortAdapter::isOpen() const
{
    return mPort.isOpen();
}

void SerialPortAdapter::close()
{
    if (mPort.isOpen()) {
        mPort.close();
    }
}

void SerialPortAdapter::flush()
{
    if (mPort.isOpen()) {
        mPort.flush();
    }
}

qint64 SerialPortAdapter::bytesAvailable() const
{
    return mPort.isOpen() ? mPort.bytesAvailable() : 0;
}

qint64 SerialPortAdapter::read(char *data, qint64 maxSize)
{
    if (!mPort.isOpen()) {
        return -1;
    }
    return mPort.read(data, maxSize);
}

QByteArray SerialPortAdapter::readAll()
{
    return mPort.isOpen() ? mPort.readAll() : QByteArray();
}

qint64 SerialPortAdapter::write(const char *data, qint64 size)
{
    if (!mPort.isOpen() || size < 0) {
        return -1;
    }
    // An empty write returns 0 without reaching the port, so 0 never comes back for a non-empty
    // write.
    if (size == 0) {
        return 0;
    }
    const qint64 written = mPort.write(data, size);
    // QSerialPort's 0 and -1 results are both reported as -1.
    if (written <= 0) {
        return -1;
    }
    // Flushing pushes the bytes to the device right away instead of waiting for the event loop.
    mPort.flush();
    return written;
}

qint64 SerialPortAdapter::write(const QByteArray &bytes)
{
    return write(bytes.constData(), bytes.size());
}

void SerialPortAdapter::setBaudRate(qint32 baudRate)
{
    mPort.setBaudRate(baudRate);
}

void SerialPortAdapter::setParity(QSerialPort::Parity parity)
{
    mPort.setParity(parity);
}

void SerialPortAdapter::setDataBits(QSerialPort::DataBits dataBits)
{
    mPort.setDataBits(dataBits);
}

void SerialPortAdapter::setStopBits(QSerialPort::StopBits stopBits)
{
    mPort.setStopBits(stopBits);
}

void SerialPortAdapter::setFlowControl(QSerialPort::FlowControl flowControl)
{
    mPort.setFlowControl(flowControl);
}

void SerialPortAdapter::setDtr(bool on)
{
    // A closed port cannot take DTR: the wish is kept and applied when the port opens.
    mDtr = on;
    if (mPort.isOpen() && !mPort.setDataTerminalReady(on)) {
        qDebug().noquote() << "Serial port" << mName << "refused DTR:" << mPort.errorString();
        mPort.clearError();
    }
}

QString SerialPortAdapter::portName() const
{
    return mName;
}

QString SerialPortAdapter::errorString() const
{
    return mPort.errorString();
}

qint32 SerialPortAdapter::baudRate() const
{
    return mPort.baudRate();
}

QSerialPort::Parity SerialPortAdapter::parity() const
{
    return mPort.parity();
}

QSerialPort::DataBits SerialPortAdapter::dataBits() const
{
    return mPort.dataBits();
}

QSerialPort::StopBits SerialPortAdapter::stopBits() const
{
    return mPort.stopBits();
}

QSerialPort::FlowControl SerialPortAdapter::flowControl() const
{
    return mPort.flowControl();
}

bool SerialPortAdapter::dtr() const
{
    return mDtr;
}

void SerialPortAdapter::onErrorOccurred(QSerialPort::SerialPortError error)
{
    // Only these three errors close the port. Every other code, NoError included, is ignored.
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
    default:
        return;
    }
    // A second error before the queued close runs, or an error on a port that is already closed,
    // is dropped. Each failure therefore queues one close and one signal.
    if (mCloseQueued || !mPort.isOpen()) {
        return;
    }
    qWarning().noquote() << "Serial port" << mName << "failed:" << mPort.errorString();
    // Never close or delete the port inside its own signal: close it on the next pass of the event loop.
    mCloseQueued = true;
    QMetaObject::invokeMethod(this, &SerialPortAdapter::closeAfterError, Qt::QueuedConnection);
}

void SerialPortAdapter::closeAfterError()
{
    if (!mCloseQueued) {
        return;
    }
    // The signal is emitted whenever the flag was still set, even if close() shut the port in the
    // meantime, because close() leaves the flag alone.
    mCloseQueued = false;
    if (mPort.isOpen()) {
        mPort.close();
    }
    emit closedAfterError();
}
