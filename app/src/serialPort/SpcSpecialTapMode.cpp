/*
 * Drives the console-mode link state entered on arrival. Entry clears the input buffer, reports
 * the image as not bad, sends the version query and starts the response timer. processIncoming
 * reads every complete line and handles it by the command last sent, which mLastCommand keeps. An
 * empty version answer repeats the query. The broken image gets the update command and a bad-image
 * report. Any other version answer records the build version and moves to the tap mode state, as
 * does an empty line after the update command.
 */
#include "SpcSpecialTapMode.h"

#include "MerrivoMessages.h"
#include "SpcSignalEmitter.h"
#include "TilsoGlobals.h"

#include <QDebug>

SpcSpecialTapMode::SpcSpecialTapMode(QSharedPointer<SerialPortAdapter> port,
                                     QSharedPointer<QByteArray> inputBuffer, QTimer *responseTimer,
                                     QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::TAP_MODE, port, inputBuffer, responseTimer, emitter)
{
}

// The false report goes out before the query, so each entry starts with the flag cleared until a
// reply proves otherwise.
void SpcSpecialTapMode::onEntry(QEvent *)
{
    clearInputBuffer();
    emit sigReportMerrivoHasBadBCOVersion(false);
    sendConsoleCommand(MerrivoMessages::TAP_GET_MERRIVO_VERSION);
    startResponseTimer();
}

void SpcSpecialTapMode::sendConsoleCommand(const QByteArray &command)
{
    reallySendBytesToMerrivo(command);
    // Recorded after sending; processIncoming chooses its branch by comparing each line against
    // this value.
    mLastCommand = command;
}

bool SpcSpecialTapMode::processIncoming()
{
    fetchBytesFromExternalSerialPort();
    bool readLine = false;
    QByteArray line;
    while (nextMessage(line)) {
        readLine = true;
        if (mLastCommand == MerrivoMessages::TAP_GET_MERRIVO_VERSION) {
            if (line.contains(MerrivoMessages::TAP_REPLY_EMPTY_MERRIVO_VERSION)) {
                // The audio module is not ready yet: ask again.
                clearInputBuffer();
                sendConsoleCommand(MerrivoMessages::TAP_GET_MERRIVO_VERSION);
            } else if (line.contains(MerrivoMessages::TAP_REPLY_MERRIVO_VERSION_STRING) &&
                       line.contains(MerrivoMessages::TAP_REPLY_BROKEN_BCO_VERSION_STRING)) {
                clearInputBuffer();
                TilsoGlobals::bcoBuildVer = QStringLiteral("XXXX");
                sendConsoleCommand(MerrivoMessages::TAP_SET_MERRIVO_UPDATE_URL);
                qDebug()
                    << "SpcSpecialTapMode::processIncoming() emit sigReportMerrivoHasBadBCOVersion( true )";
                emit sigReportMerrivoHasBadBCOVersion(true);
            } else if (line.contains(MerrivoMessages::TAP_REPLY_MERRIVO_VERSION_STRING)) {
                // The build version is the last four characters of the third blank-separated word:
                // a line "a b c12345" gives "2345". A line with fewer than three words gets the
                // fixed fallback text.
                const QList<QByteArray> words = line.split(' ');
                if (words.size() >= 3) {
                    TilsoGlobals::bcoBuildVer = QString::fromLatin1(words.at(2).right(4));
                } else {
                    TilsoGlobals::bcoBuildVer = QStringLiteral("????");
                }
                emit mEmitter->goToSpcTapModeState();
            }
        } else if (mLastCommand == MerrivoMessages::TAP_SET_MERRIVO_UPDATE_URL) {
            // After the update command, non-empty lines are dropped; the first empty line leaves
            // for the tap mode state.
            if (line.isEmpty()) {
                emit mEmitter->goToSpcTapModeState();
            }
        }
    }
    // The response timer restarts only when at least one line came in, so silence lets it run out.
    if (readLine) {
        startResponseTimer();
    }
    return readLine;
}
