#include "DeviceNameModel.h"
#include "MacAddressModel.h"
#include "MerrivoStatusModel.h"
#include "MessageCapture.h"
#include "NetSetupModel.h"
#include "ProductIdModel.h"
#include "ProtocolVersionModel.h"
#include "ScriptedSpeaker.h"
#include "SerialNumberModel.h"
#include "SoftwareVersionModel.h"
#include "SsidListModel.h"

#include <QRegularExpression>
#include <QtTest>

// The request contract shared by the single-request models, shown through ProductIdModel, which asks
// only when its getter is called.
class tst_TilsoModel : public QObject
{
    Q_OBJECT

private slots:
    void requestStatus_data();
    void requestStatus();
    void responseStatus_data();
    void responseStatus();
    void answerWhileNotInFlightIsIgnored();
    void missingManager();
    void oneReadyServesModelsInCreationOrder();
};

namespace {

enum Situation
{
    LINK_IN_METHOD_MODE,
    LINK_PROBING,
    PROXY_BUSY,
    NO_SPEAKER
};

// Handler of a request that keeps the proxy busy for another model.
class Bystander : public DefaultMerrivoResponseHandler
{
public:
    void getModeResponse(MerrivoResponseStatus, QString &) override {}
};

bool anyMatches(const QStringList &lines, const QString &pattern)
{
    const QRegularExpression expression(pattern);
    for (const QString &line : lines) {
        if (expression.match(line).hasMatch()) {
            return true;
        }
    }
    return false;
}

} // namespace

void tst_TilsoModel::requestStatus_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<QStringList>("sentAtOnce");
    QTest::addColumn<QStringList>("sentOnNextReady");

    QTest::newRow("0 sent: in flight, not sent again")
        << int(LINK_IN_METHOD_MODE) << QStringList{"GetProdId"} << QStringList{};
    QTest::newRow("1 write refused: wanted until ready")
        << int(LINK_PROBING) << QStringList{} << QStringList{"GetProdId"};
    QTest::newRow("3 busy: wanted until ready")
        << int(PROXY_BUSY) << QStringList{"GetMode"} << QStringList{"GetProdId"};
    QTest::newRow("2 no speaker: reset, dropped") << int(NO_SPEAKER) << QStringList{} << QStringList{};
}

void tst_TilsoModel::requestStatus()
{
    QFETCH(int, situation);
    QFETCH(QStringList, sentAtOnce);
    QFETCH(QStringList, sentOnNextReady);

    ScriptedSpeaker speaker;
    ProductIdModel model;
    model.setMerrivoManager(speaker.manager());
    QStringList announced;
    connect(&model, &ProductIdModel::sigNewProductId, this, [&](QString &value) { announced << value; });

    Bystander bystander;
    if (situation != NO_SPEAKER) {
        speaker.plugIn();
        if (situation != LINK_PROBING) {
            speaker.enterMethodMode();
        }
        if (situation == PROXY_BUSY) {
            QCOMPARE(speaker.proxy()->getModeRequest(&bystander), REQUEST_SENT);
        }
    }

    QVERIFY(model.getProductId().isEmpty());
    QCOMPARE(speaker.takeSent(), sentAtOnce);

    // The next ready(): the link enters method-call mode again, or the bystander's answer frees the proxy.
    switch (situation) {
    case PROXY_BUSY:
        speaker.answer("tilso");
        break;
    case NO_SPEAKER:
        speaker.plugIn();
        speaker.enterMethodMode();
        break;
    default:
        speaker.enterMethodMode();
        break;
    }
    QCOMPARE(speaker.takeSent(), sentOnNextReady);

    if (situation == NO_SPEAKER) {
        QVERIFY(announced.isEmpty());
        return;
    }
    speaker.answer("ILVO-1");
    QCOMPARE(announced, QStringList{"ILVO-1"});
    QString value;
    QVERIFY(model.getProductId(value));
    QCOMPARE(value, QString("ILVO-1"));
    QVERIFY(speaker.sent().isEmpty());
}

void tst_TilsoModel::responseStatus_data()
{
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("resent");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("line");

    const QString retry = "^getProductIdResponse Timeout or bad response\\. Trying again\\. "
                          "MerrivoResponseStatus = %1 \\n$";
    const QString badMethod =
        "^getProductIdResponse  received bad method or bad argument response\\. Will not "
        "retry\\. MerrivoResponseStatus = %1 \\n$";
    const QString unknown = "^getProductIdResponse  received an unknown status code\\. Will not retry\\. "
                            "MerrivoResponseStatus = %1 \\n$";

    // "timeout" lets the proxy's response timer run out; the others are the answer's return code.
    QTest::newRow("1 bad response") << "OK?" << true << int(QtDebugMsg) << retry.arg(1);
    QTest::newRow("5 time-out") << "timeout" << true << int(QtDebugMsg) << retry.arg(5);
    QTest::newRow("2 unknown method") << "unknownmethod" << false << int(QtWarningMsg) << badMethod.arg(2);
    QTest::newRow("3 busy") << "busy" << false << int(QtWarningMsg) << unknown.arg(3);
    QTest::newRow("6 error") << "error" << false << int(QtWarningMsg) << unknown.arg(6);
}

void tst_TilsoModel::responseStatus()
{
    QFETCH(QString, ret);
    QFETCH(bool, resent);
    QFETCH(int, channel);
    QFETCH(QString, line);

    ScriptedSpeaker speaker;
    ProductIdModel model;
    model.setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();
    int announced = 0;
    connect(&model, &ProductIdModel::sigNewProductId, this, [&](QString &) { ++announced; });

    model.getProductId();
    QCOMPARE(speaker.takeSent(), QStringList{"GetProdId"});
    {
        MessageCapture capture;
        if (ret == "timeout") {
            speaker.timeOut();
            // The resend from the callback meets the probing link; it goes out when the link is back.
            QVERIFY(speaker.sent().isEmpty());
            speaker.enterMethodMode();
        } else {
            speaker.answer("ignored", ret);
        }
        QVERIFY2(anyMatches(capture.messages(QtMsgType(channel)), line),
                 qPrintable(capture.messages(QtMsgType(channel)).join(" | ")));
    }
    QCOMPARE(speaker.takeSent(), resent ? QStringList{"GetProdId"} : QStringList{});
    QCOMPARE(announced, 0);

    if (!resent) {
        // Given up: the value stays invalid and the next getter call asks again.
        QString value;
        QVERIFY(!model.getProductId(value));
        QCOMPARE(speaker.takeSent(), QStringList{"GetProdId"});
    }
    speaker.answer("ILVO-1");
    QCOMPARE(announced, 1);
    QCOMPARE(model.getProductId(), QString("ILVO-1"));
}

void tst_TilsoModel::answerWhileNotInFlightIsIgnored()
{
    ScriptedSpeaker speaker;
    ProductIdModel model;
    model.setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();
    int announced = 0;
    connect(&model, &ProductIdModel::sigNewProductId, this, [&](QString &) { ++announced; });

    // Idle: a stray callback changes nothing.
    QString stray = "STRAY";
    model.getProductIdResponse(RESPONSE_OK, stray);
    QCOMPARE(announced, 0);

    // In flight, then dropped: the late answer is ignored.
    model.getProductId();
    model.resetAll();
    speaker.answer("LATE");
    QCOMPARE(announced, 0);
    QString value;
    QVERIFY(!model.getProductId(value));
    QVERIFY(value.isEmpty());
}

void tst_TilsoModel::missingManager()
{
    ScriptedSpeaker speaker;
    speaker.plugIn();
    speaker.enterMethodMode();

    ProductIdModel model;
    {
        MessageCapture capture;
        model.getProductId();
        model.merrivoAdded(0);
        const QStringList warnings = capture.warnings();
        QVERIFY2(anyMatches(warnings, "^tryAskingMerrivo  called but merrivoManager is null!$"),
                 qPrintable(warnings.join(" | ")));
        QVERIFY(anyMatches(warnings, "^merrivoAdded  called but merrivoManager is null!$"));
    }
    QVERIFY(speaker.sent().isEmpty());

    // The request stayed wanted: the next chance to send, once the registry is known, sends it.
    model.setMerrivoManager(speaker.manager());
    model.tryAskingMerrivo();
    QCOMPARE(speaker.sent(), QStringList{"GetProdId"});
}

void tst_TilsoModel::oneReadyServesModelsInCreationOrder()
{
    ScriptedSpeaker speaker;
    // The registry is handed out in the order in which the application creates the models.
    DeviceNameModel deviceName;
    ProductIdModel productId;
    SerialNumberModel serialNumber;
    MacAddressModel macAddress;
    SoftwareVersionModel softwareVersion;
    ProtocolVersionModel protocolVersion;
    MerrivoStatusModel status;
    SsidListModel ssidList;
    NetSetupModel netSetup;
    const QList<TilsoModel *> models{&deviceName, &productId,       &serialNumber,
                                     &macAddress, &softwareVersion, &protocolVersion,
                                     &status,     &ssidList,        &netSetup};
    for (TilsoModel *model : models) {
        model->setMerrivoManager(speaker.manager());
    }
    // The new speaker makes several models want their data while its link is still probing; two more
    // are asked for then, the later-created one first.
    speaker.plugIn();
    netSetup.sendNetSetup();
    productId.getProductId();
    QVERIFY(speaker.sent().isEmpty());

    // One ready() sends exactly one request, the earliest model's; each answer's ready() lets the next go.
    const QStringList expected{"GetDevName", "GetProdId", "GetSerNum", "GetMacAddr",
                               "GetSwVer",   "GetStatus", "GetAPs",    "NetSetup"};
    speaker.enterMethodMode();
    for (const QString &method : expected) {
        QCOMPARE(speaker.takeSent(), QStringList{method});
        if (method == "GetStatus") {
            speaker.answerStatus(false, false, false);
        } else if (method == "GetAPs") {
            speaker.answerElements(QString());
        } else {
            speaker.answer("x");
        }
    }
    QVERIFY(speaker.sent().isEmpty());
}

QTEST_GUILESS_MAIN(tst_TilsoModel)
#include "tst_TilsoModel.moc"
