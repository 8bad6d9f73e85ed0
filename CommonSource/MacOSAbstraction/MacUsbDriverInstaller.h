#ifndef MACUSBDRIVERINSTALLER_H
#define MACUSBDRIVERINSTALLER_H

#include "IUsbDriverInstaller.h"

#include <QPointer>

namespace OrvexCommon {

class ILogger;
class MacUsbDriverInstallerThread;

// The platform's driver installer: compares the shipped bundle's version with the installed copy in
// the driver target folder and installs the bundle with administrator rights on a thread of its own.
class MacUsbDriverInstaller : public IUsbDriverInstaller
{
    Q_OBJECT

public:
    // Throws OrvexException when no logger can be obtained.
    MacUsbDriverInstaller();

    int IsDriverInstalled(const QString &path) const override;
    bool WillAskNonAdminForAdminPassword() const override;
    bool IsInAdminRole() const override;
    bool IsOs64Bit() const override;
    void StartDriverInstall(const QString &folder) override;
    void StopDriverInstall() override;

private:
    QString GetKextVersion(const QString &path) const;
    bool ParseKextVersion(const QString &version, int parts[3]) const;
    int CompareKextVersions(const QString &a, const QString &b) const;

    ILogger *m_logger;
    QPointer<MacUsbDriverInstallerThread> m_installThread;
};

} // namespace OrvexCommon

#endif // MACUSBDRIVERINSTALLER_H
