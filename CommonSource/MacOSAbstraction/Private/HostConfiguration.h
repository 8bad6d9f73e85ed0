#ifndef HOSTCONFIGURATION_H
#define HOSTCONFIGURATION_H

#include <QString>

namespace OrvexCommon {

// Where the host layer finds the system and which programs it runs. Each value starts from the
// system default, or from its environment variable where one is listed (read once), and can be
// changed with its setter; tests point them into temporary folders and at fake programs.
//
//   TILSO_SYSFS_ROOT              sysfs root                     /sys
//   TILSO_PROCFS_ROOT             procfs root                    /proc
//   TILSO_OS_RELEASE_FILE         distribution description       /etc/os-release
//   -                             installed driver bundles       /usr/local/lib/tilso/extensions
//   -                             udev rules folder              /etc/udev/rules.d
//   -                             udev control program           /bin/udevadm
//   -                             runs a command as root         (none: root runs directly, else pkexec)
//   -                             pkexec                         /usr/bin/pkexec
//   -                             the process is root            its effective user id is 0
//   TILSO_DRIVER_SETTLE_SECONDS   wait after the reload          5
//   -                             end's wait for a script        30000 ms
//                                 running with the rights
//   TILSO_URL_OPENER              opens a web address            xdg-open
//
// The six without a variable above the settle time decide what runs, and where it writes, with
// administrator rights: only the program itself (its setters) may change them, and the programs are
// named by absolute path, never looked up through PATH.
class HostConfiguration
{
public:
    static QString SysfsRoot();
    static void SetSysfsRoot(const QString &root);
    static QString ProcfsRoot();
    static void SetProcfsRoot(const QString &root);
    static QString OsReleaseFile();
    static void SetOsReleaseFile(const QString &path);
    static QString DriverTargetFolder();
    static void SetDriverTargetFolder(const QString &folder);
    static QString UdevRulesFolder();
    static void SetUdevRulesFolder(const QString &folder);
    static QString UdevAdmProgram();
    static void SetUdevAdmProgram(const QString &program);
    // Empty: choose by the process's rights (RunsAsRoot), otherwise used in pkexec's place.
    static QString PrivilegeRunner();
    static void SetPrivilegeRunner(const QString &program);
    static QString PkexecProgram();
    static void SetPkexecProgram(const QString &program);
    // Whether a command meant to run as root runs directly.
    static bool RunsAsRoot();
    static void SetRunsAsRoot(bool root);
    static int SettleSeconds();
    static void SetSettleSeconds(int seconds);
    // How long the end of the program waits for an installation script that already runs with the
    // rights before it lets go of it.
    static int ScriptFinishWaitMs();
    static void SetScriptFinishWaitMs(int milliseconds);
    static QString UrlOpener();
    static void SetUrlOpener(const QString &program);

    // Goes back to the environment and the system defaults.
    static void Reset();
};

} // namespace OrvexCommon

#endif // HOSTCONFIGURATION_H
