/*
 * Tests EchoModel and NetSetupModel through a ScriptedSpeaker. plugIn and enterMethodMode make a
 * speaker available, takeSent returns and clears the requests written so far, sent only reads
 * them, and answer, answerRet and timeOut end the outstanding request. Echo is checked for one
 * round trip and for five failing situations, none of which may send it again. NetSetup is checked
 * for merging repeated calls, waiting behind another model's outstanding request, being resent
 * after a time-out, and not being sent for a new speaker or before any speaker exists.
 */
#include "EchoModel.h"
#include "MessageCapture.h"
#include "NetSetupModel.h"
#include "ProductIdModel.h"
#include "ScriptedSpeaker.h"

#include <QtTest>

class tst_EchoAndNetSetupModels : public QObject
{
    Q_OBJECT

private slots:
    void echoOk();
    void echoIsNeverRetried_data();
    void echoIsNeverRetried();
    void netSetupIsSentOnceAndWaitsForAFreeProxy();
    void netSetupWithoutSpeakerIsDropped();
};

void tst_EchoAndNetSetupModels::echoOk()
{
    ScriptedSpeaker speaker;
    EchoModel model;
    // The model gets the manager before the speaker is plugged in, and echoText runs only after
    // method mode, so the link is ready when the request is made.
    model.setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();
    QStringList echoed;
    connect(&model, &EchoModel::echo, this, [&](QString &text) { echoed << text; });

    QString text = "hello";
    model.echoText(text);
    // The wire form is "Echo=" followed by the text passed in.
    QCOMPARE(speaker.takeSent(), QStringList{"Echo=hello"});
    // The echo signal carries the speaker's reply, not the text that was sent.
    speaker.answer("hello back");
    QCOMPARE(echoed, QStringList{"hello back"});
}

void tst_EchoAndNetSetupModels::echoIsNeverRetried_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("debug");

    // Without setMerrivoManager the model logs the null-manager warning before the general
    // failure.
    QTest::newRow("no registry") << "noregistry"
                                 << QStringList{"echoText  called but merrivoManager is null!",
                                                "EchoModel: Echo request failed"}
                                 << QStringList{};
    QTest::newRow("no speaker") << "none" << QStringList{"EchoModel: Echo request failed"} << QStringList{};
    QTest::newRow("link probing") << "probing" << QStringList{"EchoModel: Echo request failed"}
                                  << QStringList{};
    // In the time-out and error rows the request does reach the wire, and the response status is
    // logged at debug level.
    QTest::newRow("time-out") << "timeout" << QStringList{"echoModel: Received bad response"}
                              << QStringList{"MerrivoResponseStatus:  5"};
    QTest::newRow("error") << "error" << QStringList{"echoModel: Received bad response"}
                           << QStringList{"MerrivoResponseStatus:  6"};
}

void tst_EchoAndNetSetupModels::echoIsNeverRetried()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, debug);

    ScriptedSpeaker speaker;
    EchoModel model;
    if (situation != "noregistry") {
        model.setMerrivoManager(speaker.manager());
    }
    if (situation != "none") {
        speaker.plugIn();
    }
    if (situation == "timeout" || situation == "error") {
        speaker.enterMethodMode();
    }
    int echoed = 0;
    connect(&model, &EchoModel::echo, this, [&](QString &) { ++echoed; });

    QString text = "hello";
    // The capture starts just before echoText, so it holds only the messages of this request.
    MessageCapture capture;
    model.echoText(text);
    if (situation == "timeout") {
        speaker.timeOut();
        // Entering method mode again is the point at which a retried Echo would go out; the wire
        // count below shows that none does.
        speaker.enterMethodMode();
    } else if (situation == "error") {
        speaker.answerRet("error");
    } else if (situation == "probing") {
        // The link becomes ready only after the request has already failed, and the request must
        // stay dropped.
        speaker.enterMethodMode();
    }
    for (const QString &warning : warnings) {
        QVERIFY2(capture.warnings().contains(warning), qPrintable(capture.warnings().join(" | ")));
    }
    for (const QString &line : debug) {
        QVERIFY2(capture.messages(QtDebugMsg).contains(line),
                 qPrintable(capture.messages(QtDebugMsg).join(" | ")));
    }
    QCOMPARE(echoed, 0);
    const QStringList wire = speaker.sent();
    // The link was ready when echoText ran only in the time-out and error rows, so Echo=hello is
    // on the wire exactly once there and never in the other rows.
    QCOMPARE(wire.count("Echo=hello"), situation == "timeout" || situation == "error" ? 1 : 0);
}

void tst_EchoAndNetSetupModels::netSetupIsSentOnceAndWaitsForAFreeProxy()
{
    ScriptedSpeaker speaker;
    ProductIdModel productId; // created first, so it has the first chance on every ready()
    NetSetupModel model;
    productId.setMerrivoManager(speaker.manager());
    model.setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();

    productId.getProductId();
    // Both calls come while GetProdId holds the link; they merge into the single NetSetup that is
    // sent once the link is free.
    model.sendNetSetup();
    model.sendNetSetup();
    QCOMPARE(speaker.takeSent(), QStringList{"GetProdId"});
    // Answering GetProdId frees the link, and only then does the waiting NetSetup go out.
    speaker.answer("ILVO-1");
    QCOMPARE(speaker.takeSent(), QStringList{"NetSetup"});
    // A call while NetSetup is outstanding sends nothing more.
    model.sendNetSetup();
    QVERIFY(speaker.sent().isEmpty());

    // A time-out is sent again; an ok answer ends it.
    speaker.timeOut();
    speaker.enterMethodMode();
    QCOMPARE(speaker.takeSent(), QStringList{"NetSetup"});
    // An ok answer ends NetSetup, so method mode sends nothing afterwards.
    speaker.answerRet("ok");
    speaker.enterMethodMode();
    QVERIFY(speaker.sent().isEmpty());

    // A new speaker does not send it.
    speaker.plugIn();
    speaker.enterMethodMode();
    QVERIFY(speaker.sent().isEmpty());
}

void tst_EchoAndNetSetupModels::netSetupWithoutSpeakerIsDropped()
{
    ScriptedSpeaker speaker;
    NetSetupModel model;
    model.setMerrivoManager(speaker.manager());
    // The request is made before any speaker exists and is dropped, not queued for the later
    // speaker.
    model.sendNetSetup();
    speaker.plugIn();
    speaker.enterMethodMode();
    QVERIFY(speaker.sent().isEmpty());
}

QTEST_GUILESS_MAIN(tst_EchoAndNetSetupModels)
#include "tst_EchoAndNetSetupModels.moc"
