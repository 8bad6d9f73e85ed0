/*
 * Runs three table-driven scenarios over five identity models. addIdentityRows gives each row a
 * model name, the method it sends and whether a new active speaker makes it fetch on its own.
 * makeIdentity wraps each model in an Identity, so one test body can call either getter form and
 * read what the model's signal announced. startIdentity attaches the model to a ScriptedSpeaker
 * and makes the speaker ready. The tests then check caching, forgetting the value on unplug, and
 * resending after a time-out.
 */
#include "MacAddressModel.h"
#include "ProductIdModel.h"
#include "ProtocolVersionModel.h"
#include "ScriptedSpeaker.h"
#include "SerialNumberModel.h"
#include "SoftwareVersionModel.h"

#include <QtTest>

#include <functional>
#include <memory>

// The five identity models, one table row each: what differs is the method and whether a new active
// speaker makes them fetch at once.
class tst_IdentityModels : public QObject
{
    Q_OBJECT

private slots:
    void newActiveSpeaker_data();
    void newActiveSpeaker();
    void cachedUntilTheSpeakerChanges_data();
    void cachedUntilTheSpeakerChanges();
    void timeOutIsResent_data();
    void timeOutIsResent();
};

namespace {

// Uniform access to one identity model for the table.
struct Identity
{
    // Owns the model; get and getOut capture a raw pointer to it, so they may only be called while
    // model is alive.
    std::unique_ptr<TilsoModel> model;
    // get returns the cached value, or an empty string before an answer; getOut returns whether a
    // value is known and writes it to its argument.
    std::function<QString()> get;
    std::function<bool(QString &)> getOut;
    // Every value the model's signal emitted, in order, duplicates included.
    QStringList announced;
};

// The two getters are taken as distinct member-pointer types, so passing the same overloaded name
// twice, as makeIdentity(name) does, picks the reference-returning overload for get and the
// out-parameter overload for getOut.
template <class M>
std::unique_ptr<Identity> makeIdentity(const QString &(M::*get)(), bool (M::*getOut)(QString &),
                                       void (M::*signal)(QString &))
{
    auto identity = std::make_unique<Identity>();
    M *model = new M;
    identity->model.reset(model);
    identity->get = [model, get]() { return (model->*get)(); };
    identity->getOut = [model, getOut](QString &out) { return (model->*getOut)(out); };
    Identity *raw = identity.get();
    // The model is the connection's context object, so the connection is removed when the model is
    // destroyed.
    QObject::connect(model, signal, model, [raw](QString &value) { raw->announced << value; });
    return identity;
}

// Maps a row's model name to its factory; any name not matched above falls through to
// ProtocolVersionModel.
std::unique_ptr<Identity> makeIdentity(const QString &name)
{
    if (name == "SerialNumberModel") {
        return makeIdentity<SerialNumberModel>(&SerialNumberModel::getSerialNumber,
                                               &SerialNumberModel::getSerialNumber,
                                               &SerialNumberModel::sigNewSerialNumber);
    }
    if (name == "MacAddressModel") {
        return makeIdentity<MacAddressModel>(&MacAddressModel::getMacAddress, &MacAddressModel::getMacAddress,
                                             &MacAddressModel::sigNewMacAddress);
    }
    if (name == "SoftwareVersionModel") {
        return makeIdentity<SoftwareVersionModel>(&SoftwareVersionModel::getSoftwareVersion,
                                                  &SoftwareVersionModel::getSoftwareVersion,
                                                  &SoftwareVersionModel::sigNewSoftwareVersion);
    }
    if (name == "ProductIdModel") {
        return makeIdentity<ProductIdModel>(&ProductIdModel::getProductId, &ProductIdModel::getProductId,
                                            &ProductIdModel::sigNewProductId);
    }
    return makeIdentity<ProtocolVersionModel>(&ProtocolVersionModel::getProtocolVersion,
                                              &ProtocolVersionModel::getProtocolVersion,
                                              &ProtocolVersionModel::sigNewProtocolVersion);
}

// The model on a plugged-in speaker in method-call mode.
std::unique_ptr<Identity> startIdentity(const QString &name, ScriptedSpeaker &speaker)
{
    // The manager is set before plugIn, so a model that fetches on a new speaker has already sent
    // its request when this returns.
    auto identity = makeIdentity(name);
    identity->model->setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();
    return identity;
}

void addIdentityRows()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("method");
    // true: the model asks as soon as the speaker enters method mode; false: it asks only when a
    // getter is called.
    QTest::addColumn<bool>("fetchesOnNewSpeaker");
    QTest::newRow("serial number") << "SerialNumberModel"
                                   << "GetSerNum" << true;
    QTest::newRow("MAC address") << "MacAddressModel"
                                 << "GetMacAddr" << true;
    QTest::newRow("software version") << "SoftwareVersionModel"
                                      << "GetSwVer" << true;
    QTest::newRow("product id") << "ProductIdModel"
                                << "GetProdId" << false;
    QTest::newRow("protocol version") << "ProtocolVersionModel"
                                      << "GetProtVer" << false;
}

} // namespace

void tst_IdentityModels::newActiveSpeaker_data()
{
    addIdentityRows();
}

void tst_IdentityModels::newActiveSpeaker()
{
    QFETCH(QString, model);
    QFETCH(QString, method);
    QFETCH(bool, fetchesOnNewSpeaker);

    ScriptedSpeaker speaker;
    auto identity = startIdentity(model, speaker);
    QCOMPARE(speaker.takeSent(), fetchesOnNewSpeaker ? QStringList{method} : QStringList{});
    // Lazy models send their request only on the first getter call.
    if (!fetchesOnNewSpeaker) {
        identity->get();
        QCOMPARE(speaker.takeSent(), QStringList{method});
    }
    speaker.answer("first");
    QString value;
    QVERIFY(identity->getOut(value));
    QCOMPARE(value, QString("first"));

    // Another speaker: the value of the first one is forgotten at once.
    speaker.unplug();
    // After unplug, getOut returns false and also clears its out argument.
    QVERIFY(!identity->getOut(value));
    QVERIFY(value.isEmpty());
    // Discards whatever the unplug produced, so the next comparison sees only what the new speaker
    // causes.
    speaker.takeSent();
    speaker.plugIn();
    speaker.enterMethodMode();
    QCOMPARE(speaker.takeSent(), fetchesOnNewSpeaker ? QStringList{method} : QStringList{});
}

void tst_IdentityModels::cachedUntilTheSpeakerChanges_data()
{
    addIdentityRows();
}

void tst_IdentityModels::cachedUntilTheSpeakerChanges()
{
    QFETCH(QString, model);
    QFETCH(QString, method);
    QFETCH(bool, fetchesOnNewSpeaker);

    ScriptedSpeaker speaker;
    auto identity = startIdentity(model, speaker);
    speaker.takeSent();

    // Two getter calls before the answer: one request, one announcement.
    QString value;
    // Neither getter form adds a request while one is outstanding; for eager models that request
    // was sent at startup and discarded above.
    QVERIFY(!identity->getOut(value));
    QVERIFY(identity->get().isEmpty());
    if (!fetchesOnNewSpeaker) {
        QCOMPARE(speaker.takeSent(), QStringList{method});
    }
    speaker.answer("1.2.3");
    QCOMPARE(identity->announced, QStringList{"1.2.3"});
    QVERIFY(identity->getOut(value));
    QCOMPARE(identity->get(), QString("1.2.3"));
    // Once the value is cached, getter calls reach the wire no more.
    QVERIFY(speaker.sent().isEmpty());

    // The same value from the next speaker is announced again.
    speaker.unplug();
    speaker.plugIn();
    speaker.enterMethodMode();
    // Needed for lazy models to ask again; for eager models the request went out on method mode,
    // and takeSent discards it either way.
    identity->get();
    speaker.takeSent();
    speaker.answer("1.2.3");
    // An equal value is announced again because the unplug forgot the first one.
    QCOMPARE(identity->announced, (QStringList{"1.2.3", "1.2.3"}));
}

void tst_IdentityModels::timeOutIsResent_data()
{
    addIdentityRows();
}

void tst_IdentityModels::timeOutIsResent()
{
    QFETCH(QString, model);
    QFETCH(QString, method);

    ScriptedSpeaker speaker;
    auto identity = startIdentity(model, speaker);
    identity->get();
    QCOMPARE(speaker.takeSent(), QStringList{method});

    speaker.timeOut();
    // Re-entering method mode after the time-out sends the same method again, and the value from
    // the retry is announced once.
    speaker.enterMethodMode();
    QCOMPARE(speaker.takeSent(), QStringList{method});
    speaker.answer("after-retry");
    QCOMPARE(identity->announced, QStringList{"after-retry"});
}

QTEST_GUILESS_MAIN(tst_IdentityModels)
#include "tst_IdentityModels.moc"
