#ifndef TEMPORARYDRIVERINSTALLATION_H
#define TEMPORARYDRIVERINSTALLATION_H

#include <QString>
#include <QTemporaryDir>

// Points the host layer's driver installation into a fresh temporary folder for its lifetime: the driver
// target and udev rules folders inside it, udevadm /bin/true, no settle time, and, when the process is not
// root, a privilege runner that runs the command as it is. The real installer then installs the shipped
// bundle there. Afterwards the host layer goes back to its defaults.
class TemporaryDriverInstallation
{
public:
    TemporaryDriverInstallation();
    ~TemporaryDriverInstallation();

    bool isValid() const { return mValid; }
    QString targetFolder() const;
    QString rulesFolder() const;

private:
    Q_DISABLE_COPY(TemporaryDriverInstallation)

    QTemporaryDir mFolder;
    bool mValid = false;
};

#endif // TEMPORARYDRIVERINSTALLATION_H
