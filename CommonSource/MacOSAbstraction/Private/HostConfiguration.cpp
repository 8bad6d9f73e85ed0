/*
 * Keeps one process-wide set of host settings, built from system defaults and a few environment
 * variables on first access, and hands out or replaces single fields under one mutex. Every getter
 * and setter goes through Get or Set with a pointer to the field, so each field is read and
 * written under the same lock. Reset rebuilds the whole set from Defaults, which reads the
 * environment and the effective user id again. Getters return the value by value, so a later
 * setter does not change what a caller already holds.
 */
#include "HostConfiguration.h"

#include <QMutex>
#include <QMutexLocker>

#include <unistd.h>

namespace OrvexCommon {

namespace {

// One field per setting; privilegeRunner is never set by Defaults, so it starts empty.
struct Values
{
    QString sysfsRoot;
    QString procfsRoot;
    QString osReleaseFile;
    QString driverTarget;
    QString udevRules;
    QString udevAdm;
    QString privilegeRunner;
    QString pkexec;
    bool runsAsRoot = false;
    int settleSeconds = 5;
    // No environment variable feeds this one, so only the setter moves it away from 30000.
    int scriptFinishWaitMs = 30000;
    QString urlOpener;
};

// An empty variable counts as unset: TILSO_URL_OPENER set to "" still gives xdg-open.
QString FromEnvironment(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

Values Defaults()
{
    Values values;
    values.sysfsRoot = FromEnvironment("TILSO_SYSFS_ROOT", QStringLiteral("/sys"));
    values.procfsRoot = FromEnvironment("TILSO_PROCFS_ROOT", QStringLiteral("/proc"));
    values.osReleaseFile = FromEnvironment("TILSO_OS_RELEASE_FILE", QStringLiteral("/etc/os-release"));
    // What the installation script does as root is not taken from the environment: whoever can set
    // the user's environment could otherwise have any program run, or any folder written, with the
    // rights the user grants for the driver installation.
    values.driverTarget = QStringLiteral("/usr/local/lib/tilso/extensions");
    values.udevRules = QStringLiteral("/etc/udev/rules.d");
    // Where Debian's udev and pkexec packages install them.
    values.udevAdm = QStringLiteral("/bin/udevadm");
    values.pkexec = QStringLiteral("/usr/bin/pkexec");
    // Taken when Defaults runs, that is on first access or on Reset; a later change of the
    // effective user id is not seen until then.
    values.runsAsRoot = ::geteuid() == 0;
    bool ok = false;
    // The ok flag is false when the variable is unset or not a whole number; a negative number
    // also falls back, so "-3" gives 5 while "0" gives 0.
    const int settle = qEnvironmentVariableIntValue("TILSO_DRIVER_SETTLE_SECONDS", &ok);
    values.settleSeconds = ok && settle >= 0 ? settle : 5;
    values.urlOpener = FromEnvironment("TILSO_URL_OPENER", QStringLiteral("xdg-open"));
    return values;
}

QMutex s_valuesMutex;

Values &Current()
{
    // Built on the first call, and every call comes from Get, Set or Reset with the mutex already
    // held, so Defaults runs under the lock.
    static Values values = Defaults();
    return values;
}

// Copies the field while the lock is held, so a concurrent Set never hands back a half-written
// value.
template <typename T> T Get(T Values::*field)
{
    QMutexLocker locker(&s_valuesMutex);
    return Current().*field;
}

template <typename T> void Set(T Values::*field, const T &value)
{
    QMutexLocker locker(&s_valuesMutex);
    Current().*field = value;
}

} // namespace

QString HostConfiguration::SysfsRoot()
{
    return Get(&Values::sysfsRoot);
}
void HostConfiguration::SetSysfsRoot(const QString &root)
{
    Set(&Values::sysfsRoot, root);
}
QString HostConfiguration::ProcfsRoot()
{
    return Get(&Values::procfsRoot);
}
void HostConfiguration::SetProcfsRoot(const QString &root)
{
    Set(&Values::procfsRoot, root);
}
QString HostConfiguration::OsReleaseFile()
{
    return Get(&Values::osReleaseFile);
}
void HostConfiguration::SetOsReleaseFile(const QString &path)
{
    Set(&Values::osReleaseFile, path);
}
QString HostConfiguration::DriverTargetFolder()
{
    return Get(&Values::driverTarget);
}
void HostConfiguration::SetDriverTargetFolder(const QString &folder)
{
    Set(&Values::driverTarget, folder);
}
QString HostConfiguration::UdevRulesFolder()
{
    return Get(&Values::udevRules);
}
void HostConfiguration::SetUdevRulesFolder(const QString &folder)
{
    Set(&Values::udevRules, folder);
}
QString HostConfiguration::UdevAdmProgram()
{
    return Get(&Values::udevAdm);
}
void HostConfiguration::SetUdevAdmProgram(const QString &program)
{
    Set(&Values::udevAdm, program);
}
QString HostConfiguration::PrivilegeRunner()
{
    return Get(&Values::privilegeRunner);
}
void HostConfiguration::SetPrivilegeRunner(const QString &program)
{
    Set(&Values::privilegeRunner, program);
}
QString HostConfiguration::PkexecProgram()
{
    return Get(&Values::pkexec);
}
void HostConfiguration::SetPkexecProgram(const QString &program)
{
    Set(&Values::pkexec, program);
}

bool HostConfiguration::RunsAsRoot()
{
    return Get(&Values::runsAsRoot);
}

void HostConfiguration::SetRunsAsRoot(bool root)
{
    Set(&Values::runsAsRoot, root);
}

QString HostConfiguration::UrlOpener()
{
    return Get(&Values::urlOpener);
}
void HostConfiguration::SetUrlOpener(const QString &program)
{
    Set(&Values::urlOpener, program);
}

int HostConfiguration::SettleSeconds()
{
    return Get(&Values::settleSeconds);
}

void HostConfiguration::SetSettleSeconds(int seconds)
{
    // A negative argument is stored as 0 (SetSettleSeconds(-2) stores 0), unlike a negative
    // environment value, which gives 5.
    Set(&Values::settleSeconds, qMax(0, seconds));
}

int HostConfiguration::ScriptFinishWaitMs()
{
    return Get(&Values::scriptFinishWaitMs);
}

void HostConfiguration::SetScriptFinishWaitMs(int milliseconds)
{
    Set(&Values::scriptFinishWaitMs, qMax(0, milliseconds));
}

void HostConfiguration::Reset()
{
    QMutexLocker locker(&s_valuesMutex);
    // Assigns the whole set at once, so no reader sees a mix of old and new fields.
    Current() = Defaults();
}

} // namespace OrvexCommon
