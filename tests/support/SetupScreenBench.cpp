#include "SetupScreenBench.h"

#include "DeviceNameModel.h"
#include "ScreenBuilder.h"
#include "SsidListModel.h"
#include "SwooshWidget.h"
#include "WifiProfileModel.h"

#include <QApplication>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr int MAX_ANSWERS = 60;
const QString LIST_METHOD = QStringLiteral("GetAPs");
} // namespace

SetupScreenBench::SetupScreenBench()
    : mProfile(new WifiProfileModel), mName(new DeviceNameModel), mSsidList(new SsidListModel),
      mWindow(new QWidget), mSwoosh(new SwooshWidget(mWindow))
{
    // The model builder's creation order: profile, name, list.
    mProfile->setMerrivoManager(mSpeaker.manager());
    mName->setMerrivoManager(mSpeaker.manager());
    mSsidList->setMerrivoManager(mSpeaker.manager());
    auto *layout = new QVBoxLayout(mWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSwoosh);
    mBody = new QStackedLayout(mSwoosh->getBody());
    mWindow->resize(800, 600);
    ScreenBuilder::setSwooshWidgetForTesting(mSwoosh);
}

SetupScreenBench::~SetupScreenBench()
{
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    delete mWindow;
}

bool SetupScreenBench::show(QWidget *screen)
{
    mBody->addWidget(screen);
    mBody->setCurrentWidget(screen);
    mWindow->show();
    QApplication::setActiveWindow(mWindow);
    return QTest::qWaitForWindowActive(mWindow);
}

void SetupScreenBench::plugIn()
{
    mSpeaker.plugIn();
    mSpeaker.enterMethodMode();
}

void SetupScreenBench::setReply(const QString &method, const QString &value, const QString &ret)
{
    mReplies.insert(method, {value, ret});
}

QStringList SetupScreenBench::answerAll(const std::function<void(const QString &)> &beforeAnswer)
{
    QStringList answered;
    for (int i = 0; i < MAX_ANSWERS; ++i) {
        const QStringList written = mSpeaker.takeSent();
        if (written.isEmpty()) {
            break;
        }
        answered += written;
        const QString method = mSpeaker.lastMethod();
        if (beforeAnswer) {
            beforeAnswer(method);
        }
        const QPair<QString, QString> reply = mReplies.value(method, {QString(), QStringLiteral("ok")});
        if (method == LIST_METHOD) {
            mSpeaker.answerElements(reply.first, reply.second);
        } else if (reply.first.isNull()) {
            mSpeaker.answerRet(reply.second);
        } else {
            mSpeaker.answer(reply.first, reply.second);
        }
    }
    return answered;
}

QString SetupScreenBench::network(const QString &ssid, const QString &code, int quality)
{
    return ScriptedSpeaker::accessPoint(ssid, quality, QStringLiteral("6"), code);
}
