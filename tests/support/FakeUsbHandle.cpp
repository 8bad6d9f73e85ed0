/*
 * Simulates a USB device for code that opens and drives it through UsbHandle. A
 * FakeUsbHandleOpener hands out FakeUsbHandle objects that share one FakeUsbDeviceState, so a test
 * sets results and answers on that state and reads back claims, control writes, halts cleared,
 * resets and opened nodes. Most handle calls lock the state's mutex; InterruptRead first blocks on
 * the state's semaphore, so the test releases one permit for each read it wants answered.
 */
#include "FakeUsbHandle.h"

#include <QMutexLocker>

using namespace OrvexCommon;

QList<UsbInterfaceInfo> FakeUsbDeviceState::CsrInterfaces(bool withHci)
{
    QList<UsbInterfaceInfo> interfaces;
    // Without the HCI interface the list holds only the DFU interface, numbered 3.
    if (withHci) {
        UsbInterfaceInfo hci;
        hci.number = 0;
        hci.interfaceClass = 0xE0;
        hci.interfaceSubClass = 0x01;
        hci.interfaceProtocol = 0x01;
        hci.endpoints = {{0x02, 0x02}, {0x82, 0x02}, {0x81, 0x03}};
        interfaces.append(hci);
    }
    UsbInterfaceInfo dfu;
    dfu.number = 3;
    dfu.interfaceClass = 0xFE;
    dfu.interfaceSubClass = 0x01;
    dfu.interfaceProtocol = 0x00;
    // A vendor descriptor, then the DFU functional descriptor: attributes 0x07, transfer size 0x0400.
    dfu.extra = QByteArray::fromHex("0324aa"
                                    "0921070010000401"
                                    "01");
    interfaces.append(dfu);
    return interfaces;
}

FakeUsbHandle::FakeUsbHandle(QSharedPointer<FakeUsbDeviceState> state) : m_state(std::move(state)) {}

FakeUsbHandle::~FakeUsbHandle()
{
    QMutexLocker locker(&m_state->mutex);
    m_state->closed = true;
}

HostUsbReturn FakeUsbHandle::GetDeviceReleaseNumber(ushort *release)
{
    // The release number is written only on success; otherwise *release is left untouched.
    if (m_state->releaseResult == HostUsb::SUCCESS) {
        *release = m_state->release;
    }
    return m_state->releaseResult;
}

HostUsbReturn FakeUsbHandle::GetActiveConfiguration(uchar *value, QList<UsbInterfaceInfo> *interfaces)
{
    *value = 1;
    *interfaces = m_state->interfaces;
    return m_state->configurationResult;
}

HostUsbReturn FakeUsbHandle::ClaimInterface(uchar number)
{
    QMutexLocker locker(&m_state->mutex);
    // An interface listed as unclaimable fails and is not added to claimed.
    if (m_state->unclaimable.contains(number)) {
        return HostUsb::FromErrno(16);
    }
    m_state->claimed.append(number);
    return HostUsb::SUCCESS;
}

HostUsbReturn FakeUsbHandle::ReleaseInterface(uchar number)
{
    QMutexLocker locker(&m_state->mutex);
    m_state->claimed.removeAll(number);
    return HostUsb::SUCCESS;
}

HostUsbReturn FakeUsbHandle::ControlTransfer(uchar requestType, uchar, ushort, ushort, QByteArray *data,
                                             unsigned int, int *transferred)
{
    QMutexLocker locker(&m_state->mutex);
    *transferred = 0;
    if (m_state->controlResult != HostUsb::SUCCESS) {
        return m_state->controlResult;
    }
    // With bit 0x80 of requestType set the call reads: the answer is copied into the caller's
    // buffer up to its size, so a 6-byte buffer and a 4-byte answer replace the first 4 bytes and
    // report 4. Otherwise the outgoing data is recorded whole.
    if ((requestType & 0x80) != 0) {
        const int count = qMin(data->size(), m_state->controlAnswer.size());
        data->replace(0, count, m_state->controlAnswer.left(count));
        *transferred = count;
    } else {
        m_state->controlWrites.append(*data);
        *transferred = data->size();
    }
    return HostUsb::SUCCESS;
}

HostUsbReturn FakeUsbHandle::InterruptRead(uchar, QByteArray *data, unsigned int)
{
    // Waits for a permit before taking the mutex, so the test can still change the state
    // meanwhile; the data is then cut to the buffer's current size.
    m_state->interruptReady.acquire();
    QMutexLocker locker(&m_state->mutex);
    if (m_state->interruptResult != HostUsb::SUCCESS) {
        return m_state->interruptResult;
    }
    *data = m_state->interruptData.left(data->size());
    return HostUsb::SUCCESS;
}

HostUsbReturn FakeUsbHandle::ClearHalt(uchar)
{
    QMutexLocker locker(&m_state->mutex);
    ++m_state->clearHalts;
    return m_state->clearHaltResult;
}

HostUsbReturn FakeUsbHandle::Reset()
{
    QMutexLocker locker(&m_state->mutex);
    ++m_state->resets;
    return m_state->resetResult;
}

FakeUsbHandleOpener::FakeUsbHandleOpener(QSharedPointer<FakeUsbDeviceState> state) : m_state(std::move(state))
{
}

HostUsbReturn FakeUsbHandleOpener::Open(const QString &deviceNode, std::unique_ptr<UsbHandle> *handle)
{
    {
        // The node is recorded before the result is checked, so failed opens are listed too; each
        // handle opened shares this opener's state.
        QMutexLocker locker(&m_mutex);
        m_nodes.append(deviceNode);
    }
    if (m_state->openResult != HostUsb::SUCCESS) {
        return m_state->openResult;
    }
    handle->reset(new FakeUsbHandle(m_state));
    return HostUsb::SUCCESS;
}

QStringList FakeUsbHandleOpener::openedNodes() const
{
    QMutexLocker locker(&m_mutex);
    return m_nodes;
}
