// Feeds arbitrary bytes, arriving in arbitrary pieces, to the serial link's line framing and traffic log
// conversion: lines are cut at "\r\n" and nothing is lost or invented; the logged text is printable ASCII
// with every other byte as a backslash and two hexadecimal digits. Invariants that fail abort the run.

#include "ILogger.h"
#include "LoggerFactory.h"
#include "SerialPortAdapter.h"
#include "SpcSignalEmitter.h"
#include "SpcTilsoMode.h"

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

    QByteArray reassembled;
    for (int offset = 0; offset < input.size(); offset += piece) {
        buffer->append(input.mid(offset, piece));
        QByteArray line;
        while (state.nextMessage(line)) {
            check(!line.contains("\r\n"));
            reassembled += line + "\r\n";
        }
        check(!buffer->contains("\r\n"));
    }
    check(reassembled + *buffer == input);

    checkLoggedText(input, state.convertInvisibleCharactersToHex(input));
    return 0;
}
