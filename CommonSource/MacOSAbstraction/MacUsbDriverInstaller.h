#ifndef MACUSBDRIVERINSTALLER_H
#define MACUSBDRIVERINSTALLER_H

#include "IUsbDriverInstaller.h"

namespace OrvexCommon {

class ILogger;
class MacUsbDriverInstallerThread;

// The platform's driver installer: compares the shipped bundle's version with the installed copy in
// the driver target folder and installs the bundle with administrator rights on a thread of its own,
// which it owns: when the installer goes, a password request still open is withdrawn, an authorised
// installation is waited for (bounded), and then the thread.
class MacUsbDriverInstaller : public IUsbDriverInstaller
{
    Q_OBJECT

public:
    // Throws OrvexException when no logger can be obtained.
    MacUsbDriverInstaller();
    ~MacUsbDriverInstaller() override;

    int IsDriverInstalled(const QString &path) const override;
    bool WillAskNonAdminForAdminPassword() const override;
    bool IsInAdminRole() const override;
    bool IsOs64Bit() const override;
    void StartDriverInstall(const QString &folder) override;
    // Ends the running installations and waits for their threads (blocking).
    void StopDriverInstall() override;

private:
    QString GetKextVersion(const QString &path) const;
    bool ParseKextVersion(const QString &version, int parts[3]) const;
    int CompareKextVersions(const QString &a, const QString &b) const;

    ILogger *m_logger;
};

} // namespace OrvexCommon

#endif // MACUSBDRIVERINSTALLER_H
