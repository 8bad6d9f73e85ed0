/*
 * Answers driver-installer questions from a shared FakeInstallerScript, recording each question
 * there, and counts live instances.
 */
#include "FakeUsbDriverInstaller.h"

#include <QFileInfo>

namespace {
int aliveCount = 0;
}

FakeUsbDriverInstaller::FakeUsbDriverInstaller(FakeInstallerScript *script) : mScript(script)
{
    ++aliveCount;
}

FakeUsbDriverInstaller::~FakeUsbDriverInstaller()
{
    --aliveCount;
}

int FakeUsbDriverInstaller::alive()
{
    return aliveCount;
}

int FakeUsbDriverInstaller::IsDriverInstalled(const QString &path) const
{
    // Looked up by file name only: a path ending in TilsoSerial.kext is keyed TilsoSerial.kext,
    // and unlisted names get defaultAnswer.
    const QString name = QFileInfo(path).fileName();
    mScript->asked << name;
    return mScript->answers.value(name, mScript->defaultAnswer);
}

bool FakeUsbDriverInstaller::IsInAdminRole() const
{
    ++mScript->adminQuestions;
    return mScript->admin;
}

void FakeUsbDriverInstaller::StartDriverInstall(const QString &folder)
{
    mScript->started << folder;
}
