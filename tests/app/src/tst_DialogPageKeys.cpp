// Keys pressed on the pages of the dialog window of the built application that only tell the speaker's
// state: they have no control, and every key reaches the page and does nothing. None clicks a button of a
// hidden page of the window (such as the quit of the failed driver installation), and the focus
// stays on the page on show.

#include "BuiltApplication.h"
#include "EulaWidget.h"
#include "ModalDialog.h"
#include "ProgramTestMain.h"
#include "SelectLanguage.h"
#include "TestWaits.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QStateMachine>
#include <QtTest>

#include <functional>

class tst_DialogPageKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keysChangeNothing_data();
    void keysChangeNothing();

private:
    BuiltApplication mApp;
    QHash<QString, std::function<void()>> mSteps;
};

void tst_DialogPageKeys::initTestCase()
{
    QVERIFY(mApp.build());
    mApp.plugInSpeaker();
    emit BuiltApplication::find<SelectLanguage>()->languageSelected();
    QVERIFY(BuiltApplication::click(BuiltApplication::find<EulaWidget>(), "EU_PushButton_Agree"));
    BuiltApplication::finishFades();
    QCOMPARE(BuiltApplication::screen(), QStringLiteral("NetworkSetup"));
    QCOMPARE(BuiltApplication::dialog(), QStringLiteral("NoDialog"));

    mSteps = {
        {"power lost", [=] { mApp.speakerLosesPower(); }},
        {"power back", [=] { mApp.speakerPowerBack(); }},
        {"needs restart", [=] { mApp.speakerNeedsRestart(); }},
        {"restarted", [=] { mApp.speakerRestarted(); }},
        {"speaker unplugged", [=] { mApp.speaker().unplug(); }},
        {"speaker plugged in", [=] { mApp.plugInSpeaker(); }},
        {"second speaker plugged in", [=] { mApp.plugInSecondSpeaker(); }},
    };
}

// Each row goes on from where the one before ended, over network selection.
void tst_DialogPageKeys::keysChangeNothing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("page");
    QTest::newRow("connect power") << QStringList{"power lost"} << "NoPower";
    QTest::newRow("restart the speaker")
        << QStringList{"power back", "needs restart"} << "MerrivoNeedsReboot";
    QTest::newRow("lost USB connection") << QStringList{"restarted", "speaker unplugged"} << "NoUSB";
    QTest::newRow("several speakers")
        << QStringList{"speaker plugged in", "second speaker plugged in"} << "ManyUsbConnections";
}

void tst_DialogPageKeys::keysChangeNothing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, page);

    for (const QString &step : qAsConst(steps)) {
        QVERIFY2(mSteps.contains(step), qPrintable(step));
        mSteps.value(step)();
        BuiltApplication::finishFades();
    }
    QCOMPARE(BuiltApplication::dialog(), page);
    ModalDialog *dialog = BuiltApplication::dialogWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog, TestWaits::EVENT_MS));
    QWidget *shown = dialog->stack()->currentWidget();

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab,
                              Qt::Key_Down, Qt::Key_Up}) {
        const QByteArray pressed = QKeySequence(key).toString().toUtf8();
        QTest::keyClick(dialog->windowHandle(), key);
        // A button that took the key is down from the start of its animated click, and clicks at its end.
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            QVERIFY2(!button->isDown(), pressed + ": " + button->objectName().toUtf8());
        }
        QVERIFY2(BuiltApplication::screenMachine()->isRunning(), pressed);
        QCOMPARE(BuiltApplication::screen(), QStringLiteral("NetworkSetup"));
        QCOMPARE(BuiltApplication::dialog(), page);
        QWidget *focus = dialog->focusWidget();
        QVERIFY2(focus == shown, pressed + ": " + (focus ? focus->objectName().toUtf8() : "nothing"));
    }
}

TILSO_PROGRAM_TEST_MAIN(tst_DialogPageKeys)
#include "tst_DialogPageKeys.moc"
