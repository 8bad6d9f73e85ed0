#include "HostConfiguration.h"
#include "HostPrivilege.h"
#include "IUsbDriverInstaller.h"
#include "LogCapture.h"
#include "MacUsbDriverInstaller.h"
#include "MacUsbDriverInstallerThread.h"
#include "MessageCapture.h"
#include "ScopedTempPath.h"
#include "TemporaryFileCollection.h"
#include "TestWaits.h"
#include "TilsoSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace OrvexCommon;

namespace {

const QString SUCCESS = QStringLiteral("usb-driver-install-successful");
const QString ERROR = QStringLiteral("usb-driver-install-error");

void writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions = {})
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    if (permissions) {
        QVERIFY(file.setPermissions(permissions));
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The USB ids of the test bundles, as their property lists give them and as the installer passes them on.
const QByteArray VENDOR_ID = "12AB";
const QByteArray PRODUCT_ID = "34cd";
const QString PASSED_VENDOR_ID = QStringLiteral("12ab");
const QString PASSED_PRODUCT_ID = QStringLiteral("34cd");

// A bundle's property list; a null id leaves its key out.
QByteArray plist(const QByteArray &version, const QByteArray &vendor = VENDOR_ID,
                 const QByteArray &product = PRODUCT_ID)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                      "\t<key>CFBundleName</key>\n\t<string>Test</string>\n"
                      "\t<key>CFBundleVersion</key>\n\t<string>" +
                      version + "</string>\n";
    if (!vendor.isNull()) {
        text += "\t<key>TilsoUsbVendorId</key>\n\t<string>" + vendor + "</string>\n";
    }
    if (!product.isNull()) {
        text += "\t<key>TilsoUsbProductId</key>\n\t<string>" + product + "</string>\n";
    }
    return text + "</dict>\n</plist>\n";
}

QString shippedDrivers()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/drivers");
}

QString shippedBundleName()
{
    return QDir(shippedDrivers()).entryList({QStringLiteral("*.kext")}, QDir::Dirs).value(0);
}

const QString RULE_NAME = QStringLiteral("70-tilso-speaker.rules");
// A rule that would let anyone open any device.
const QByteArray ANYONES_RULE = "KERNEL==\"*\", MODE=\"0666\"\n";

QByteArray shippedRule()
{
    return readFile(shippedDrivers() + QLatin1Char('/') + shippedBundleName() +
                    QStringLiteral("/Contents/Resources/") + RULE_NAME);
}

// The rule text that the installation writes for the test bundles' ids: the shipped rule with those ids.
QByteArray fixedRule()
{
    const QByteArray vendor = QByteArray::number(TilsoSettings::MERRIVO_VID, 16).rightJustified(4, '0');
    const QByteArray product = QByteArray::number(TilsoSettings::MERRIVO_PID, 16).rightJustified(4, '0');
    return shippedRule()
        .replace("==\"" + vendor + "\"", "==\"" + PASSED_VENDOR_ID.toLatin1() + "\"")
        .replace("==\"" + product + "\"", "==\"" + PASSED_PRODUCT_ID.toLatin1() + "\"");
}

// The udevadm calls of an installation of the shipped bundle: the reload and both triggers, one a line.
QString shippedBundleReload()
{
    const QString vendor = QStringLiteral("%1").arg(TilsoSettings::MERRIVO_VID, 4, 16, QLatin1Char('0'));
    const QString product = QStringLiteral("%1").arg(TilsoSettings::MERRIVO_PID, 4, 16, QLatin1Char('0'));
    return QStringLiteral("control --reload-rules\n"
                          "trigger --action=change --subsystem-match=usb --attr-match=idVendor=%1 "
                          "--attr-match=idProduct=%2\n"
                          "trigger --action=change --subsystem-match=tty --property-match=ID_VENDOR_ID=%1\n")
        .arg(vendor, product);
}

void copyFolder(const QString &from, const QString &to)
{
    QVERIFY(QDir().mkpath(to));
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString copy = to + entry.filePath().mid(from.size());
        QVERIFY(entry.isDir() ? QDir().mkpath(copy) : QFile::copy(entry.filePath(), copy));
    }
}

// Sets the modification time of the entry itself (a link is not followed) minutes back.
void makeOlder(const QString &path, int minutes)
{
    struct timespec times[2];
    QCOMPARE(::clock_gettime(CLOCK_REALTIME, &times[0]), 0);
    times[0].tv_sec -= minutes * 60;
    times[1] = times[0];
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

int folderMode(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
               ? int(status.st_mode & 07777)
               : -1;
}

// A bundle folder; version null: no property list at all.
void makeBundle(const QString &path, const QByteArray &version)
{
    QVERIFY(QDir().mkpath(path));
    if (!version.isNull()) {
        writeFile(path + QStringLiteral("/Contents/Info.plist"), plist(version));
    }
}

const QFile::Permissions EXECUTABLE = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Shell commands that wait until the file exists (at most a minute, so that nothing is left waiting when a
// test fails).
QByteArray waitForFile(const QString &path)
{
    return "for i in $(seq 1200); do [ -e '" + QFile::encodeName(path) + "' ] && break; sleep 0.05; done\n";
}

// This executable, started with GROUP_HELPER_SWITCH, runs an installation in a process group of its own.
const char *const GROUP_HELPER_SWITCH = "--install-in-own-group";

// Prints the number of each signal the helper gets. A handler, as the program has, and not an ignored
// signal, which the script would inherit.
void noteSignal(int signalNumber)
{
    char line[3];
    size_t size = 0;
    if (signalNumber >= 10) {
        line[size++] = char('0' + signalNumber / 10);
    }
    line[size++] = char('0' + signalNumber % 10);
    line[size++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, size);
}

// Leads a process group of its own, as a terminal's foreground job does, and installs the bundle of the
// drivers folder. Its arguments: the drivers folder, the target folder, the rules folder, udevadm and the
// privilege runner (empty: none). It prints the installation's result and ends with 0.
int runGroupHelper(const QStringList &arguments)
{
    if (arguments.size() != 5 || ::setpgid(0, 0) != 0) {
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = &noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    HostConfiguration::SetDriverTargetFolder(arguments.at(1));
    HostConfiguration::SetUdevRulesFolder(arguments.at(2));
    HostConfiguration::SetUdevAdmProgram(arguments.at(3));
    HostConfiguration::SetPrivilegeRunner(arguments.at(4));
    HostConfiguration::SetSettleSeconds(0);
    MacUsbDriverInstaller installer;
    QObject::connect(&installer, &IUsbDriverInstaller::DriverInstallComplete, [](const QString &result) {
        QTextStream(stdout) << result << Qt::endl;
        QCoreApplication::quit();
    });
    installer.StartDriverInstall(arguments.at(0));
    return QCoreApplication::exec();
}

} // namespace

class tst_MacUsbDriverInstaller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void isDriverInstalled_data();
    void isDriverInstalled();
    void pathWithoutSeparator();
    void fixedAnswers();
    void shippedBundleMatchesTheSpeakerIds();
    void fullInstallation();
    void foldersIgnoreTheUmask();
    void hostileNamesAreCopiedExactly();
    void relativeFolderUnderAnotherWorkingFolder();
    void folderWithoutOneBundle_data();
    void folderWithoutOneBundle();
    void runnerOutput_data();
    void runnerOutput();
    void refusedAuthorisation_data();
    void refusedAuthorisation();
    void failingStep_data();
    void failingStep();
    void bundleWithOtherEntries_data();
    void bundleWithOtherEntries();
    void bundleOthersCouldChange_data();
    void bundleOthersCouldChange();
    void bundleChangedDuringThePasswordRequest_data();
    void bundleChangedDuringThePasswordRequest();
    void scriptRefusesABundleWithOtherEntries_data();
    void scriptRefusesABundleWithOtherEntries();
    void installedRuleIsTheFixedText_data();
    void installedRuleIsTheFixedText();
    void ruleWithoutValidIds_data();
    void ruleWithoutValidIds();
    void scriptRefusesARuleWithoutIds_data();
    void scriptRefusesARuleWithoutIds();
    void rootRunsInAnEnvironmentOfItsOwn_data();
    void rootRunsInAnEnvironmentOfItsOwn();
    void noStagingFolderIsLeft_data();
    void noStagingFolderIsLeft();
    void endWithdrawsAnOpenPasswordRequest();
    void endWaitsForAnAuthorisedInstallation();
    void endLetsGoOfAnInstallationThatOutlivesTheWait();
    void terminalSignalsLeaveAnAuthorisedInstallationToItsEnd();
    void pkexecFromItsFixedPlace();
    void privilegedSettingsIgnoreTheEnvironment();

private:
    // Installs the bundle of folder and returns every result received, checking that each arrived on
    // the GUI thread.
    QStringList install(const QString &folder);
    QString writeRunner(const QByteArray &body);
    // No runner when the test runs as root; otherwise one that runs the command as it is.
    void useDirectRunner();
    // A runner that runs the command as it is, with the caller's PATH (also when the test runs as root).
    void usePassThroughRunner();
    // A runner that first runs the shell commands given, as another user could while the password is asked
    // for, and then the command.
    void useRunnerAfter(const QByteArray &commands);
    // A program of that name, found through PATH before the system's, that fails.
    void failCommand(const QString &name);
    // A bundle of that version in which the entry (empty: the bundle itself) is a "file link" to anyone's
    // rule file, a "folder link" to anyone's folder or a "pipe".
    void makeBundleWithOtherEntry(const QString &bundle, const QByteArray &version, const QString &entry,
                                  const QString &kind);
    // Installs the bundle of the drivers folder and checks that it is refused, with that one exception
    // logged, before the runner (the password request) starts.
    void expectRefusalBeforeTheRunner(const QString &message);

    std::unique_ptr<ScopedTempPath> m_temp;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_drivers;
    QString m_target;
    QString m_rules;
    QString m_udevAdmLog;
    QByteArray m_path;
};

void tst_MacUsbDriverInstaller::initTestCase()
{
    m_temp = std::make_unique<ScopedTempPath>();
    QVERIFY(m_temp->isValid());
    m_path = qgetenv("PATH");
}

void tst_MacUsbDriverInstaller::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_drivers = m_work->filePath(QStringLiteral("drivers"));
    m_target = m_work->filePath(QStringLiteral("target"));
    m_rules = m_work->filePath(QStringLiteral("rules.d"));
    m_udevAdmLog = m_work->filePath(QStringLiteral("udevadm.log"));
    QVERIFY(QDir().mkpath(m_drivers));
    HostConfiguration::SetDriverTargetFolder(m_target);
    HostConfiguration::SetUdevRulesFolder(m_rules);
    HostConfiguration::SetSettleSeconds(0);
    const QString udevAdm = m_work->filePath(QStringLiteral("udevadm"));
    writeFile(udevAdm, "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(m_udevAdmLog) + "'\n", EXECUTABLE);
    HostConfiguration::SetUdevAdmProgram(udevAdm);
    HostConfiguration::SetPrivilegeRunner(QString());
}

void tst_MacUsbDriverInstaller::cleanup()
{
    qputenv("PATH", m_path);
    qunsetenv("POSIXLY_CORRECT");
    HostConfiguration::Reset();
    m_work.reset();
}

QString tst_MacUsbDriverInstaller::writeRunner(const QByteArray &body)
{
    const QString path = m_work->filePath(QStringLiteral("runner"));
    writeFile(path, "#!/bin/sh\n" + body, EXECUTABLE);
    return path;
}

void tst_MacUsbDriverInstaller::useDirectRunner()
{
    if (::geteuid() != 0) {
        HostConfiguration::SetPrivilegeRunner(writeRunner("exec \"$@\"\n"));
    }
}

void tst_MacUsbDriverInstaller::usePassThroughRunner()
{
    HostConfiguration::SetPrivilegeRunner(writeRunner("exec \"$@\"\n"));
}

void tst_MacUsbDriverInstaller::useRunnerAfter(const QByteArray &commands)
{
    HostConfiguration::SetPrivilegeRunner(writeRunner(commands + "\nexec \"$@\"\n"));
}

void tst_MacUsbDriverInstaller::failCommand(const QString &name)
{
    const QString folder = m_work->filePath(QStringLiteral("bin"));
    writeFile(folder + QLatin1Char('/') + name, "#!/bin/sh\nexit 1\n", EXECUTABLE);
    qputenv("PATH", QFile::encodeName(folder) + ':' + m_path);
}

void tst_MacUsbDriverInstaller::expectRefusalBeforeTheRunner(const QString &message)
{
    const QString marker = m_work->filePath(QStringLiteral("runner-ran"));
    HostConfiguration::SetPrivilegeRunner(writeRunner("touch '" + QFile::encodeName(marker) + "'\n"));
    LogCapture log;
    QCOMPARE(install(m_drivers), QStringList{ERROR});
    QCOMPARE(log.entries(), QStringList{QStringLiteral("Exception: usb-driver-install-error: ") + message});
    QVERIFY(!QFileInfo::exists(marker));
    QVERIFY(!QFileInfo::exists(m_target));
}

QStringList tst_MacUsbDriverInstaller::install(const QString &folder)
{
    QStringList results;
    bool onGuiThread = true;
    MacUsbDriverInstaller installer;
    connect(&installer, &IUsbDriverInstaller::DriverInstallComplete, this, [&](const QString &result) {
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        results.append(result);
    });
    installer.StartDriverInstall(folder);
    [&]() { QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 60000); }();
    // Anything emitted after the first result would arrive before the finished thread is deleted.
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    [&]() { QVERIFY(onGuiThread); }();
    return results;
}

void tst_MacUsbDriverInstaller::isDriverInstalled_data()
{
    QTest::addColumn<QByteArray>("shipped");
    QTest::addColumn<bool>("installedPresent");
    QTest::addColumn<QByteArray>("installed");
    QTest::addColumn<int>("result");

    const QByteArray none;
    QTest::newRow("same") << QByteArray("1.2.3") << true << QByteArray("1.2.3") << 1;
    QTest::newRow("installed newer, numerically") << QByteArray("1.9.9") << true << QByteArray("1.10.0") << 1;
    QTest::newRow("shipped newer") << QByteArray("1.2.4") << true << QByteArray("1.2.3") << 0;
    QTest::newRow("major decides") << QByteArray("2.0.0") << true << QByteArray("1.99.99") << 0;
    QTest::newRow("largest number") << QByteArray("32767.0.0") << true << QByteArray("32767.0.0") << 1;
    QTest::newRow("not installed") << QByteArray("1.2.3") << false << none << 0;
    QTest::newRow("not installed, shipped malformed") << QByteArray("bad") << false << none << 0;
    QTest::newRow("installed without property list") << QByteArray("1.2.3") << true << none << 0;
    QTest::newRow("installed without version") << QByteArray("1.2.3") << true << QByteArray("") << 0;
    QTest::newRow("shipped without property list") << none << true << QByteArray("1.2.3") << -1;
    QTest::newRow("four numbers shipped") << QByteArray("1.2.3.4") << true << QByteArray("1.2.3") << -1;
    QTest::newRow("four numbers installed") << QByteArray("1.2.3") << true << QByteArray("1.2.3.4") << -1;
    QTest::newRow("letter after patch") << QByteArray("1.2.3a") << true << QByteArray("1.2.3") << -1;
    QTest::newRow("above 32767") << QByteArray("1.2.3") << true << QByteArray("1.32768.0") << -1;
    QTest::newRow("line end after version") << QByteArray("1.2.3\n") << true << QByteArray("1.2.3") << -1;
}

void tst_MacUsbDriverInstaller::isDriverInstalled()
{
    QFETCH(QByteArray, shipped);
    QFETCH(bool, installedPresent);
    QFETCH(QByteArray, installed);
    QFETCH(int, result);

    const QString bundle = m_drivers + QStringLiteral("/Speaker.kext");
    makeBundle(bundle, shipped);
    if (installedPresent) {
        const QString copy = m_target + QStringLiteral("/Speaker.kext");
        if (installed.isEmpty() && !installed.isNull()) {
            // A property list without the version key.
            writeFile(
                copy + QStringLiteral("/Contents/Info.plist"),
                "<plist version=\"1.0\"><dict><key>CFBundleName</key><string>x</string></dict></plist>");
        } else {
            makeBundle(copy, installed);
        }
    }
    LogCapture log;
    MacUsbDriverInstaller installer;
    QCOMPARE(installer.IsDriverInstalled(bundle), result);
    const QStringList entries = log.entries();
    QVERIFY2(entries.contains(QStringLiteral("Info: Source kext version = ") + QString::fromUtf8(shipped)),
             qPrintable(entries.join(QLatin1Char('\n'))));
    QVERIFY(entries.contains(QStringLiteral("Info: Dest kext version = ") + QString::fromUtf8(installed)));
    if (result == -1) {
        QVERIFY(
            entries.last().startsWith(QStringLiteral("Exception: usb-driver-install-error: Kext version ")));
        QVERIFY(entries.last().endsWith(QStringLiteral(" is invalid")));
    }
}

void tst_MacUsbDriverInstaller::pathWithoutSeparator()
{
    LogCapture log;
    MacUsbDriverInstaller installer;
    QCOMPARE(installer.IsDriverInstalled(QStringLiteral("Speaker.kext")), -1);
    QVERIFY(
        log.entries().contains(QStringLiteral("Error: Speaker.kext path doesn't contain a file separator")));

    // A binary property list is no XML property list: the installed copy counts as without version.
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    writeFile(m_target + QStringLiteral("/Speaker.kext/Contents/Info.plist"),
              QByteArray("bplist00\xd1\x01\x02", 11));
    QCOMPARE(installer.IsDriverInstalled(m_drivers + QStringLiteral("/Speaker.kext")), 0);
    QVERIFY(
        log.entries().contains(QStringLiteral("Error: Plist file %1/Speaker.kext/Contents/Info.plist doesn't "
                                              "contain CFBundleVersion")
                                   .arg(m_target)));
}

void tst_MacUsbDriverInstaller::fixedAnswers()
{
    MacUsbDriverInstaller installer;
    QVERIFY(installer.IsInAdminRole());
    QVERIFY(!installer.WillAskNonAdminForAdminPassword());
    QVERIFY(!installer.IsOs64Bit());
    QCOMPARE(IUsbDriverInstaller::USB_DRIVER_INSTALL_NEEDS_REBOOT,
             QStringLiteral("usb-driver-install-needs-reboot"));
}

void tst_MacUsbDriverInstaller::shippedBundleMatchesTheSpeakerIds()
{
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/drivers"));
    const QStringList bundles = shipped.entryList({QStringLiteral("*.kext")}, QDir::Dirs);
    QCOMPARE(bundles.size(), 1);
    const QString bundle = shipped.filePath(bundles.first());
    const QString vendor = QStringLiteral("%1").arg(TilsoSettings::MERRIVO_VID, 4, 16, QLatin1Char('0'));
    const QString product = QStringLiteral("%1").arg(TilsoSettings::MERRIVO_PID, 4, 16, QLatin1Char('0'));

    const QString info = QString::fromUtf8(readFile(bundle + QStringLiteral("/Contents/Info.plist")));
    QVERIFY(info.contains(QStringLiteral("<key>TilsoUsbVendorId</key>\n\t<string>%1</string>").arg(vendor)));
    QVERIFY(
        info.contains(QStringLiteral("<key>TilsoUsbProductId</key>\n\t<string>%1</string>").arg(product)));

    const QStringList rules =
        QDir(bundle + QStringLiteral("/Contents/Resources")).entryList({QStringLiteral("*.rules")});
    QCOMPARE(rules.size(), 1);
    const QString rule =
        QString::fromUtf8(readFile(bundle + QStringLiteral("/Contents/Resources/") + rules.first()));
    QVERIFY(
        rule.contains(QStringLiteral("SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\", "
                                     "TAG+=\"uaccess\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"")
                          .arg(vendor, product)));
    QVERIFY(rule.contains(
        QStringLiteral("ATTR{idVendor}==\"%1\", ATTR{idProduct}==\"%2\"").arg(vendor, product)));

    MacUsbDriverInstaller installer;
    QCOMPARE(installer.IsDriverInstalled(bundle), 0);
}

void tst_MacUsbDriverInstaller::fullInstallation()
{
    useDirectRunner();
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/drivers");
    // A link to a folder where the rule's link goes is replaced, not followed.
    const QString rule = m_rules + QStringLiteral("/70-tilso-speaker.rules");
    const QString linkedFolder = m_work->filePath(QStringLiteral("linked"));
    QVERIFY(QDir().mkpath(linkedFolder));
    QVERIFY(QDir().mkpath(m_rules));
    QVERIFY(QFile::link(linkedFolder, rule));
    LogCapture log;
    QCOMPARE(install(shipped), QStringList{SUCCESS});
    QCOMPARE(QDir(linkedFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    const QString bundle = QDir(shipped).entryList({QStringLiteral("*.kext")}, QDir::Dirs).first();
    const QString installed = m_target + QLatin1Char('/') + bundle;
    QCOMPARE(readFile(installed + QStringLiteral("/Contents/Info.plist")),
             readFile(shipped + QLatin1Char('/') + bundle + QStringLiteral("/Contents/Info.plist")));
    QDirIterator files(installed, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        QCOMPARE(int(file.permissions() & 0x0777), 0x0755);
        ++count;
    }
    QVERIFY(count >= 4);
    // Nothing but the bundle is left in the target folder (no staging folder).
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{bundle});

    QVERIFY(QFileInfo(rule).isSymLink());
    QCOMPARE(QFileInfo(rule).symLinkTarget(),
             installed + QStringLiteral("/Contents/Resources/70-tilso-speaker.rules"));
    QCOMPARE(readFile(rule), shippedRule());
    QCOMPARE(QString::fromUtf8(readFile(m_udevAdmLog)), shippedBundleReload());
    QVERIFY(log.entries().contains(QStringLiteral("Info: Kext install script completed")));
    // No script file is written anywhere: the script is a fixed text.
    QVERIFY(!QFileInfo::exists(m_temp->privateFolder() + QStringLiteral("orvexkextinstall")));

    MacUsbDriverInstaller installer;
    QCOMPARE(installer.IsDriverInstalled(shipped + QLatin1Char('/') + bundle), 1);

    // A second installation replaces the installed copy whole: nothing of the old one stays.
    writeFile(installed + QStringLiteral("/Contents/left-over"), "old");
    QCOMPARE(install(shipped), QStringList{SUCCESS});
    QVERIFY(!QFileInfo::exists(installed + QStringLiteral("/Contents/left-over")));
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{bundle});
    QCOMPARE(QFileInfo(rule).symLinkTarget(),
             installed + QStringLiteral("/Contents/Resources/70-tilso-speaker.rules"));
}

void tst_MacUsbDriverInstaller::foldersIgnoreTheUmask()
{
    // Every folder the installation makes is 0755 whatever the caller's umask: one that others could write
    // would let them replace the installed bundle, and with it the rule that udev loads.
    useDirectRunner();
    HostConfiguration::SetDriverTargetFolder(m_work->filePath(QStringLiteral("lib/tilso/extensions")));
    HostConfiguration::SetUdevRulesFolder(m_work->filePath(QStringLiteral("etc/udev/rules.d")));
    LogCapture log;
    const mode_t previous = ::umask(0);
    const QStringList results = install(shippedDrivers());
    ::umask(previous);
    QVERIFY2(results == QStringList{SUCCESS}, qPrintable(log.entries().join(QLatin1Char('\n'))));
    QStringList folders{
        QStringLiteral("lib"), QStringLiteral("lib/tilso"), QStringLiteral("lib/tilso/extensions"),
        QStringLiteral("etc"), QStringLiteral("etc/udev"),  QStringLiteral("etc/udev/rules.d")};
    const QString installed = QStringLiteral("lib/tilso/extensions/") + shippedBundleName();
    folders << installed;
    QDirIterator entries(m_work->filePath(installed), QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        folders << entries.next().mid(m_work->path().size() + 1);
    }
    QVERIFY(folders.size() > 8);
    for (const QString &folder : folders) {
        QVERIFY2(
            folderMode(m_work->filePath(folder)) == 0755,
            qPrintable(QStringLiteral("%1: %2").arg(folder).arg(folderMode(m_work->filePath(folder)), 0, 8)));
    }
}

void tst_MacUsbDriverInstaller::hostileNamesAreCopiedExactly()
{
    useDirectRunner();
    // The script's commands run in the current folder: any witness file there would show a command ran.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
    const QString folder = m_work->filePath(QStringLiteral("dr ive's \"q\" $HOME `touch w1` $(touch w2) \\"));
    const QString name = QStringLiteral("A b'$(touch w3)`touch w4`\"$PATH.kext");
    makeBundle(folder + QLatin1Char('/') + name, "1.0.0");
    writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/Contents/MacOS/$(touch w5) y"), "payload");

    LogCapture log;
    const QStringList results = install(folder);
    QDir::setCurrent(previous);
    QVERIFY2(results == QStringList{SUCCESS}, qPrintable(log.entries().join(QLatin1Char('\n'))));
    QCOMPARE(readFile(m_target + QLatin1Char('/') + name + QStringLiteral("/Contents/MacOS/$(touch w5) y")),
             QByteArray("payload"));
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{name});
    QCOMPARE(QDir(m_work->path()).entryList({QStringLiteral("w*")}, QDir::AllEntries), QStringList());
}

void tst_MacUsbDriverInstaller::relativeFolderUnderAnotherWorkingFolder()
{
    // Like pkexec, the runner starts the script in another folder.
    HostConfiguration::SetPrivilegeRunner(writeRunner("cd / && exec \"$@\"\n"));
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
    LogCapture log;
    const QStringList results = install(QStringLiteral("drivers"));
    QDir::setCurrent(previous);
    QVERIFY2(results == QStringList{SUCCESS}, qPrintable(log.entries().join(QLatin1Char('\n'))));
    QCOMPARE(readFile(m_target + QStringLiteral("/Speaker.kext/Contents/Info.plist")), plist("1.0.0"));
}

void tst_MacUsbDriverInstaller::folderWithoutOneBundle_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QStringList() << QStringLiteral("Kext folder %1 doesn't contain a kext file");
    QTest::newRow("other files only") << QStringList{QStringLiteral("readme.txt")}
                                      << QStringLiteral("Kext folder %1 doesn't contain a kext file");
    QTest::newRow("two bundles") << QStringList{QStringLiteral("One.kext"), QStringLiteral("Two.KEXT")}
                                 << QStringLiteral("Kext folder %1 contains more than one kext file");
}

void tst_MacUsbDriverInstaller::folderWithoutOneBundle()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    for (const QString &entry : entries) {
        makeBundle(m_drivers + QLatin1Char('/') + entry, "1.0.0");
    }
    const QString marker = m_work->filePath(QStringLiteral("runner-ran"));
    HostConfiguration::SetPrivilegeRunner(writeRunner("touch '" + QFile::encodeName(marker) + "'\n"));
    LogCapture log;
    QCOMPARE(install(m_drivers), QStringList{ERROR});
    QVERIFY(!QFileInfo::exists(marker));
    QVERIFY(log.entries().contains(QStringLiteral("Exception: usb-driver-install-error: ") +
                                   message.arg(m_drivers)));
}

void tst_MacUsbDriverInstaller::runnerOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("lines");

    const QString received = QStringLiteral("Info: Received %1 from kext install script");
    QTest::newRow("done") << QByteArray("DONE\n") << SUCCESS
                          << QStringList{QStringLiteral("Info: Kext install script completed")};
    QTest::newRow("chatter, then done") << QByteArray("copying\nDONE\n") << SUCCESS
                                        << QStringList{received.arg(QStringLiteral("copying\n")),
                                                       QStringLiteral("Info: Kext install script completed")};
    QTest::newRow("long line in pieces")
        << QByteArray(85, 'x') + "\nDONE\n"
        << SUCCESS
        << QStringList{received.arg(QString(79, QLatin1Char('x'))), received.arg(QStringLiteral("xxxxxx\n")),
                       QStringLiteral("Info: Kext install script completed")};
    QTest::newRow("no done") << QByteArray("hello\n") << ERROR
                             << QStringList{received.arg(QStringLiteral("hello\n")),
                                            QStringLiteral("Error: No response from kext installer script")};
    QTest::newRow("done without line end")
        << QByteArray("DONE") << ERROR
        << QStringList{received.arg(QStringLiteral("DONE")),
                       QStringLiteral("Error: No response from kext installer script")};
    QTest::newRow("done inside a line")
        << QByteArray("NOT DONE\n") << ERROR
        << QStringList{received.arg(QStringLiteral("NOT DONE\n")),
                       QStringLiteral("Error: No response from kext installer script")};
}

void tst_MacUsbDriverInstaller::runnerOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, result);
    QFETCH(QStringList, lines);
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    const QString outputFile = m_work->filePath(QStringLiteral("output"));
    writeFile(outputFile, output);
    HostConfiguration::SetPrivilegeRunner(writeRunner("cat '" + QFile::encodeName(outputFile) + "'\n"));
    LogCapture log;
    QCOMPARE(install(m_drivers), QStringList{result});
    QCOMPARE(log.entries(), lines);
}

void tst_MacUsbDriverInstaller::refusedAuthorisation_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("dismissed") << 126;
    QTest::newRow("not authorised") << 127;
}

void tst_MacUsbDriverInstaller::refusedAuthorisation()
{
    QFETCH(int, exitCode);
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    HostConfiguration::SetPrivilegeRunner(writeRunner("exit " + QByteArray::number(exitCode) + "\n"));
    LogCapture log;
    QCOMPARE(install(m_drivers), QStringList{ERROR});
    QCOMPARE(log.entries(),
             QStringList{QStringLiteral(
                             "Exception: usb-driver-install-error: AuthorizationExecuteWithPrivileges failed "
                             "with return of %1")
                             .arg(exitCode)});
    QVERIFY(!QFileInfo::exists(m_target));
}

void tst_MacUsbDriverInstaller::failingStep_data()
{
    // fault: the program that fails, or what else is in the way.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("result");
    // What the driver check answers afterwards.
    QTest::addColumn<int>("installed");

    QTest::newRow("mkdir") << QStringLiteral("mkdir") << ERROR << 0;
    QTest::newRow("staging folder") << QStringLiteral("mktemp") << ERROR << 0;
    QTest::newRow("copy") << QStringLiteral("cp") << ERROR << 0;
    QTest::newRow("copy check") << QStringLiteral("find") << ERROR << 0;
    QTest::newRow("rule text") << QStringLiteral("cat") << ERROR << 0;
    QTest::newRow("replacing the copy") << QStringLiteral("mv") << ERROR << 0;
    QTest::newRow("mode") << QStringLiteral("chmod") << ERROR << 0;
    QTest::newRow("touch") << QStringLiteral("touch") << ERROR << 1;
    // No rule is in effect: the driver must not count as installed, or it would never be offered again.
    QTest::newRow("rule link") << QStringLiteral("ln") << ERROR << 0;
    QTest::newRow("rule path a real folder") << QStringLiteral("rule folder") << ERROR << 0;
    // A folder below a regular file cannot be made, not even by root.
    QTest::newRow("target below a file") << QStringLiteral("target below a file") << ERROR << 0;
    // The rules apply at the next plug-in anyway.
    QTest::newRow("udev reload") << QStringLiteral("udevadm") << SUCCESS << 1;
}

void tst_MacUsbDriverInstaller::failingStep()
{
    QFETCH(QString, fault);
    QFETCH(QString, result);
    QFETCH(int, installed);
    // The failing programs are found through PATH, which root's own run does not take.
    usePassThroughRunner();
    if (fault == QLatin1String("udevadm")) {
        const QString udevAdm = m_work->filePath(QStringLiteral("udevadm"));
        writeFile(udevAdm, "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(m_udevAdmLog) + "'\nexit 1\n",
                  EXECUTABLE);
    } else if (fault == QLatin1String("target below a file")) {
        writeFile(m_work->filePath(QStringLiteral("afile")), "x");
        HostConfiguration::SetDriverTargetFolder(m_work->filePath(QStringLiteral("afile/target")));
    } else if (fault == QLatin1String("rule folder")) {
        QVERIFY(QDir().mkpath(m_rules + QLatin1Char('/') + RULE_NAME));
    } else {
        failCommand(fault);
    }
    LogCapture log;
    QCOMPARE(install(shippedDrivers()), QStringList{result});
    const bool succeeded = result == SUCCESS;
    QCOMPARE(log.entries().contains(QStringLiteral("Info: Kext install script completed")), succeeded);
    QCOMPARE(log.entries().contains(QStringLiteral("Error: No response from kext installer script")),
             !succeeded);
    // The script stops at the failing step: the reload, its last step, never runs.
    QCOMPARE(QFileInfo::exists(m_udevAdmLog), succeeded);
    if (fault == QLatin1String("rule folder")) {
        // The folder in the rule's place gets no link put inside it.
        QCOMPARE(QDir(m_rules + QLatin1Char('/') + RULE_NAME)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
    qputenv("PATH", m_path);
    MacUsbDriverInstaller installer;
    QCOMPARE(installer.IsDriverInstalled(shippedDrivers() + QLatin1Char('/') + shippedBundleName()),
             installed);
}

void tst_MacUsbDriverInstaller::bundleWithOtherEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file") << QStringLiteral("Contents/Resources/70-tilso-speaker.rules")
                                    << QStringLiteral("file link");
    QTest::newRow("link to a folder")
        << QStringLiteral("Contents/Resources") << QStringLiteral("folder link");
    QTest::newRow("named pipe") << QStringLiteral("Contents/pipe") << QStringLiteral("pipe");
    QTest::newRow("the bundle a link") << QString() << QStringLiteral("folder link");
}

void tst_MacUsbDriverInstaller::bundleWithOtherEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    const QString bundle = m_drivers + QStringLiteral("/Speaker.kext");
    makeBundleWithOtherEntry(bundle, "1.0.0", entry, kind);
    expectRefusalBeforeTheRunner(
        QStringLiteral("Kext %1 contains %2, which is neither a file nor a folder")
            .arg(bundle, entry.isEmpty() ? bundle : bundle + QLatin1Char('/') + entry));
}

void tst_MacUsbDriverInstaller::makeBundleWithOtherEntry(const QString &bundle, const QByteArray &version,
                                                         const QString &entry, const QString &kind)
{
    // Anyone's file: an installed link to it would let its owner change the rule.
    const QString elsewhere = m_work->filePath(QStringLiteral("elsewhere"));
    writeFile(elsewhere + QLatin1Char('/') + RULE_NAME, ANYONES_RULE);
    makeBundle(entry.isEmpty() ? elsewhere : bundle, version);
    const QString other = entry.isEmpty() ? bundle : bundle + QLatin1Char('/') + entry;
    QVERIFY(QDir().mkpath(QFileInfo(other).path()));
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(other).constData(), 0600), 0);
    } else {
        QVERIFY(QFile::link(kind == QLatin1String("file link") ? elsewhere + QLatin1Char('/') + RULE_NAME
                                                               : elsewhere,
                            other));
    }
}

void tst_MacUsbDriverInstaller::bundleOthersCouldChange_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<QString>("reason");
    const QString writable = QStringLiteral("is writable by group or others");
    QTest::newRow("drivers folder writable by others") << QString() << 0777 << false << writable;
    QTest::newRow("drivers folder writable by its group") << QString() << 0775 << false << writable;
    QTest::newRow("bundle folder writable by others")
        << QStringLiteral("Speaker.kext") << 0757 << false << writable;
    QTest::newRow("a file writable by its group")
        << QStringLiteral("Speaker.kext/Contents/Info.plist") << 0664 << false << writable;
    QTest::newRow("a file of another user")
        << QStringLiteral("Speaker.kext/Contents/Info.plist") << 0644 << true
        << QStringLiteral("is owned by user 65534, neither root nor this user");
}

void tst_MacUsbDriverInstaller::bundleOthersCouldChange()
{
    // Another user who could write the drivers folder, the bundle or one of its files could change what
    // root copies while the password is asked for: such a bundle is refused before anything runs.
    QFETCH(QString, entry);
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(QString, reason);
    const QString bundle = m_drivers + QStringLiteral("/Speaker.kext");
    makeBundle(bundle, "1.0.0");
    const QString path = entry.isEmpty() ? m_drivers : m_drivers + QLatin1Char('/') + entry;
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    if (otherOwner) {
        if (::geteuid() != 0) {
            QSKIP("giving a file to another user needs root");
        }
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    expectRefusalBeforeTheRunner(
        entry.isEmpty() ? QStringLiteral("Kext folder %1 is refused: it %2").arg(m_drivers, reason)
                        : QStringLiteral("Kext %1 contains %2, which %3").arg(bundle, path, reason));
}

void tst_MacUsbDriverInstaller::bundleChangedDuringThePasswordRequest_data()
{
    // Shell commands that the runner runs after the bundle was checked and before root's copy, as another
    // user could while the password is asked for: the program's folder is writable by others.
    QTest::addColumn<QByteArray>("shellCommands");
    QTest::newRow("a rule became a link")
        << QByteArray("ln -s -f \"$ELSEWHERE/70.rules\" "
                      "\"$DRIVERS/Speaker.kext/Contents/Resources/70.rules\"");
    QTest::newRow("a folder became a link")
        << QByteArray("rm -r \"$DRIVERS/Speaker.kext/Contents/Resources\" && ln -s \"$ELSEWHERE\" "
                      "\"$DRIVERS/Speaker.kext/Contents/Resources\"");
    QTest::newRow("a pipe appeared") << QByteArray("mkfifo \"$DRIVERS/Speaker.kext/Contents/pipe\"");
    // Another user's bundle with a version that every later driver would count as older than.
    QTest::newRow("the drivers folder swapped")
        << QByteArray("mv \"$DRIVERS\" \"$DRIVERS.checked\" && mv \"$PLANTED\" \"$DRIVERS\"");
}

void tst_MacUsbDriverInstaller::bundleChangedDuringThePasswordRequest()
{
    // Root installs the bundle that was checked, whatever the drivers folder holds after the password.
    QFETCH(QByteArray, shellCommands);
    const QString program = m_work->filePath(QStringLiteral("program"));
    const QString drivers = program + QStringLiteral("/drivers");
    const QString elsewhere = m_work->filePath(QStringLiteral("elsewhere"));
    writeFile(elsewhere + QStringLiteral("/70.rules"), ANYONES_RULE);
    makeBundle(drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    writeFile(drivers + QStringLiteral("/Speaker.kext/Contents/Resources/70.rules"), "# the rule\n");
    const QString planted = m_work->filePath(QStringLiteral("planted"));
    makeBundle(planted + QStringLiteral("/Speaker.kext"), "99.0.0");
    writeFile(planted + QStringLiteral("/Speaker.kext/Contents/Resources/70.rules"), ANYONES_RULE);
    QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0777), 0);
    useRunnerAfter("ELSEWHERE='" + QFile::encodeName(elsewhere) + "' DRIVERS='" + QFile::encodeName(drivers) +
                   "' PLANTED='" + QFile::encodeName(planted) + "'\n" + shellCommands + " || exit 99");
    // The copies of earlier installations go.
    TemporaryFileCollection::Instance()->CleanFiles();
    // A change that fails ends the runner without the script, and so the installation.
    QCOMPARE(install(drivers), QStringList{SUCCESS});

    const QString installed = m_target + QStringLiteral("/Speaker.kext");
    QCOMPARE(readFile(installed + QStringLiteral("/Contents/Info.plist")), plist("1.0.0"));
    QVERIFY(!QFileInfo(installed + QStringLiteral("/Contents/Resources")).isSymLink());
    QCOMPARE(readFile(installed + QStringLiteral("/Contents/Resources/70.rules")), fixedRule());
    QCOMPARE(QDir(installed + QStringLiteral("/Contents"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Info.plist"), QStringLiteral("Resources")}));
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Speaker.kext")});
    // Root wrote nothing through a link.
    QCOMPARE(readFile(elsewhere + QStringLiteral("/70.rules")), ANYONES_RULE);

    // The copy that root installed lies in the private temporary folder until the clean-up at exit.
    const QStringList copies =
        QDir(m_temp->privateFolder()).entryList({QStringLiteral("orvexkext.*")}, QDir::Dirs);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(folderMode(m_temp->privateFolder() + copies.first()), 0700);
    TemporaryFileCollection::Instance()->CleanFiles();
    QCOMPARE(QDir(m_temp->privateFolder()).entryList({QStringLiteral("orvexkext.*")}, QDir::Dirs),
             QStringList());
}

void tst_MacUsbDriverInstaller::scriptRefusesABundleWithOtherEntries_data()
{
    bundleWithOtherEntries_data();
}

void tst_MacUsbDriverInstaller::scriptRefusesABundleWithOtherEntries()
{
    // The script checks its own copy of the bundle before it installs anything: here it is given a bundle
    // that the program would have refused. The installed copy stays as it was.
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    writeFile(m_drivers + QStringLiteral("/Speaker.kext/Contents/Resources/") + RULE_NAME, "# the rule\n");
    useDirectRunner();
    QCOMPARE(install(m_drivers), QStringList{SUCCESS});
    const QString installed = m_target + QStringLiteral("/Speaker.kext");
    const QByteArray installedRule = readFile(installed + QStringLiteral("/Contents/Resources/") + RULE_NAME);

    const QString bundle = m_work->filePath(QStringLiteral("other/Speaker.kext"));
    makeBundleWithOtherEntry(bundle, "2.0.0", entry, kind);
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("/bin/sh"), MacUsbDriverInstallerThread::ScriptArguments(
                                                bundle, {RULE_NAME}, PASSED_VENDOR_ID, PASSED_PRODUCT_ID));
    QVERIFY(script.waitForFinished(TestWaits::EVENT_MS));
    QCOMPARE(script.exitStatus(), QProcess::NormalExit);
    QCOMPARE(script.exitCode(), 1);
    QCOMPARE(script.readAllStandardOutput(), QByteArray("AUTHORISED\n"));
    QCOMPARE(readFile(installed + QStringLiteral("/Contents/Info.plist")), plist("1.0.0"));
    QVERIFY(!QFileInfo(installed + QStringLiteral("/Contents/Resources")).isSymLink());
    QCOMPARE(readFile(installed + QStringLiteral("/Contents/Resources/") + RULE_NAME), installedRule);
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Speaker.kext")});
    // Root wrote nothing through a link.
    QCOMPARE(readFile(m_work->filePath(QStringLiteral("elsewhere/")) + RULE_NAME), ANYONES_RULE);
}

void tst_MacUsbDriverInstaller::installedRuleIsTheFixedText_data()
{
    // Shell commands that the runner runs after the bundle was checked and before root's copy, as the user
    // (or another user who may write the program's folder) could while the password is asked for.
    QTest::addColumn<QByteArray>("change");
    QTest::newRow("as shipped") << QByteArray();
    QTest::newRow("rule edited") << QByteArray("echo 'RUN+=\"/bin/touch /tmp/owned\"' >> \"$DRIVERS/$RULE\"");
    QTest::newRow("drivers folder swapped")
        << QByteArray("mv \"$DRIVERS\" \"$DRIVERS.old\" && cp -R \"$DRIVERS.old\" \"$DRIVERS\" && "
                      "echo 'KERNEL==\"*\", MODE=\"0666\"' > \"$DRIVERS/$RULE\"");
}

void tst_MacUsbDriverInstaller::installedRuleIsTheFixedText()
{
    // The rule that root installs is the script's own text with the ids the program passed: nothing the
    // drivers folder holds after the password decides it. It is the shipped rule file byte for byte.
    QFETCH(QByteArray, change);
    const QString drivers = m_work->filePath(QStringLiteral("program/drivers"));
    copyFolder(shippedDrivers(), drivers);
    const QString rule = shippedBundleName() + QStringLiteral("/Contents/Resources/") + RULE_NAME;
    useRunnerAfter("DRIVERS='" + QFile::encodeName(drivers) + "' RULE='" + QFile::encodeName(rule) + "'\n" +
                   (change.isEmpty() ? QByteArray(":") : change) + " || exit 99");
    LogCapture log;
    QCOMPARE(install(drivers), QStringList{SUCCESS});
    // The change was made.
    QCOMPARE(readFile(drivers + QLatin1Char('/') + rule) == shippedRule(), change.isEmpty());
    QCOMPARE(readFile(m_target + QLatin1Char('/') + rule), shippedRule());
    QCOMPARE(readFile(m_rules + QLatin1Char('/') + RULE_NAME), shippedRule());
}

void tst_MacUsbDriverInstaller::ruleWithoutValidIds_data()
{
    QTest::addColumn<QByteArray>("vendor");
    QTest::addColumn<QByteArray>("product");
    QTest::newRow("no ids") << QByteArray() << QByteArray();
    QTest::newRow("no product id") << VENDOR_ID << QByteArray();
    QTest::newRow("vendor id not hexadecimal") << QByteArray("fffg") << PRODUCT_ID;
    QTest::newRow("product id of five digits") << VENDOR_ID << QByteArray("00001");
    QTest::newRow("product id with a line end") << VENDOR_ID << QByteArray("0001\n");
}

void tst_MacUsbDriverInstaller::ruleWithoutValidIds()
{
    // A rule is installed only with both ids: without them the installation fails before the password.
    QFETCH(QByteArray, vendor);
    QFETCH(QByteArray, product);
    const QString bundle = m_drivers + QStringLiteral("/Speaker.kext");
    writeFile(bundle + QStringLiteral("/Contents/Info.plist"), plist("1.0.0", vendor, product));
    writeFile(bundle + QStringLiteral("/Contents/Resources/70.rules"), "# the rule\n");
    expectRefusalBeforeTheRunner(QStringLiteral("Kext %1 has a udev rule but no USB vendor and product id of "
                                                "four hexadecimal digits each (%2, %3)")
                                     .arg(bundle, QString::fromLatin1(vendor), QString::fromLatin1(product)));
}

void tst_MacUsbDriverInstaller::scriptRefusesARuleWithoutIds_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("product");
    QTest::newRow("no vendor id") << QString() << PASSED_PRODUCT_ID;
    QTest::newRow("no product id") << PASSED_VENDOR_ID << QStringLiteral("0x12");
    QTest::newRow("vendor id of three digits") << QStringLiteral("12a") << PASSED_PRODUCT_ID;
    QTest::newRow("vendor id of five digits") << QStringLiteral("12abc") << PASSED_PRODUCT_ID;
    QTest::newRow("product id not hexadecimal") << PASSED_VENDOR_ID << QStringLiteral("34cg");
    QTest::newRow("product id with a line end and a rule")
        << PASSED_VENDOR_ID << QStringLiteral("34cd\"\nRUN+=\"/bin/touch /tmp/owned");
}

void tst_MacUsbDriverInstaller::scriptRefusesARuleWithoutIds()
{
    // The script checks the ids again itself, before it changes anything: here they reach it as they are,
    // not as the program would pass them.
    QFETCH(QString, vendor);
    QFETCH(QString, product);
    const QString bundle = m_drivers + QStringLiteral("/Speaker.kext");
    makeBundle(bundle, "1.0.0");
    writeFile(bundle + QStringLiteral("/Contents/Resources/70.rules"), "# the rule\n");
    QStringList arguments = MacUsbDriverInstallerThread::ScriptArguments(bundle, {QStringLiteral("70.rules")},
                                                                         PASSED_VENDOR_ID, PASSED_PRODUCT_ID);
    QCOMPARE(arguments.count(PASSED_VENDOR_ID), 1);
    QCOMPARE(arguments.count(PASSED_PRODUCT_ID), 1);
    arguments.replace(arguments.indexOf(PASSED_VENDOR_ID), vendor);
    arguments.replace(arguments.indexOf(PASSED_PRODUCT_ID), product);
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("/bin/sh"), arguments);
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitStatus(), QProcess::NormalExit);
    QCOMPARE(script.exitCode(), 1);
    QCOMPARE(script.readAllStandardOutput(), QByteArray("AUTHORISED\n"));
    QVERIFY(!QFileInfo::exists(m_target));
    QVERIFY(!QFileInfo::exists(m_rules));
}

void tst_MacUsbDriverInstaller::rootRunsInAnEnvironmentOfItsOwn_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QByteArray>("variable");
    // Run as root without a runner, the script finds its programs in the system's folders only.
    QTest::newRow("a failing cp first on PATH") << true << QByteArray("PATH");
    // GNU tools read their options differently under it.
    QTest::newRow("POSIXLY_CORRECT") << true << QByteArray("POSIXLY_CORRECT");
    // The script's own commands hold under it too (a runner that passes the environment on).
    QTest::newRow("POSIXLY_CORRECT passed on") << false << QByteArray("POSIXLY_CORRECT");
}

void tst_MacUsbDriverInstaller::rootRunsInAnEnvironmentOfItsOwn()
{
    QFETCH(bool, direct);
    QFETCH(QByteArray, variable);
    if (direct) {
        HostConfiguration::SetRunsAsRoot(true);
    } else {
        usePassThroughRunner();
    }
    if (variable == "PATH") {
        failCommand(QStringLiteral("cp"));
    } else {
        qputenv(variable.constData(), "1");
    }
    // The reload's environment is the script's.
    const QString environment = m_work->filePath(QStringLiteral("environment"));
    writeFile(m_work->filePath(QStringLiteral("udevadm")),
              "#!/bin/sh\nenv > '" + QFile::encodeName(environment) + "'\n", EXECUTABLE);
    LogCapture log;
    QCOMPARE(install(shippedDrivers()), QStringList{SUCCESS});
    if (direct) {
        // Nothing of the caller's: the variables that the shell sets itself aside, only PATH and LANG.
        const QStringList shells{QStringLiteral("PWD"), QStringLiteral("OLDPWD"), QStringLiteral("SHLVL"),
                                 QStringLiteral("_")};
        QStringList variables;
        for (const QString &line : QString::fromLocal8Bit(readFile(environment)).split(QLatin1Char('\n'))) {
            if (!line.isEmpty() && !shells.contains(line.section(QLatin1Char('='), 0, 0))) {
                variables << line;
            }
        }
        variables.sort();
        QCOMPARE(variables,
                 (QStringList{QStringLiteral("LANG=C"), QStringLiteral("PATH=") + HostPrivilege::ROOT_PATH}));
    }
    QCOMPARE(
        readFile(m_target + QLatin1Char('/') + shippedBundleName() + QStringLiteral("/Contents/Info.plist")),
        readFile(shippedDrivers() + QLatin1Char('/') + shippedBundleName() +
                 QStringLiteral("/Contents/Info.plist")));
    QCOMPARE(folderMode(m_target + QLatin1Char('/') + shippedBundleName() + QStringLiteral("/Contents")),
             0755);
}

void tst_MacUsbDriverInstaller::noStagingFolderIsLeft_data()
{
    // How the script's run ends early, after the bundle is in place.
    QTest::addColumn<bool>("killed");
    // The program's reader goes away after the first line, as when the program has ended: nothing reads
    // the rest of the script's output.
    QTest::newRow("reader gone") << false;
    // The script is killed during the reload (a signal runs no EXIT trap).
    QTest::newRow("killed during the reload") << true;
}

void tst_MacUsbDriverInstaller::noStagingFolderIsLeft()
{
    QFETCH(bool, killed);
    // Left by earlier runs that ended early: an old staging folder, a fresh one (another run may still use
    // it) and an old link named like one, which is not followed.
    const QString old = m_target + QStringLiteral("/.install.old");
    writeFile(old + QStringLiteral("/Speaker.kext/Contents/Info.plist"), plist("0.1.0"));
    QVERIFY(QDir().mkpath(m_target + QStringLiteral("/.install.fresh")));
    const QString elsewhere = m_work->filePath(QStringLiteral("elsewhere"));
    writeFile(elsewhere + QStringLiteral("/kept"), "kept");
    QVERIFY(QFile::link(elsewhere, m_target + QStringLiteral("/.install.link")));
    makeOlder(old + QStringLiteral("/Speaker.kext/Contents"), 20);
    makeOlder(old + QStringLiteral("/Speaker.kext"), 20);
    makeOlder(old, 20);
    makeOlder(m_target + QStringLiteral("/.install.link"), 20);
    makeOlder(elsewhere, 20);

    const QString scriptStatus = m_work->filePath(QStringLiteral("script-status"));
    const QString scriptErrors = m_work->filePath(QStringLiteral("script-errors"));
    if (killed) {
        useDirectRunner();
        writeFile(m_work->filePath(QStringLiteral("udevadm")), "#!/bin/sh\nkill -KILL $PPID\n", EXECUTABLE);
    } else {
        // The reload waits until the reader has gone.
        const QString gone = m_work->filePath(QStringLiteral("reader-gone"));
        // The runner notes how the script ended and what it wrote to its error output.
        HostConfiguration::SetPrivilegeRunner(
            writeRunner("{ \"$@\" 2> '" + QFile::encodeName(scriptErrors) + "'; echo $? > '" +
                        QFile::encodeName(scriptStatus) +
                        "'; } | { IFS= read -r line; printf '%s\\n' \"$line\"; exec <&-; touch '" +
                        QFile::encodeName(gone) + "'; }\n"));
        writeFile(m_work->filePath(QStringLiteral("udevadm")), "#!/bin/sh\n" + waitForFile(gone), EXECUTABLE);
    }
    LogCapture log;
    QCOMPARE(install(shippedDrivers()), QStringList{ERROR});
    QVERIFY(log.entries().contains(QStringLiteral("Error: No response from kext installer script")));
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name),
             (QStringList{QStringLiteral(".install.fresh"), QStringLiteral(".install.link"),
                          shippedBundleName()}));
    QCOMPARE(readFile(elsewhere + QStringLiteral("/kept")), QByteArray("kept"));
    MacUsbDriverInstaller installer;
    QCOMPARE(installer.IsDriverInstalled(shippedDrivers() + QLatin1Char('/') + shippedBundleName()), 1);
    if (!killed) {
        // The script's last output failed quietly, and no SIGPIPE ended it.
        const QByteArray status = readFile(scriptStatus).trimmed();
        QVERIFY2(!status.isEmpty() && status != QByteArray::number(128 + SIGPIPE), status.constData());
        QCOMPARE(readFile(scriptErrors), QByteArray());
    }
}

void tst_MacUsbDriverInstaller::endWithdrawsAnOpenPasswordRequest()
{
    // The runner asks for the password and gets no answer before the program ends.
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    const QString pidFile = m_work->filePath(QStringLiteral("runner-pid"));
    HostConfiguration::SetPrivilegeRunner(writeRunner("echo $$ > '" + QFile::encodeName(pidFile) +
                                                      ".new'\nmv '" + QFile::encodeName(pidFile) + ".new' '" +
                                                      QFile::encodeName(pidFile) + "'\nexec sleep 120\n"));
    LogCapture log;
    auto installer = std::make_unique<MacUsbDriverInstaller>();
    installer->StartDriverInstall(m_drivers);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidFile), TestWaits::EVENT_MS);
    const pid_t runner = pid_t(readFile(pidFile).trimmed().toLongLong());
    QVERIFY(runner > 0);

    installer.reset();
    // The request is gone with its runner, and the thread with it.
    QCOMPARE(::kill(runner, 0), -1);
    QCOMPARE(errno, ESRCH);
    QVERIFY(log.entries().contains(QStringLiteral("Error: Kext install withdrawn before it was authorised")));
    QVERIFY(!QFileInfo::exists(m_target));
}

void tst_MacUsbDriverInstaller::endWaitsForAnAuthorisedInstallation()
{
    // The installation runs with the rights (the udev reload is under way) when the program ends.
    useDirectRunner();
    const QString started = m_work->filePath(QStringLiteral("reload-started"));
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    const QString udevAdm = m_work->filePath(QStringLiteral("udevadm"));
    writeFile(udevAdm,
              "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(m_udevAdmLog) + "'\ntouch '" +
                  QFile::encodeName(started) + "'\n" + waitForFile(gate),
              EXECUTABLE);
    LogCapture log;
    auto installer = std::make_unique<MacUsbDriverInstaller>();
    installer->StartDriverInstall(QCoreApplication::applicationDirPath() + QStringLiteral("/drivers"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started), TestWaits::EVENT_MS);

    // The reload goes on a moment after the end has begun.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QFile(gate).open(QIODevice::WriteOnly);
    });
    installer.reset();
    opener.join();
    // The script ran to its end before the installer went.
    QCOMPARE(readFile(m_udevAdmLog).count('\n'), 3);
    QVERIFY(log.entries().contains(QStringLiteral("Info: Kext install script completed")));
}

void tst_MacUsbDriverInstaller::endLetsGoOfAnInstallationThatOutlivesTheWait()
{
    // The installation runs with the rights when the program ends, and goes on for longer than the end
    // waits for it: the end lets go of it and never kills it.
    useDirectRunner();
    const int wait = 500;
    HostConfiguration::SetScriptFinishWaitMs(wait);
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    writeFile(m_work->filePath(QStringLiteral("udevadm")),
              "#!/bin/sh\n" + waitForFile(gate) + "echo \"$*\" >> '" + QFile::encodeName(m_udevAdmLog) +
                  "'\n",
              EXECUTABLE);
    LogCapture log;
    MessageCapture messages;
    auto installer = std::make_unique<MacUsbDriverInstaller>();
    installer->StartDriverInstall(shippedDrivers());
    // The bundle is moved into place just before the reload, which waits for the gate.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_target + QLatin1Char('/') + shippedBundleName()),
                             TestWaits::EVENT_MS);

    QElapsedTimer clock;
    clock.start();
    installer.reset();
    const qint64 end = clock.elapsed();
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    // A generous bound: the end's own wait, not another wait for the script on top of it.
    QVERIFY2(end < wait + 15000, qPrintable(QString::number(end)));
    // The script goes on to its end on its own (killed, it would stop after the reload that was under way).
    QTRY_COMPARE_WITH_TIMEOUT(readFile(m_udevAdmLog).count('\n'), 3, TestWaits::EVENT_MS);
    QVERIFY2(messages.warnings().isEmpty(), qPrintable(messages.warnings().join(QLatin1Char('\n'))));
    QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{shippedBundleName()});
}

void tst_MacUsbDriverInstaller::terminalSignalsLeaveAnAuthorisedInstallationToItsEnd()
{
    // A terminal signals its whole foreground group: a closed one SIGHUP, Ctrl+C SIGINT. The program
    // survives them (it closes as by its close box); the script that runs with the rights must go on to its
    // end too, here while the udev reload is under way.
    const QString started = m_work->filePath(QStringLiteral("reload-started"));
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    const QString udevAdm = m_work->filePath(QStringLiteral("udevadm"));
    writeFile(udevAdm,
              "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(m_udevAdmLog) +
                  "'\nif [ \"$1\" = control ]; then\ntouch '" + QFile::encodeName(started) + "'\n" +
                  waitForFile(gate) + "fi\n",
              EXECUTABLE);
    const QString runner = ::geteuid() == 0 ? QString() : writeRunner("exec \"$@\"\n");
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(),
                 {QLatin1String(GROUP_HELPER_SWITCH), shippedDrivers(), m_target, m_rules, udevAdm, runner});
    QVERIFY(helper.waitForStarted(TestWaits::EVENT_MS));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started) || helper.state() == QProcess::NotRunning,
                             TestWaits::EVENT_MS);
    QVERIFY(QFileInfo::exists(started));

    // Only the helper's group is signalled, never this test's own (CTest runs its tests in one).
    const pid_t group = pid_t(helper.processId());
    QCOMPARE(::getpgid(group), group);
    QVERIFY(group != ::getpgrp());
    for (const int signalNumber : {SIGHUP, SIGINT}) {
        QCOMPARE(::kill(-group, signalNumber), 0);
        // The helper has it, and so has every process of its group.
        QDeadlineTimer deadline(TestWaits::EVENT_MS);
        while (!helper.canReadLine() && helper.state() == QProcess::Running && !deadline.hasExpired()) {
            helper.waitForReadyRead(100);
        }
        QCOMPARE(helper.readLine().trimmed(), QByteArray::number(signalNumber));
    }
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    QVERIFY(helper.waitForFinished(TestWaits::EVENT_MS));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    // "DONE" came.
    QCOMPARE(helper.readAll().trimmed(), SUCCESS.toLatin1());

    QCOMPARE(QString::fromUtf8(readFile(m_udevAdmLog)), shippedBundleReload());
    const QString installed = m_target + QLatin1Char('/') + shippedBundleName();
    QCOMPARE(readFile(installed + QStringLiteral("/Contents/Info.plist")),
             readFile(shippedDrivers() + QLatin1Char('/') + shippedBundleName() +
                      QStringLiteral("/Contents/Info.plist")));
    QCOMPARE(QFileInfo(m_rules + QLatin1Char('/') + RULE_NAME).symLinkTarget(),
             installed + QStringLiteral("/Contents/Resources/") + RULE_NAME);
    QCOMPARE(readFile(m_rules + QLatin1Char('/') + RULE_NAME), shippedRule());
}

void tst_MacUsbDriverInstaller::pkexecFromItsFixedPlace()
{
    makeBundle(m_drivers + QStringLiteral("/Speaker.kext"), "1.0.0");
    HostConfiguration::SetRunsAsRoot(false);
    // One on PATH is never run, also when the fixed one is missing.
    const QString ran = m_work->filePath(QStringLiteral("path-pkexec-ran"));
    writeFile(m_work->filePath(QStringLiteral("bin/pkexec")),
              "#!/bin/sh\ntouch '" + QFile::encodeName(ran) + "'\n", EXECUTABLE);
    qputenv("PATH", QFile::encodeName(m_work->filePath(QStringLiteral("bin"))) + ':' + m_path);
    HostConfiguration::SetPkexecProgram(m_work->filePath(QStringLiteral("missing/pkexec")));
    LogCapture log;
    QCOMPARE(install(m_drivers), QStringList{ERROR});
    QCOMPARE(log.entries(), QStringList{QStringLiteral("Exception: usb-driver-install-error: "
                                                       "AuthorizationCreate failed with return of 2")});
    QVERIFY(!QFileInfo::exists(ran));

    // The fixed one gets the shell, the fixed script text and the values as its parameters, as a list;
    // here it runs them with the test's rights.
    const QString record = m_work->filePath(QStringLiteral("pkexec-arguments"));
    const QString pkexec = m_work->filePath(QStringLiteral("sbin/pkexec"));
    writeFile(pkexec, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + QFile::encodeName(record) + "'\nexec \"$@\"\n",
              EXECUTABLE);
    HostConfiguration::SetPkexecProgram(pkexec);
    QCOMPARE(install(m_drivers), QStringList{SUCCESS});
    QList<QByteArray> recorded = readFile(record).split('\0');
    QCOMPARE(recorded.takeLast(), QByteArray());
    QStringList arguments;
    for (const QByteArray &argument : recorded) {
        arguments << QString::fromLocal8Bit(argument);
    }
    // The bundle is the program's copy of it, in a folder of its own in the private temporary folder.
    const QString copy = arguments.value(5);
    QVERIFY2(QRegularExpression(QStringLiteral("\\A%1orvexkext\\.[^/]+/Speaker\\.kext\\z")
                                    .arg(QRegularExpression::escape(m_temp->privateFolder())))
                 .match(copy)
                 .hasMatch(),
             qPrintable(copy));
    const QStringList expected{QStringLiteral("/bin/sh"),
                               QStringLiteral("-c"),
                               QString::fromLatin1(MacUsbDriverInstallerThread::SCRIPT_TEXT),
                               QStringLiteral("sh"),
                               m_target,
                               copy,
                               m_rules,
                               m_work->filePath(QStringLiteral("udevadm")),
                               PASSED_VENDOR_ID,
                               PASSED_PRODUCT_ID,
                               QStringLiteral("0")};
    QCOMPARE(arguments, expected);
    QVERIFY(!arguments.at(2).contains(m_work->path()));
    QCOMPARE(readFile(m_target + QStringLiteral("/Speaker.kext/Contents/Info.plist")), plist("1.0.0"));
    QVERIFY(!QFileInfo::exists(ran));
}

void tst_MacUsbDriverInstaller::privilegedSettingsIgnoreTheEnvironment()
{
    const QByteArray names[] = {"TILSO_PRIV_RUNNER", "TILSO_UDEVADM", "TILSO_DRIVER_TARGET",
                                "TILSO_UDEV_RULES_DIR", "TILSO_PKEXEC"};
    for (const QByteArray &name : names) {
        qputenv(name.constData(), QFile::encodeName(m_work->filePath(QStringLiteral("elsewhere"))));
    }
    HostConfiguration::Reset();
    for (const QByteArray &name : names) {
        qunsetenv(name.constData());
    }
    QCOMPARE(HostConfiguration::PrivilegeRunner(), QString());
    QCOMPARE(HostConfiguration::UdevAdmProgram(), QStringLiteral("/bin/udevadm"));
    QCOMPARE(HostConfiguration::PkexecProgram(), QStringLiteral("/usr/bin/pkexec"));
    QCOMPARE(HostConfiguration::RunsAsRoot(), ::geteuid() == 0);
    QCOMPARE(HostConfiguration::DriverTargetFolder(), QStringLiteral("/usr/local/lib/tilso/extensions"));
    QCOMPARE(HostConfiguration::UdevRulesFolder(), QStringLiteral("/etc/udev/rules.d"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], GROUP_HELPER_SWITCH) == 0) {
        return runGroupHelper(app.arguments().mid(2));
    }
    tst_MacUsbDriverInstaller test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_MacUsbDriverInstaller.moc"
