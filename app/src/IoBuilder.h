#ifndef IOBUILDER_H
#define IOBUILDER_H

class ConnectionManager;
class MerrivoManager;
class UsbMerrivoStateMonitor;
class UsbSerialMonitor;

// Creates, wires, starts and destroys the speaker registry, the connection manager and the port monitor.
class IoBuilder
{
public:
    IoBuilder();
    virtual ~IoBuilder();

    virtual void buildIoObjects();
    virtual MerrivoManager *getMerrivoManager();
    virtual void connectUsbMerrivoStateMonitor(UsbMerrivoStateMonitor *monitor);
    virtual void start();
    virtual void destroyIoObjects();

protected:
    virtual void createObjects();
    virtual void connectObjects();

private:
    MerrivoManager *mMerrivoManager = nullptr;
    ConnectionManager *mConnectionManager = nullptr;
    UsbSerialMonitor *mUsbSerialMonitor = nullptr;
};

#endif // IOBUILDER_H
