#ifndef FAKEUSBDRIVERINSTALLER_H
#define FAKEUSBDRIVERINSTALLER_H

#include "IUsbDriverInstaller.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What the installers of a FakeUsbDriverInstallerFactory answer, and what they were asked.
struct FakeInstallerScript
{
    bool admin = false;
    // IsDriverInstalled answers by the driver's file name; others get defaultAnswer.
    QHash<QString, int> answers;
    int defaultAnswer = 1;
    // File names asked by IsDriverInstalled, and folders given to StartDriverInstall, in order.
    QStringList asked;
    QStringList started;
    int adminQuestions = 0;
};

// A driver installer that answers from a script and installs nothing: the test reports each result
// (FakeUsbDriverInstallerFactory::complete). Counts the installers alive, so tests see none leaked.
class FakeUsbDriverInstaller : public OrvexCommon::IUsbDriverInstaller
{
    Q_OBJECT
public:
    explicit FakeUsbDriverInstaller(FakeInstallerScript *script);
    ~FakeUsbDriverInstaller() override;

    static int alive();

    int IsDriverInstalled(const QString &path) const override;
    bool WillAskNonAdminForAdminPassword() const override { return true; }
    bool IsInAdminRole() const override;
    bool IsOs64Bit() const override { return false; }
    void StartDriverInstall(const QString &folder) override;
    void StopDriverInstall() override {}

private:
    FakeInstallerScript *mScript;
};

#endif // FAKEUSBDRIVERINSTALLER_H
