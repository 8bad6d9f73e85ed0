/*
 * Probes again after the response timer ran out with no recognised reply, first pulling in any
 * bytes that arrived late.
 */
#include "SpcNoResponse.h"

#include "ILogger.h"
#include "LoggerFactory.h"

SpcNoResponse::SpcNoResponse(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                             QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::NO_RESPONSE, port, inputBuffer, responseTimer, emitter)
{
}

void SpcNoResponse::onEntry(QEvent *)
{
    auto *logger = OrvexCommon::LoggerFactory::Instance()->CreateLogger();
    // Counts the bytes the final read brings in, only for the log; clearInputBuffer() discards
    // them right after, logging their text.
    const int before = mInputBuffer->size();
    fetchBytesFromExternalSerialPort();
    const int added = mInputBuffer->size() - before;
    if (added > 0) {
        logger->LogInfo(
            QStringLiteral("SpcNoResponse::onEntry One last read brought in another %1 characters")
                .arg(added));
    }
    logger->LogInfo(QStringLiteral("SpcNoResponse::onEntry About to call clearInputBuffer."));
    clearInputBuffer();
    // The response timer is started after the probe, so a silent speaker brings another timeout.
    sendGetModeMessage();
    startResponseTimer();
}
