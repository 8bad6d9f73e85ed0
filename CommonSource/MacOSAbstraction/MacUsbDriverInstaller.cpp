/*
 * Decides whether the shipped driver bundle needs installing by comparing the CFBundleVersion in
 * its Info.plist with that of the same-named bundle in the driver target folder, and starts and
 * stops installer threads. Versions must be exactly three dot-separated numbers compared part by
 * part; anything else makes the comparison throw, which IsDriverInstalled turns into -1. Each
 * StartDriverInstall call creates a thread that is a child of this object, and StopDriverInstall
 * finds threads through that child list. The destructor calls StopDriverInstall, so destroying the
 * installer blocks until its threads have ended.
 */
#include "MacUsbDriverInstaller.h"

#include "HostConfiguration.h"
#include "HostPlist.h"
#include "ILogger.h"
#include "LoggerFactory.h"
#include "MacUsbDriverInstallerThread.h"
#include "OrvexException.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace OrvexCommon {

namespace {
const QString INFO_PLIST_PATH = QStringLiteral("/Contents/Info.plist");
const QString VERSION_KEY = QStringLiteral("CFBundleVersion");
} // namespace

MacUsbDriverInstaller::MacUsbDriverInstaller() : m_logger(LoggerFactory::Instance()->CreateLogger())
{
    if (m_logger == nullptr) {
        throw OrvexException(USB_DRIVER_INSTALL_ERROR, QStringLiteral("Unable to get ILogger"));
    }
}

// Returns empty both when the bundle path does not exist and when its plist lacks the key; only
// the second case is logged.
QString MacUsbDriverInstaller::GetKextVersion(const QString &path) const
{
    if (!QFileInfo::exists(path)) {
        return QString();
    }
    // The path is the bundle folder, so "/a/Foo.kext" reads "/a/Foo.kext/Contents/Info.plist".
    const QString plistPath = path + INFO_PLIST_PATH;
    QString version;
    if (HostPlist::ReadStringKey(plistPath, VERSION_KEY, &version)) {
        return version;
    }
    m_logger->LogError(QStringLiteral("Plist file %1 doesn't contain CFBundleVersion").arg(plistPath));
    return QString();
}

bool MacUsbDriverInstaller::ParseKextVersion(const QString &version, int parts[3]) const
{
    static const QRegularExpression pattern(QStringLiteral("\\A(\\d+)\\.(\\d+)\\.(\\d+)\\z"));
    const QRegularExpressionMatch match = pattern.match(version);
    if (!match.hasMatch()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Each part must fit a short, so "1.40000.0" fails even though it matches the pattern.
        parts[i] = match.captured(i + 1).toShort(&ok);
        if (!ok) {
            return false;
        }
    }
    return true;
}

int MacUsbDriverInstaller::CompareKextVersions(const QString &a, const QString &b) const
{
    int partsA[3];
    int partsB[3];
    const QString *texts[2] = {&a, &b};
    int *parts[2] = {partsA, partsB};
    for (int side = 0; side < 2; ++side) {
        // The first side is checked first, so the exception names the first invalid text.
        if (!ParseKextVersion(*texts[side], parts[side])) {
            const OrvexException exception(USB_DRIVER_INSTALL_ERROR,
                                           QStringLiteral("Kext version %1 is invalid").arg(*texts[side]));
            m_logger->LogException(exception);
            throw exception;
        }
    }
    // Numeric, not textual: "1.2.10" against "1.2.9" differs at the third part, 10 > 9, giving 1.
    for (int i = 0; i < 3; ++i) {
        if (partsA[i] != partsB[i]) {
            return partsA[i] > partsB[i] ? 1 : -1;
        }
    }
    return 0;
}

// Returns 0 when an install is needed, 1 when the installed copy is the same or newer, and -1 on
// error.
int MacUsbDriverInstaller::IsDriverInstalled(const QString &path) const
{
    const QString sourceVersion = GetKextVersion(path);
    m_logger->LogInfo(QStringLiteral("Source kext version = %1").arg(sourceVersion));
    const int separator = path.lastIndexOf(QLatin1Char('/'));
    if (separator < 0) {
        m_logger->LogError(QStringLiteral("%1 path doesn't contain a file separator").arg(path));
        return -1;
    }
    // The slash is kept by mid, so "/x/Foo.kext" becomes the target folder plus "/Foo.kext".
    const QString installedPath = HostConfiguration::DriverTargetFolder() + path.mid(separator);
    const QString installedVersion = GetKextVersion(installedPath);
    m_logger->LogInfo(QStringLiteral("Dest kext version = %1").arg(installedVersion));
    // Nothing installed, or no version key there, means install without comparing; an empty source
    // version with an installed one throws below and gives -1.
    if (installedVersion.isEmpty()) {
        return 0;
    }
    try {
        // Equal versions give 1, so re-installing the same version is not requested.
        return CompareKextVersions(sourceVersion, installedVersion) > 0 ? 0 : 1;
    } catch (const OrvexException &) {
        return -1;
    }
}

bool MacUsbDriverInstaller::WillAskNonAdminForAdminPassword() const
{
    return false;
}

// Every user counts as able to install: the administrator's password is asked for when the
// installation runs.
bool MacUsbDriverInstaller::IsInAdminRole() const
{
    return true;
}

// Nothing depends on this answer; it keeps the value the callers were written against.
bool MacUsbDriverInstaller::IsOs64Bit() const
{
    return false;
}

// If the thread's constructor throws OrvexException for want of a logger, the exception leaves
// here before anything starts.
void MacUsbDriverInstaller::StartDriverInstall(const QString &folder)
{
    // The installer owns the thread; a finished one goes at once.
    auto *thread = new MacUsbDriverInstallerThread(folder, this);
    connect(thread, &MacUsbDriverInstallerThread::InstallComplete, this,
            &IUsbDriverInstaller::DriverInstallComplete);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void MacUsbDriverInstaller::StopDriverInstall()
{
    // Only direct children are searched, which are the threads this object parented.
    const QList<MacUsbDriverInstallerThread *> threads =
        findChildren<MacUsbDriverInstallerThread *>(QString(), Qt::FindDirectChildrenOnly);
    // All threads are asked to stop before any wait, so their bounded waits overlap instead of
    // adding up.
    for (MacUsbDriverInstallerThread *thread : threads) {
        thread->RequestStop();
    }
    for (MacUsbDriverInstallerThread *thread : threads) {
        thread->wait();
    }
}

MacUsbDriverInstaller::~MacUsbDriverInstaller()
{
    // No thread outlives the installer; a script already running with the rights may, once the bounded
    // wait for it is over (it is let go of, never killed).
    StopDriverInstall();
}

} // namespace OrvexCommon
