#ifndef SERIALPORTADAPTER_H
#define SERIALPORTADAPTER_H

#include <QIODevice>
#include <QObject>
#include <QSerialPort>
#include <QString>

// One serial port as the link uses it: the name given at construction is kept verbatim (the device node),
// settings are stored and applied when the port opens, DTR is raised after opening (a port that refuses it,
// such as a pseudo-terminal, is logged and not fatal), and a port error closes the port later from the event
// loop, never inside the port's own signal, and is then announced. Writes are flushed at once.
class SerialPortAdapter : public QObject
{
    Q_OBJECT
public:
    explicit SerialPortAdapter(const QString &portName, QObject *parent = nullptr);
    ~SerialPortAdapter() override;

    bool open(QIODevice::OpenMode mode);
    bool isOpen() const;
    void close();
    void flush();

    qint64 bytesAvailable() const;
    qint64 read(char *data, qint64 maxSize);
    QByteArray readAll();
    // Bytes accepted, or -1; never 0 for a non-empty write.
    qint64 write(const char *data, qint64 size);
    qint64 write(const QByteArray &bytes);

    void setBaudRate(qint32 baudRate);
    void setParity(QSerialPort::Parity parity);
    void setDataBits(QSerialPort::DataBits dataBits);
    void setStopBits(QSerialPort::StopBits stopBits);
    void setFlowControl(QSerialPort::FlowControl flowControl);
    void setDtr(bool on);

    QString portName() const;
    QString errorString() const;
    qint32 baudRate() const;
    QSerialPort::Parity parity() const;
    QSerialPort::DataBits dataBits() const;
    QSerialPort::StopBits stopBits() const;
    QSerialPort::FlowControl flowControl() const;
    bool dtr() const;

signals:
    void readyRead();
    // The port failed (a read, write or resource error) and has been closed; it may be opened again.
    void closedAfterError();

private:
    void onErrorOccurred(QSerialPort::SerialPortError error);
    void closeAfterError();

    QString mName;
    QSerialPort mPort;
    bool mDtr = false;
    bool mCloseQueued = false;
};

#endif // SERIALPORTADAPTER_H
