/*
 * Defines the fixed texts of the three install outcomes: successful, error and needs-reboot.
 */
#include "IUsbDriverInstaller.h"

namespace OrvexCommon {

const QString IUsbDriverInstaller::USB_DRIVER_INSTALL_SUCCESSFUL =
    QStringLiteral("usb-driver-install-successful");
const QString IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR = QStringLiteral("usb-driver-install-error");
const QString IUsbDriverInstaller::USB_DRIVER_INSTALL_NEEDS_REBOOT =
    QStringLiteral("usb-driver-install-needs-reboot");

} // namespace OrvexCommon
