#include "MacUsbDriverInstallerThread.h"

#include "HostBundleCopy.h"
#include "HostConfiguration.h"
#include "HostPlist.h"
#include "HostPrivilege.h"
#include "ILogger.h"
#include "IUsbDriverInstaller.h"
#include "LoggerFactory.h"
#include "OrvexException.h"
#include "TemporaryFileCollection.h"
#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdlib>

namespace OrvexCommon {

// Every step stops the script when it fails, so "DONE" means that the bundle is in place. Nothing it makes
// depends on the caller's umask. The copy goes, links never followed, into a fresh root-owned staging
// folder beside the target, and is checked there: whatever the bundle it is given holds by then, only
// files and folders are installed, and each of the bundle's rules gets the rule text below with the
// ids given, whatever the bundle's file says. The rules' links are made before the new copy is moved in
// (they name its final place), so a failed link leaves no new bundle that would count as installed. The
// installed copy is then replaced whole (the old one moved aside, the new one moved in, the staging folder
// with the old one removed), so a re-install leaves nothing of the previous copy. Staging folders left by
// a run that ended early are removed once they are a few minutes old (younger ones may belong to another
// run going on). The first line of its output tells the program that the script runs with the rights (the
// password request is over); the program may have gone before the last one, which then fails quietly (SIGPIPE
// is ignored, so the script still cleans up). The script runs in the program's process group, which a
// terminal signals whole (SIGHUP when it closes, SIGINT for Ctrl+C, SIGQUIT for Ctrl+\): it ignores those
// before anything else, and the commands it starts inherit that, so once authorised only its own end
// stops it. A password request still open is not the script yet: the runner asking for it still ends on
// them, and the program withdraws it on a close.
const char MacUsbDriverInstallerThread::SCRIPT_TEXT[] =
    "trap '' HUP INT QUIT PIPE\n"
    "umask 022\n"
    "target=$1 bundle=$2 rules=$3 udevadm=$4 vendor=$5 product=$6 settle=$7\n"
    "shift 7\n"
    "echo AUTHORISED\n"
    "name=${bundle##*/}\n"
    "if [ \"$#\" -gt 0 ]; then\n"
    "    for id in \"$vendor\" \"$product\"; do\n"
    "        case $id in\n"
    "        [0123456789abcdef][0123456789abcdef][0123456789abcdef][0123456789abcdef]) ;;\n"
    "        *)\n"
    "            echo \"'$id' is no USB id of four hexadecimal digits\" >&2\n"
    "            exit 1\n"
    "            ;;\n"
    "        esac\n"
    "    done\n"
    "fi\n"
    "mkdir -p -- \"$target\" || exit 1\n"
    "find \"$target\" -mindepth 1 -maxdepth 1 -name '.install.*' -type d -mmin +10 "
    "-exec rm -rf -- {} +\n"
    "staging=$(mktemp -d -- \"$target/.install.XXXXXX\") || exit 1\n"
    "trap 'rm -rf -- \"$staging\"' EXIT\n"
    "cp -R -P -- \"$bundle\" \"$staging/$name\" || exit 1\n"
    "others=$(find \"$staging/$name\" ! -type f ! -type d -print) || exit 1\n"
    "if [ -n \"$others\" ]; then\n"
    "    echo \"$bundle holds entries that are neither files nor folders\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "for rule; do\n"
    "    cat > \"$staging/$name/Contents/Resources/$rule\" <<RULE || exit 1\n"
    "# The speaker's USB serial port: the user at the seat may open it, and ModemManager leaves it alone.\n"
    "# Sorted before 73-seat-late.rules, which applies the uaccess tag.\n"
    "# The ids are those of the speaker (TilsoSettings::MERRIVO_VID and MERRIVO_PID).\n"
    "SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"$vendor\", "
    "ATTR{idProduct}==\"$product\", TAG+=\"uaccess\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n"
    "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"$vendor\", ATTRS{idProduct}==\"$product\", "
    "TAG+=\"uaccess\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n"
    "RULE\n"
    "done\n"
    "chmod -R -- 755 \"$staging/$name\" || exit 1\n"
    "if [ \"$#\" -gt 0 ]; then\n"
    "    mkdir -p -- \"$rules\" || exit 1\n"
    "    for rule; do\n"
    // -T: an existing link to a folder is replaced, not followed into, and a real folder in the way fails
    // the step instead of receiving a link.
    "        ln -s -f -T -- \"$target/$name/Contents/Resources/$rule\" \"$rules/$rule\" || exit 1\n"
    "        [ -L \"$rules/$rule\" ] || exit 1\n"
    "    done\n"
    "fi\n"
    "if [ -e \"$target/$name\" ] || [ -L \"$target/$name\" ]; then\n"
    "    mv -T -- \"$target/$name\" \"$staging/old\" || exit 1\n"
    "fi\n"
    "if ! mv -T -- \"$staging/$name\" \"$target/$name\"; then\n"
    "    [ -e \"$staging/old\" ] && mv -T -- \"$staging/old\" \"$target/$name\"\n"
    "    exit 1\n"
    "fi\n"
    "rm -rf -- \"$staging\"\n"
    "touch -- \"$target\" || exit 1\n"
    // The rules take effect for a speaker that is already plugged in; a failed reload does not undo the
    // installation, the rules apply at the next plug-in anyway.
    "if [ \"$#\" -gt 0 ] && [ -x \"$udevadm\" ]; then\n"
    "    \"$udevadm\" control --reload-rules\n"
    "    \"$udevadm\" trigger --action=change --subsystem-match=usb "
    "--attr-match=idVendor=\"$vendor\" "
    "--attr-match=idProduct=\"$product\"\n"
    "    \"$udevadm\" trigger --action=change --subsystem-match=tty "
    "--property-match=ID_VENDOR_ID=\"$vendor\"\n"
    "fi\n"
    "sleep \"$settle\"\n"
    "echo DONE 2>/dev/null\n";

namespace {

const QString RULES_FOLDER = QStringLiteral("/Contents/Resources");
const QString VENDOR_ID_KEY = QStringLiteral("TilsoUsbVendorId");
const QString PRODUCT_ID_KEY = QStringLiteral("TilsoUsbProductId");

// A USB id as udev writes it: four lower-case hexadecimal digits; empty when the text is not one.
QString UsbId(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-fA-F]{4}\\z"));
    return pattern.match(text).hasMatch() ? text.toLower() : QString();
}

} // namespace

MacUsbDriverInstallerThread::MacUsbDriverInstallerThread(const QString &kextFolder, QObject *parent)
    : QThread(parent), m_logger(LoggerFactory::Instance()->CreateLogger()), m_kextFolder(kextFolder)
{
    if (m_logger == nullptr) {
        throw OrvexException(IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR,
                             QStringLiteral("Unable to get ILogger"));
    }
}

QStringList MacUsbDriverInstallerThread::ScriptArguments(const QString &bundle, const QStringList &ruleFiles,
                                                         const QString &vendorId, const QString &productId)
{
    // "sh" is the script's $0.
    return QStringList{QStringLiteral("-c"),
                       QString::fromLatin1(SCRIPT_TEXT),
                       QStringLiteral("sh"),
                       HostConfiguration::DriverTargetFolder(),
                       bundle,
                       HostConfiguration::UdevRulesFolder(),
                       HostConfiguration::UdevAdmProgram(),
                       UsbId(vendorId),
                       UsbId(productId),
                       QString::number(HostConfiguration::SettleSeconds())} +
           ruleFiles;
}

void MacUsbDriverInstallerThread::RequestStop()
{
    m_stop.storeRelease(1);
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
    // The privileged run may start in another folder (pkexec starts in root's home): the script names
    // the bundle by its absolute path.
    const QString kextFolder = QDir(m_kextFolder).absolutePath();
    const HostBundleCopy source(kextFolder);
    const QStringList kexts = source.Entries(QStringLiteral(".kext"));
    if (kexts.isEmpty()) {
        Fail(QStringLiteral("Kext folder %1 doesn't contain a kext file").arg(m_kextFolder));
    }
    if (kexts.size() > 1) {
        Fail(QStringLiteral("Kext folder %1 contains more than one kext file").arg(m_kextFolder));
    }
    const QString shipped = kextFolder + QLatin1Char('/') + kexts.first();

    // Nobody but this user and root may have changed what is installed.
    const QString folderRefusal = source.FolderRefusal();
    if (!folderRefusal.isEmpty()) {
        Fail(QStringLiteral("Kext folder %1 is refused: it %2").arg(kextFolder, folderRefusal));
    }
    // Root installs a copy in the private temporary folder, made and checked now: whatever the drivers
    // folder's path leads to once the password has been given (another user who may write a folder above
    // it could swap it meanwhile), what is installed is what was checked.
    const QString copyFolder = MakeCopyFolder();
    const QString bundle = copyFolder + QLatin1Char('/') + kexts.first();
    QString entry;
    QString reason;
    if (!source.Copy(kexts.first(), bundle, &entry, &reason)) {
        if (!entry.isEmpty()) {
            Fail(QStringLiteral("Kext %1 contains %2, which %3").arg(shipped, entry, reason));
        }
        Fail(QStringLiteral("Unable to copy kext %1: %2").arg(shipped, reason));
    }

    const QStringList rules =
        QDir(bundle + RULES_FOLDER).entryList({QStringLiteral("*.rules")}, QDir::Files, QDir::Name);
    QString vendorId;
    QString productId;
    HostPlist::ReadStringKey(bundle + QStringLiteral("/Contents/Info.plist"), VENDOR_ID_KEY, &vendorId);
    HostPlist::ReadStringKey(bundle + QStringLiteral("/Contents/Info.plist"), PRODUCT_ID_KEY, &productId);
    // The ids go into the rule that root writes: without both, there is no rule to install.
    if (!rules.isEmpty() && (UsbId(vendorId).isEmpty() || UsbId(productId).isEmpty())) {
        Fail(QStringLiteral("Kext %1 has a udev rule but no USB vendor and product id of four hexadecimal "
                            "digits each (%2, %3)")
                 .arg(shipped, vendorId, productId));
    }
    return ExecuteScript(ScriptArguments(bundle, rules, vendorId, productId));
}

QString MacUsbDriverInstallerThread::MakeCopyFolder()
{
    const QString privateFolder = TemporaryFolder::Path();
    if (privateFolder.isEmpty()) {
        Fail(QStringLiteral("Unable to copy the kext: %1").arg(TemporaryFolder::Problem()));
    }
    // A folder of its own (mode 0700) for each installation, deleted at exit with what it holds.
    QByteArray path = QFile::encodeName(privateFolder + QStringLiteral("orvexkext.XXXXXX"));
    if (::mkdtemp(path.data()) == nullptr) {
        Fail(QStringLiteral("Unable to create a folder in %1 for the kext").arg(privateFolder));
    }
    const QString folder = QFile::decodeName(path);
    TemporaryFileCollection::Instance()->AddFile(folder);
    return folder;
}

QString MacUsbDriverInstallerThread::ExecuteScript(const QStringList &arguments)
{
    QString result = IUsbDriverInstaller::USB_DRIVER_INSTALL_SUCCESSFUL;
    HostPrivilege privilege;
    privilege.SetStopRequest(&m_stop);
    int status = privilege.Acquire();
    if (status != 0) {
        m_logger->LogException(
            OrvexException(IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR,
                           QStringLiteral("AuthorizationCreate failed with return of %1").arg(status)));
        return IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR;
    }
    status = privilege.Start(QStringLiteral("/bin/sh"), arguments);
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
            if (privilege.Withdrawn()) {
                m_logger->LogError(QStringLiteral("Kext install withdrawn before it was authorised"));
            } else if (refused != 0) {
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
