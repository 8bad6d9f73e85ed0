/*
 * Redirects HostConfiguration's driver installation settings into a private temporary folder while
 * the object lives, and restores the defaults in the destructor.
 */
#include "TemporaryDriverInstallation.h"

#include "HostConfiguration.h"

#include <QFile>

#include <unistd.h>

using OrvexCommon::HostConfiguration;

TemporaryDriverInstallation::TemporaryDriverInstallation()
{
    // Without a temporary folder nothing is changed and isValid() stays false.
    if (!mFolder.isValid()) {
        return;
    }
    HostConfiguration::SetDriverTargetFolder(targetFolder());
    HostConfiguration::SetUdevRulesFolder(rulesFolder());
    HostConfiguration::SetUdevAdmProgram(QStringLiteral("/bin/true"));
    HostConfiguration::SetSettleSeconds(0);
    HostConfiguration::SetPrivilegeRunner(QString());
    mValid = true;
    // When not root, a script that runs its arguments unchanged stands in as privilege runner.
    // Validity then also needs the write and the permission change to succeed, but the runner is
    // set either way.
    if (::geteuid() != 0) {
        const QString runner = mFolder.filePath(QStringLiteral("runner"));
        QFile file(runner);
        mValid = file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\nexec \"$@\"\n") > 0;
        file.close();
        mValid = mValid && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        HostConfiguration::SetPrivilegeRunner(runner);
    }
}

TemporaryDriverInstallation::~TemporaryDriverInstallation()
{
    // Runs even when the constructor gave up early.
    HostConfiguration::Reset();
}

QString TemporaryDriverInstallation::targetFolder() const
{
    return mFolder.filePath(QStringLiteral("target"));
}

QString TemporaryDriverInstallation::rulesFolder() const
{
    return mFolder.filePath(QStringLiteral("rules.d"));
}
