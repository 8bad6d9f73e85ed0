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
// anything is built runs first, then the one after the screens and models.
class tst_TilsoLifeCycleFailedBuild : public QObject
{
    Q_OBJECT
private slots:
    void failedBuildEndsWithOne_data();
    void failedBuildEndsWithOne();
};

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

    int boxes = 0;
    bool splashShownWithBox = false;
    bool mainWindowAtBox = false;
    QPointer<QMessageBox> seen;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == seen || !box->isVisible()) {
            return;
        }
        seen = box;
        ++boxes;
        QCOMPARE(box->windowTitle(), QStringLiteral("ERROR"));
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            splashShownWithBox |= qobject_cast<SplashScreen *>(widget) && widget->isVisible();
        }
        mainWindowAtBox = ScreenBuilder::getMainWindow() != nullptr;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    user.start();
    const LifeWatchdog watchdog(30000);

    const int code = life.run();
    user.stop();
    QVERIFY(!watchdog.stuck());
    QCOMPARE(code, 1);
    QCOMPARE(boxes, 1);
    QVERIFY(!splashShownWithBox);
    QCOMPARE(mainWindowAtBox, screensBuilt); // the box comes before the tear-down
    QVERIFY(!QFile::exists(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt")));
}

QTEST_MAIN(tst_TilsoLifeCycleFailedBuild)
#include "tst_TilsoLifeCycleFailedBuild.moc"
