// Feeds arbitrary lines to the method-call response parsing: parse, repair, validity, every typed decoder
// and the mapping of return codes to response statuses, and to the wire text that keeps a network name's
// bytes. Invariants that fail abort the run.

#include "MethodNames.h"
#include "TagNames.h"
#include "TilsoResponseMessage.h"
#include "ValuesNames.h"
#include "WireText.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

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

// The return codes of the dialect and the statuses they map to; any other text is a bad response.
MerrivoResponseStatus expectedStatus(const TilsoResponseMessage &message)
{
    static const QHash<QString, MerrivoResponseStatus> codes{
        {ValuesNames::RETURN_CODE_OK, RESPONSE_OK},
        {ValuesNames::RETURN_CODE_UNSUPPORTED_METHOD, RESPONSE_UNKNOWN_METHOD},
        {ValuesNames::RETURN_CODE_BUSY, RESPONSE_BUSY},
        {ValuesNames::RETURN_CODE_ERROR, RESPONSE_ERROR},
    };
    QString code;
    if (!message.isValid() || !message.getValueAsString(TagNames::RETURN_CODE, code)) {
        return RESPONSE_BAD;
    }
    return codes.value(code, RESPONSE_BAD);
}

void decodeEverything(const TilsoResponseMessage &message)
{
    const QString methodName = message.getMethodName();
    check(message.isValid() || methodName.isEmpty());
    check(message.isMethodName(methodName) == message.isValid());
    check(!message.isMethodName(MethodNames::GET_MODE) || methodName == MethodNames::GET_MODE);

    const MerrivoResponseStatus status = message.getReturnCode();
    check(status == expectedStatus(message));
    check(message.isReturnCodeOk() == (status == RESPONSE_OK));

    for (const QString &tag : {TagNames::VALUE, TagNames::SSID, TagNames::BATTERY, TagNames::UPDATING,
                               TagNames::WIFI_CONNECTED, TagNames::BRIDGECO_READY}) {
        QString text;
        uint number = 0;
        QByteArray bytes;
        QStringList all;
        const bool present = message.getValueAsString(tag, text);
        check(WireText::shown(text) == text); // a byte that did not decode shows as U+FFFD
        check(message.getValueAsUint(tag, number) == present);
        check(message.getValueAsByteArray(tag, bytes) == present);
        check(message.getValuesAsStrings(tag, all) == present);
        check(!present || all.first() == text);
    }

    QList<MerrivoAccessPointInfo> networks;
    check(message.getValuesAsAccessPointInfo(networks));
    for (const MerrivoAccessPointInfo &network : qAsConst(networks)) {
        check(WireText::shown(network.ssid) == network.ssid);
        check(!network.ssidBytes.isEmpty() || network.ssid.isEmpty());
        check(network.securityType == ValuesNames::WPA || network.securityType == ValuesNames::WEP ||
              network.securityType == ValuesNames::NONE);
        check(network.cipher.isEmpty() || network.cipher == ValuesNames::AES ||
              network.cipher == ValuesNames::TKIP);
        check(network.securityType == ValuesNames::WPA || network.cipher.isEmpty());
    }

    MerrivoSoftwareUpdateStatus update;
    check(message.getValueAsUpdateStatus(update));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(discardMessage), true);
    Q_UNUSED(silenced);

    const QByteArray line(reinterpret_cast<const char *>(data), int(size));
    TilsoResponseMessage message(&line);
    decodeEverything(message);

    // A copy shares the document; clearing the raw bytes keeps what was parsed.
    const TilsoResponseMessage copy = message;
    message.setMessage(nullptr);
    check(message.getMessageString().isEmpty());
    check(message.isValid() == copy.isValid());
    decodeEverything(message);
    (void)copy.getMessageString();

    // Wire text gives back every byte, and shows the line as Qt's UTF-8 decoder does (which drops a leading
    // byte order mark).
    const QString wire = WireText::decode(line);
    check(WireText::encode(wire) == line);
    const QString shown = WireText::shown(wire);
    check(WireText::isUtf8(line) == (shown == wire));
    const bool byteOrderMark = line.startsWith("\xef\xbb\xbf");
    check(QString::fromUtf8(line.constData(), line.size()) == (byteOrderMark ? shown.mid(1) : shown));

    // The repair on its own, over the line as text: it only ever adds characters.
    QString text = QString::fromUtf8(line);
    const int before = text.size();
    TilsoResponseMessage::escapeXmlValues(TagNames::SSID, text);
    TilsoResponseMessage::escapeXmlValues(TagNames::VALUE, text);
    check(text.size() >= before);
    return 0;
}
