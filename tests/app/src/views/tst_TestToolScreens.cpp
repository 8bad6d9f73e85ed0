/*
 * Tests two test-tool screens. TilsoMessagesWidget keeps a capped traffic log with the newest line
 * first, each line stamped with a time. EchoWidget sends the typed text through an EchoModel to a
 * ScriptedSpeaker, which records the commands sent and can answer them. The screen sends only when
 * it is the active window and has a model, and its clear button empties both fields without
 * sending.
 */
#include "EchoModel.h"
#include "EchoWidget.h"
#include "MessageCapture.h"
#include "ScriptedSpeaker.h"
#include "TestWaits.h"
#include "TilsoMessagesWidget.h"
#include "TrafficLine.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// The traffic log window and the echo test screen.
class tst_TestToolScreens : public QObject
{
    Q_OBJECT

private slots:
    void logKeepsTheNewestThousandLinesFirst();
    void echoSendsWhatWasTypedAndShowsTheReply();
    void echoWithoutModelOrFocusSendsNothing();
    void clearEmptiesBothFieldsAndSendsNothing();
};

void tst_TestToolScreens::logKeepsTheNewestThousandLinesFirst()
{
    TilsoMessagesWidget log(nullptr);
    QAbstractItemModel *model = log.findChild<QListView *>("listView")->model();
    QVERIFY(model);
    // Most of them while the window is hidden, the rest once it is shown.
    for (int i = 0; i <= TilsoMessagesWidget::MAXIMUM_LINES; ++i) {
        // Lines arrive both while the window is hidden and after it is shown, so both paths are
        // covered.
        if (i == 900) {
            log.show();
        }
        log.addTilsoMessage(TrafficLine(TrafficLine::Received, "line " + QByteArray::number(i)));
    }
    QCOMPARE(model->rowCount(), 1000);
    // Every row starts with an hh:mm:ss.zzz stamp and a space. text() strips the stamp, or returns
    // a marker when a row has none.
    const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d (.*)$"));
    const auto text = [&](int row) {
        const QRegularExpressionMatch match = stamped.match(model->index(row, 0).data().toString());
        return match.hasMatch() ? match.captured(1) : QStringLiteral("(no time stamp)");
    };
    // The newest line comes first.
    QCOMPARE(text(0), QString("line 1000"));
    QCOMPARE(text(1), QString("line 999"));
    QCOMPARE(text(999), QString("line 1"));
}

void tst_TestToolScreens::echoSendsWhatWasTypedAndShowsTheReply()
{
    ScriptedSpeaker speaker;
    auto model = QSharedPointer<EchoModel>::create();
    // The speaker must be plugged in and in method mode before it accepts the model's commands.
    model->setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();

    EchoWidget screen(nullptr);
    screen.setEchoModel(model);
    connect(model.data(), &EchoModel::echo, &screen, &EchoWidget::echoText);
    screen.show();
    screen.activateWindow();
    // Sending only happens while the screen is the active window.
    QVERIFY(QTest::qWaitForWindowActive(&screen, TestWaits::EVENT_MS));
    auto *input = screen.findChild<QLineEdit *>("echoInputText");
    auto *output = screen.findChild<QLineEdit *>("echoOutputText");
    output->setText("old reply");
    input->setFocus();
    QTest::keyClicks(input, "hello");
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(speaker.takeSent(), QStringList{"Echo=hello"});
    // Sending clears the earlier reply before the answer comes back.
    QCOMPARE(output->text(), QString());
    // The answer reaches the output field through EchoModel::echo, which is connected to echoText.
    speaker.answer("hello");
    QCOMPARE(output->text(), QString("hello"));

    // An empty field that loses the focus still sends.
    input->clear();
    auto *other = screen.findChild<QPushButton *>("echoClearButton");
    input->setFocus();
    // Moving focus away ends the edit, and that sends "Echo=" with the empty text.
    other->setFocus();
    QCOMPARE(speaker.takeSent(), QStringList{"Echo="});
}

void tst_TestToolScreens::echoWithoutModelOrFocusSendsNothing()
{
    ScriptedSpeaker speaker;
    auto model = QSharedPointer<EchoModel>::create();
    model->setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();

    // Not the active window (the tester is typing into the blackboard, say): nothing goes out.
    EchoWidget inactive(nullptr);
    inactive.setEchoModel(model);
    inactive.findChild<QLineEdit *>("echoInputText")->setText("hello");
    // The slot is called directly because the inactive window produces no editingFinished of its
    // own.
    inactive.on_echoInputText_editingFinished();
    QVERIFY(speaker.takeSent().isEmpty());

    EchoWidget noModel(nullptr);
    noModel.show();
    noModel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&noModel, TestWaits::EVENT_MS));
    // Captures the messages logged from here on, so the qCritical about the missing model can be
    // compared.
    MessageCapture capture;
    noModel.on_echoInputText_editingFinished();
    QCOMPARE(capture.messages(QtCriticalMsg), QStringList{"Null EchoModel pointer."});
}

void tst_TestToolScreens::clearEmptiesBothFieldsAndSendsNothing()
{
    ScriptedSpeaker speaker;
    auto model = QSharedPointer<EchoModel>::create();
    model->setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();
    EchoWidget screen(nullptr);
    screen.setEchoModel(model);
    auto *input = screen.findChild<QLineEdit *>("echoInputText");
    auto *output = screen.findChild<QLineEdit *>("echoOutputText");
    input->setText("typed");
    output->setText("echoed");
    QTest::mouseClick(screen.findChild<QPushButton *>("echoClearButton"), Qt::LeftButton);
    QCOMPARE(input->text(), QString());
    QCOMPARE(output->text(), QString());
    // Clearing the fields must not send anything to the speaker.
    QVERIFY(speaker.takeSent().isEmpty());
}

QTEST_MAIN(tst_TestToolScreens)
#include "tst_TestToolScreens.moc"
