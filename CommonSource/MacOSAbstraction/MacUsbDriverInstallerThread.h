#ifndef MACUSBDRIVERINSTALLERTHREAD_H
#define MACUSBDRIVERINSTALLERTHREAD_H

#include <QAtomicInt>
#include <QString>
#include <QStringList>
#include <QThread>

namespace OrvexCommon {

class ILogger;

// One driver installation: copies the bundle into the private temporary folder, checking that no other
// user could have changed it, then runs the fixed installation script with administrator rights on that
// copy (the copy and the folders as its positional parameters, no script file) and reports the result once.
class MacUsbDriverInstallerThread : public QThread
{
    Q_OBJECT

public:
    // The script that root runs, the same text on every run: what the administrator authorises is what
    // runs, and no value ever becomes shell text. Its parameters: the target folder, the bundle (the
    // program's copy), the udev rules folder, udevadm, the USB vendor and product id, the settle time in
    // seconds, then the names of the bundle's rule files. Each of those rules is written with the script's
    // own rule text and the ids (four hexadecimal digits each, or the script stops), not copied from the
    // bundle.
    static const char SCRIPT_TEXT[];

    // Throws OrvexException when no logger can be obtained.
    explicit MacUsbDriverInstallerThread(const QString &kextFolder, QObject *parent = nullptr);

    // The arguments of /bin/sh that run the script on the bundle.
    static QStringList ScriptArguments(const QString &bundle, const QStringList &ruleFiles,
                                       const QString &vendorId, const QString &productId);

    // Thread-safe: ends the installation early. A password request still open is withdrawn; a script
    // already running with the rights is waited for (bounded), then let go of to finish on its own.
    void RequestStop();

signals:
    void InstallComplete(const QString &error);

protected:
    void run() override;

private:
    QString Install();
    // A fresh folder in the private temporary folder, recorded in the temporary file list.
    QString MakeCopyFolder();
    QString ExecuteScript(const QStringList &arguments);
    [[noreturn]] void Fail(const QString &message);

    ILogger *m_logger;
    QString m_kextFolder;
    QAtomicInt m_stop;
};

} // namespace OrvexCommon

#endif // MACUSBDRIVERINSTALLERTHREAD_H
