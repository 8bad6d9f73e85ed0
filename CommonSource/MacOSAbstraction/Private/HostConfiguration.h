#ifndef HOSTCONFIGURATION_H
#define HOSTCONFIGURATION_H

#include <QString>

namespace OrvexCommon {

// Where the host layer finds the system and which programs it runs. Each value starts from its
// environment variable when set (read once), otherwise from the system default, and can be changed
// with its setter; tests point them into temporary folders and at fake programs.
//
//   TILSO_SYSFS_ROOT              sysfs root                     /sys
//   TILSO_PROCFS_ROOT             procfs root                    /proc
//   TILSO_OS_RELEASE_FILE         distribution description       /etc/os-release
//   TILSO_DRIVER_TARGET           installed driver bundles       /usr/local/lib/tilso/extensions
//   TILSO_UDEV_RULES_DIR          udev rules folder              /etc/udev/rules.d
//   TILSO_UDEVADM                 udev control program           udevadm
//   TILSO_PRIV_RUNNER             runs a command as root         (none: root runs directly, else pkexec)
//   TILSO_DRIVER_SETTLE_SECONDS   wait after the reload          5
//   TILSO_URL_OPENER              opens a web address            xdg-open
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
    // Empty: choose by the process's rights.
    static QString PrivilegeRunner();
    static void SetPrivilegeRunner(const QString &program);
    static int SettleSeconds();
    static void SetSettleSeconds(int seconds);
    static QString UrlOpener();
    static void SetUrlOpener(const QString &program);

    // Goes back to the environment and the system defaults.
    static void Reset();
};

} // namespace OrvexCommon

#endif // HOSTCONFIGURATION_H
