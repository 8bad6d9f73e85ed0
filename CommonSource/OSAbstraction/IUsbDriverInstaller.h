#ifndef IUSBDRIVERINSTALLER_H
#define IUSBDRIVERINSTALLER_H

#include <QObject>
#include <QString>

namespace OrvexCommon {

// Checks and installs the speaker's USB driver.
class IUsbDriverInstaller : public QObject
{
    Q_OBJECT

public:
    static const QString USB_DRIVER_INSTALL_SUCCESSFUL;
    static const QString USB_DRIVER_INSTALL_ERROR;
    static const QString USB_DRIVER_INSTALL_NEEDS_REBOOT;

    using QObject::QObject;

    // 1: the installed copy of the bundle at path is the same or newer; 0: missing or older;
    // -1: the versions cannot be compared.
    virtual int IsDriverInstalled(const QString &path) const = 0;
    virtual bool WillAskNonAdminForAdminPassword() const = 0;
    virtual bool IsInAdminRole() const = 0;
    virtual bool IsOs64Bit() const = 0;
    // Installs the one bundle of the folder; the result arrives through DriverInstallComplete.
    virtual void StartDriverInstall(const QString &folder) = 0;
    // Ends a running installation before the program ends: a password request still open is withdrawn,
    // an authorised one is waited for. Blocks until it has ended.
    virtual void StopDriverInstall() = 0;

signals:
    void DriverInstallComplete(const QString &error);
};

} // namespace OrvexCommon

#endif // IUSBDRIVERINSTALLER_H
