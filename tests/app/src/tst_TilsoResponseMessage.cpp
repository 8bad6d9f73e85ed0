/*
 * Checks how a response message parses one received line into its validity, method name, return
 * code and values, its typed and list getters, its access-point and update-status records, and the
 * warnings it logs. Parsing happens in the constructor or in setMessage. When the first XML parse
 * fails, the contents of val (and, per the network rows, ssid) elements are escaped and the line
 * is parsed again, and only a second failure leaves the message invalid. Each warning is followed
 * by a debug line starting "MSG: " that shows the line. MessageCapture collects these messages
 * around each construction so rows can compare them against the prefix constants below.
 */
#include "MessageCapture.h"
#include "TagNames.h"
#include "TilsoResponseMessage.h"

#include <QtTest>

namespace {

// Warning texts are matched as prefixes by compareWarnings, because the real warnings carry the
// parser position and error after them, as diagnosticLines shows.
const char *const PARSE_FAILED = "TilsoResponseMessage: Parsing of XML byte stream failed";
const char *const ESCAPED_PARSE_FAILED = "TilsoResponseMessage: Parsing of ESCAPED XML byte stream failed";
const char *const NOT_A_RESPONSE =
    "TilsoResponseMessage: Not a valid message response ( missing method response tag ).";
const char *const MISSING_SECURITY = "TilsoResponseMessage: Missing Securty Type in message.";
const char *const BAD_SECURITY = "TilsoResponseMessage: Bad security/cipher string in response message.";

// Wraps the given children in a GetAPs reply with an ok return, so each network row only supplies
// what follows the name.
QByteArray apsReply(const QByteArray &networks)
{
    return "<methodResp><name>GetAPs</name>" + networks + "<ret>ok</ret></methodResp>";
}

// The leading items of each warning, in order; a warning matches when it starts with the expected text.
void compareWarnings(const QStringList &actual, const QStringList &expectedPrefixes)
{
    // The counts are compared first, so an extra or a missing warning fails before any prefix
    // check. A failing prefix check prints the warning itself.
    QCOMPARE(actual.size(), expectedPrefixes.size());
    for (int i = 0; i < actual.size(); ++i) {
        QVERIFY2(actual.at(i).startsWith(expectedPrefixes.at(i)), qPrintable(actual.at(i)));
    }
}

// Flattens a record as ssid|securityType|cipher|quality|channel, so empty fields show as adjacent
// bars and an unset quality shows as 0.
QString describe(const MerrivoAccessPointInfo &info)
{
    return QStringList{info.ssid, info.securityType, info.cipher, QString::number(info.quality), info.channel}
        .join(QLatin1Char('|'));
}

} // namespace

class tst_TilsoResponseMessage : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("methodName");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<QString>("value"); // text of the first val; null when there is none
        QTest::addColumn<QStringList>("warnings");

        // A line that fails both parses logs two warnings, while one recovered by escaping its val
        // contents logs only the first.
        const QStringList none;
        const QStringList bothParses{PARSE_FAILED, ESCAPED_PARSE_FAILED};
        const QStringList repaired{PARSE_FAILED};

        QTest::newRow("GetMode reply")
            << QByteArray("<methodResp><name>GetMode</name><val>tilso</val><ret>ok</ret>"
                          "</methodResp>")
            << true << "GetMode" << 0 << "tilso" << none;
        // A failed parse leaves an empty method name, return code 1 and no value, as the cut and
        // empty rows also show.
        QTest::newRow("console prompt")
            << QByteArray("?") << false << QString() << 1 << QString() << bothParses;
        QTest::newRow("cut line") << QByteArray("<methodResp><name>GetSt") << false << QString() << 1
                                  << QString() << bothParses;
        QTest::newRow("empty line") << QByteArray() << false << QString() << 1 << QString() << bothParses;
        // The value getters still read the document of a root that is not methodResp.
        QTest::newRow("methodCall root")
            << QByteArray("<methodCall><name>GetMode</name><val>x</val><ret>ok</ret>"
                          "</methodCall>")
            << false << QString() << 1 << "x" << QStringList{NOT_A_RESPONSE};
        // Return words match case-sensitively, so OK gets the same code 1 as an unrecognised or
        // missing ret. In contrast, ok, unknownmethod, busy and error give 0, 2, 3 and 6.
        QTest::newRow("ret upper case")
            << QByteArray("<methodResp><name>GetDevName</name><ret>OK</ret></methodResp>") << true
            << "GetDevName" << 1 << QString() << none;
        QTest::newRow("ret unknownmethod")
            << QByteArray("<methodResp><name>GetAP</name><ret>unknownmethod</ret></methodResp>") << true
            << "GetAP" << 2 << QString() << none;
        QTest::newRow("ret busy") << QByteArray("<methodResp><name>GetAPs</name><ret>busy</ret></methodResp>")
                                  << true << "GetAPs" << 3 << QString() << none;
        QTest::newRow("ret error") << QByteArray(
                                          "<methodResp><name>DoWifiUp</name><ret>error</ret></methodResp>")
                                   << true << "DoWifiUp" << 6 << QString() << none;
        QTest::newRow("ret unrecognised")
            << QByteArray("<methodResp><name>Bye</name><ret>done</ret></methodResp>") << true << "Bye" << 1
            << QString() << none;
        QTest::newRow("ret missing") << QByteArray("<methodResp><name>Bye</name></methodResp>") << true
                                     << "Bye" << 1 << QString() << none;
        // A missing name does not make the response invalid; in these rows validity turns only on
        // parsing and on the root tag.
        QTest::newRow("name missing") << QByteArray("<methodResp><ret>ok</ret></methodResp>") << true
                                      << QString() << 0 << QString() << none;
        // With repeated children the first of each tag counts, for name, val and ret alike; the
        // update-status rows show the opposite rule for sts and pct.
        QTest::newRow("repeated tags: first counts")
            << QByteArray(
                   "<methodResp><name>GetDevName</name><name>GetSSID</name><val>first</val><val>second</val>"
                   "<ret>ok</ret><ret>busy</ret></methodResp>")
            << true << "GetDevName" << 0 << "first" << none;
        QTest::newRow("any order") << QByteArray(
                                          "<methodResp><ret>ok</ret><val>1.2</val><name>GetSwVer</name>"
                                          "</methodResp>")
                                   << true << "GetSwVer" << 0 << "1.2" << none;
        // Only direct children of the root are searched, so name, val and ret nested in another
        // element are not found, giving an empty name, code 1 and no value.
        QTest::newRow("only direct children")
            << QByteArray("<methodResp><x><name>GetSwVer</name><val>1</val><ret>ok</ret></x></methodResp>")
            << true << QString() << 1 << QString() << none;
        // Entities in a well-formed line are decoded exactly once.
        QTest::newRow("escaped value")
            << QByteArray("<methodResp><name>GetDevName</name><val>R&amp;D &lt;1&gt; "
                          "&quot;x&quot;</val><ret>ok</ret></methodResp>")
            << true << "GetDevName" << 0 << "R&D <1> \"x\"" << none;
        QTest::newRow("UTF-8 value") << QByteArray("<methodResp><name>GetDevName</name><val>K\xc3\xbc"
                                                   "che</val><ret>ok</ret></methodResp>")
                                     << true << "GetDevName" << 0 << QString::fromUtf8("Küche") << none;
        // Raw angle brackets, an ampersand and quotes inside val make the first parse fail.
        // Escaping the val content lets the second parse recover the original characters, with one
        // warning.
        QTest::newRow("repair of raw characters in val")
            << QByteArray("<methodResp><name>GetDevName</name><val>a<b> & \"K\xc3\xbc"
                          "che\"</val><ret>ok</ret></methodResp>")
            << true << "GetDevName" << 0 << QString::fromUtf8("a<b> & \"Küche\"") << repaired;
        // The repair escapes every val content again, so one that was already escaped decodes one level
        // short.
        QTest::newRow("repair escapes twice")
            << QByteArray(
                   "<methodResp><name>GetDevName</name><val>R&amp;D & co</val><ret>ok</ret></methodResp>")
            << true << "GetDevName" << 0 << "R&amp;D & co" << repaired;
        // Only ssid and val contents are repaired, so an ampersand inside name still fails after
        // both attempts.
        QTest::newRow("broken outside ssid and val")
            << QByteArray("<methodResp><name>Get&Name</name><val>x</val><ret>ok</ret></methodResp>") << false
            << QString() << 1 << QString() << bothParses;
    }

    void parse()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QFETCH(QString, methodName);
        QFETCH(int, returnCode);
        QFETCH(QString, value);
        QFETCH(QStringList, warnings);

        MessageCapture capture;
        // The constructor takes a pointer to the bytes and parses at once, so the captured
        // messages are complete before the comparisons.
        const TilsoResponseMessage message(&line);
        compareWarnings(capture.warnings(), warnings);
        // Every warning is followed by the offending line on the debug channel.
        QCOMPARE(capture.messages(QtDebugMsg).size(), warnings.size());
        for (const QString &debugLine : capture.messages(QtDebugMsg)) {
            QVERIFY(debugLine.startsWith(QLatin1String("MSG: ")));
        }

        QCOMPARE(message.isValid(), valid);
        QCOMPARE(message.getMethodName(), methodName);
        // isMethodName follows validity: on the valid name-missing row an empty name matches,
        // while every invalid row answers false.
        QCOMPARE(message.isMethodName(methodName), valid);
        QCOMPARE(int(message.getReturnCode()), returnCode);
        // A code equal to RESPONSE_OK is not enough on its own; the message must also be valid.
        QCOMPARE(message.isReturnCodeOk(), returnCode == RESPONSE_OK && valid);
        QString readValue = QStringLiteral("untouched");
        // The getter returns whether the tag was found and leaves its argument untouched when it
        // was not, which the "untouched" seed shows.
        QCOMPARE(message.getValueAsString(TagNames::VALUE, readValue), !value.isNull());
        QCOMPARE(readValue, value.isNull() ? QStringLiteral("untouched") : value);
    }

    void rawBytes()
    {
        // After a repair the raw bytes are the repaired line.
        const QByteArray broken(
            "<methodResp><name>GetDevName</name><val>a&b</val><ret>ok</ret></methodResp>");
        // ignoreMessage both silences the first-parse warning and requires it. The second parse
        // succeeds, so no second warning is expected.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TilsoResponseMessage: Parsing of XML"));
        TilsoResponseMessage message(&broken);
        // After a repair the stored text is the repaired line, with the val ampersand escaped, not
        // the bytes that were passed in.
        QCOMPARE(message.getMessageString(),
                 QStringLiteral(
                     "<methodResp><name>GetDevName</name><val>a&amp;b</val><ret>ok</ret></methodResp>"));

        // The text stops at the first zero byte; so does the repaired line.
        const QByteArray withZero("<methodResp><ret>ok</ret></methodResp>\0tail", 43);
        // The 43-byte array holds the 38 characters of the root, a zero and "tail". The first
        // parse warns, and the text kept afterwards ends before the zero.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TilsoResponseMessage: Parsing of XML"));
        message.setMessage(&withZero);
        QVERIFY(message.isValid());
        QCOMPARE(message.getMessageString(), QStringLiteral("<methodResp><ret>ok</ret></methodResp>"));

        // No data empties the raw bytes only: the last document stays readable.
        const QByteArray reply("<methodResp><name>GetSerNum</name><val>S123</val><ret>ok</ret></methodResp>");
        message.setMessage(&reply);
        // A null pointer clears only the raw bytes. Validity and the document parsed from the
        // previous line remain, so the getters below still answer from it.
        message.setMessage(nullptr);
        QCOMPARE(message.getMessageString(), QString());
        QVERIFY(message.isValid());
        QVERIFY(message.isMethodName(QStringLiteral("GetSerNum")));
        QString serial;
        QVERIFY(message.getValueAsString(TagNames::VALUE, serial));
        QCOMPARE(serial, QStringLiteral("S123"));

        // A copy shares the parsed document.
        const TilsoResponseMessage copy = message;
        QVERIFY(copy.isReturnCodeOk());
    }

    void typedValues()
    {
        // port holds text that is not a number and v repeats, so each typed getter meets a
        // numeric, a non-numeric, a repeated and a missing tag.
        const QByteArray line("<methodResp><name>GetProxyPort</name><val>8080</val><port>abc</port><v>1</v>"
                              "<v>2</v><ret>ok</ret></methodResp>");
        const TilsoResponseMessage message(&line);

        uint number = 7;
        QVERIFY(message.getValueAsUint(TagNames::VALUE, number));
        QCOMPARE(number, 8080u);
        // A present but non-numeric value still reports success and writes 0 over the earlier
        // 8080.
        QVERIFY(message.getValueAsUint(QStringLiteral("port"), number));
        QCOMPARE(number, 0u);
        number = 7;
        // A missing tag reports failure and leaves the argument at the 7 it was reset to.
        QVERIFY(!message.getValueAsUint(QStringLiteral("missing"), number));
        QCOMPARE(number, 7u);

        QByteArray bytes("untouched");
        // The byte-array getter follows the same rule: false and no change for a missing tag, and
        // the raw text for a present one.
        QVERIFY(!message.getValueAsByteArray(QStringLiteral("missing"), bytes));
        QCOMPARE(bytes, QByteArray("untouched"));
        QVERIFY(message.getValueAsByteArray(TagNames::VALUE, bytes));
        QCOMPARE(bytes, QByteArray("8080"));

        QStringList values{QStringLiteral("kept")};
        // Every matching child is appended in order after what the list already holds. A missing
        // tag returns false and adds nothing, so the size stays 3.
        QVERIFY(message.getValuesAsStrings(QStringLiteral("v"), values));
        QCOMPARE(values, (QStringList{"kept", "1", "2"}));
        QVERIFY(!message.getValuesAsStrings(QStringLiteral("missing"), values));
        QCOMPARE(values.size(), 3);
    }

    void networkList_data()
    {
        QTest::addColumn<QByteArray>("networks");
        QTest::addColumn<QStringList>("expected"); // ssid|securityType|cipher|quality|channel
        QTest::addColumn<QStringList>("warnings");

        const QStringList none;
        // A raw ampersand in ssid is repaired the same way as val content, so the network survives
        // with only the first-parse warning.
        QTest::newRow("raw ampersand repaired")
            << QByteArray("<ssid>Tom & Jerry</ssid><q>70</q><c>6</c><s>wpa2aes</s>")
            << QStringList{"Tom & Jerry|WPAPSK|AES|70|6"} << QStringList{PARSE_FAILED};
        // none gives NONE with no cipher, wep gives WEP with no cipher, and the WPA codes give
        // WPAPSK with AES or TKIP. Quality defaults to 0 and channel to empty.
        QTest::newRow("escaped name") << QByteArray("<ssid>A&amp;B &lt;5G&gt;</ssid><s>none</s>")
                                      << QStringList{"A&B <5G>|NONE||0|"} << none;
        // Across several s elements, a stored WPA pair is kept against later WPA codes and against
        // wep. A stored WEP is replaced by a later WPA code, and a stored NONE stays when wep
        // follows.
        QTest::newRow("wpa2aes then wpatkip") << QByteArray("<ssid>n</ssid><s>wpa2aes</s><s>wpatkip</s>")
                                              << QStringList{"n|WPAPSK|AES|0|"} << none;
        QTest::newRow("wep then wpa2tkip") << QByteArray("<ssid>n</ssid><s>wep</s><s>wpa2tkip</s>")
                                           << QStringList{"n|WPAPSK|TKIP|0|"} << none;
        // WPA and WPA2 have the same text, so a stored WPA pair already counts as the WPA2 pair of its
        // cipher.
        QTest::newRow("wpatkip then wpaaes") << QByteArray("<ssid>n</ssid><s>wpatkip</s><s>wpaaes</s>")
                                             << QStringList{"n|WPAPSK|TKIP|0|"} << none;
        QTest::newRow("wpaaes then wpa2tkip") << QByteArray("<ssid>n</ssid><s>wpaaes</s><s>wpa2tkip</s>")
                                              << QStringList{"n|WPAPSK|AES|0|"} << none;
        QTest::newRow("wpa2aes then wep")
            << QByteArray("<ssid>n</ssid><s>wpa2aes</s><s>wep</s>") << QStringList{"n|WPAPSK|AES|0|"} << none;
        QTest::newRow("none then wep")
            << QByteArray("<ssid>n</ssid><s>none</s><s>wep</s>") << QStringList{"n|NONE||0|"} << none;
        QTest::newRow("wep alone") << QByteArray("<ssid>n</ssid><c>11</c><s>wep</s>")
                                   << QStringList{"n|WEP||0|11"} << none;
        // An unrecognised code drops the whole network, even after a good code. It logs a
        // bad-security warning for the code and then a missing-security warning, and no record is
        // added.
        QTest::newRow("unknown code after a good one")
            << QByteArray("<ssid>n</ssid><s>wpa2aes</s><s>WPA2AES</s>") << QStringList()
            << QStringList{BAD_SECURITY, MISSING_SECURITY};
        QTest::newRow("no security code")
            << QByteArray("<ssid>n</ssid><q>50</q>") << QStringList() << QStringList{MISSING_SECURITY};
        // Elements before the first ssid are ignored, and each ssid starts a new network, so two
        // is dropped for lacking s while one and three are kept. A non-numeric q leaves quality at
        // 0, and with repeated q the last counts, giving 20 for three.
        QTest::newRow("dropped network keeps the others")
            << QByteArray("<q>99</q><ssid>one</ssid><s>wpatkip</s><q>abc</q><c>1</c><ssid>two</ssid><q>40</q>"
                          "<ssid>three</ssid><x>y</x><s>wpaaes</s><q>10</q><q>20</q>")
            << QStringList{"one|WPAPSK|TKIP|0|1", "three|WPAPSK|AES|20|"} << QStringList{MISSING_SECURITY};
        QTest::newRow("no networks") << QByteArray() << QStringList() << none;
    }

    void networkList()
    {
        QFETCH(QByteArray, networks);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);

        MessageCapture capture;
        const QByteArray line = apsReply(networks);
        const TilsoResponseMessage message(&line);
        QList<MerrivoAccessPointInfo> list;
        // The getter returns true on every row, even an empty one or one that drops networks.
        // Dropping shows only in the list and in the warnings.
        QVERIFY(message.getValuesAsAccessPointInfo(list));
        compareWarnings(capture.warnings(), warnings);

        QStringList actual;
        for (const MerrivoAccessPointInfo &info : qAsConst(list)) {
            actual << describe(info);
        }
        QCOMPARE(actual, expected);
        // The rejected code is also written to the debug channel, quoted after "VAL:".
        if (warnings.contains(BAD_SECURITY)) {
            QVERIFY(capture.messages(QtDebugMsg).contains(QStringLiteral("VAL:  \"WPA2AES\"")));
        }
    }

    void networkTravelsInVariant()
    {
        MerrivoAccessPointInfo info;
        info.ssid = QStringLiteral("home");
        info.quality = 55;
        const QVariant variant = QVariant::fromValue(info);
        // A record stored in a QVariant comes back with its fields intact.
        QCOMPARE(describe(variant.value<MerrivoAccessPointInfo>()), QStringLiteral("home|||55|"));
        // An empty QVariant yields a default record: empty strings and quality 0.
        QCOMPARE(describe(QVariant().value<MerrivoAccessPointInfo>()), QStringLiteral("|||0|"));
    }

    void updateStatus_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("percent");

        QTest::newRow("status and percent")
            << QByteArray("<sts>loading</sts><pct>42</pct>") << "loading" << 42;
        QTest::newRow("no percent") << QByteArray("<sts>installing</sts>") << "installing" << 0;
        // Unlike name, val and ret, the last sts and the last pct count, giving loading and 3
        // here.
        QTest::newRow("last ones count")
            << QByteArray("<pct>10</pct><sts>checking</sts><sts>loading</sts><pct>3</pct>") << "loading" << 3;
        // A non-numeric percent gives 0 while the status is still read.
        QTest::newRow("percent not a number")
            << QByteArray("<sts>low bat</sts><pct>x</pct>") << "low bat" << 0;
        // With neither tag the status becomes empty and the percent 0.
        QTest::newRow("nothing") << QByteArray() << QString() << 0;
    }

    void updateStatus()
    {
        QFETCH(QByteArray, values);
        QFETCH(QString, status);
        QFETCH(int, percent);

        const QByteArray line = "<methodResp><name>GetUpSts</name>" + values + "<ret>ok</ret></methodResp>";
        const TilsoResponseMessage message(&line);
        MerrivoSoftwareUpdateStatus record;
        // Stale seeds show that every field is overwritten, even when its tag is missing, and the
        // getter still returns true.
        record.status = QStringLiteral("stale");
        record.percent = 99;
        QVERIFY(message.getValueAsUpdateStatus(record));
        QCOMPARE(record.status, status);
        QCOMPARE(record.percent, percent);
    }

    void repairEscapesEachPair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Escaping applies only between an opening tag and the nearest closing tag after it, so
        // the ampersand inside x is left alone.
        QTest::newRow("each pair") << "<val>a&b</val><x>&</x><val><c></val>"
                                   << "<val>a&amp;b</val><x>&</x><val>&lt;c&gt;</val>";
        // The first closing tag ends the pair, and the text after it, here "2</val>", lies outside
        // any pair.
        QTest::newRow("shortest pair") << "<val>1</val>2</val>"
                                       << "<val>1</val>2</val>";
        // A second opening tag before the closing one is treated as content and escaped.
        QTest::newRow("nested opening") << "<val><val>\"</val>"
                                        << "<val>&lt;val&gt;&quot;</val>";
        // Without a closing tag nothing changes.
        QTest::newRow("no closing tag") << "<val>a&b"
                                        << "<val>a&b";
        // Tag names match case-sensitively, so VAL is not touched.
        QTest::newRow("case-sensitive") << "<VAL>&</VAL>"
                                        << "<VAL>&</VAL>";
    }

    void repairEscapesEachPair()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Rewrites the given text in place for the named tag only.
        TilsoResponseMessage::escapeXmlValues(TagNames::VALUE, text);
        QCOMPARE(text, expected);
    }

    // The whole text of each diagnostic: its fixed items in order (blanks between items as the debug
    // stream writes them), the parser's position and error, and the offending line as it stood.
    void diagnosticLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("warnings"); // regular expressions, whole line
        QTest::addColumn<QStringList>("debugLines");

        const QString firstParse =
            QStringLiteral("^TilsoResponseMessage: Parsing of XML byte stream failed at line: +1 +, +column: "
                           "+\\d+ +\\( +\"[^\"]+\" +\\)\\. Escape characters and try again\\.$");
        const QString secondParse =
            QStringLiteral("^TilsoResponseMessage: Parsing of ESCAPED XML byte stream failed at line: +1 +, "
                           "+column: +\\d+ +\\( +\"[^\"]+\" +\\)\\.$");
        // Builds a whole-line pattern for a debug line that prints the bytes in quotes, with the
        // bytes escaped for use in a regular expression.
        const auto msg = [](const char *bytes) {
            return QStringLiteral("^MSG: +\"") + QRegularExpression::escape(QLatin1String(bytes)) +
                   QStringLiteral("\"$");
        };

        // When the repair fails, the second debug line shows the line after val was escaped, not
        // the line as received.
        QTest::newRow("repair fails: the second line shows the repaired bytes")
            << QByteArray("<methodResp><name>A&B</name><val>a&b</val></methodResp>")
            << QStringList{firstParse, secondParse}
            << QStringList{msg("<methodResp><name>A&B</name><val>a&b</val></methodResp>"),
                           msg("<methodResp><name>A&B</name><val>a&amp;b</val></methodResp>")};
        // When the repair succeeds, one warning and one debug line appear, showing the line as
        // received.
        QTest::newRow("repair succeeds: the line as received")
            << QByteArray("<methodResp><name>GetSSID</name><val>a&b</val><ret>ok</ret></methodResp>")
            << QStringList{firstParse}
            << QStringList{msg("<methodResp><name>GetSSID</name><val>a&b</val><ret>ok</ret></methodResp>")};
        QTest::newRow("not a response")
            << QByteArray("<methodCall><name>GetMode</name></methodCall>")
            << QStringList{QStringLiteral("^TilsoResponseMessage: Not a valid message response \\( missing "
                                          "method response tag \\)\\.$")}
            << QStringList{msg("<methodCall><name>GetMode</name></methodCall>")};
    }

    void diagnosticLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, debugLines);

        MessageCapture capture;
        const TilsoResponseMessage message(&line);
        // Each captured line must match its own pattern at the same position. Pattern validity is
        // checked first, so a broken expression fails on its own text rather than as a mismatch.
        const auto compareLines = [](const QStringList &actual, const QStringList &patterns) {
            QCOMPARE(actual.size(), patterns.size());
            for (int i = 0; i < actual.size(); ++i) {
                const QRegularExpression pattern(patterns.at(i));
                QVERIFY2(pattern.isValid(), qPrintable(patterns.at(i)));
                QVERIFY2(pattern.match(actual.at(i)).hasMatch(), qPrintable(actual.at(i)));
            }
        };
        compareLines(capture.warnings(), warnings);
        compareLines(capture.messages(QtDebugMsg), debugLines);
    }
};

QTEST_GUILESS_MAIN(tst_TilsoResponseMessage)
#include "tst_TilsoResponseMessage.moc"
