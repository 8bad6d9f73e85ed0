#ifndef CHECKDRIVERINSTALLED_H
#define CHECKDRIVERINSTALLED_H

#include <QString>
#include <QStringList>

namespace OrvexCommon {
class IUsbDriverInstaller;
class UsbDriverInstallerFactory;
} // namespace OrvexCommon

// Whether every driver shipped in the "drivers" folder beside the program is installed on this computer
// in the same or a newer version.
class CheckDriverInstalled
{
public:
    // Every driver installed, same version or newer.
    static constexpr int DRIVERS_INSTALLED = 0;
    // A driver is missing or older, or its versions cannot be compared.
    static constexpr int DRIVER_NEEDS_INSTALLING = 1;
    // No installer could be had, or the folder holds no driver.
    static constexpr int CHECK_NOT_POSSIBLE = 2;

    CheckDriverInstalled() = delete;

    static int isDriverInstalled();
    // A new installer from the platform's factory, owned by the caller; null when none can be had.
    static OrvexCommon::IUsbDriverInstaller *getUsbDriverInstaller();
    // A new installer from the factory, owned by the caller; null when it gives none or cannot make one.
    static OrvexCommon::IUsbDriverInstaller *
    createUsbDriverInstaller(OrvexCommon::UsbDriverInstallerFactory &factory);
    // The full paths of the folder's "*.inf" and "*.kext" entries (letter case ignored), sorted by name.
    static QStringList getDriverFiles();
    // The driver folder: "drivers" beside the program.
    static QString getDriverFolder();

    // Lets tests point the driver folder elsewhere (empty: beside the program again).
    static void setDriverFolderForTesting(const QString &folder);
};

#endif // CHECKDRIVERINSTALLED_H
