/*
 * Checks how a request message is built from a method name and an optional value, or taken whole
 * as raw console text, and how the same object reads those parts back. Each requestText row fills
 * the message through setTagAndValue or setMessageString, compares the resulting text, then asks
 * getTagAndValue for the name and the value. escapeXml is checked on its own for which characters
 * it replaces.
 */
#include "MethodNames.h"
#include "TagNames.h"
#include "TilsoRequestMessage.h"

#include <QtTest>

class tst_TilsoRequestMessage : public QObject
{
    Q_OBJECT

private slots:
    void requestText_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("value"); // null: no val element
        QTest::addColumn<QString>("rawText");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedValue");

        QTest::newRow("no argument") << MethodNames::GET_MODE << QString() << QString()
                                     << "<methodCall><name>GetMode</name></methodCall>"
                                     << "GetMode" << QString();
        QTest::newRow("one argument") << MethodNames::SET_DEVICE_NAME << "Kitchen" << QString()
                                      << "<methodCall><name>SetDevName</name><val>Kitchen</val></methodCall>"
                                      << "SetDevName"
                                      << "Kitchen";
        QTest::newRow("escaped argument")
            << MethodNames::SET_WIFI_SSID << TilsoRequestMessage::escapeXml("R&D <\"5G\">") << QString()
            << "<methodCall><name>SetSSID</name><val>R&amp;D &lt;&quot;5G&quot;&gt;</val></methodCall>"
            << "SetSSID"
            << "R&D <\"5G\">";
        // The builder does not escape: a raw ampersand leaves text that does not parse back.
        QTest::newRow("unescaped ampersand")
            << MethodNames::SET_DEVICE_NAME << "Tom & Jerry" << QString()
            << "<methodCall><name>SetDevName</name><val>Tom & Jerry</val></methodCall>" << QString()
            << QString();
        // Sent as UTF-8 and read back the same way.
        QTest::newRow("non-Latin-1 argument")
            << MethodNames::SET_DEVICE_NAME << QString::fromUtf8("Küche 台所") << QString()
            << QString::fromUtf8("<methodCall><name>SetDevName</name><val>Küche 台所</val></methodCall>")
            << "SetDevName" << QString::fromUtf8("Küche 台所");
        // Raw text stands as the whole message, with no methodCall wrapper, and neither a name nor
        // a value can be read from it.
        QTest::newRow("raw console text") << MethodNames::REBOOT << QString() << "rrr"
                                          << "rrr" << QString() << QString();
    }

    void requestText()
    {
        QFETCH(QString, method);
        QFETCH(QString, value);
        QFETCH(QString, rawText);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedValue);

        TilsoRequestMessage message;
        // An empty rawText column selects the built path, so a raw-text row must never have an
        // empty rawText.
        if (rawText.isEmpty()) {
            message.setTagAndValue(TagNames::METHOD_NAME, method);
            if (!value.isNull()) {
                message.setTagAndValue(TagNames::VALUE, value);
            }
        } else {
            message.setMessageString(rawText);
        }
        QCOMPARE(message.getMessageString(), expectedText);

        // Both reads start from "stale", so a row that expects an empty result shows that the
        // getter overwrote its argument. An example is the unescaped-ampersand row, where the
        // built text does not parse back.
        QString name = QStringLiteral("stale");
        message.getTagAndValue(TagNames::METHOD_NAME, name);
        QCOMPARE(name, expectedName);
        QString readValue = QStringLiteral("stale");
        message.getTagAndValue(TagNames::VALUE, readValue);
        QCOMPARE(readValue, expectedValue);
    }

    void escapeReplacesOnlyTheFourCharacters()
    {
        // Only the ampersand, the angle brackets and the double quote change. The apostrophe
        // stays, and an existing &amp; becomes &amp;amp;, so text that is already escaped must not
        // be passed through again.
        QCOMPARE(TilsoRequestMessage::escapeXml(QStringLiteral("a&b<c>d\"e'f&amp;")),
                 QStringLiteral("a&amp;b&lt;c&gt;d&quot;e'f&amp;amp;"));
    }
};

QTEST_GUILESS_MAIN(tst_TilsoRequestMessage)
#include "tst_TilsoRequestMessage.moc"
