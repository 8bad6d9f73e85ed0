#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// tools/build.sh and tools/run.sh over a stand-in `cmake` (and `dpkg-query`, so the set-up finds every
// package) that records how it was called: which build type a tree gets, what run.sh builds, and that
// without a display it answers before building anything.
class DeveloperScriptsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void buildKeepsTheTreesBuildType_data();
    void buildKeepsTheTreesBuildType();
    void runWithoutDisplayAnswersBeforeBuilding();
    void runOnDisplayBuildsOnlyTheProgram();

private:
    void writeScript(const QString &path, const QByteArray &body);
    QProcessEnvironment environment() const;
    QStringList calls() const;
    int runScript(const QString &script, const QStringList &arguments, const QProcessEnvironment &environment,
                  QByteArray *errors = nullptr);

    std::unique_ptr<QTemporaryDir> mDir;
    QString mTree;
};

void DeveloperScriptsTest::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    QVERIFY(QDir(mDir->path()).mkpath(QStringLiteral("bin")));
    // "$*" joins all the arguments with spaces, so one cmake call becomes exactly one line of the
    // calls file.
    writeScript(mDir->filePath(QStringLiteral("bin/cmake")), "printf '%s\\n' \"$*\" >> \"$CALLS\"\n");
    writeScript(mDir->filePath(QStringLiteral("bin/dpkg-query")), "printf 'install ok installed'\n");
    mTree = mDir->filePath(QStringLiteral("tree"));
    QVERIFY(QDir().mkpath(mTree + QStringLiteral("/app")));
    // Stands in for the built program at <tree>/app/tilso, which run.sh starts; it records
    // "started" and its arguments.
    writeScript(mTree + QStringLiteral("/app/tilso"), "printf 'started %s\\n' \"$*\" >> \"$CALLS\"\n");
}

void DeveloperScriptsTest::writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QProcessEnvironment DeveloperScriptsTest::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"CMAKE_BUILD_TYPE", "BUILD_TARGET", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    // filePath("bin:") gives "<dir>/bin:", which is then followed by the old PATH, so the stubs
    // shadow real commands.
    environment.insert(QStringLiteral("PATH"),
                       mDir->filePath(QStringLiteral("bin:")) + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("CALLS"), mDir->filePath(QStringLiteral("calls")));
    environment.insert(QStringLiteral("TILSO_BUILD_DIR"), mTree);
    return environment;
}

QStringList DeveloperScriptsTest::calls() const
{
    QFile file(mDir->filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // SkipEmptyParts drops the empty part after the last newline; a missing file, when nothing was
    // called, gives an empty list.
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int DeveloperScriptsTest::runScript(const QString &script, const QStringList &arguments,
                                    const QProcessEnvironment &environment, QByteArray *errors)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The script is passed to bash rather than executed, so its own mode bit and shebang do not
    // matter.
    process.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral(TILSO_SOURCE_DIR "/tools/") + script} + arguments);
    // After 60 seconds the process is killed; -1 stands for a timeout or a crash, so it never
    // matches an expected exit code.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errors) {
        *errors = process.readAllStandardError();
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void DeveloperScriptsTest::buildKeepsTheTreesBuildType_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>(
        "passed"); // the build type given to CMake; empty: none (the tree keeps its own)
    // A new tree with no type asked for is configured with the type "None".
    QTest::newRow("new tree") << false << ""
                              << "-DCMAKE_BUILD_TYPE=None";
    // A configured tree with nothing asked for gets no build type, so its cache keeps Debug.
    QTest::newRow("configured tree") << true << ""
                                     << "";
    QTest::newRow("configured tree, type asked for") << true << "Debug"
                                                     << "-DCMAKE_BUILD_TYPE=Debug";
    QTest::newRow("new tree, type asked for") << false << "Release"
                                              << "-DCMAKE_BUILD_TYPE=Release";
}

void DeveloperScriptsTest::buildKeepsTheTreesBuildType()
{
    QFETCH(bool, configured);
    QFETCH(QString, asked);
    QFETCH(QString, passed);
    if (configured) {
        // A CMakeCache.txt in the tree is what marks it as already configured.
        QFile cache(mTree + QStringLiteral("/CMakeCache.txt"));
        QVERIFY(cache.open(QIODevice::WriteOnly));
        cache.write("CMAKE_BUILD_TYPE:STRING=Debug\n");
    }
    QProcessEnvironment environment = this->environment();
    if (!asked.isEmpty()) {
        environment.insert(QStringLiteral("CMAKE_BUILD_TYPE"), asked);
    }
    QCOMPARE(runScript(QStringLiteral("build.sh"), {mTree}, environment), 0);
    const QStringList calls = this->calls();
    QCOMPARE(calls.size(), 2);
    // Exactly two cmake calls are expected: the configure call (starting with "-S ") and then the
    // build.
    QVERIFY2(calls.first().startsWith(QStringLiteral("-S ")), qPrintable(calls.first()));
    const QStringList configure = calls.first().split(QLatin1Char(' '));
    // Splitting on spaces and filtering keeps every argument that mentions the build type, so a
    // type passed twice would also fail the comparison.
    const QStringList types = configure.filter(QStringLiteral("CMAKE_BUILD_TYPE"));
    QCOMPARE(types, passed.isEmpty() ? QStringList() : QStringList{passed});
    QVERIFY(calls.last().startsWith(QStringLiteral("--build ") + mTree));
}

void DeveloperScriptsTest::runWithoutDisplayAnswersBeforeBuilding()
{
    QByteArray errors;
    // Exit code 1 together with an empty calls list shows the hint came before any cmake call.
    QCOMPARE(runScript(QStringLiteral("run.sh"), {}, environment(), &errors), 1);
    QCOMPARE(calls(), QStringList());
    // The hint builds the tools it names, and lets the simulated speaker play the whole setup.
    const QString hint = QString::fromLocal8Bit(errors);
    QVERIFY2(hint.contains(QStringLiteral("tilso-speaker-sim tilso_screenshots\" bash ")), qPrintable(hint));
    QVERIFY2(
        hint.contains(QStringLiteral("tilso-speaker-sim --setup -- ") + mTree + QStringLiteral("/app/tilso")),
        qPrintable(hint));
    // At most 8 newlines keeps the hint short.
    QVERIFY2(hint.count(QLatin1Char('\n')) <= 8, qPrintable(hint));
}

void DeveloperScriptsTest::runOnDisplayBuildsOnlyTheProgram()
{
    QProcessEnvironment environment = this->environment();
    // Any value will do; the program is a stub, so no display server is needed.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    QCOMPARE(runScript(QStringLiteral("run.sh"), {QStringLiteral("-pelk")}, environment), 0);
    const QStringList calls = this->calls();
    // Three calls: configure, the build limited to two targets, and the start of the program with
    // its argument passed through unchanged.
    QCOMPARE(calls.size(), 3);
    QVERIFY2(calls.at(1).startsWith(QStringLiteral("--build ") + mTree), qPrintable(calls.at(1)));
    QVERIFY2(calls.at(1).endsWith(QStringLiteral(" --target tilso tilsodrivers")), qPrintable(calls.at(1)));
    QCOMPARE(calls.at(2), QStringLiteral("started -pelk"));
}

QTEST_GUILESS_MAIN(DeveloperScriptsTest)
#include "DeveloperScriptsTest.moc"
