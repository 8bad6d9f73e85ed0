#include "LifeWatchdog.h"
#include "ScopedTempPath.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "ScriptedSpeaker.h"
#include "SplashScreen.h"
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// A build that fails (through the builder's test seam) closes the splash, shows the "ERROR" box once, tears
// down what was built and ends the life with 1. A process builds at most once, so the failure before
// anything is built runs first, then the one after the screens and models. A start without a safe private
// folder builds nothing: it says why in its "ERROR" box and ends with 1.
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
    const LifeWatchdog watchdog(30000);
    result.code = life.run();
    result.stuck = watchdog.stuck();
    return result;
}
} // namespace

void tst_TilsoLifeCycleFailedBuild::unsafeFolderEndsWithOne()
{
    // No runtime folder, and the shared folder's name is taken by a folder that other users may enter.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    QString planted = temp.fallbackFolder();
    planted.chop(1);
    QVERIFY(QDir().mkdir(planted));
    QVERIFY(QFile::setPermissions(planted, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ExeOther));
    ScriptedSpeaker speaker;
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    TilsoLifeCycle life(builder, QStringLiteral("tst_TilsoLifeCycleFailedBuild"));

    const LifeWithBoxes result = runClickingOk(life);
    QVERIFY(!result.stuck);
    QCOMPARE(result.code, 1);
    QCOMPARE(result.boxes,
             QStringList{QStringLiteral("ERROR|Tilso cannot keep its files private to you, so it "
                                        "does not start.\n%1 has mode 0701, not 0700.")
                             .arg(planted)});
    QVERIFY(!result.splashShown);
    QCOMPARE(ScreenBuilder::getMainWindow(), nullptr);
    QCOMPARE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_TilsoLifeCycleFailedBuild::failedBuildEndsWithOne_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("screensBuilt");
    QTest::newRow("nothing built yet") << int(TilsoBuilder::READ_STYLE_SHEETS) << false;
    QTest::newRow("all but the start") << int(TilsoBuilder::START_IO) << true;
}

void tst_TilsoLifeCycleFailedBuild::failedBuildEndsWithOne()
{
    QFETCH(int, step);
    QFETCH(bool, screensBuilt);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    ScriptedSpeaker speaker;
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    builder.setFailingStepForTesting(TilsoBuilder::BuildStep(step));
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

QTEST_MAIN(tst_TilsoLifeCycleFailedBuild)
#include "tst_TilsoLifeCycleFailedBuild.moc"
