#ifndef MACUSBDRIVERINSTALLERTHREAD_H
#define MACUSBDRIVERINSTALLERTHREAD_H

#include <QString>
#include <QStringList>
#include <QThread>

namespace OrvexCommon {

class ILogger;

// One driver installation: writes the installation script into the private temporary folder, runs it
// with administrator rights and reports the result once. Deletes itself after it has finished.
class MacUsbDriverInstallerThread : public QThread
{
    Q_OBJECT

public:
    // Throws OrvexException when no logger can be obtained.
    explicit MacUsbDriverInstallerThread(const QString &kextFolder);

    // The script that installs the bundle kextName of kextFolder; every value quoted for the shell.
    static QString BuildScript(const QString &kextFolder, const QString &kextName,
                               const QStringList &ruleFiles, const QString &vendorId,
                               const QString &productId);

signals:
    void InstallComplete(const QString &error);

protected:
    void run() override;

private:
    QString Install();
    QString ExecuteScript(const QString &scriptPath);
    [[noreturn]] void Fail(const QString &message);

    ILogger *m_logger;
    QString m_kextFolder;
};

} // namespace OrvexCommon

#endif // MACUSBDRIVERINSTALLERTHREAD_H
