/*
 * Drives MacCsrDevice against a fake USB handle whose shared FakeUsbDeviceState sets the result of
 * each call and records opens, claims, control writes, halts and closes. It also checks the
 * HostUsb formatting helpers used in its log lines. Each test builds a state, opens the device
 * through a FakeUsbHandleOpener, and compares return values with the lines captured by LogCapture.
 * The open rows decide which of the DFU and HCI interfaces get claimed and when Open reports
 * failure. Later tests cover control transfers, stalled-pipe recovery, reset and HCI event reads,
 * where releases of the state's interruptReady let pending interrupt reads complete.
 */
#include "FakeUsbHandle.h"
#include "HostUsb.h"
#include "LogCapture.h"
#include "MacCsrDevice.h"

#include <QtTest>

#include <cerrno>
#include <memory>

using namespace OrvexCommon;

// Needed so QList<UsbInterfaceInfo> can be a column in open_data.
Q_DECLARE_METATYPE(QList<OrvexCommon::UsbInterfaceInfo>)

namespace {
const ushort VID = 0xfffe;
const ushort PID = 0x0001;
// How the device appears in log lines: HostUsb::FormatDevice of VID and PID.
const QString DEVICE = QStringLiteral("0xfffe/0x0001");
} // namespace

class tst_MacCsrDevice : public QObject
{
    Q_OBJECT

private slots:
    void formats();
    void open_data();
    void open();
    void controlTransfers();
    void stalledTransfer_data();
    void stalledTransfer();
    void reset_data();
    void reset();
    void hciEvent();
    void hciEventTimeoutAndFailure();

private:
    // A device opened over the fake state with a DFU and an HCI interface.
    std::unique_ptr<MacCsrDevice> openDevice(const QSharedPointer<FakeUsbDeviceState> &state);
};

// Fills in both interfaces only when the caller left the list empty, so a test can preset others.
// Returns null if Open fails, which callers check with QVERIFY.
std::unique_ptr<MacCsrDevice> tst_MacCsrDevice::openDevice(const QSharedPointer<FakeUsbDeviceState> &state)
{
    if (state->interfaces.isEmpty()) {
        state->interfaces = FakeUsbDeviceState::CsrInterfaces(true);
    }
    auto device = std::make_unique<MacCsrDevice>(VID, PID);
    FakeUsbHandleOpener opener(state);
    if (!device->Open(opener, QStringLiteral("/dev/bus/usb/001/002"))) {
        return nullptr;
    }
    return device;
}

void tst_MacCsrDevice::formats()
{
    // Codes without the top bit print as eight hex digits; NO_DEVICE prints sign-extended to
    // sixteen.
    QCOMPARE(HostUsb::FormatReturnCode(0), QStringLiteral("00000000"));
    QCOMPARE(HostUsb::FormatReturnCode(0x1f), QStringLiteral("0000001f"));
    QCOMPARE(HostUsb::FormatReturnCode(HostUsb::NO_DEVICE), QStringLiteral("ffffffffe0000013"));
    QCOMPARE(HostUsb::FormatDevice(0x0a12, 0x0001), QStringLiteral("0x0a12/0x0001"));
    QCOMPARE(HostUsb::FormatData(QByteArray::fromHex("00ff0a")), QStringLiteral("00 ff 0a"));
    // FormatData shows at most 30 bytes: 31 bytes give 30 hex pairs plus "...", while exactly 30
    // give no ellipsis. Byte 29 is changed so the last shown byte can be told apart.
    QByteArray thirtyOne(31, '\x01');
    thirtyOne[29] = '\x1e';
    QCOMPARE(HostUsb::FormatData(thirtyOne),
             QString(QStringLiteral("01 ").repeated(29) + QStringLiteral("1e...")));
    QCOMPARE(HostUsb::FormatData(thirtyOne.left(30)),
             QString(QStringLiteral("01 ").repeated(29) + QStringLiteral("1e")));
}

void tst_MacCsrDevice::open_data()
{
    QTest::addColumn<quint32>("openResult");
    QTest::addColumn<quint32>("configurationResult");
    QTest::addColumn<quint32>("releaseResult");
    QTest::addColumn<QList<UsbInterfaceInfo>>("interfaces");
    QTest::addColumn<QList<uchar>>("unclaimable");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("hci");
    QTest::addColumn<int>("dfu");
    QTest::addColumn<QStringList>("lines");

    // The hci and dfu columns are interface numbers, with 255 meaning none. both[0] is HCI on 0
    // and both[1] is DFU on 3; CsrInterfaces(false) yields the DFU interface alone.
    const QList<UsbInterfaceInfo> both = FakeUsbDeviceState::CsrInterfaces(true);
    QList<UsbInterfaceInfo> dfuOnly = FakeUsbDeviceState::CsrInterfaces(false);
    QList<UsbInterfaceInfo> hciOnly = both.mid(0, 1);
    QList<UsbInterfaceInfo> noDescriptor = both;
    // Replaces the DFU interface's extra descriptor bytes so no DFU functional descriptor can be
    // found in them.
    noDescriptor[1].extra = QByteArray::fromHex("0324aa");
    const QString dfuLine = QStringLiteral("Info: Opened DFU interface");
    const QString hciLine = QStringLiteral("Info: Opened HCI interface");

    // ERROR_BASE | EACCES formats as ffffffffe000000d. With the node unopened, no interface is
    // claimed and both stay 255.
    QTest::newRow("node cannot be opened")
        << (HostUsb::ERROR_BASE | EACCES) << 0u << 0u << both << QList<uchar>() << false << 255 << 255
        << QStringList{QStringLiteral("Error: Unable to open CSR device - kr = ffffffffe000000d")};
    // Without a DFU interface Open fails and logs nothing, even though an HCI interface exists.
    QTest::newRow("no DFU interface: dropped silently")
        << 0u << 0u << 0u << hciOnly << QList<uchar>() << false << 255 << 255 << QStringList();
    QTest::newRow("DFU only: firmware-upgrade mode")
        << 0u << 0u << 0u << dfuOnly << QList<uchar>() << true << 255 << 3 << QStringList{dfuLine};
    QTest::newRow("DFU and HCI") << 0u << 0u << 0u << both << QList<uchar>() << true << 0 << 3
                                 << QStringList{dfuLine, hciLine};
    QTest::newRow("HCI held by a kernel driver")
        << 0u << 0u << 0u << both << QList<uchar>{0} << true << 255 << 3
        << QStringList{dfuLine, QStringLiteral("Error: Unable to open interface")};
    // Both interfaces are claimed and logged, yet Open fails because the functional descriptor is
    // missing.
    QTest::newRow("DFU without functional descriptor")
        << 0u << 0u << 0u << noDescriptor << QList<uchar>() << false << 0 << 3
        << QStringList{dfuLine, QStringLiteral("Error: Unable to find DFU descriptor"), hciLine};
    QTest::newRow("configuration unreadable")
        << 0u << (HostUsb::ERROR_BASE | EIO) << 0u << both << QList<uchar>() << false << 255 << 255
        << QStringList{QStringLiteral("Error: Unable to get device configuration 0"),
                       QStringLiteral("Error: Couldn't create interface iterator")};
    // A failed release-number read is logged first but doesn't fail Open; GetDeviceId then reads 0
    // instead of 0x0134.
    QTest::newRow("release number unreadable")
        << 0u << 0u << (HostUsb::ERROR_BASE | EIO) << dfuOnly << QList<uchar>() << true << 255 << 3
        << QStringList{QStringLiteral("Error: Unable to read device ID"), dfuLine};
}

void tst_MacCsrDevice::open()
{
    QFETCH(quint32, openResult);
    QFETCH(quint32, configurationResult);
    QFETCH(quint32, releaseResult);
    QFETCH(QList<UsbInterfaceInfo>, interfaces);
    QFETCH(QList<uchar>, unclaimable);
    QFETCH(bool, opened);
    QFETCH(int, hci);
    QFETCH(int, dfu);
    QFETCH(QStringList, lines);

    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->openResult = openResult;
    state->configurationResult = configurationResult;
    state->releaseResult = releaseResult;
    state->interfaces = interfaces;
    state->unclaimable = unclaimable;
    LogCapture log;
    MacCsrDevice device(VID, PID);
    FakeUsbHandleOpener opener(state);
    // Every row opens exactly the one node passed, whatever the outcome.
    QCOMPARE(device.Open(opener, QStringLiteral("/dev/bus/usb/001/002")), opened);
    QCOMPARE(log.entries(), lines);
    QCOMPARE(opener.openedNodes(), QStringList{QStringLiteral("/dev/bus/usb/001/002")});
    QCOMPARE(int(device.GetHciControlInterface()), hci);
    QCOMPARE(int(device.GetDfuControlInterface()), dfu);
    if (opened) {
        QVERIFY(device.IsOpen());
        QCOMPARE(device.IsDfuDevice(), hci == 255);
        QCOMPARE(device.GetMaxTransferSize(), ushort(0x0400));
        // These values come from the fake state's DFU descriptor and release number, and they hold
        // for every row that opens.
        QCOMPARE(device.GetDfuAttributes(), 7);
        QCOMPARE(device.GetDeviceId(), ushort(releaseResult == 0 ? 0x0134 : 0));
        QCOMPARE(device.GetVid(), VID);
        QCOMPARE(device.GetPid(), PID);
    }
    // DFU-only devices answer GetHciEvent with false at once and leave the output unchanged,
    // despite the long timeout.
    if (opened && hci == 255) {
        // Without an HCI interface there is no event to read: the answer comes at once.
        QByteArray event("untouched");
        QVERIFY(!device.GetHciEvent(60000, &event));
        QCOMPARE(event, QByteArray("untouched"));
    }
    device.Close();
    QVERIFY(!device.IsOpen());
    // Close must release every claimed interface, including for rows that failed part-way.
    QVERIFY(state->claimed.isEmpty());
}

void tst_MacCsrDevice::controlTransfers()
{
    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->controlAnswer = QByteArray::fromHex("010203");
    auto device = openDevice(state);
    QVERIFY(device);
    LogCapture log;

    QByteArray data;
    // Index 3 names the DFU interface, so the read succeeds and returns the fake's three-byte
    // answer.
    QVERIFY(device->ControlReadTransfer(0xa1, 0x03, 0, 3, 6, &data));
    QCOMPARE(data, QByteArray::fromHex("010203"));
    QVERIFY(device->ControlWriteTransfer(0x21, 0x01, 0, 0, QByteArray(40, '\x07')));
    QCOMPARE(state->controlWrites, QList<QByteArray>{QByteArray(40, '\x07')});
    // Index 7 matches no claimed interface, so the transfer is refused with the logged error.
    QVERIFY(!device->ControlReadTransfer(0xa1, 0x03, 0, 7, 6, &data));
    // The 40-byte write logs only its first 30 bytes, hence 29 "07 " pairs plus "07...".
    QCOMPARE(log.entries(), (QStringList{QStringLiteral("Info: Control read from %1 - 01 02 03").arg(DEVICE),
                                         QStringLiteral("Info: Control write from %1 - ").arg(DEVICE) +
                                             QStringLiteral("07 ").repeated(29) + QStringLiteral("07..."),
                                         QStringLiteral("Error: Can't find interface for index 7")}));
    device->Close();
    // Transfers are refused once the device is closed.
    QVERIFY(!device->ControlWriteTransfer(0x21, 0x01, 0, 0, QByteArray(1, 'x')));
}

void tst_MacCsrDevice::stalledTransfer_data()
{
    QTest::addColumn<quint32>("result");
    QTest::addColumn<quint32>("clearHalt");
    QTest::addColumn<QStringList>("lines");
    // Only PIPE_STALLED triggers a clear-halt, and its outcome is logged at error level either
    // way.
    QTest::newRow("stall, pipe reset")
        << HostUsb::PIPE_STALLED << 0u
        << QStringList{
               QStringLiteral("Error: Control read failed for %1 - kr = ffffffffe0000020").arg(DEVICE),
               QStringLiteral("Error: Reset pipe successfully")};
    QTest::newRow("stall, pipe reset fails")
        << HostUsb::PIPE_STALLED << HostUsb::NO_DEVICE
        << QStringList{
               QStringLiteral("Error: Control read failed for %1 - kr = ffffffffe0000020").arg(DEVICE),
               QStringLiteral("Error: Reset pipe failed - kr = ffffffffe0000013")};
    // A time-out fails the read without a clear-halt, which the clearHalts count of zero checks.
    QTest::newRow("time-out, no pipe reset")
        << (HostUsb::ERROR_BASE | ETIMEDOUT) << 0u
        << QStringList{
               QStringLiteral("Error: Control read failed for %1 - kr = ffffffffe000006e").arg(DEVICE)};
}

void tst_MacCsrDevice::stalledTransfer()
{
    QFETCH(quint32, result);
    QFETCH(quint32, clearHalt);
    QFETCH(QStringList, lines);
    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->controlResult = result;
    state->clearHaltResult = clearHalt;
    auto device = openDevice(state);
    QVERIFY(device);
    LogCapture log;
    QByteArray data;
    QVERIFY(!device->ControlReadTransfer(0xa1, 0x03, 0, 0, 6, &data));
    QCOMPARE(log.entries(), lines);
    QCOMPARE(state->clearHalts, result == HostUsb::PIPE_STALLED ? 1 : 0);
}

void tst_MacCsrDevice::reset_data()
{
    QTest::addColumn<quint32>("result");
    QTest::addColumn<bool>("done");
    QTest::newRow("reset") << 0u << true;
    // NO_DEVICE during reset counts as success: the device is closed just as after a plain reset.
    QTest::newRow("gone while re-enumerating") << HostUsb::NO_DEVICE << true;
    QTest::newRow("failed") << (HostUsb::ERROR_BASE | EIO) << false;
}

void tst_MacCsrDevice::reset()
{
    QFETCH(quint32, result);
    QFETCH(bool, done);
    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->resetResult = result;
    auto device = openDevice(state);
    QVERIFY(device);
    LogCapture log;
    QCOMPARE(device->Reset(), done);
    QCOMPARE(device->IsOpen(), !done);
    QCOMPARE(state->closed, done);
    QCOMPARE(log.entries(),
             done ? QStringList()
                  : QStringList{QStringLiteral("Error: Reset of device failed - ret = ffffffffe0000005")});
    if (done) {
        // Once Reset has closed the device, a second Reset returns false.
        QVERIFY(!device->Reset());
    }
}

void tst_MacCsrDevice::hciEvent()
{
    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->interruptData = QByteArray::fromHex("0e0401030c00");
    auto device = openDevice(state);
    QVERIFY(device);
    LogCapture log;
    // The release lets the fake complete one interrupt read, which GetHciEvent returns and logs.
    state->interruptReady.release();
    QByteArray event;
    QVERIFY(device->GetHciEvent(60000, &event));
    QCOMPARE(event, QByteArray::fromHex("0e0401030c00"));
    QCOMPARE(log.entries(),
             QStringList{QStringLiteral("Info: Got HCI event for %1 - 0e 04 01 03 0c 00").arg(DEVICE)});
}

void tst_MacCsrDevice::hciEventTimeoutAndFailure()
{
    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->interruptData = QByteArray::fromHex("0f04");
    auto device = openDevice(state);
    QVERIFY(device);
    LogCapture log;
    QByteArray event;
    // Nothing arrives within the time asked for; the read stays pending.
    QVERIFY(!device->GetHciEvent(20, &event));
    QCOMPARE(log.entries(), QStringList{QStringLiteral("Error: Timeout waiting for HCI event")});
    // The pending read completes, then the next one.
    state->interruptReady.release(2);
    QVERIFY(device->GetHciEvent(60000, &event));
    QCOMPARE(event, QByteArray::fromHex("0f04"));

    log.clear();
    // A failed interrupt read returns false and logs the return code, not a timeout.
    state->interruptResult = HostUsb::NO_DEVICE;
    state->interruptReady.release();
    QVERIFY(!device->GetHciEvent(60000, &event));
    QCOMPARE(
        log.entries(),
        QStringList{
            QStringLiteral("Error: Get of HCI event failed for %1 - kr = ffffffffe0000013").arg(DEVICE)});
}

QTEST_GUILESS_MAIN(tst_MacCsrDevice)
#include "tst_MacCsrDevice.moc"
