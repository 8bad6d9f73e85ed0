/*
 * Tests SsidListModel, which asks the speaker for GetAPs, merges each answer into an aged list of
 * access points and signals when that list changes. init makes a speaker ready and answers the
 * model's immediate GetAPs with nothing, so every test starts with a list that was fetched once
 * and is empty, and a change counter at zero. poll() runs one request and answer by calling
 * pollMerrivo directly, without the timer. The tests cover sorting through accessPointLessThan,
 * the poll timer, ageing, names left out of the list, names kept as bytes, when sigSsidListChanged
 * fires, and what stopping, unplugging and a new speaker do.
 */
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"
#include "SsidListModel.h"

#include <QtTest>

class tst_SsidListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void order_data();
    void order();
    void pollAsksAtOnceThenOncePerInterval();
    void listBeforeTheFirstAnswerIsNotReady();
    void networksAgeOutAfterTwelveAnswers();
    void networksLeftOutOfTheList_data();
    void networksLeftOutOfTheList();
    void sameNetworkTwiceKeepsTheLaterValues();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void namesShownAlikeAreTwoNetworks();
    void changed_data();
    void changed();
    void stoppedPollIgnoresTheOutstandingAnswer();
    void noSpeakerStopsPollingAndKeepsTheList();
    void newSpeakerAsksWithoutStartingThePoll();

private:
    // Found by object name, like the heartbeat in the status model's test.
    QTimer *pollTimer() { return mModel->findChild<QTimer *>(ModelTimings::SSID_LIST_POLL_TIMER_NAME); }
    // One poll tick answered with the given networks.
    void poll(const QString &networks);
    QStringList names();

    ScriptedSpeaker *mSpeaker = nullptr;
    SsidListModel *mModel = nullptr;
    // Counts sigSsidListChanged; it is connected after init's first answer, so that answer is not
    // counted.
    int mChanged = 0;
};

void tst_SsidListModel::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel = new SsidListModel;
    mModel->setMerrivoManager(mSpeaker->manager());
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    // A new speaker is asked at once; that first answer is empty.
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
    // This empty answer is the first fetch; from here on getSsidList reports the list as ready.
    mSpeaker->answerElements(QString());
    mChanged = 0;
    connect(mModel, &SsidListModel::sigSsidListChanged, this, [this]() { ++mChanged; });
}

void tst_SsidListModel::cleanup()
{
    delete mModel;
    delete mSpeaker;
}

void tst_SsidListModel::poll(const QString &networks)
{
    // Sends GetAPs directly; the comparison fails unless exactly one GetAPs went out.
    mModel->pollMerrivo();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
    mSpeaker->answerElements(networks);
}

QStringList tst_SsidListModel::names()
{
    QStringList list;
    for (const MerrivoAccessPointInfo &info : mModel->getSsidList()) {
        list << info.ssid;
    }
    return list;
}

void tst_SsidListModel::order_data()
{
    QTest::addColumn<int>("qualityA");
    QTest::addColumn<QString>("ssidA");
    QTest::addColumn<int>("qualityB");
    QTest::addColumn<QString>("ssidB");
    QTest::addColumn<bool>("aFirst");

    // The sort is by bars first, more bars first, then by name ascending. 80 and 76 both count as
    // 3 bars, so Alpha comes before Bravo; the 75/74 and 25/24 rows put bar boundaries there; a
    // negative quality counts as 3 bars, so it beats 74 but ties with 100 and then loses by name.
    QTest::newRow("3 bars both, by name") << 80 << "Bravo" << 76 << "Alpha" << false;
    QTest::newRow("3 bars both, by name, swapped") << 76 << "Alpha" << 80 << "Bravo" << true;
    QTest::newRow("75 has a bar more than 74") << 75 << "Zulu" << 74 << "Alpha" << true;
    QTest::newRow("25 has a bar more than 24") << 25 << "Zulu" << 24 << "Alpha" << true;
    QTest::newRow("negative quality counts as 3 bars") << -1 << "Zulu" << 74 << "Alpha" << true;
    QTest::newRow("negative and full, by name") << -1 << "Zulu" << 100 << "Alpha" << false;
}

void tst_SsidListModel::order()
{
    QFETCH(int, qualityA);
    QFETCH(QString, ssidA);
    QFETCH(int, qualityB);
    QFETCH(QString, ssidB);
    QFETCH(bool, aFirst);

    SsidListModel::AgedMerrivoAccessPointInfo a;
    a.ssid = ssidA;
    a.quality = qualityA;
    SsidListModel::AgedMerrivoAccessPointInfo b;
    b.ssid = ssidB;
    b.quality = qualityB;
    QCOMPARE(accessPointLessThan(a, b), aFirst);
    // The comparator must be a strict ordering, never reporting both a before b and b before a.
    QVERIFY(!(accessPointLessThan(a, b) && accessPointLessThan(b, a)));
}

void tst_SsidListModel::pollAsksAtOnceThenOncePerInterval()
{
    QTimer *timer = pollTimer();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    // Restarting sends GetAPs at once, then repeats every 9000 ms.
    mModel->restartGetSsidListPoll();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 9000);

    // A tick while GetAPs is outstanding sends nothing.
    ScriptedSpeaker::tick(timer);
    QVERIFY(mSpeaker->sent().isEmpty());
    // The answer clears the outstanding request, so the next tick sends again.
    mSpeaker->answerElements(ScriptedSpeaker::accessPoint("Home", 70, "6"));
    ScriptedSpeaker::tick(timer);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
}

void tst_SsidListModel::listBeforeTheFirstAnswerIsNotReady()
{
    // Its poll is started but never answered, so it has no list yet.
    SsidListModel fresh;
    fresh.setMerrivoManager(mSpeaker->manager());
    fresh.restartGetSsidListPoll();
    // out starts with one element, to show that a not-ready list still clears it.
    QList<MerrivoAccessPointInfo> out{MerrivoAccessPointInfo()};
    QVERIFY(!fresh.getSsidList(out));
    QVERIFY(out.isEmpty());
    QCOMPARE(fresh.getNTimesListFetched(), 0);

    // The model's own list was fetched once (empty): ready, and empty.
    QVERIFY(mModel->getSsidList(out));
    QVERIFY(out.isEmpty());
}

void tst_SsidListModel::networksAgeOutAfterTwelveAnswers()
{
    poll(ScriptedSpeaker::accessPoint("Home", 70, "6"));
    QCOMPARE(mChanged, 1);
    const int fetched = mModel->getNTimesListFetched();
    // Eleven empty ok answers, with one failed answer in the middle, keep Home; the twelfth ok
    // answer without Home removes it and signals once more.
    for (int i = 0; i < 11; ++i) {
        poll(QString());
        if (i == 5) {
            // Answers that are not ok do not age the list.
            mModel->pollMerrivo();
            mSpeaker->answerRet("error");
            // Discards the GetAPs sent for the failed answer, so the next poll's check sees only
            // its own request.
            mSpeaker->takeSent();
        }
    }
    QCOMPARE(names(), QStringList{"Home"});
    QCOMPARE(mChanged, 1);
    poll(QString());
    QVERIFY(names().isEmpty());
    QCOMPARE(mChanged, 2);
    // Only ok answers are counted: the twelve empty ones after Home, not the failed one.
    QCOMPARE(mModel->getNTimesListFetched(), fetched + 12);
}

// The hidden-network entry, an entry without a name (a hidden network is joined through "Other...") and a
// name holding a control character (a carriage return in a name would end a request's line on the link).
void tst_SsidListModel::networksLeftOutOfTheList_data()
{
    QTest::addColumn<QString>("ssid"); // as it stands in the speaker's reply
    QTest::newRow("hidden-network entry") << "0x00000";
    QTest::newRow("empty name") << "";
    QTest::newRow("carriage returns as character references") << "Cafe&#13;rrr&#13;Free";
    QTest::newRow("line feed as character reference") << "Cafe&#10;Free";
    QTest::newRow("tab as character reference") << "Cafe&#9;Free";
    QTest::newRow("DEL as character reference") << "Cafe&#127;";
    QTest::newRow("raw carriage returns") << "Cafe\rrrr\rFree";
}

void tst_SsidListModel::networksLeftOutOfTheList()
{
    QFETCH(QString, ssid);
    const int fetched = mModel->getNTimesListFetched();
    // An answer holding only a left-out name leaves the list empty but still counts as a fetch.
    poll(ScriptedSpeaker::accessPoint(ssid, 90, "1"));
    QCOMPARE(names(), QStringList());
    poll(ScriptedSpeaker::accessPoint(ssid, 90, "1") + ScriptedSpeaker::accessPoint("Bravo", 60, "11") +
         ScriptedSpeaker::accessPoint("Alpha", 20, "3") + ScriptedSpeaker::accessPoint("Charlie", 60, "1"));
    // Bravo and Charlie, both at 60, tie on bars and sort by name; Alpha at 20 has fewer bars and
    // comes last.
    QCOMPARE(names(), (QStringList{"Bravo", "Charlie", "Alpha"}));
    QCOMPARE(mModel->getNSsidsInList(), 3);
    QCOMPARE(mModel->getNTimesListFetched(), fetched + 2);
}

void tst_SsidListModel::sameNetworkTwiceKeepsTheLaterValues()
{
    // Two entries with one name in the same answer merge, and the later entry's quality, channel
    // and security win.
    poll(ScriptedSpeaker::accessPoint("Home", 30, "1") +
         ScriptedSpeaker::accessPoint("Home", 90, "11", "wpatkip"));
    const QList<MerrivoAccessPointInfo> list = mModel->getSsidList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().quality, 90);
    QCOMPARE(list.first().channel, QString("11"));
    QCOMPARE(list.first().cipher, QString("TKIP"));
}

// A name is shown with U+FFFD for each byte that is not UTF-8 and keeps the bytes the speaker reported,
// which are what joining it sends back.
void tst_SsidListModel::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("reported"); // as it stands in the speaker's reply
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");
    const QString replacement(QChar::ReplacementCharacter);
    QTest::newRow("UTF-8 beyond ASCII")
        << QByteArray("Caf\xc3\xa9") << QString::fromUtf8("Caf\xc3\xa9") << QByteArray("Caf\xc3\xa9");
    QTest::newRow("Latin-1") << QByteArray("Caf\xe9") << "Caf" + replacement << QByteArray("Caf\xe9");
    QTest::newRow("byte FF") << QByteArray("\xffNet") << replacement + "Net" << QByteArray("\xffNet");
    QTest::newRow("Latin-1 in a line that needs the repair")
        << QByteArray("Caf\xe9 & Bar") << "Caf" + replacement + " & Bar" << QByteArray("Caf\xe9 & Bar");
    // The entity is decoded both in the shown name and in the kept bytes.
    QTest::newRow("escaped ampersand") << QByteArray("A&amp;B") << "A&B" << QByteArray("A&B");
}

void tst_SsidListModel::namesKeepTheirBytes()
{
    QFETCH(QByteArray, reported);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    mModel->pollMerrivo();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
    // answerElementBytes passes raw bytes, which is the only way to feed non-UTF-8 names to the
    // model.
    mSpeaker->answerElementBytes("<ssid>" + reported + "</ssid><q>90</q><c>1</c><s>none</s>");
    const QList<MerrivoAccessPointInfo> list = mModel->getSsidList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().ssid, shown);
    QCOMPARE(list.first().ssidBytes, bytes);
}

void tst_SsidListModel::namesShownAlikeAreTwoNetworks()
{
    mModel->pollMerrivo();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
    mSpeaker->answerElementBytes("<ssid>Caf\xe9</ssid><q>90</q><c>1</c><s>none</s>"
                                 "<ssid>Caf\xe8</ssid><q>90</q><c>6</c><s>wpa2aes</s>");
    QSet<QByteArray> bytes;
    for (const MerrivoAccessPointInfo &info : mModel->getSsidList()) {
        // Both names show the same text, yet both are kept, because entries are told apart by
        // their bytes.
        QCOMPARE(info.ssid, QStringLiteral("Caf") + QChar(QChar::ReplacementCharacter));
        bytes << info.ssidBytes;
    }
    QCOMPARE(bytes, (QSet<QByteArray>{"Caf\xe9", "Caf\xe8"}));
}

void tst_SsidListModel::changed_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("changed");
    const QString alpha = ScriptedSpeaker::accessPoint("Alpha", 80, "6");
    const QString bravo = ScriptedSpeaker::accessPoint("Bravo", 40, "1");
    // A change needs a different quality, security or set of networks; order, channel and an empty
    // answer alone do not count, since nothing ages out after a single answer.
    QTest::newRow("same answer") << alpha + bravo << false;
    QTest::newRow("same networks, other order") << bravo + alpha << false;
    QTest::newRow("only a channel") << ScriptedSpeaker::accessPoint("Alpha", 80, "11") + bravo << false;
    QTest::newRow("empty answer, nothing aged out") << QString() << false;
    QTest::newRow("quality by one") << ScriptedSpeaker::accessPoint("Alpha", 81, "6") + bravo << true;
    QTest::newRow("security") << ScriptedSpeaker::accessPoint("Alpha", 80, "6", "none") + bravo << true;
    QTest::newRow("new network") << alpha + bravo + ScriptedSpeaker::accessPoint("Charlie", 10, "2") << true;
}

void tst_SsidListModel::changed()
{
    QFETCH(QString, second);
    QFETCH(bool, changed);
    poll(ScriptedSpeaker::accessPoint("Alpha", 80, "6") + ScriptedSpeaker::accessPoint("Bravo", 40, "1"));
    mChanged = 0;
    poll(second);
    QCOMPARE(mChanged, changed ? 1 : 0);
}

void tst_SsidListModel::stoppedPollIgnoresTheOutstandingAnswer()
{
    mModel->restartGetSsidListPoll();
    mSpeaker->takeSent();
    // Stopping while GetAPs is outstanding makes the model ignore the answer that comes back.
    mModel->stopGetSsidListPoll();
    QVERIFY(!pollTimer()->isActive());
    const int fetched = mModel->getNTimesListFetched();
    mSpeaker->answerElements(ScriptedSpeaker::accessPoint("Home", 70, "6"));
    QVERIFY(names().isEmpty());
    QCOMPARE(mChanged, 0);
    // The ignored answer is neither listed, signalled nor counted as a fetch.
    QCOMPARE(mModel->getNTimesListFetched(), fetched);
}

void tst_SsidListModel::noSpeakerStopsPollingAndKeepsTheList()
{
    mModel->restartGetSsidListPoll();
    mSpeaker->takeSent();
    mSpeaker->answerElements(ScriptedSpeaker::accessPoint("Home", 70, "6"));
    mModel->stopGetSsidListPoll();
    mSpeaker->unplug();
    // The new (absent) speaker is asked at once and the mock proxy refuses: polling stops.
    mModel->restartGetSsidListPoll();
    ScriptedSpeaker::tick(pollTimer());
    QVERIFY(!pollTimer()->isActive());
    // The list from the earlier speaker stays after polling stops.
    QCOMPARE(names(), QStringList{"Home"});
}

void tst_SsidListModel::newSpeakerAsksWithoutStartingThePoll()
{
    poll(ScriptedSpeaker::accessPoint("Home", 70, "6"));
    // A new speaker gets a GetAPs at once even though the poll timer is not running, and the timer
    // stays stopped.
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetAPs"});
    QVERIFY(!pollTimer()->isActive());
    // The previous speaker's networks stay until they age out.
    QCOMPARE(names(), QStringList{"Home"});
}

QTEST_GUILESS_MAIN(tst_SsidListModel)
#include "tst_SsidListModel.moc"
