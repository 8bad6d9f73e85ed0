// Feeds arbitrary bytes, arriving in arbitrary pieces, to the serial link's input buffer, line framing and
// traffic log conversion: lines are cut at "\r\n" and nothing is lost or invented except what a buffer past
// its limit drops (the buffer then starts empty again); the logged text is printable ASCII with every other
// byte as a backslash and two hexadecimal digits. Invariants that fail abort the run. Inputs must be allowed
// to grow past the buffer's limit (tools/fuzz.sh sets -max_len for this target).

#include "ILogger.h"
#include "LoggerFactory.h"
#include "SerialPortAdapter.h"
#include "SpcSignalEmitter.h"
#include "SpcTilsoMode.h"
#include "TrafficLine.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void discardMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

void checkLoggedText(const QByteArray &bytes, const QString &text)
{
    int position = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126) {
            check(text.at(position) == QLatin1Char(c));
            position += 1;
        } else {
            check(text.at(position) == QLatin1Char('\\'));
            check(text.mid(position + 1, 2) == QString::asprintf("%02x", byte));
            position += 3;
        }
    }
    check(position == text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool initialised = false;
    if (!initialised) {
        qInstallMessageHandler(discardMessage);
        OrvexCommon::LoggerFactory::Instance()->CreateLogger()->TurnLoggingOff();
        initialised = true;
    }
    if (size == 0) {
        return 0;
    }
    // The first byte sets the size of the pieces the rest arrives in (1 to 32 bytes).
    const int piece = 1 + data[0] % 32;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));

    auto buffer = QSharedPointer<QByteArray>::create();
    QTimer responseTimer;
    SpcTilsoMode state(QSharedPointer<SerialPortAdapter>::create(QStringLiteral("/dev/null-fuzz")), buffer,
                       &responseTimer, QSharedPointer<SpcSignalEmitter>::create());

    // What arrived and what was cut into lines since the buffer last passed its limit.
    QByteArray arrived;
    QByteArray reassembled;
    for (int offset = 0; offset < input.size(); offset += piece) {
        const QByteArray chunk = input.mid(offset, piece);
        const bool overflows = buffer->size() + chunk.size() > SpcBase::MAX_INPUT_BUFFER_SIZE;
        state.appendToInputBuffer(chunk);
        if (overflows) {
            check(buffer->isEmpty());
            arrived.clear();
            reassembled.clear();
            continue;
        }
        arrived += chunk;
        QByteArray line;
        while (state.nextMessage(line)) {
            check(!line.contains("\r\n"));
            reassembled += line + "\r\n";
        }
        check(!buffer->contains("\r\n"));
        check(buffer->size() <= SpcBase::MAX_INPUT_BUFFER_SIZE);
    }
    check(reassembled + *buffer == arrived);

    checkLoggedText(input, TrafficLine(TrafficLine::Received, input).text());
    return 0;
}
