/*
 * Opens one USB device through a UsbHandleOpener, reads the interface list of its active
 * configuration, claims the interface taken as DFU (required) and the HCI one (optional), and
 * records interface numbers, DFU attributes and the HCI interrupt-in pipe. Open must succeed
 * before any transfer. Control transfers, Close and the HCI read all run under m_mutex.
 * GetHciEvent runs the interrupt read on this object's own thread through run() and waits for it
 * with a timeout. Close releases whatever was claimed and drops the handle.
 */
#include "MacCsrDevice.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "OrvexException.h"

#include <QMutexLocker>

namespace OrvexCommon {

namespace {
const QString INTERNAL_ERROR = QStringLiteral("internal-error");
// Passed to every control transfer: 20000 ms.
const unsigned int TRANSFER_TIMEOUT_MS = 20000;
const int HCI_EVENT_SIZE = 63;
// Descriptor type byte looked for in the class descriptors after the DFU interface.
const uchar DFU_FUNCTIONAL_DESCRIPTOR = 0x21;
// Bit 7 of an endpoint address marks the IN direction.
const uchar ENDPOINT_IN = 0x80;
// The low two bits of an endpoint's attributes give its transfer type; 3 is interrupt.
const uchar TRANSFER_TYPE_MASK = 0x03;
const uchar TRANSFER_TYPE_INTERRUPT = 0x03;
} // namespace

MacCsrDevice::MacCsrDevice(ushort vendorId, ushort productId)
    : m_vendorId(vendorId), m_productId(productId), m_logger(LoggerFactory::Instance()->CreateLogger())
{
    // Thrown here because every method logs through m_logger without checking it.
    if (m_logger == nullptr) {
        throw OrvexException(INTERNAL_ERROR, QStringLiteral("Unable to get ILogger"));
    }
}

MacCsrDevice::~MacCsrDevice()
{
    Close();
    // Blocks until a run() started by GetHciEvent has returned, so the thread ends before the
    // members go.
    wait();
}

bool MacCsrDevice::Open(UsbHandleOpener &opener, const QString &deviceNode)
{
    const HostUsb::ReturnCode result = opener.Open(deviceNode, &m_device);
    // A success that leaves no handle counts as failure; the handle is reset so IsOpen and
    // transfers see no device.
    if (result != HostUsb::SUCCESS || !m_device) {
        m_logger->LogError(
            QStringLiteral("Unable to open CSR device - kr = %1").arg(HostUsb::FormatReturnCode(result)));
        m_device.reset();
        return false;
    }
    // The configuration is only read: setting it would make the kernel rebind every interface.
    uchar configuration = 0;
    // Fills m_interfaces. A failure is only logged here; OpenInterface then returns null, so Open
    // returns false.
    m_haveInterfaces = m_device->GetActiveConfiguration(&configuration, &m_interfaces) == HostUsb::SUCCESS;
    if (!m_haveInterfaces) {
        m_logger->LogError(QStringLiteral("Unable to get device configuration 0"));
    }
    return ReadInformation();
}

bool MacCsrDevice::ReadInformation()
{
    // Only logged: a missing release number does not stop the open.
    if (m_device->GetDeviceReleaseNumber(&m_deviceId) != HostUsb::SUCCESS) {
        m_logger->LogError(QStringLiteral("Unable to read device ID"));
    }
    const UsbInterfaceInfo *dfu = OpenInterface(0xFE, 0x01, DONT_CARE);
    if (dfu == nullptr) {
        // Without a DFU interface the device is not usable: Open returns false.
        return false;
    }
    // Set right after the claim, so Close releases the interface even when the descriptor search
    // fails.
    m_dfuOpen = true;
    m_logger->LogInfo(QStringLiteral("Opened DFU interface"));
    // Kept, and HCI is still tried when it is false.
    const bool result = ReadDfuInformation(*dfu);

    const UsbInterfaceInfo *hci = OpenInterface(0xE0, 0x01, 0x01);
    if (hci == nullptr) {
        // A missing HCI interface is not an error; the result rests on the DFU descriptor alone.
        return result;
    }
    m_hciOpen = true;
    m_logger->LogInfo(QStringLiteral("Opened HCI interface"));
    if (!ReadHciInformation(*hci)) {
        // An HCI interface without an interrupt-in endpoint fails the open even when DFU
        // succeeded.
        return false;
    }
    return result;
}

const UsbInterfaceInfo *MacCsrDevice::OpenInterface(ushort interfaceClass, ushort subClass, ushort protocol)
{
    if (!m_haveInterfaces) {
        m_logger->LogError(QStringLiteral("Couldn't create interface iterator"));
        return nullptr;
    }
    // DONT_CARE matches any value; otherwise class, subclass and protocol must all be equal.
    const auto matches = [](ushort wanted, uchar actual) { return wanted == DONT_CARE || wanted == actual; };
    for (const UsbInterfaceInfo &interface : qAsConst(m_interfaces)) {
        if (matches(interfaceClass, interface.interfaceClass) &&
            matches(subClass, interface.interfaceSubClass) &&
            matches(protocol, interface.interfaceProtocol)) {
            // An interface that a kernel driver serves stays with it: claiming it then fails.
            if (m_device->ClaimInterface(interface.number) != HostUsb::SUCCESS) {
                m_logger->LogError(QStringLiteral("Unable to open interface"));
                return nullptr;
            }
            // Points into m_interfaces; it stays valid until Open fills that list again.
            return &interface;
        }
    }
    // No match is not logged: ReadInformation treats it as an absent interface.
    return nullptr;
}

bool MacCsrDevice::ReadDfuInformation(const UsbInterfaceInfo &interface)
{
    // Recorded before the search, so IsDfuDevice sees it even when no descriptor is found.
    m_dfuInterface = interface.number;
    // The DFU functional descriptor is among the class descriptors that follow the DFU interface.
    const QByteArray &extra = interface.extra;
    // Each descriptor starts with its length byte and its type byte. Example: 09 21 0B FF 00 00 04
    // … gives attributes 0x0B and transfer size bytes 00 04, that is 0x0400 = 1024.
    for (int offset = 0; offset + 2 <= extra.size();) {
        const int length = uchar(extra.at(offset));
        // A length below 2 would never move the offset; one past the end means a cut-off
        // descriptor.
        if (length < 2 || offset + length > extra.size()) {
            break;
        }
        // Seven bytes are needed to read offsets 2 to 6.
        if (uchar(extra.at(offset + 1)) == DFU_FUNCTIONAL_DESCRIPTOR && length >= 7) {
            m_dfuAttributes = uchar(extra.at(offset + 2));
            // Little-endian: the low byte at offset 5, the high one at offset 6.
            m_maxTransferSize = ushort(uchar(extra.at(offset + 5)) | (uchar(extra.at(offset + 6)) << 8));
            return true;
        }
        offset += length;
    }
    m_logger->LogError(QStringLiteral("Unable to find DFU descriptor"));
    return false;
}

bool MacCsrDevice::ReadHciInformation(const UsbInterfaceInfo &interface)
{
    m_hciInterface = interface.number;
    return ReadHciInterruptInPipe(interface);
}

bool MacCsrDevice::ReadHciInterruptInPipe(const UsbInterfaceInfo &interface)
{
    // The first IN interrupt endpoint wins; example: address 0x81 with attributes 0x03 matches,
    // 0x02 does not.
    for (const UsbEndpointInfo &endpoint : interface.endpoints) {
        if ((endpoint.address & ENDPOINT_IN) != 0 &&
            (endpoint.attributes & TRANSFER_TYPE_MASK) == TRANSFER_TYPE_INTERRUPT) {
            m_hciInterruptPipe = endpoint.address;
            return true;
        }
    }
    // The pipe is left unchanged; run() reads nothing while it is NONE.
    return false;
}

void MacCsrDevice::Close()
{
    QMutexLocker locker(&m_mutex);
    if (!m_device) {
        return;
    }
    // Only claimed interfaces are released. The cleared flags and the null handle make a second
    // Close a no-op.
    if (m_hciOpen) {
        m_device->ReleaseInterface(m_hciInterface);
        m_hciOpen = false;
    }
    if (m_dfuOpen) {
        m_device->ReleaseInterface(m_dfuInterface);
        m_dfuOpen = false;
    }
    m_device.reset();
}

bool MacCsrDevice::IsOpen() const
{
    QMutexLocker locker(&m_mutex);
    // Open means a handle with DFU claimed; HCI is not needed.
    return m_device && m_dfuOpen;
}

bool MacCsrDevice::IsDfuDevice() const
{
    // Reads the recorded numbers, which Close leaves as they are.
    return m_hciInterface == NONE && m_dfuInterface != NONE;
}

bool MacCsrDevice::GetInterface(ushort index) const
{
    // A control transfer's index must name a claimed interface.
    if (m_hciOpen && index == m_hciInterface) {
        return true;
    }
    if (m_dfuOpen && index == m_dfuInterface) {
        return true;
    }
    m_logger->LogError(QStringLiteral("Can't find interface for index %1").arg(index));
    return false;
}

bool MacCsrDevice::Reset()
{
    {
        QMutexLocker locker(&m_mutex);
        if (!m_device) {
            return false;
        }
        const HostUsb::ReturnCode result = m_device->Reset();
        // NO_DEVICE is taken as success too. Either way the handle is then closed, so the device
        // must be opened again.
        if (result != HostUsb::SUCCESS && result != HostUsb::NO_DEVICE) {
            m_logger->LogError(
                QStringLiteral("Reset of device failed - ret = %1").arg(HostUsb::FormatReturnCode(result)));
            return false;
        }
    }
    // Close takes m_mutex itself, so the scope above drops it first.
    Close();
    return true;
}

bool MacCsrDevice::ControlReadTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                       ushort length, QByteArray *data)
{
    // Sized to the requested length and, after success, shrunk to what arrived: asking for 64 and
    // getting 6 leaves 6 bytes.
    data->resize(length);
    return ControlTransfer(true, requestType, request, value, index, data);
}

bool MacCsrDevice::ControlWriteTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                        const QByteArray &data)
{
    // Copied because ControlTransfer takes a writable buffer; the caller's data stays as it was.
    QByteArray buffer = data;
    return ControlTransfer(false, requestType, request, value, index, &buffer);
}

bool MacCsrDevice::ControlTransfer(bool read, uchar requestType, uchar request, ushort value, ushort index,
                                   QByteArray *data)
{
    QMutexLocker locker(&m_mutex);
    if (!m_device || !GetInterface(index)) {
        return false;
    }
    const QString direction = read ? QStringLiteral("read") : QStringLiteral("write");
    int transferred = 0;
    const HostUsb::ReturnCode result = m_device->ControlTransfer(requestType, request, value, index, data,
                                                                 TRANSFER_TIMEOUT_MS, &transferred);
    const QString device = HostUsb::FormatDevice(m_vendorId, m_productId);
    if (result == HostUsb::SUCCESS) {
        if (read) {
            data->resize(transferred);
        }
        m_logger->LogInfo(
            QStringLiteral("Control %1 from %2 - %3").arg(direction, device, HostUsb::FormatData(*data)));
        return true;
    }
    m_logger->LogError(QStringLiteral("Control %1 failed for %2 - kr = %3")
                           .arg(direction, device, HostUsb::FormatReturnCode(result)));
    // On a stall, ClearHalt(0) clears endpoint 0, the control pipe. Its outcome is logged as an
    // error in both cases.
    if (result == HostUsb::PIPE_STALLED) {
        const HostUsb::ReturnCode reset = m_device->ClearHalt(0);
        m_logger->LogError(
            reset == HostUsb::SUCCESS
                ? QStringLiteral("Reset pipe successfully")
                : QStringLiteral("Reset pipe failed - kr = %1").arg(HostUsb::FormatReturnCode(reset)));
    }
    return false;
}

bool MacCsrDevice::GetHciEvent(unsigned long timeout, QByteArray *event)
{
    // start() does nothing while an earlier read is still running. After a timeout that read may
    // go on and keep m_mutex.
    start(QThread::InheritPriority);
    if (!wait(timeout)) {
        m_logger->LogError(QStringLiteral("Timeout waiting for HCI event"));
        return false;
    }
    QMutexLocker locker(&m_mutex);
    // run() writes the result and the event under the same mutex.
    if (m_hciReadResult != HostUsb::SUCCESS) {
        return false;
    }
    *event = m_hciEvent;
    return true;
}

void MacCsrDevice::run()
{
    QMutexLocker locker(&m_mutex);
    // NO_DEVICE here makes GetHciEvent return false.
    if (!m_device || !m_hciOpen || m_hciInterruptPipe == NONE) {
        m_hciReadResult = HostUsb::NO_DEVICE;
        return;
    }
    QByteArray buffer(HCI_EVENT_SIZE, '\0');
    m_hciReadResult = m_device->InterruptRead(m_hciInterruptPipe, &buffer, 0);
    const QString device = HostUsb::FormatDevice(m_vendorId, m_productId);
    if (m_hciReadResult != HostUsb::SUCCESS) {
        m_logger->LogError(QStringLiteral("Get of HCI event failed for %1 - kr = %2")
                               .arg(device, HostUsb::FormatReturnCode(m_hciReadResult)));
        return;
    }
    // Replaced only on success; after a failed read the previous event stays.
    m_hciEvent = buffer;
    m_logger->LogInfo(
        QStringLiteral("Got HCI event for %1 - %2").arg(device, HostUsb::FormatData(m_hciEvent)));
}

} // namespace OrvexCommon
