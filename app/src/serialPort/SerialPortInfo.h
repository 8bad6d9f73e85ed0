#ifndef SERIALPORTINFO_H
#define SERIALPORTINFO_H

#include <QMetaType>
#include <QString>

// One serial port of the computer as the port enumerator reports it.
struct SerialPortInfo
{
    QString portName;   // the device node, under which the port is opened and identified ("/dev/ttyACM0")
    QString physName;   // the device's sysfs path
    QString friendName; // the USB product name
    QString enumName;   // the subsystem ("tty")
    int vendorID = 0;   // USB vendor id of the USB device the port belongs to, 0 when unknown
    int productID = 0;  // USB product id, 0 when unknown
};

Q_DECLARE_METATYPE(SerialPortInfo)

#endif // SERIALPORTINFO_H
