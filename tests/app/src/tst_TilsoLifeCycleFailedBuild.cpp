#include "LifeWatchdog.h"
#include "ProgramTestMain.h"
#include "ScopedTempPath.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "ScriptedSpeaker.h"
#include "SplashScreen.h"
#include "TestWaits.h"
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

// A build that fails (through the builder's test seam) closes the splash, shows the "ERROR" box once, tears
// down what was built and ends the life with 1: a step that throws, and the models' or the screens' builder
// reporting failure. A process builds the models and the screens at most once: the failures before the
// models are built run first, then the one after the screens and models; the screens' failure, which comes
// after the models, runs in a process of its own. A start without a safe private folder builds nothing: it
// says why in its "ERROR" box and ends with 1.
class tst_TilsoLifeCycleFailedBuild : public QObject
{
    Q_OBJECT
private slots:
    void unsafeFolderEndsWithOne();
    void failedBuildEndsWithOne_data();
    void failedBuildEndsWithOne();
};

namespace {
// One life in which the user clicks OK on every message box.
struct LifeWithBoxes
{
    int code = -1;
    bool stuck = false;
    // Each box's title and text, "title|text".
    QStringList boxes;
    bool splashShown = false;
    bool splashShownWithBox = false;
    bool mainWindowAtBox = false;
};

LifeWithBoxes runClickingOk(TilsoLifeCycle &life)
{
    LifeWithBoxes result;
    QPointer<QMessageBox> seen;
    QTimer user;
    user.setObjectName(QStringLiteral("user"));
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        bool splashVisible = false;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            splashVisible |= qobject_cast<SplashScreen *>(widget) && widget->isVisible();
        }
        result.splashShown |= splashVisible;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == seen || !box->isVisible()) {
            return;
        }
        seen = box;
        result.boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        result.splashShownWithBox |= splashVisible;
        result.mainWindowAtBox = ScreenBuilder::getMainWindow() != nullptr;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    user.start();
    const LifeWatchdog watchdog(TestWaits::EVENT_MS);
    result.code = life.run();
    result.stuck = watchdog.stuck();
    return result;
}
} // namespace

void tst_TilsoLifeCycleFailedBuild::unsafeFolderEndsWithOne()
{
    // No runtime folder, the shared folder's name is taken by a folder that other users may enter and write
    // in, and the user's cache folder is a link to it.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    QString planted = temp.fallbackFolder();
    planted.chop(1);
    QVERIFY(QDir().mkdir(planted));
    QVERIFY(QFile::setPermissions(planted, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                               QFileDevice::ExeOther));
    QVERIFY(QFile::link(planted, temp.cacheHome()));
    ScriptedSpeaker speaker;
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    TilsoLifeCycle life(builder, QStringLiteral("tst_TilsoLifeCycleFailedBuild"));

    const LifeWithBoxes result = runClickingOk(life);
    QVERIFY(!result.stuck);
    QCOMPARE(result.code, 1);
    QCOMPARE(result.boxes,
             QStringList{QStringLiteral("ERROR|Tilso cannot keep its files private to you, so it "
                                        "does not start.\n%1 has mode 0703, not 0700.\n%2 (a link to "
                                        "%3) has mode 0703: group or others may write in it.")
                             .arg(planted, temp.cacheHome(), QFileInfo(planted).canonicalFilePath())});
    QVERIFY(!result.splashShown);
    QCOMPARE(ScreenBuilder::getMainWindow(), nullptr);
    QCOMPARE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_TilsoLifeCycleFailedBuild::failedBuildEndsWithOne_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("screensBuilt");
    QTest::addColumn<bool>("ownProcess");
    const int throws = TilsoBuilder::STEP_THROWS;
    const int reports = TilsoBuilder::STEP_REPORTS_FAILURE;
    QTest::newRow("nothing built yet") << int(TilsoBuilder::READ_STYLE_SHEETS) << throws << false << false;
    QTest::newRow("the models report failure")
        << int(TilsoBuilder::BUILD_MODELS) << reports << false << false;
    QTest::newRow("the screens report failure")
        << int(TilsoBuilder::BUILD_SCREENS) << reports << false << true;
    QTest::newRow("all but the start") << int(TilsoBuilder::START_IO) << throws << true << false;
}

void tst_TilsoLifeCycleFailedBuild::failedBuildEndsWithOne()
{
    QFETCH(int, step);
    QFETCH(int, how);
    QFETCH(bool, screensBuilt);
    QFETCH(bool, ownProcess);
    const char childVariable[] = "TILSO_FAILED_BUILD_ROW";
    if (ownProcess && qEnvironmentVariableIsEmpty(childVariable)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(childVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("failedBuildEndsWithOne:") + row});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : tst_TilsoLifeCycleFailedBuild::failedBuildEndsWithOne("),
                 output.constData());
        return;
    }
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    ScriptedSpeaker speaker;
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    builder.setFailingStepForTesting(TilsoBuilder::BuildStep(step), TilsoBuilder::StepFailure(how));
    TilsoLifeCycle life(builder, QStringLiteral("tst_TilsoLifeCycleFailedBuild"));

    const LifeWithBoxes result = runClickingOk(life);
    QVERIFY(!result.stuck);
    QCOMPARE(result.code, 1);
    QCOMPARE(result.boxes.size(), 1);
    QVERIFY(result.boxes.first().startsWith(QStringLiteral("ERROR|")));
    QVERIFY(!result.splashShownWithBox);
    QCOMPARE(result.mainWindowAtBox, screensBuilt); // the box comes before the tear-down
    QVERIFY(!QFile::exists(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt")));
}

TILSO_PROGRAM_TEST_MAIN(tst_TilsoLifeCycleFailedBuild)
#include "tst_TilsoLifeCycleFailedBuild.moc"
