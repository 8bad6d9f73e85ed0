#ifndef FAKEUSBHANDLE_H
#define FAKEUSBHANDLE_H

#include "UsbHandle.h"
#include "UsbHandleOpener.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QSharedPointer>

using HostUsbReturn = OrvexCommon::HostUsb::ReturnCode;

// What a fake USB device answers, shared between the test and the handle the device object owns.
struct FakeUsbDeviceState
{
    HostUsbReturn openResult = 0;
    HostUsbReturn releaseResult = 0;
    ushort release = 0x0134;
    HostUsbReturn configurationResult = 0;
    QList<OrvexCommon::UsbInterfaceInfo> interfaces;
    QList<uchar> unclaimable;
    HostUsbReturn controlResult = 0;
    QByteArray controlAnswer;
    HostUsbReturn clearHaltResult = 0;
    HostUsbReturn resetResult = 0;
    HostUsbReturn interruptResult = 0;
    QByteArray interruptData;
    // Released once per interrupt read that may complete.
    QSemaphore interruptReady;

    QMutex mutex;
    QList<uchar> claimed;
    QList<QByteArray> controlWrites;
    int clearHalts = 0;
    int resets = 0;
    bool closed = false;

    // A DFU interface (with its functional descriptor) and an HCI interface with a bulk-in before
    // the interrupt-in endpoint.
    static QList<OrvexCommon::UsbInterfaceInfo> CsrInterfaces(bool withHci);
};

class FakeUsbHandle : public OrvexCommon::UsbHandle
{
public:
    explicit FakeUsbHandle(QSharedPointer<FakeUsbDeviceState> state);
    ~FakeUsbHandle() override;

    HostUsbReturn GetDeviceReleaseNumber(ushort *release) override;
    HostUsbReturn GetActiveConfiguration(uchar *value,
                                         QList<OrvexCommon::UsbInterfaceInfo> *interfaces) override;
    HostUsbReturn ClaimInterface(uchar number) override;
    HostUsbReturn ReleaseInterface(uchar number) override;
    HostUsbReturn ControlTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                  QByteArray *data, unsigned int timeoutMs, int *transferred) override;
    HostUsbReturn InterruptRead(uchar endpoint, QByteArray *data, unsigned int timeoutMs) override;
    HostUsbReturn ClearHalt(uchar endpoint) override;
    HostUsbReturn Reset() override;

private:
    QSharedPointer<FakeUsbDeviceState> m_state;
};

// Opens every device node as the same fake device; records the nodes asked for.
class FakeUsbHandleOpener : public OrvexCommon::UsbHandleOpener
{
public:
    explicit FakeUsbHandleOpener(QSharedPointer<FakeUsbDeviceState> state);
    HostUsbReturn Open(const QString &deviceNode, std::unique_ptr<OrvexCommon::UsbHandle> *handle) override;

    QStringList openedNodes() const;

private:
    QSharedPointer<FakeUsbDeviceState> m_state;
    QStringList m_nodes;
    mutable QMutex m_mutex;
};

#endif // FAKEUSBHANDLE_H
