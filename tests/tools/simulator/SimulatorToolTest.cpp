#include "TestWaits.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The speaker simulator tool with a small shell program in the place of the application: the program gets
// a session bus of its own, and a SIGTERM to the tool reaches the program (or, when the program ignores it,
// the tool ends it after its grace time); the tool never leaves it running.
class SimulatorToolTest : public QObject
{
    Q_OBJECT
private slots:
    void stopEndsTheProgram_data();
    void stopEndsTheProgram();
};

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool running(qint64 pid)
{
    // A zombie has ended; it is waiting for its parent (init) to collect it.
    const QByteArray stat = contents(QStringLiteral("/proc/%1/stat").arg(pid));
    const int end = stat.lastIndexOf(')');
    return end > 0 && stat.mid(end + 2, 1) != "Z";
}
} // namespace

void SimulatorToolTest::stopEndsTheProgram_data()
{
    QTest::addColumn<QString>("onTerm"); // the program's trap for SIGTERM
    QTest::addColumn<bool>("passedOn");
    QTest::newRow("program ends on SIGTERM") << "echo passed > stopped; exit 0" << true;
    QTest::newRow("program ignores SIGTERM") << "" << false;
}

void SimulatorToolTest::stopEndsTheProgram()
{
    QFETCH(QString, onTerm);
    QFETCH(bool, passedOn);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    tool.setProcessEnvironment(environment);
    const QString program = QStringLiteral("trap '%1' TERM; printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > bus; "
                                           "echo $$ > pid; while :; do sleep 0.1; done")
                                .arg(onTerm);
    tool.start(qEnvironmentVariable("TILSO_SPEAKER_SIM"),
               {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), program});
    QVERIFY(tool.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!contents(dir.filePath(QStringLiteral("pid"))).isEmpty(), TestWaits::EVENT_MS);
    const qint64 pid = contents(dir.filePath(QStringLiteral("pid"))).toLongLong();
    QVERIFY(running(pid));
    QVERIFY2(contents(dir.filePath(QStringLiteral("bus"))).startsWith("unix:"),
             contents(dir.filePath(QStringLiteral("bus"))).constData());

    tool.terminate();
    QVERIFY(tool.waitForFinished(TestWaits::EVENT_MS));
    QCOMPARE(contents(dir.filePath(QStringLiteral("stopped"))),
             passedOn ? QByteArray("passed") : QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(!running(pid), TestWaits::EVENT_MS);
}

QTEST_GUILESS_MAIN(SimulatorToolTest)
#include "SimulatorToolTest.moc"
