#include "MacUsbDriverInstallerThread.h"

#include "HostConfiguration.h"
#include "HostPlist.h"
#include "HostPrivilege.h"
#include "HostShell.h"
#include "ILogger.h"
#include "IUsbDriverInstaller.h"
#include "LoggerFactory.h"
#include "OrvexException.h"
#include "TemporaryFileCollection.h"
#include "TemporaryFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvexCommon {

namespace {

const QString SCRIPT_FILE_NAME = QStringLiteral("orvexkextinstall");
const QString RULES_FOLDER = QStringLiteral("/Contents/Resources");
const QString VENDOR_ID_KEY = QStringLiteral("TilsoUsbVendorId");
const QString PRODUCT_ID_KEY = QStringLiteral("TilsoUsbProductId");

// Every step stops the script when it fails, so "DONE" means that the bundle is in place.
// %1 target folder, %2 shipped bundle, %3 installed bundle, %4 rule links, %5 udev reload, %6 settle time.
const char SCRIPT_FORMAT[] = "#! /bin/sh\n"
                             "mkdir -p -- %1 || exit 1\n"
                             "cp -R -f -- %2 %1 || exit 1\n"
                             "chmod -R 755 -- %3 || exit 1\n"
                             "touch -- %1 || exit 1\n"
                             "%4"
                             "%5"
                             "sleep %6\n"
                             "echo DONE\n";

// The rules take effect for a speaker that is already plugged in; a failed reload does not undo the
// installation, the rules apply at the next plug-in anyway. udevadm is named by its fixed path.
const char RELOAD_FORMAT[] = "if [ -x %1 ]; then\n"
                             "    %1 control --reload-rules\n"
                             "%2"
                             "fi\n";

const char TRIGGER_FORMAT[] =
    "    %1 trigger --action=change --subsystem-match=usb --attr-match=idVendor=%2 "
    "--attr-match=idProduct=%3\n"
    "    %1 trigger --action=change --subsystem-match=tty --property-match=ID_VENDOR_ID=%2\n";

// A USB id as udev writes it: four lower-case hexadecimal digits; empty when the text is not one.
QString UsbId(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-fA-F]{4}\\z"));
    return pattern.match(text).hasMatch() ? text.toLower() : QString();
}

bool IsFileOrFolder(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
}

// The first entry of the bundle, the bundle included, that is neither a regular file nor a folder (a
// symbolic link, a pipe, a device); empty when there is none. cp -R copies links as links, so an installed
// rule could otherwise point at a file that anyone may change.
QString FirstOtherEntry(const QString &bundle)
{
    if (!IsFileOrFolder(bundle)) {
        return bundle;
    }
    QDirIterator entries(bundle, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        if (!IsFileOrFolder(entry)) {
            return entry;
        }
    }
    return QString();
}

} // namespace

MacUsbDriverInstallerThread::MacUsbDriverInstallerThread(const QString &kextFolder)
    : QThread(nullptr), m_logger(LoggerFactory::Instance()->CreateLogger()), m_kextFolder(kextFolder)
{
    if (m_logger == nullptr) {
        throw OrvexException(IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR,
                             QStringLiteral("Unable to get ILogger"));
    }
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

QString MacUsbDriverInstallerThread::BuildScript(const QString &kextFolder, const QString &kextName,
                                                 const QStringList &ruleFiles, const QString &vendorId,
                                                 const QString &productId)
{
    const QString target = HostConfiguration::DriverTargetFolder();
    const QString installed = target + QLatin1Char('/') + kextName;
    QString links;
    QString reload;
    if (!ruleFiles.isEmpty()) {
        const QString rulesFolder = HostConfiguration::UdevRulesFolder();
        links = QStringLiteral("mkdir -p -- %1 || exit 1\n").arg(HostShell::Quote(rulesFolder));
        for (const QString &rule : ruleFiles) {
            links += QStringLiteral("ln -s -f -- %1 %2 || exit 1\n")
                         .arg(HostShell::Quote(installed + RULES_FOLDER + QLatin1Char('/') + rule),
                              HostShell::Quote(rulesFolder + QLatin1Char('/') + rule));
        }
        const QString udevAdm = HostShell::Quote(HostConfiguration::UdevAdmProgram());
        const QString vendor = UsbId(vendorId);
        const QString product = UsbId(productId);
        const QString trigger = vendor.isEmpty() || product.isEmpty()
                                    ? QString()
                                    : QString::fromLatin1(TRIGGER_FORMAT).arg(udevAdm, vendor, product);
        reload = QString::fromLatin1(RELOAD_FORMAT).arg(udevAdm, trigger);
    }
    return QString::fromLatin1(SCRIPT_FORMAT)
        .arg(HostShell::Quote(target), HostShell::Quote(kextFolder + QLatin1Char('/') + kextName),
             HostShell::Quote(installed), links, reload, QString::number(HostConfiguration::SettleSeconds()));
}

void MacUsbDriverInstallerThread::run()
{
    QString result = IUsbDriverInstaller::USB_DRIVER_INSTALL_SUCCESSFUL;
    try {
        result = Install();
    } catch (const OrvexException &exception) {
        result = exception.GetErrorCode();
    }
    emit InstallComplete(result);
}

void MacUsbDriverInstallerThread::Fail(const QString &message)
{
    const OrvexException exception(IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR, message);
    m_logger->LogException(exception);
    throw exception;
}

QString MacUsbDriverInstallerThread::Install()
{
    const QStringList kexts =
        QDir(m_kextFolder)
            .entryList({QStringLiteral("*.kext")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDir::Name | QDir::IgnoreCase);
    if (kexts.isEmpty()) {
        Fail(QStringLiteral("Kext folder %1 doesn't contain a kext file").arg(m_kextFolder));
    }
    if (kexts.size() > 1) {
        Fail(QStringLiteral("Kext folder %1 contains more than one kext file").arg(m_kextFolder));
    }
    const QString kextName = kexts.first();
    // The privileged run may start in another folder (pkexec starts in root's home): the script names
    // the bundle by its absolute path.
    const QString kextFolder = QDir(m_kextFolder).absolutePath();
    const QString bundle = kextFolder + QLatin1Char('/') + kextName;
    const QString otherEntry = FirstOtherEntry(bundle);
    if (!otherEntry.isEmpty()) {
        Fail(QStringLiteral("Kext %1 contains %2, which is neither a file nor a folder")
                 .arg(bundle, otherEntry));
    }

    // The script runs as root: it is written only into the user's private folder, created afresh,
    // never through a link, readable and runnable by its owner alone.
    const QString temporaryFolder = TemporaryFolder::Path();
    if (temporaryFolder.isEmpty()) {
        Fail(QStringLiteral("Unable to create script file %1").arg(SCRIPT_FILE_NAME));
    }
    const QString scriptPath = temporaryFolder + SCRIPT_FILE_NAME;
    TemporaryFileCollection::Instance()->AddFile(scriptPath);

    const QStringList rules =
        QDir(bundle + RULES_FOLDER).entryList({QStringLiteral("*.rules")}, QDir::Files, QDir::Name);
    QString vendorId;
    QString productId;
    HostPlist::ReadStringKey(bundle + QStringLiteral("/Contents/Info.plist"), VENDOR_ID_KEY, &vendorId);
    HostPlist::ReadStringKey(bundle + QStringLiteral("/Contents/Info.plist"), PRODUCT_ID_KEY, &productId);
    const QByteArray script =
        QFile::encodeName(BuildScript(kextFolder, kextName, rules, vendorId, productId));

    const QByteArray nativePath = QFile::encodeName(scriptPath);
    if (::unlink(nativePath.constData()) != 0 && errno != ENOENT) {
        Fail(QStringLiteral("Unable to create script file %1").arg(scriptPath));
    }
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) {
        Fail(QStringLiteral("Unable to create script file %1").arg(scriptPath));
    }
    bool written = ::fchmod(fd, 0700) == 0;
    for (qint64 offset = 0; written && offset < script.size();) {
        const ssize_t count = ::write(fd, script.constData() + offset, size_t(script.size() - offset));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        written = count > 0;
        offset += count;
    }
    written = ::close(fd) == 0 && written;
    if (!written) {
        Fail(QStringLiteral("Unable to create script file %1").arg(scriptPath));
    }
    return ExecuteScript(scriptPath);
}

QString MacUsbDriverInstallerThread::ExecuteScript(const QString &scriptPath)
{
    QString result = IUsbDriverInstaller::USB_DRIVER_INSTALL_SUCCESSFUL;
    HostPrivilege privilege;
    int status = privilege.Acquire();
    if (status != 0) {
        m_logger->LogException(
            OrvexException(IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR,
                           QStringLiteral("AuthorizationCreate failed with return of %1").arg(status)));
        return IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR;
    }
    status = privilege.Start(QStringLiteral("/bin/sh"), {scriptPath});
    if (status != 0) {
        m_logger->LogException(OrvexException(
            IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR,
            QStringLiteral("AuthorizationExecuteWithPrivileges failed with return of %1").arg(status)));
        return IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR;
    }
    const int bufferSize = 80;
    QByteArray chunk;
    for (;;) {
        if (!privilege.ReadChunk(&chunk, bufferSize)) {
            const int refused = privilege.RefusedWith();
            if (refused != 0) {
                m_logger->LogException(OrvexException(
                    IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR,
                    QStringLiteral("AuthorizationExecuteWithPrivileges failed with return of %1")
                        .arg(refused)));
            } else {
                m_logger->LogError(QStringLiteral("No response from kext installer script"));
            }
            result = IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR;
            break;
        }
        if (chunk == "DONE\n") {
            m_logger->LogInfo(QStringLiteral("Kext install script completed"));
            break;
        }
        m_logger->LogInfo(
            QStringLiteral("Received %1 from kext install script").arg(QString::fromLocal8Bit(chunk)));
    }
    privilege.Finish();
    return result;
}

} // namespace OrvexCommon
