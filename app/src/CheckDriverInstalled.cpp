/*
 * Decides whether the drivers shipped beside the program are installed. isDriverInstalled takes an
 * installer from the registered UsbDriverInstallerFactory, lists the *.inf and *.kext entries of
 * the driver folder, and asks the installer about each in turn. The installer is owned through a
 * unique_ptr for the length of the check. A file-level string lets tests point the folder
 * elsewhere.
 */
#include "CheckDriverInstalled.h"

#include "ILogger.h"
#include "IUsbDriverInstaller.h"
#include "LoggerFactory.h"
#include "OrvexException.h"
#include "TilsoPathNames.h"
#include "UsbDriverInstallerFactory.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

using OrvexCommon::IUsbDriverInstaller;

namespace {
// Empty means the folder beside the program; only setDriverFolderForTesting sets it.
QString testDriverFolder;

void logError(const QString &text)
{
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(text);
}
} // namespace

int CheckDriverInstalled::isDriverInstalled()
{
    const std::unique_ptr<IUsbDriverInstaller> installer(getUsbDriverInstaller());
    if (!installer) {
        logError(QStringLiteral("Couldn't create a UsbDriverInstaller."));
        return CHECK_NOT_POSSIBLE;
    }
    const QStringList drivers = getDriverFiles();
    if (drivers.isEmpty()) {
        logError(QStringLiteral("Couldn't find a driver (inf file (Windows) or kext directory (Mac)) file."));
        return CHECK_NOT_POSSIBLE;
    }
    for (const QString &driver : drivers) {
        const int installed = installer->IsDriverInstalled(driver);
        // The first driver reported 0 or -1 ends the check, and any other value counts as
        // installed, so drivers answering 1 then 0 give DRIVER_NEEDS_INSTALLING.
        if (installed == 0 || installed == -1) {
            return DRIVER_NEEDS_INSTALLING;
        }
    }
    return DRIVERS_INSTALLED;
}

IUsbDriverInstaller *CheckDriverInstalled::getUsbDriverInstaller()
{
    OrvexCommon::UsbDriverInstallerFactory *factory = OrvexCommon::UsbDriverInstallerFactory::Instance();
    if (!factory) {
        logError(QStringLiteral("Couldn't create a UsbDriverInstallerFactory."));
        return nullptr;
    }
    return createUsbDriverInstaller(*factory);
}

IUsbDriverInstaller *
CheckDriverInstalled::createUsbDriverInstaller(OrvexCommon::UsbDriverInstallerFactory &factory)
{
    try {
        // An OrvexException is turned into null, so every failure reaches the caller the same way.
        return factory.CreateUsbDriverInstaller();
    } catch (const OrvexCommon::OrvexException &exception) {
        // Only when the installer can obtain no logger.
        qWarning("CheckDriverInstalled: no installer: %s", qPrintable(exception.GetMessage()));
        return nullptr;
    }
}

QStringList CheckDriverInstalled::getDriverFiles()
{
    const QString folder = getDriverFolder();
    // QDir's default filters include directories, so a .kext bundle directory matches as well as
    // an .inf file; the names come back without the folder.
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.inf"), QStringLiteral("*.kext")});
    QStringList paths;
    for (const QString &name : names) {
        paths << folder + QLatin1Char('/') + name;
    }
    return paths;
}

QString CheckDriverInstalled::getDriverFolder()
{
    if (!testDriverFolder.isEmpty()) {
        return testDriverFolder;
    }
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           TilsoPathNames::TILSO_DRIVER_DIRECTORY);
}

void CheckDriverInstalled::setDriverFolderForTesting(const QString &folder)
{
    testDriverFolder = folder;
}
