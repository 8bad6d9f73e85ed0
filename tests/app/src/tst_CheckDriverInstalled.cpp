/*
 * Tests the static driver check and the check state built on it. For each test, init points the
 * driver-folder override at the "drivers" subpath of a fresh temporary folder and creates a fake
 * installer factory. The factory's script maps file names to answers and records which names were
 * asked. answer() compares the check's integer result, the asked names and the captured log for
 * each data row. The state tests run CheckInstallDriverState inside a QStateMachine and listen to
 * its three outcome signals. cleanup clears the override and requires that no fake installer
 * outlives the test.
 */
#include "CheckDriverInstalled.h"
#include "CheckInstallDriverState.h"
#include "FakeUsbDriverInstallerFactory.h"
#include "LogCapture.h"
#include "TestWaits.h"

#include <QDir>
#include <QFile>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// These are the exact log lines the answer rows expect. The no-factory row expects NO_FACTORY
// followed by NO_INSTALLER, in that order.
const QString NO_FACTORY = QStringLiteral("Error: Couldn't create a UsbDriverInstallerFactory.");
const QString NO_INSTALLER = QStringLiteral("Error: Couldn't create a UsbDriverInstaller.");
const QString NO_DRIVER =
    QStringLiteral("Error: Couldn't find a driver (inf file (Windows) or kext directory (Mac)) file.");

// A bare signal source. Emitting go() fires the transition that brings everyEntryChecksAgain back
// into the check state at a moment the test chooses.
class Trigger : public QObject
{
    Q_OBJECT
signals:
    void go();
};

// The answers a fake installer gives, by file name ("name=answer"; the others are installed).
QHash<QString, int> answers(const QStringList &pairs)
{
    QHash<QString, int> result;
    for (const QString &pair : pairs) {
        // Splits at the first '=': "A.kext=0" gives key "A.kext" and value 0, and section(..., 1)
        // keeps any later '=' in the value text. A value that is not a number converts to 0. A
        // repeated name keeps its last answer, because insert replaces the earlier one.
        result.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt());
    }
    return result;
}
} // namespace

// Whether the shipped drivers are installed: the folder listing, the installer's answers, the log lines;
// and the driver flow's check state that announces the answer.
class tst_CheckDriverInstalled : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answer_data();
    void answer();
    void driverFolderIsBesideTheProgram();
    void stateAnnouncesEachAnswerOnce_data();
    void stateAnnouncesEachAnswerOnce();
    void everyEntryChecksAgain();

private:
    // Entries of the driver folder: "name/" is a folder (a bundle), anything else a file.
    void makeEntries(const QStringList &entries);

    // Recreated by init for every test function and data row, so the drivers folder never carries
    // entries over between rows.
    std::unique_ptr<QTemporaryDir> mFolder;
    std::unique_ptr<FakeUsbDriverInstallerFactory> mFactory;
};

void tst_CheckDriverInstalled::init()
{
    // Only the temporary folder is made here. Its "drivers" subfolder exists only after
    // makeEntries, which the no-driver-folder row relies on.
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    CheckDriverInstalled::setDriverFolderForTesting(mFolder->filePath(QStringLiteral("drivers")));
    mFactory = std::make_unique<FakeUsbDriverInstallerFactory>();
}

void tst_CheckDriverInstalled::cleanup()
{
    // The factory goes first, then the override is cleared before the folder it points into is
    // removed. The last check requires that every fake installer made during the test has been
    // destroyed by now.
    mFactory.reset();
    CheckDriverInstalled::setDriverFolderForTesting(QString());
    mFolder.reset();
    QCOMPARE(FakeUsbDriverInstaller::alive(), 0);
}

void tst_CheckDriverInstalled::makeEntries(const QStringList &entries)
{
    const QDir drivers(mFolder->filePath(QStringLiteral("drivers")));
    // Made even for an empty list, so the folder-without-a-driver row has an existing folder that
    // holds only its readme.
    QVERIFY(QDir().mkpath(drivers.path()));
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1Char('/'))) {
            // A bundle entry such as "Tilso.kext/" becomes the directory Tilso.kext with a
            // Contents subdirectory, so the bundle is a folder that is not empty.
            QVERIFY(drivers.mkpath(entry + QStringLiteral("Contents")));
        } else {
            QFile file(drivers.filePath(entry));
            // Opening for writing creates an empty file; the content plays no part in the check.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

void tst_CheckDriverInstalled::answer_data()
{
    QTest::addColumn<bool>("factory");
    QTest::addColumn<bool>("installer");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("installerAnswers");
    // The check's result. The rows expect 0 when every driver counts as installed, 1 when one must
    // be installed, and 2 when the factory, the installer or any driver is missing.
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("log");

    const QStringList kext{"Tilso.kext/"};
    const QStringList none;
    // The file has no scripted answer, so the fake's default applies, and that counts as
    // installed.
    QTest::newRow("installed, same version")
        << true << true << true << kext << none << 0 << QStringList{"Tilso.kext"} << none;
    QTest::newRow("installed copy newer") << true << true << true << kext << QStringList{"Tilso.kext=1"} << 0
                                          << QStringList{"Tilso.kext"} << none;
    // Of the installer answers used here, only 0 and -1 make the check report 1. An answer of 1,
    // or any other number such as 7, counts as installed.
    QTest::newRow("installed copy older") << true << true << true << kext << QStringList{"Tilso.kext=0"} << 1
                                          << QStringList{"Tilso.kext"} << none;
    QTest::newRow("versions cannot be compared")
        << true << true << true << kext << QStringList{"Tilso.kext=-1"} << 1 << QStringList{"Tilso.kext"}
        << none;
    QTest::newRow("any other answer counts as installed")
        << true << true << true << kext << QStringList{"Tilso.kext=7"} << 0 << QStringList{"Tilso.kext"}
        << none;
    // The check stops at the first driver that needs installing, so B.kext is never asked about.
    QTest::newRow("first of two missing: the second is not asked")
        << true << true << true << QStringList{"A.kext/", "B.kext/"} << QStringList{"A.kext=0"} << 1
        << QStringList{"A.kext"} << none;
    // The entries are created as B then a, yet a.kext is asked first. So the order is neither
    // creation order nor plain code-point order, in which 'B' (66) comes before 'a' (97).
    QTest::newRow("second of two missing")
        << true << true << true << QStringList{"B.kext/", "a.kext/"} << QStringList{"B.kext=0"} << 1
        << QStringList{"a.kext", "B.kext"} << none;
    // A plain .inf file is treated like a bundle directory and asked about by its file name.
    QTest::newRow("inf file asked like a bundle")
        << true << true << true << QStringList{"serial.inf"} << QStringList{"serial.inf=0"} << 1
        << QStringList{"serial.inf"} << none;
    QTest::newRow("upper-case extension found") << true << true << true << QStringList{"TILSO.KEXT/"} << none
                                                << 0 << QStringList{"TILSO.KEXT"} << none;
    // readme.txt has no driver extension and ".old.kext" starts with a dot, so only Tilso.kext is
    // asked about.
    QTest::newRow("other and hidden entries ignored")
        << true << true << true << QStringList{"readme.txt", ".old.kext/", "Tilso.kext/"} << none << 0
        << QStringList{"Tilso.kext"} << none;
    QTest::newRow("no driver folder")
        << true << true << false << none << none << 2 << none << QStringList{NO_DRIVER};
    QTest::newRow("folder without a driver")
        << true << true << true << QStringList{"readme.txt"} << none << 2 << none << QStringList{NO_DRIVER};
    QTest::newRow("factory gives no installer")
        << true << false << true << kext << none << 2 << none << QStringList{NO_INSTALLER};
    // Without a registered factory there is no installer either, so both messages are logged.
    QTest::newRow("no factory") << false << true << true << kext << none << 2 << none
                                << QStringList{NO_FACTORY, NO_INSTALLER};
}

void tst_CheckDriverInstalled::answer()
{
    QFETCH(bool, factory);
    QFETCH(bool, installer);
    QFETCH(bool, folder);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, installerAnswers);
    QFETCH(int, expected);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, log);

    // With folder false nothing is made, and the drivers path does not exist at all.
    if (folder) {
        makeEntries(entries);
    }
    mFactory->setRegistered(factory);
    mFactory->setCreatesInstallers(installer);
    mFactory->script().answers = answers(installerAnswers);
    // Started after the setup, so only lines written by the check itself are captured.
    LogCapture capture;

    QCOMPARE(CheckDriverInstalled::isDriverInstalled(), expected);
    QCOMPARE(mFactory->script().asked, asked);
    QCOMPARE(capture.entries(), log);
    // The installer the check asked was its own: deleted before the answer came back.
    QCOMPARE(FakeUsbDriverInstaller::alive(), 0);
}

void tst_CheckDriverInstalled::driverFolderIsBesideTheProgram()
{
    // An empty override makes the check fall back to the drivers folder beside the executable.
    CheckDriverInstalled::setDriverFolderForTesting(QString());
    QCOMPARE(CheckDriverInstalled::getDriverFolder(), QCoreApplication::applicationDirPath() + "/drivers");
    // The build copies the shipped bundle beside the tests, as beside the program.
    const QStringList files = CheckDriverInstalled::getDriverFiles();
    // Exactly one driver is expected: its full path starts with that folder and ends in .kext.
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith(QCoreApplication::applicationDirPath() + "/drivers/"));
    QVERIFY(files.first().endsWith(QStringLiteral(".kext")));
}

void tst_CheckDriverInstalled::stateAnnouncesEachAnswerOnce_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("installerAnswer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed") << true << 1 << "installed";
    QTest::newRow("missing") << true << 0 << "install";
    // -1 leads to the install signal just as 0 does. The no-driver row fails before any answer is
    // used, so its answer of 1 is never consulted.
    QTest::newRow("cannot be compared") << true << -1 << "install";
    QTest::newRow("no driver") << false << 1 << "failed";
}

void tst_CheckDriverInstalled::stateAnnouncesEachAnswerOnce()
{
    QFETCH(bool, folder);
    QFETCH(int, installerAnswer);
    QFETCH(QString, expected);
    if (folder) {
        makeEntries({"Tilso.kext/"});
    }
    mFactory->script().defaultAnswer = installerAnswer;

    QStateMachine machine;
    // Parented to the machine, which deletes it when the machine goes out of scope at the end of
    // the test.
    auto *check = new CheckInstallDriverState(&machine);
    QCOMPARE(check->objectName(), QString());
    machine.setInitialState(check);
    QStringList heard;
    connect(check, &CheckInstallDriverState::driverAlreadyInstalled, this, [&] { heard << "installed"; });
    connect(check, &CheckInstallDriverState::needToInstallDriver, this, [&] { heard << "install"; });
    connect(check, &CheckInstallDriverState::testForDriverAlreadyInstalledFailed, this,
            [&] { heard << "failed"; });
    // The answer comes inside the entry, before entered() is emitted.
    connect(check, &QState::entered, this, [&] { heard << "entered"; });
    machine.start();
    // start() only schedules the initial entry. QTRY_VERIFY spins the event loop until that entry
    // has run, within the shared event timeout.
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), TestWaits::EVENT_MS);
    // Exactly one outcome signal must arrive, and it must come before entered. A second
    // announcement, or a late one, would change the list.
    QCOMPARE(heard, (QStringList{expected, "entered"}));
}

void tst_CheckDriverInstalled::everyEntryChecksAgain()
{
    makeEntries({"Tilso.kext/"});
    // Answer 0 on the first entry makes the check report the driver missing, which moves the
    // machine to away.
    mFactory->script().defaultAnswer = 0;
    QStateMachine machine;
    auto *check = new CheckInstallDriverState(&machine);
    auto *away = new QState(&machine);
    Trigger again;
    // Only needToInstallDriver leaves the check state. driverAlreadyInstalled has no transition,
    // so after the second entry the check stays active.
    check->addTransition(check, &CheckInstallDriverState::needToInstallDriver, away);
    away->addTransition(&again, &Trigger::go, check);
    machine.setInitialState(check);
    QSignalSpy installed(check, &CheckInstallDriverState::driverAlreadyInstalled);
    machine.start();
    QTRY_VERIFY_WITH_TIMEOUT(away->active(), TestWaits::EVENT_MS);

    // Installed in between: the second entry finds it.
    mFactory->script().defaultAnswer = 1;
    emit again.go();
    // There is no event-loop turn between the emit and this check, so the transition back and the
    // re-entry must have run during the emit.
    QVERIFY(check->active());
    QCOMPARE(installed.count(), 1);
    // One installer is created per entry: the first gives the missing answer, the second the
    // installed one.
    QCOMPARE(mFactory->created(), 2);
    QCOMPARE(FakeUsbDriverInstaller::alive(), 0);
}

QTEST_GUILESS_MAIN(tst_CheckDriverInstalled)
#include "tst_CheckDriverInstalled.moc"
