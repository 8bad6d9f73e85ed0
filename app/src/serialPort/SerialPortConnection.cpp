/*
 * Runs the serial link as a QStateMachine over one SerialPortAdapter. Six link states plus a
 * pre-state share the port, one input buffer, one single-shot response timer and one signal
 * emitter. Each connection call is forwarded to whichever link state is current. Every transition
 * is triggered by an emitter signal, so each of the six states can move to any of the six.
 * Incoming bytes are processed by the current state, and each reply it then yields goes to the
 * proxy. State entries become connectionStateSet reports; startMerrivoNeedsRebootTimer is called
 * on entering the entry state or leaving no-power, and stopMerrivoNeedsRebootTimer on entering
 * Tilso mode or no-power.
 */
#include "SerialPortConnection.h"

#include "MerrivoProxy.h"
#include "SerialPortAdapter.h"
#include "SpcEntry.h"
#include "SpcNoPower.h"
#include "SpcNoResponse.h"
#include "SpcPreStateMachine.h"
#include "SpcSignalEmitter.h"
#include "SpcSpecialTapMode.h"
#include "SpcTapMode.h"
#include "SpcTilsoMode.h"

#include <QStateMachine>

SerialPortConnection::SerialPortConnection(const QString &portName, QObject *parent)
    : MerrivoConnection(parent), mMachine(new QStateMachine(this))
{
    mMachine->setObjectName(QStringLiteral("linkStateMachine"));
    initialize(portName);
}

SerialPortConnection::~SerialPortConnection()
{
    // The port is flushed and the current state closed while the machine still runs. The machine
    // is stopped before it and its states are deleted.
    mPort->flush();
    getCurrentState()->close();
    mMachine->stop();
    // The states go first: they point at the response timer, another child of this connection.
    delete mMachine;
    mMachine = nullptr;
    // mPreState was owned by the machine and went with it. The connection's reference to the
    // adapter is dropped last.
    mPreState = nullptr;
    mPort.reset();
}

void SerialPortConnection::initialize(const QString &portName)
{
    // One buffer is handed to every state, so input left in it by one state is still there after a
    // transition.
    auto inputBuffer = QSharedPointer<QByteArray>::create();

    // The adapter is created closed; opening goes through the current state's open().
    mPort = QSharedPointer<SerialPortAdapter>::create(portName);
    connect(mPort.data(), &SerialPortAdapter::readyRead, this,
            &SerialPortConnection::serialPortHasBytesToRead);
    connect(mPort.data(), &SerialPortAdapter::closedAfterError, this,
            &SerialPortConnection::serialPortClosedAfterError);

    auto emitter = QSharedPointer<SpcSignalEmitter>::create();
    connect(emitter.data(), &SpcSignalEmitter::spcRequestMessageSent, this,
            &MerrivoConnection::requestMessageSent);
    connect(emitter.data(), &SpcSignalEmitter::spcPortLost, this, &SerialPortConnection::sigPortLost);

    // Shared by the states, which only point at it.
    auto *responseTimer = new QTimer(this);
    responseTimer->setObjectName(QStringLiteral("linkResponseTimer"));
    responseTimer->setSingleShot(true);
    // Single-shot, so each arming yields at most one responseTimerFired.
    responseTimer->setInterval(RESPONSE_TIMEOUT_MS);
    connect(responseTimer, &QTimer::timeout, this, &SerialPortConnection::responseTimerFired);

    auto *entry = new SpcEntry(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(entry);
    connect(entry, &QState::entered, this, &SerialPortConnection::spcEntryEntered);

    auto *noPower = new SpcNoPower(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(noPower);
    connect(noPower, &QState::entered, this, &SerialPortConnection::spcNoPowerEntered);
    connect(noPower, &QState::exited, this, &SerialPortConnection::spcNoPowerExited);

    auto *noResponse = new SpcNoResponse(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(noResponse);
    connect(noResponse, &QState::entered, this, &SerialPortConnection::spcNoResponseEntered);

    auto *specialTap = new SpcSpecialTapMode(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(specialTap);
    connect(specialTap, &QState::entered, this, &SerialPortConnection::spcTapModeEntered);
    connect(specialTap, &SpcSpecialTapMode::sigReportMerrivoHasBadBCOVersion, this,
            &SerialPortConnection::sigMerrivoHasBadBCOVersion);

    auto *tap = new SpcTapMode(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(tap);
    connect(tap, &QState::entered, this, &SerialPortConnection::spcTapModeEntered);

    auto *tilso = new SpcTilsoMode(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(tilso);
    connect(tilso, &QState::entered, this, &SerialPortConnection::spcTilsoModeEntered);

    mPreState = new SpcPreStateMachine(mPort, inputBuffer, responseTimer, emitter);
    mMachine->addState(mPreState);
    connect(mPreState, &QState::entered, this, &SerialPortConnection::spcPreStateMachineEntered);

    const SpcSignalEmitter *hub = emitter.data();
    // mPreState is left out of this loop, so no transition leads into or out of it.
    for (SpcBase *state :
         {static_cast<SpcBase *>(entry), static_cast<SpcBase *>(noPower), static_cast<SpcBase *>(noResponse),
          static_cast<SpcBase *>(specialTap), static_cast<SpcBase *>(tap), static_cast<SpcBase *>(tilso)}) {
        state->addTransition(hub, &SpcSignalEmitter::goToSpcEntryState, entry);
        state->addTransition(hub, &SpcSignalEmitter::goToSpcNoResponseState, noResponse);
        state->addTransition(hub, &SpcSignalEmitter::spcTilsoGetModeReceived, tilso);
        state->addTransition(hub, &SpcSignalEmitter::spcTapHuhReceived, specialTap);
        state->addTransition(hub, &SpcSignalEmitter::goToSpcTapModeState, tap);
        state->addTransition(hub, &SpcSignalEmitter::spcLpmNoPowerReceived, noPower);
        state->addTransition(hub, &SpcSignalEmitter::spcNoResponseReceived, noResponse);
    }

    // Single-shot: merrivoNeedsRebootTimeout fires once after NEEDS_REBOOT_TIMEOUT_MS unless
    // stopMerrivoNeedsRebootTimer runs first, as it does on entering Tilso mode or no-power.
    mNeedsRebootTimer.setSingleShot(true);
    mNeedsRebootTimer.setInterval(NEEDS_REBOOT_TIMEOUT_MS);
    mMerrivoNeedsReboot = false;
    connect(&mNeedsRebootTimer, &QTimer::timeout, this, &MerrivoConnection::merrivoNeedsRebootTimeout);

    mMachine->setInitialState(entry);
    mMachine->start();
}

// The first SpcBase in the machine's active configuration is the current state. While the
// configuration holds none, such as before the machine has entered its first state, calls go to
// mPreState.
SpcBase *SerialPortConnection::getCurrentState()
{
    const auto configuration = mMachine->configuration();
    for (QAbstractState *state : configuration) {
        if (auto *link = qobject_cast<SpcBase *>(state)) {
            return link;
        }
    }
    return mPreState;
}

bool SerialPortConnection::open()
{
    return getCurrentState()->open();
}

bool SerialPortConnection::isOpen()
{
    return getCurrentState()->isOpen();
}

void SerialPortConnection::close()
{
    getCurrentState()->close();
}

qint64 SerialPortConnection::read(char *data, qint64 maxSize)
{
    return getCurrentState()->read(data, maxSize);
}

qint64 SerialPortConnection::bytesAvailable()
{
    return getCurrentState()->bytesAvailable();
}

void SerialPortConnection::clearInputBuffer()
{
    getCurrentState()->clearInputBuffer();
}

bool SerialPortConnection::write(const QByteArray &bytes)
{
    return getCurrentState()->write(bytes);
}

void SerialPortConnection::recoverConnection()
{
    getCurrentState()->goToSpcEntryState();
}

int SerialPortConnection::getConnectionType()
{
    return 0;
}

QString SerialPortConnection::getConnectionName()
{
    return mPort->portName();
}

bool SerialPortConnection::processedQueuedMessage()
{
    // Runs the same read path as readyRead, so a caller can drain input without waiting for the
    // signal.
    return serialPortHasBytesToRead();
}

MerrivoConnection::MerrivoConnectionState SerialPortConnection::getMerrivoConnectionState()
{
    return getCurrentState()->getMerrivoConnectionState();
}

bool SerialPortConnection::serialPortHasBytesToRead()
{
    // Without a living proxy the bytes stay in the port.
    QSharedPointer<MerrivoProxy> proxy = mMerrivoProxy.toStrongRef();
    if (proxy.isNull()) {
        return false;
    }
    SpcBase *state = getCurrentState();
    // The result is true when the state consumed input or at least one reply reached the proxy,
    // and false when no proxy is alive.
    const bool processed = state->processIncoming();
    bool handedOver = false;
    // Drains every reply the state holds, in order, until it returns an empty array, so several
    // replies from one read each reach the proxy.
    for (QByteArray line = state->getTilsoResponse(); !line.isEmpty(); line = state->getTilsoResponse()) {
        handedOver = true;
        proxy->receiveMessage(line);
    }
    return processed || handedOver;
}

void SerialPortConnection::responseTimerFired()
{
    // On time-out the port is read once more. If the state processes anything or a reply is handed
    // over, the link stays where it is; only silence moves it to no-response. With no living proxy
    // this read also counts as silence.
    if (!processedQueuedMessage()) {
        getCurrentState()->goToSpcNoResponseState();
    }
}

void SerialPortConnection::spcEntryEntered()
{
    startMerrivoNeedsRebootTimer();
    emit connectionStateSet(MerrivoConnection::ENTRY);
}

void SerialPortConnection::spcTilsoModeEntered()
{
    stopMerrivoNeedsRebootTimer();
    emit connectionStateSet(MerrivoConnection::TILSO_MODE);
}

void SerialPortConnection::spcNoPowerEntered()
{
    // Clears a pending restart report too: no-power and needs-restart are never announced together.
    stopMerrivoNeedsRebootTimer();
    emit connectionStateSet(MerrivoConnection::NO_POWER);
}

void SerialPortConnection::spcNoPowerExited()
{
    // Leaving no-power starts the needs-reboot timer again, which entering no-power had stopped.
    startMerrivoNeedsRebootTimer();
}

void SerialPortConnection::spcNoResponseEntered()
{
    emit connectionStateSet(MerrivoConnection::NO_RESPONSE);
}

void SerialPortConnection::spcPreStateMachineEntered()
{
    // The pre-state reports ENTRY, the same as the entry state.
    emit connectionStateSet(MerrivoConnection::ENTRY);
}

void SerialPortConnection::spcTapModeEntered()
{
    // Both tap states share this slot, so the special tap state is also reported as TAP_MODE.
    emit connectionStateSet(MerrivoConnection::TAP_MODE);
}

void SerialPortConnection::serialPortClosedAfterError()
{
    // A request under way would wait for its time-out on a closed port: the proxy ends it at once, as its
    // time-out would, which also sends the link back to probing.
    emit portFailed();
    // Method-call mode has no timer of its own to probe again, and the probe is what reopens the port. In
    // every other state the running response timer leads to the next probe.
    if (getCurrentState()->getMerrivoConnectionState() == MerrivoConnection::TILSO_MODE) {
        recoverConnection();
    }
}
