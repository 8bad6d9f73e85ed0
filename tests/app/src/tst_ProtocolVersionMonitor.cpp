/*
 * Checks the debug line that ProtocolVersionMonitor logs for each version string it is given, and
 * when a check asks the speaker for the version. verdict() passes strings straight to
 * testProtocolVersion and captures the debug output. The second test connects a model to a
 * scripted speaker, checks that the first check only sends GetProtVer, and answers it. It then
 * checks that a repeat check reuses the stored version without sending anything.
 */
#include "MessageCapture.h"
#include "ProtocolVersionModel.h"
#include "ProtocolVersionMonitor.h"
#include "ScriptedSpeaker.h"

#include <QtTest>

// The protocol version verdicts, and when the monitor asks for the version.
class tst_ProtocolVersionMonitor : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void checkWithKnownAndUnknownVersion();
};

namespace {
// The expected lines are compared word for word with what the monitor logs.
const char *const COMPATIBLE = "Tilso and Merrivo protocol versions are compatable";
const char *const TILSO_OLD = "Tilso is out-of-date. Please download a newer version of Tilso";
const char *const MERRIVO_OLD = "Merrivo is out-of-date. Please update Merrivo software";
const char *const BAD = "Bad version number from Merrivo. Needs a software update.";
} // namespace

void tst_ProtocolVersionMonitor::verdict_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("line");
    // The rows show that the whole-number part decides: 1 and 1.9 are compatible, 2.0 and above
    // mean Tilso is behind, below 1 means Merrivo is behind, and anything that is not a single
    // number is bad.
    QTest::newRow("1") << "1" << COMPATIBLE;
    QTest::newRow("1.9") << "1.9" << COMPATIBLE;
    QTest::newRow("2.0") << "2.0" << TILSO_OLD;
    QTest::newRow("0.9") << "0.9" << MERRIVO_OLD;
    QTest::newRow("-1") << "-1" << MERRIVO_OLD;
    QTest::newRow("1.0.2") << "1.0.2" << BAD;
    QTest::newRow("empty") << "" << BAD;
    QTest::newRow("-0.5 truncates to 0") << "-0.5" << MERRIVO_OLD;
    // Very large and infinite values count as newer than Tilso, not as bad input, while nan is
    // rejected as bad.
    QTest::newRow("huge") << "3e30" << TILSO_OLD;
    QTest::newRow("infinite") << "inf" << TILSO_OLD;
    QTest::newRow("nan") << "nan" << BAD;
}

void tst_ProtocolVersionMonitor::verdict()
{
    QFETCH(QString, version);
    QFETCH(QString, line);
    ProtocolVersionMonitor monitor;
    // Capturing starts after the monitor is built, so the list must hold exactly the one verdict
    // line.
    MessageCapture capture;
    monitor.testProtocolVersion(version);
    QCOMPARE(capture.messages(QtDebugMsg), QStringList{line});
}

void tst_ProtocolVersionMonitor::checkWithKnownAndUnknownVersion()
{
    ScriptedSpeaker speaker;
    QSharedPointer<ProtocolVersionModel> model(new ProtocolVersionModel);
    // The model reaches the speaker through the speaker's manager, and the monitor reads the
    // version from that model.
    model->setMerrivoManager(speaker.manager());
    ProtocolVersionMonitor monitor;
    monitor.setProtocolVersionModel(model);
    // The speaker is plugged in and put in method mode before the check, so that the check can
    // send its request.
    speaker.plugIn();
    speaker.enterMethodMode();
    MessageCapture capture;
    monitor.checkProtocolVersion();
    QCOMPARE(speaker.sent(), QStringList{QStringLiteral("GetProtVer")});
    // With no answer yet, the check has only sent its request and has no verdict to log.
    QVERIFY(!capture.messages(QtDebugMsg).contains(QString::fromLatin1(COMPATIBLE)));
    // Answering 1.2 gives the model its version, and the compatible verdict is then logged exactly
    // once.
    speaker.answer(QStringLiteral("1.2"));
    QCOMPARE(capture.messages(QtDebugMsg).count(QString::fromLatin1(COMPATIBLE)), 1);
    // Known now: tested at once, nothing sent.
    monitor.checkProtocolVersion();
    QCOMPARE(capture.messages(QtDebugMsg).count(QString::fromLatin1(COMPATIBLE)), 2);
    // Still one request in total: the second check used the stored version.
    QCOMPARE(speaker.sent().size(), 1);
}

QTEST_GUILESS_MAIN(tst_ProtocolVersionMonitor)
#include "tst_ProtocolVersionMonitor.moc"
