/*
 * Drives the update progress page through a scripted speaker on a test bench and checks what the
 * page shows and signals. Each test gets a fresh bench from init, with the English catalogue
 * installed after the page is built, and the page's four outcome signals feed one trace; cleanup
 * removes the catalogue and deletes the bench. Steps feed status reports, expire timers, or move
 * the page in and out of its state. snapshot turns the visible page into one line, so a whole run
 * compares as a list of strings. Name tests read the names written and the requests sent through
 * the bench.
 */
#include "ModelTimings.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "UpdatePageBench.h"

#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {
// Phase texts as the English catalogue renders them; the ellipsis is the single character U+2026,
// not three dots.
const QString CHECKING = QStringLiteral("Checking for update\u2026");
const QString DOWNLOADING = QStringLiteral("Downloading update\u2026");
const QString INSTALLING = QStringLiteral("Installing update\u2026");
// The name a speaker carries while it updates: a speaker whose own name is neither Kitchen nor
// empty gets this name written before the update, and a restarted speaker comes back with it.
const QString FACTORY_NAME = QStringLiteral("Orvex Tonalis Ilvo");
} // namespace

// The update progress page over the scripted speaker: its phases, percentages and holds, the speaker's
// name kept through the update, and the ends of a run.
class tst_UpdateProgressWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runScripts_data();
    void runScripts();
    void nameKeptThroughTheUpdate_data();
    void nameKeptThroughTheUpdate();
    void everyWaitEndsOnceByAFailSafe_data();
    void everyWaitEndsOnceByAFailSafe();
    void retryWhileTheOwnNameIsGivenBack_data();
    void retryWhileTheOwnNameIsGivenBack();
    void savedNameGoesOnlyToItsOwnSpeaker_data();
    void savedNameGoesOnlyToItsOwnSpeaker();
    void leavingGivesUpTheUnacceptedStart_data();
    void leavingGivesUpTheUnacceptedStart();
    void outcomeReachedWhileAwayIsKept();
    void updatingReportOpensThePageWhileClosed();
    void languageChangeDuringTheDownload();
    void modelsSetBeforeTheControllerReachIt();

private:
    // The page as seen: the phase text, the bar (the animation, the percentage or none), and whether the
    // hold and the poll run.
    QString snapshot() const;
    // Looks a widget up by type and object name anywhere under the page, so snapshot and the tests
    // depend on the object names of the page's form.
    template <class T> T *child(const char *name) const
    {
        return mBench->page->findChild<T *>(QString::fromLatin1(name));
    }
    // Snapshots and outcome signals both enter the trace through here, so their relative order is
    // kept.
    void record(const QString &event) { mTrace << event; }
    // Starts a run for a speaker of the given name, as far as the speaker's acceptance of the update.
    void startRun(const QString &name);

    // The English catalogue, loaded once and installed anew for every test in init.
    QTranslator mCatalogue;
    // Created in init and deleted in cleanup, so each test starts from a fresh page and speaker.
    UpdatePageBench *mBench = nullptr;
    // Snapshots and outcome names in the order they happened; cleared in init and wherever only
    // what follows matters.
    QStringList mTrace;
};

// Runs once: the style sheets and the catalogue are loaded before any bench exists, and a failed
// load fails the whole test case.
void tst_UpdateProgressWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    QVERIFY(mCatalogue.load(QStringLiteral(":/lang/tilsoUiApp_en_US")));
}

void tst_UpdateProgressWidget::init()
{
    // Pages are built before a catalogue is installed, as in the application: they keep their text ids.
    mBench = new UpdatePageBench;
    // Installing the catalogue after construction sends the page a language change, which must
    // turn its text ids into English.
    QCoreApplication::installTranslator(&mCatalogue);
    QCoreApplication::processEvents(); // the language change reaches the widgets as a posted event
    mTrace.clear();
    UpdateProgressWidget *page = mBench->page.get();
    // Each outcome signal leaves its own word in the trace, so a failed download reads, for
    // example, "Downloading update… 30% +poll", then "FAILED".
    connect(page, &UpdateProgressWidget::sigUpdateDone, this, [this] { record("DONE"); });
    connect(page, &UpdateProgressWidget::sigUpdateFailed, this, [this] { record("FAILED"); });
    connect(page, &UpdateProgressWidget::sigNoUpdateFound, this, [this] { record("NO UPDATE"); });
    connect(page, &UpdateProgressWidget::sigOperationFailed, this, [this] { record("OPERATION FAILED"); });
}

void tst_UpdateProgressWidget::cleanup()
{
    // The catalogue is removed before the bench is deleted, so the next init installs it again and
    // sends a fresh language change.
    QCoreApplication::removeTranslator(&mCatalogue);
    delete mBench;
    mBench = nullptr;
}

// Example: a download at 30 % with the poll running reads "Downloading update… 30% +poll", and the
// same page during a hold adds " +hold".
QString tst_UpdateProgressWidget::snapshot() const
{
    QString bar = QStringLiteral("-");
    // The indeterminate frame is checked first; when both frames are hidden, the bar stays "-".
    if (!child<QFrame>("UP_Frame_IndeterministicProgressBar")->isHidden()) {
        const bool running =
            child<QLabel>("UP_Label_IndeterministicProgressBar")->movie()->state() == QMovie::Running;
        // A shown but stopped animation reads "anim(still)", so a frozen animation cannot pass as
        // running.
        bar = running ? QStringLiteral("anim") : QStringLiteral("anim(still)");
    } else if (!child<QFrame>("UP_Frame_DeterministicProgressBar")->isHidden()) {
        bar = child<QLabel>("UP_Label_DeterministicProgressBarLabel")->text();
        // The label and the bar's value must agree: a bar at 60 with the label "60%" adds nothing,
        // and any mismatch appends "(bar differs)" to the trace.
        if (bar !=
            QString::number(child<QProgressBar>("UP_ProgressBar_DeterministicProgressBar")->value()) + "%") {
            bar += QStringLiteral("(bar differs)");
        }
    }
    QString seen = child<QLabel>("UP_Label_Message_2")->text() + ' ' + bar;
    // Hold and poll are read from the timers themselves, not from anything drawn on the page.
    if (mBench->holdTimer()->isActive()) {
        seen += QStringLiteral(" +hold");
    }
    if (mBench->pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive()) {
        seen += QStringLiteral(" +poll");
    }
    return seen;
}

// The page's state is entered first, so the run starts from the page, and the bench then answers
// every request up to the acceptance.
void tst_UpdateProgressWidget::startRun(const QString &name)
{
    mBench->page->stateEntered();
    mBench->answerUntilUpdateStarts(name);
}

// A step is a report (a status word with an optional percentage), "hold" to expire the hold timer,
// "exit", or "enter". The trace holds one snapshot per step, preceded by any outcome signal the
// step caused.
void tst_UpdateProgressWidget::runScripts_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("trace");
    const QString C = CHECKING, D = DOWNLOADING, I = INSTALLING;

    // In this row, the switch to installing shows the download at 100 % while held. A second
    // installing report does not change the page; only the hold's end shows the installation's
    // latest 20 %. After "updated", a second hold leads to DONE and the page shows checking again.
    QTest::newRow("download and installation, each 100 % held")
        << QStringList{"checking",      "loading 30", "loading 60", "installing 10",
                       "installing 20", "hold",       "updated",    "hold"}
        << QStringList{C + " anim +poll",
                       D + " 30% +poll",
                       D + " 60% +poll",
                       D + " 100% +hold +poll",
                       D + " 100% +hold +poll",
                       I + " 20% +poll",
                       I + " 100% +hold",
                       "DONE",
                       C + " -"};
    // An idle report during the installation counts as finished: the bar goes to 100 %, and DONE
    // comes only when the hold ends.
    QTest::newRow("idle while installing ends as done after the hold")
        << QStringList{"installing 40", "idle", "hold"}
        << QStringList{I + " 40% +poll", I + " 100% +hold", "DONE", C + " -"};
    QTest::newRow("checking after downloading shows the animation again")
        << QStringList{"loading 30", "checking"} << QStringList{D + " 30% +poll", C + " anim +poll"};
    // An idle report during the download ends the run as a failed operation at once, with no hold.
    QTest::newRow("idle while downloading: contact lost")
        << QStringList{"loading 30", "idle"} << QStringList{D + " 30% +poll", "OPERATION FAILED", C + " -"};
    QTest::newRow("failed download") << QStringList{"loading 30", "dl failed"}
                                     << QStringList{D + " 30% +poll", "FAILED", C + " -"};
    // Unlike the other endings, no update leaves the last phase text on the page; only the bar and
    // the poll go.
    QTest::newRow("no update: the phase text stays")
        << QStringList{"loading 30", "noupdate"} << QStringList{D + " 30% +poll", "NO UPDATE", D + " -"};
    // The hold armed by the switch to installing does not survive a failure: after the new start,
    // its expiry step finds no running hold and records "no hold".
    QTest::newRow("a failure ends the download hold; Try again starts clean")
        << QStringList{"loading 30", "installing 10", "dl failed", "enter", "hold"}
        << QStringList{D + " 30% +poll", D + " 100% +hold +poll", "FAILED",
                       C + " -",         C + " anim +poll",       "no hold"};
    // Leaving during the hold leaves the page and the running timer as they were; its expiry still
    // gives DONE.
    QTest::newRow("leaving during the installation hold: its step still runs")
        << QStringList{"installing 40", "idle", "exit", "hold"}
        << QStringList{I + " 40% +poll", I + " 100% +hold", I + " 100% +hold", "DONE", C + " -"};
    // Leaving and entering again: the new run's start stops the hold, so no DONE is recorded.
    QTest::newRow("a new run drops the hold left by leaving")
        << QStringList{"installing 40", "idle", "exit", "enter", "hold"}
        << QStringList{I + " 40% +poll", I + " 100% +hold", I + " 100% +hold", C + " anim +poll", "no hold"};
}

void tst_UpdateProgressWidget::runScripts()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, trace);
    mBench->bringUp(QStringLiteral("Kitchen"));
    startRun(QStringLiteral("Kitchen"));
    // Before any step, the page shows the checking text with the animation and the poll running.
    QCOMPARE(snapshot(), CHECKING + " anim +poll");
    // The hold is checked to be 2000 ms and single-shot before the script runs, so each "hold"
    // step stands for exactly one full hold.
    QCOMPARE(mBench->holdTimer()->interval(), 2000);
    QCOMPARE(mBench->holdTimer()->timerType(), Qt::PreciseTimer); // never early
    QVERIFY(mBench->holdTimer()->isSingleShot());
    for (const QString &step : steps) {
        if (step == QLatin1String("hold")) {
            // Expiring a stopped timer would fake a hold the page never armed, so the step records
            // "no hold" and skips the snapshot.
            if (!mBench->holdTimer()->isActive()) {
                record(QStringLiteral("no hold"));
                continue;
            }
            ScriptedSpeaker::expire(mBench->holdTimer());
        } else if (step == QLatin1String("exit")) {
            mBench->page->stateExited();
        } else if (step == QLatin1String("enter")) {
            startRun(QStringLiteral("Kitchen"));
        } else {
            // A step whose last word is a number is split: "installing 20" reports "installing"
            // with 20. "dl failed" and "checking" have no number, so they are reported whole with
            // 0.
            const int blank = step.lastIndexOf(' ');
            bool isNumber = false;
            const int percent = step.midRef(blank + 1).toInt(&isNumber);
            mBench->report(isNumber ? step.left(blank) : step, isNumber ? percent : 0);
        }
        record(snapshot());
    }
    QCOMPARE(mTrace, trace);
}

// Three names for each outcome. Kitchen and the empty name are never replaced, so nothing is
// written in either run. Küche gets the factory name and, unless the speaker is lost, its own name
// back.
void tst_UpdateProgressWidget::nameKeptThroughTheUpdate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("firstRun");  // names written until the first run has ended
    QTest::addColumn<QStringList>("secondRun"); // names written by a later run, when there is one

    const QString kueche = QStringLiteral("K\u00fcche");
    const QStringList outcomes{"done",        "failed",
                               "no update",   "lost contact",
                               "new speaker", "the speaker restarts during the installation, then updated"};
    for (const QString &outcome : outcomes) {
        // These two outcomes are followed by a second run in the test.
        const bool again =
            outcome == QLatin1String("lost contact") || outcome == QLatin1String("new speaker");
        const QStringList none;
        QTest::addRow("Kitchen, %s", qPrintable(outcome)) << "Kitchen" << outcome << none << none;
        QTest::addRow("empty name, %s", qPrintable(outcome)) << "" << outcome << none << none;
        // Contact lost: the speaker keeps the factory name until a later run ends; a new speaker is never
        // given the name of the one before.
        const QStringList first = again ? QStringList{FACTORY_NAME} : QStringList{FACTORY_NAME, kueche};
        // Only lost contact with the same speaker gives the own name back, and only when the next
        // run ends; a new speaker's list stays empty.
        QStringList second;
        if (outcome == QLatin1String("lost contact")) {
            second << kueche;
        }
        // Example: Küche with "done" expects the factory name and then Küche in the first run, and
        // no second run.
        QTest::addRow("K\u00fcche, %s", qPrintable(outcome)) << kueche << outcome << first << second;
    }
}

void tst_UpdateProgressWidget::nameKeptThroughTheUpdate()
{
    QFETCH(QString, name);
    QFETCH(QString, outcome);
    QFETCH(QStringList, firstRun);
    QFETCH(QStringList, secondRun);
    mBench->bringUp(name);
    mBench->page->stateEntered();
    mBench->answerUntilUpdateStarts(name);
    // Any name change comes before the update is asked for.
    const QStringList started = mBench->sent();
    // The start ends with DoWifiUp, and GetRbtTm marks where the update requests begin. A
    // SetDevName must come before GetRbtTm exactly when the row expects names written.
    QVERIFY2(started.endsWith(QStringLiteral("DoWifiUp")), qPrintable(started.join(", ")));
    const int update = started.indexOf(QStringLiteral("GetRbtTm"));
    QVERIFY(update >= 0);
    QCOMPARE(started.mid(0, update).join(", ").contains("SetDevName"), !firstRun.isEmpty());

    // Each branch ends the first run a different way: done after a hold, a restart during the
    // installation, a failure, no update, or the I/O fail-safe expiring, which serves both lost
    // contact and a new speaker.
    if (outcome == QLatin1String("done")) {
        mBench->report(QStringLiteral("installing"), 50);
        mBench->report(QStringLiteral("updated"), 0);
        ScriptedSpeaker::expire(mBench->holdTimer());
    } else if (outcome.startsWith(QLatin1String("the speaker restarts"))) {
        // The restarted speaker comes back with the factory name when one was written, otherwise
        // with its own name.
        mBench->report(QStringLiteral("installing"), 80);
        // Its USB link goes away and comes back: the registry announces it as a new active speaker.
        mBench->restart(firstRun.isEmpty() ? name : FACTORY_NAME);
        mBench->report(QStringLiteral("updated"), 0);
        ScriptedSpeaker::expire(mBench->holdTimer());
        QCOMPARE(mTrace.last(), QStringLiteral("DONE"));
    } else if (outcome == QLatin1String("failed")) {
        mBench->report(QStringLiteral("failed"), 0);
    } else if (outcome == QLatin1String("no update")) {
        mBench->report(QStringLiteral("noupdate"), 0);
    } else {
        mBench->report(QStringLiteral("installing"), 80);
        ScriptedSpeaker::expire(mBench->pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME));
    }
    // A name change still pending after the outcome is answered here, so any restore the page sent
    // counts before the names are compared.
    mBench->answerNameChange();
    mBench->page->stateExited();
    QCOMPARE(mBench->nameChanges(), firstRun);
    // Only the two outcomes that lose the speaker go on to a second run.
    if (outcome != QLatin1String("lost contact") && outcome != QLatin1String("new speaker")) {
        return;
    }

    // The next run, with the same speaker or another one that still has the factory name.
    QString nextName = name.isEmpty() || name == QLatin1String("Kitchen") ? name : FACTORY_NAME;
    // For a new speaker, the old one is unplugged and a speaker carrying the factory name takes
    // its place.
    if (outcome == QLatin1String("new speaker")) {
        mBench->speaker->unplug();
        nextName = FACTORY_NAME;
        mBench->bringUp(nextName);
    }
    // Clearing the sent list makes the second run's requests stand alone.
    mBench->clearSent();
    mBench->page->stateEntered();
    mBench->answerUntilUpdateStarts(nextName);
    // The second run writes no factory name: its speaker either already carries it or keeps its
    // own name.
    QVERIFY(mBench->nameChanges().isEmpty());
    mBench->report(QStringLiteral("installing"), 50);
    mBench->report(QStringLiteral("updated"), 0);
    ScriptedSpeaker::expire(mBench->holdTimer());
    mBench->answerNameChange();
    // Lost contact gives Küche back only now, after the second run; a new speaker gets nothing.
    QCOMPARE(mBench->nameChanges(), secondRun);
    QCOMPARE(mTrace.last(), QStringLiteral("DONE"));
}

// Each row names a point where the page waits on the speaker and which of four fail-safe timers
// must be running there: the name controller's, the update controller's, or the poller's I/O or
// long one.
void tst_UpdateProgressWidget::everyWaitEndsOnceByAFailSafe_data()
{
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("failSafe"); // the one that guards the wait
    const auto row = [](const char *name, const char *wait, const char *failSafe) {
        QTest::newRow(name) << QString::fromUtf8(wait) << QString::fromUtf8(failSafe);
    };
    row("name read", "name read", "name");
    row("factory name set", "factory name set", "name");
    row("Wi-Fi, the speaker not joined", "Wi-Fi", "controller");
    row("Wi-Fi after the restart of a Try again, accepted", "Wi-Fi after restart", "controller");
    row("acceptance of the update", "acceptance", "controller");
    row("polling, a status answer never comes", "polling", "io");
    // Both polling rows set up the same wait and differ only in which of the two poller fail-safes
    // is expired first.
    row("polling, the status never changes", "polling", "long");
    row("own name given back before a retried run", "own name back", "name");
}

void tst_UpdateProgressWidget::everyWaitEndsOnceByAFailSafe()
{
    QFETCH(QString, wait);
    QFETCH(QString, failSafe);
    const QString kueche = QStringLiteral("K\u00fcche");
    if (wait == QLatin1String("name read")) {
        // A speaker without a name the model knows: the page has to ask for it.
        mBench->bringUp(QString());
        mBench->page->stateEntered();
        QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("GetDevName"));
    } else if (wait == QLatin1String("factory name set")) {
        mBench->bringUp(kueche);
        mBench->page->stateEntered();
        QCOMPARE(mBench->nameChanges(), QStringList{FACTORY_NAME});
    } else if (wait == QLatin1String("Wi-Fi")) {
        // The false argument brings the speaker up without Wi-Fi, so the start waits for it.
        mBench->bringUp(QStringLiteral("Kitchen"), false);
        mBench->page->stateEntered();
    } else if (wait == QLatin1String("Wi-Fi after restart")) {
        mBench->bringUp(QStringLiteral("Kitchen"));
        startRun(QStringLiteral("Kitchen"));
        // A failed download followed by Try again makes the page restart the speaker first, as the
        // last request, Reboot, shows.
        mBench->failAndTryAgain(QStringLiteral("dl failed"));
        QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("Reboot"));
        mBench->speaker->answer();
        // The speaker comes back without Wi-Fi.
        mBench->restart(QStringLiteral("Kitchen"), false);
    } else if (wait == QLatin1String("acceptance")) {
        mBench->bringUp(QStringLiteral("Kitchen"));
        mBench->page->stateEntered();
        // Only GetRbtTm is answered, so DoWifiUp goes out and its acceptance stays pending.
        mBench->speaker->answer(QStringLiteral("40")); // GetRbtTm
        QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("DoWifiUp"));
    } else if (wait == QLatin1String("polling")) {
        mBench->bringUp(QStringLiteral("Kitchen"));
        startRun(QStringLiteral("Kitchen"));
        mBench->report(QStringLiteral("loading"), 30);
        ScriptedSpeaker::tick(mBench->pollerTimer(ModelTimings::POLL_TIMER_NAME)); // asked, not answered
    } else {
        mBench->bringUp(kueche);
        startRun(kueche);
        // The own name goes back after the failure, and the user tries again before the speaker answers.
        mBench->failAndTryAgain(QStringLiteral("no net"));
        // Both names are written: the factory name for the first run and Küche as the restore,
        // which the speaker has not answered.
        QCOMPARE(mBench->nameChanges(), (QStringList{FACTORY_NAME, kueche}));
        QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("SetDevName"));
    }
    // Keys are the values of the failSafe column.
    QMap<QString, QTimer *> failSafes{{"name", mBench->nameControllerFailSafe()},
                                      {"controller", mBench->updateControllerFailSafe()},
                                      {"io", mBench->pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME)},
                                      {"long", mBench->pollerTimer(ModelTimings::LONG_FAIL_SAFE_TIMER_NAME)}};
    QVERIFY(failSafes.value(failSafe)->isActive());
    // The trace is cleared so that only what the fail-safe causes is compared.
    mTrace.clear();
    ScriptedSpeaker::expire(failSafes.value(failSafe));
    record(snapshot());
    // Whatever else was still armed finds the run over.
    for (QTimer *other : failSafes) {
        if (other->isActive()) {
            ScriptedSpeaker::expire(other);
        }
    }
    // Exactly one OPERATION FAILED and one reset page: the guarding timer ends the run, and any
    // other armed timer expired afterwards adds nothing.
    QCOMPARE(mTrace, (QStringList{"OPERATION FAILED", CHECKING + " -"}));
}

// Two failures before the retry: one where the speaker keeps running and answers the restore, and
// one where it restarts, still carrying the factory name, before it answers.
void tst_UpdateProgressWidget::retryWhileTheOwnNameIsGivenBack_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("restart");
    QTest::newRow("no network (no restart), the speaker answers") << "no net" << false;
    QTest::newRow("update failed (restart first), a restart drops the request") << "failed" << true;
}

void tst_UpdateProgressWidget::retryWhileTheOwnNameIsGivenBack()
{
    QFETCH(QString, failure);
    QFETCH(bool, restart);
    const QString kueche = QStringLiteral("K\u00fcche");
    mBench->bringUp(kueche);
    startRun(kueche);
    mBench->clearSent();
    mBench->failAndTryAgain(failure);
    // The retried run waits for the own name to be back before it replaces it again.
    QCOMPARE(mBench->nameChanges(), QStringList{kueche});
    // The name controller's fail-safe guards the restore that is still unanswered when the new run
    // begins.
    QVERIFY(mBench->nameControllerFailSafe()->isActive());
    QStringList names{kueche};
    if (restart) {
        // The speaker restarts before it answers: it still has the factory name.
        mBench->restart(FACTORY_NAME);
        // The restart loses the restore request, so Küche is written a second time.
        names << kueche;
    }
    mBench->answerUntilUpdateStarts(kueche);
    // The factory name follows only once the own name is back. Without a restart the list is Küche
    // then the factory name; with one it is Küche, Küche, then the factory name.
    names << FACTORY_NAME;
    QCOMPARE(mBench->nameChanges(), names);
    const QStringList sent = mBench->sent();
    // The last write of the factory name comes before the first GetRbtTm, keeping the rule that
    // names change before the update is asked for.
    QVERIFY2(sent.lastIndexOf(QStringLiteral("SetDevName=") + FACTORY_NAME) < sent.indexOf("GetRbtTm"),
             qPrintable(sent.join(", ")));
    QVERIFY2(sent.endsWith(QStringLiteral("DoWifiUp")), qPrintable(sent.join(", ")));
    // Every name request was answered: nothing can end the healthy run as lost contact.
    QVERIFY(!mBench->nameControllerFailSafe()->isActive());

    mBench->report(QStringLiteral("installing"), 50);
    mBench->report(QStringLiteral("updated"), 0);
    ScriptedSpeaker::expire(mBench->holdTimer());
    // After DONE, the page writes the own name back once more.
    QCOMPARE(mBench->nameChanges().last(), kueche);
    QCOMPARE(mTrace.last(), QStringLiteral("DONE"));
}

// Each window is crossed with the order in which the new speaker shows its name and serial number,
// and with whether that serial number matches. That gives five rows per window, and only matching,
// non-empty serial numbers expect the name back.
void tst_UpdateProgressWidget::savedNameGoesOnlyToItsOwnSpeaker_data()
{
    QTest::addColumn<QString>("window"); // what holds the saved name when the speaker goes
    QTest::addColumn<QString>("ownSerial");
    QTest::addColumn<QString>("newSerial");  // of the speaker that comes
    QTest::addColumn<bool>("nameReadFirst"); // else its serial number comes first, its name later
    QTest::addColumn<bool>("nameBack");
    const QString own = QStringLiteral("SN-SCRIPTED-0001");
    for (const char *window : {"the restore", "the installation"}) {
        for (const bool nameFirst : {true, false}) {
            const char *order = nameFirst ? "name" : "serial number";
            QTest::addRow("%s, the same speaker, %s first", window, order)
                << QString::fromLatin1(window) << own << own << nameFirst << true;
            QTest::addRow("%s, another speaker, %s first", window, order)
                << QString::fromLatin1(window) << own << "SN-OTHER-0002" << nameFirst << false;
        }
        // A speaker that leaves its serial number empty is never taken for the same one.
        QTest::addRow("%s, no serial numbers", window) << QString::fromLatin1(window) << ""
                                                       << "" << true << false;
    }
}

// A speaker with the factory name becomes active while the saved name is held: by the restore after the
// update (its request lost with the speaker that went) or by a run whose installation restarts the
// speaker. Only the speaker the name was saved from gets it, and only once its serial number says so.
void tst_UpdateProgressWidget::savedNameGoesOnlyToItsOwnSpeaker()
{
    QFETCH(QString, window);
    QFETCH(QString, ownSerial);
    QFETCH(QString, newSerial);
    QFETCH(bool, nameReadFirst);
    QFETCH(bool, nameBack);
    const QString kueche = QStringLiteral("K\u00fcche");
    // The first speaker carries ownSerial; the speaker plugged in later carries newSerial.
    mBench->speaker->setSerialNumber(ownSerial);
    mBench->bringUp(kueche);
    startRun(kueche);
    // In the restore window, the run completes and the restore of Küche has been written when the
    // speaker goes; in the installation window, the speaker goes partway through the installation.
    if (window == QLatin1String("the restore")) {
        mBench->report(QStringLiteral("installing"), 50);
        mBench->report(QStringLiteral("updated"), 0);
        ScriptedSpeaker::expire(mBench->holdTimer());
        QCOMPARE(mBench->nameChanges().last(), kueche);
    } else {
        mBench->report(QStringLiteral("installing"), 80);
    }

    mBench->speaker->setSerialNumber(newSerial);
    mBench->speaker->unplug();
    mBench->clearSent();
    // The new speaker comes up carrying the factory name, showing its name and serial number in
    // the order the row asks for.
    mBench->bringUp(FACTORY_NAME, true, !nameReadFirst);
    // When the serial number came first and fewer than two name reads went out, the name is read
    // here through the name model and answered with the factory name.
    if (!nameReadFirst && mBench->sent().count(QStringLiteral("GetDevName")) < 2) {
        // Another screen reads the name later.
        mBench->deviceName->getDeviceName();
        QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("GetDevName"));
        mBench->speaker->answer(FACTORY_NAME);
    }
    // The installation window's run ends only now, after the new speaker has arrived.
    if (window == QLatin1String("the installation")) {
        mBench->report(QStringLiteral("updated"), 0);
        ScriptedSpeaker::expire(mBench->holdTimer());
        QCOMPARE(mTrace, QStringList{"DONE"});
    }
    // Any name write still pending is answered before the check.
    mBench->answerNameChange();

    const QStringList sent = mBench->sent();
    // Example: a same-serial speaker with SN-SCRIPTED-0001 gets Küche written once; SN-OTHER-0002,
    // or two empty serial numbers, get nothing.
    QCOMPARE(mBench->nameChanges(), nameBack ? QStringList{kueche} : QStringList());
    if (nameBack) {
        // Written once the serial number has told the speaker.
        QVERIFY2(sent.indexOf("SetDevName=" + kueche) > sent.indexOf("GetSerNum"),
                 qPrintable(sent.join(", ")));
    }
    // Nothing is left waiting that could end a later run as lost contact.
    QVERIFY(!mBench->nameControllerFailSafe()->isActive());
}

// The page is left before the speaker accepted the update, either while waiting for Wi-Fi or for
// the answer to DoWifiUp.
void tst_UpdateProgressWidget::leavingGivesUpTheUnacceptedStart_data()
{
    QTest::addColumn<bool>("wifiConnected");
    QTest::newRow("waiting for Wi-Fi") << false;
    QTest::newRow("waiting for the acceptance") << true;
}

void tst_UpdateProgressWidget::leavingGivesUpTheUnacceptedStart()
{
    QFETCH(bool, wifiConnected);
    mBench->bringUp(QStringLiteral("Kitchen"), wifiConnected);
    mBench->page->stateEntered();
    if (wifiConnected) {
        mBench->speaker->answer(QStringLiteral("40")); // GetRbtTm
        QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("DoWifiUp"));
    }
    // The update controller's fail-safe guards this wait and must stop when the page is left.
    QVERIFY(mBench->updateControllerFailSafe()->isActive());
    mBench->page->stateExited();
    QVERIFY(!mBench->updateControllerFailSafe()->isActive());
    // Only requests sent after leaving are checked.
    mBench->clearSent();
    // The speaker now does what the page was waiting for: it accepts, or a heartbeat brings a
    // status answer.
    if (wifiConnected) {
        mBench->speaker->answer(); // accepted after all
    } else {
        QTimer *heartbeat =
            mBench->status->findChild<QTimer *>(QString::fromLatin1(ModelTimings::HEARTBEAT_TIMER_NAME));
        ScriptedSpeaker::tick(heartbeat);
        mBench->speaker->answerStatus(false, false, true);
    }
    // No update runs unwatched: none is asked for, and the status heartbeat goes on.
    QCOMPARE(mBench->sent().filter(QStringLiteral("DoWifiUp")), QStringList());
    QVERIFY(!mBench->pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive());
    QVERIFY(mBench->status->findChild<QTimer *>(QString::fromLatin1(ModelTimings::HEARTBEAT_TIMER_NAME))
                ->isActive());
    // No outcome signal either: the abandoned start is not reported as a failure.
    QVERIFY(mTrace.isEmpty());
}

// An outcome reached after the page has left is kept: showKeptOutcome emits it on every call until
// forgetKeptOutcome drops it.
void tst_UpdateProgressWidget::outcomeReachedWhileAwayIsKept()
{
    QSignalSpy kept(mBench->page.get(), &UpdateProgressWidget::sigKeptUpdateDone);
    mBench->bringUp(QStringLiteral("Kitchen"));
    startRun(QStringLiteral("Kitchen"));
    mBench->report(QStringLiteral("installing"), 40);
    mBench->report(QStringLiteral("idle"), 0);
    mBench->page->stateExited(); // a device page took the place of the page during the hold
    ScriptedSpeaker::expire(mBench->holdTimer());
    QCOMPARE(mTrace, QStringList{"DONE"});
    mBench->page->showKeptOutcome();
    mBench->page->showKeptOutcome(); // kept until a result page has shown it
    QCOMPARE(kept.count(), 2);
    mBench->page->forgetKeptOutcome();
    mBench->page->showKeptOutcome();
    QCOMPARE(kept.count(), 2);

    // An outcome reached while the page is shown is the dialog machine's at once.
    startRun(QStringLiteral("Kitchen"));
    mBench->report(QStringLiteral("noupdate"), 0);
    QCOMPARE(mTrace.last(), QStringLiteral("NO UPDATE"));
    mBench->page->stateExited();
    QSignalSpy keptNoUpdate(mBench->page.get(), &UpdateProgressWidget::sigKeptNoUpdateFound);
    mBench->page->showKeptOutcome();
    // kept already stands at 2, so a sum of 2 means this call emits neither kept signal: an
    // outcome delivered while the page was shown is not kept.
    QCOMPARE(keptNoUpdate.count() + kept.count(), 2);
}

// The first heartbeat status with its second flag set emits sigUpdateDetected; the following
// status without that flag emits no second one.
void tst_UpdateProgressWidget::updatingReportOpensThePageWhileClosed()
{
    QSignalSpy detected(mBench->page.get(), &UpdateProgressWidget::sigUpdateDetected);
    mBench->bringUp(QStringLiteral("Kitchen"));
    QCOMPARE(detected.count(), 0);
    QTimer *heartbeat =
        mBench->status->findChild<QTimer *>(QString::fromLatin1(ModelTimings::HEARTBEAT_TIMER_NAME));
    ScriptedSpeaker::tick(heartbeat);
    mBench->speaker->answerStatus(false, true, true);
    QCOMPARE(detected.count(), 1);
    ScriptedSpeaker::tick(heartbeat);
    mBench->speaker->answerStatus(false, false, true);
    QCOMPARE(detected.count(), 1);
}

// A language change during the download must retranslate every text on the page while the
// percentage and the style sheet stay.
void tst_UpdateProgressWidget::languageChangeDuringTheDownload()
{
    mBench->bringUp(QStringLiteral("Kitchen"));
    startRun(QStringLiteral("Kitchen"));
    mBench->report(QStringLiteral("loading"), 42);
    QCOMPARE(child<QLabel>("UP_Label_Summary")->text(),
             QStringLiteral("Updating your Tonalis Ilvo system software"));
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/lang/tilsoUiApp_de_DE")));
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    // Expected texts are looked up in the German catalogue by their text ids, so the test holds no
    // German wording of its own.
    const QString summary = QCoreApplication::translate("UpdateProgressWidget", "00152");
    const QString message = QCoreApplication::translate("UpdateProgressWidget", "00153");
    const QString phase = QCoreApplication::translate("QObject", "00048");
    // The phase text must really be translated: it may be neither the English text nor the bare
    // id.
    QVERIFY(phase != DOWNLOADING && phase != QLatin1String("00048"));
    QCOMPARE(child<QLabel>("UP_Label_Summary")->text(), summary);
    QCOMPARE(child<QLabel>("UP_Label_Message")->text(), message);
    QCOMPARE(child<QLabel>("UP_Label_Message_2")->text(), phase);
    QCOMPARE(child<QLabel>("UP_Label_DeterministicProgressBarLabel")->text(), QStringLiteral("42%"));
    QCOMPARE(mBench->page->styleSheet(), StyleSheets::Tilso_StyleSheet);
    // Removing the German catalogue falls back to the English one installed in init.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    QCOMPARE(child<QLabel>("UP_Label_Message_2")->text(), DOWNLOADING);
}

void tst_UpdateProgressWidget::modelsSetBeforeTheControllerReachIt()
{
    // Wired out of order: the models come before the controller, which must still get them.
    ScriptedSpeaker speaker;
    QSharedPointer<DeviceNameModel> name(new DeviceNameModel);
    QSharedPointer<MerrivoStatusModel> status(new MerrivoStatusModel);
    QSharedPointer<UpdateDeviceModel> update(new UpdateDeviceModel);
    // Each model gets the speaker's manager before the page sees it.
    for (TilsoModel *model : std::initializer_list<TilsoModel *>{name.data(), status.data(), update.data()}) {
        model->setMerrivoManager(speaker.manager());
    }
    QSharedPointer<UpdateDeviceController> controller(new UpdateDeviceController);
    UpdateProgressWidget page(nullptr);
    // Setting the update model, and then the status model, before the controller must each log
    // this warning.
    QTest::ignoreMessage(QtWarningMsg, "UpdateProgressWidget::setUpdateDeviceModel called before the update "
                                       "controller was set.");
    page.setUpdateDeviceModel(update);
    QTest::ignoreMessage(QtWarningMsg, "UpdateProgressWidget::setMerrivoStatusModel called before the update "
                                       "controller was set.");
    page.setMerrivoStatusModel(status);
    page.setDeviceNameModel(name);
    // Although set last, the controller must still receive the models: entering the page
    // afterwards sends GetRbtTm as its only request.
    page.setUpdateDeviceController(controller);
    speaker.plugIn();
    speaker.enterMethodMode();
    speaker.answer(QStringLiteral("Kitchen")); // GetDevName
    speaker.answerStatus(false, false, true);
    // Requests from plugging in and from method mode are discarded, so only the page's own start
    // is compared.
    speaker.takeSent();
    page.stateEntered();
    QCOMPARE(speaker.sent(), QStringList{QStringLiteral("GetRbtTm")});
}

QTEST_MAIN(tst_UpdateProgressWidget)
#include "tst_UpdateProgressWidget.moc"
