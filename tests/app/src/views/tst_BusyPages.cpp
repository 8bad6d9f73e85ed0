/*
 * Checks the busy page's closing rule and the states of the busy and not-ready pages with Qt Test.
 * A data-driven test puts the busy page through scripted steps: its state is entered or left, the
 * list arrives, the minimum timer expires. After each step it records whether the page asked to be
 * hidden and whether its animation runs. A second test runs both pages' states in a QStateMachine
 * moved by one timer and checks that each page's animation already runs when its state shows it. A
 * third test checks both progress messages under the English translation, and the busy message's
 * fallback to its id without it.
 */
#include "MerrivoNotReadyState.h"
#include "MerrivoNotReadyWidget.h"
#include "ScriptedSpeaker.h"
#include "StyleSheetFixture.h"
#include "TilsoUiBusyState.h"
#include "TilsoUiBusyWidget.h"

#include <QLabel>
#include <QMovie>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// The busy page's minimum display time and its close, and the states of the two waiting pages.
class tst_BusyPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void busyPageClosesAtTheLaterOfListAndMinimum_data();
    void busyPageClosesAtTheLaterOfListAndMinimum();
    void statesStartThePageBeforeShowingIt();
    void messagesFollowTheLanguage();
};

void tst_BusyPages::initTestCase()
{
    // Runs once for the whole case, so a missing style sheet fails every test.
    QVERIFY(loadStyleSheetsForTests());
}

void tst_BusyPages::busyPageClosesAtTheLaterOfListAndMinimum_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("trace");
    // "enter"/"exit": the busy state is entered or left (its entry and exit start and stop the page); "list":
    // the network list arrived; "time": the minimum display time ends. After each step: HIDE when the page
    // may close, and the animation.
    QTest::newRow("list within the minimum time: closes when it ends")
        << QStringList{"enter", "list", "time"} << QStringList{"anim", "anim", "HIDE still"};
    QTest::newRow("list after the minimum time: closes at once")
        << QStringList{"enter", "time", "list"} << QStringList{"anim", "anim", "HIDE still"};
    // Leaving stops the minimum timer, so the second enter starts a fresh display; its "time" step
    // then ends only that display, and the page keeps waiting for the list.
    QTest::newRow("re-entered within the minimum time: a new display, waiting for the list")
        << QStringList{"enter", "exit", "enter", "time", "list"}
        << QStringList{"anim", "still", "anim", "anim", "HIDE still"};
    // With no display under way, nothing holds the close back, so the list alone gives one hide.
    QTest::newRow("list while nothing is shown: closes at once")
        << QStringList{"list"} << QStringList{"HIDE still"};
    QTest::newRow("left before the list: leaving ends the minimum time")
        << QStringList{"enter", "exit", "time"} << QStringList{"anim", "still", "still"};
}

void tst_BusyPages::busyPageClosesAtTheLaterOfListAndMinimum()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, trace);
    TilsoUiBusyWidget page(nullptr);
    // The timer is looked up by object name; renaming it in the page makes this verify fail.
    auto *minimum = page.findChild<QTimer *>(QStringLiteral("minimumDisplayTimer"));
    QVERIFY(minimum);
    QCOMPARE(minimum->interval(), 3000);
    QCOMPARE(minimum->timerType(), Qt::PreciseTimer); // never early
    QVERIFY(minimum->isSingleShot());
    QCOMPARE(page.animation()->fileName(), QStringLiteral(":/images/tween.gif"));
    QVERIFY(page.animation()->isValid());
    QCOMPARE(page.animation()->state(), QMovie::NotRunning);

    QStringList seen;
    int hides = 0;
    connect(&page, &TilsoUiBusyWidget::sigHideTilsoUiBusyWidget, this, [&] { ++hides; });
    for (const QString &step : steps) {
        // Reset on every step, so each trace entry only reflects hides caused by that step; the
        // check below rejects a step that hides twice.
        hides = 0;
        if (step == QLatin1String("enter")) {
            page.activate();
        } else if (step == QLatin1String("exit")) {
            page.deactivate();
        } else if (step == QLatin1String("list")) {
            page.tilsoUiNotBusy();
        } else if (minimum->isActive()) {
            ScriptedSpeaker::expire(minimum);
        }
        const QString animation =
            page.animation()->state() == QMovie::Running ? QStringLiteral("anim") : QStringLiteral("still");
        seen << (hides ? QStringLiteral("HIDE ") + animation : animation);
        QVERIFY(hides <= 1);
    }
    QCOMPARE(seen, trace);
}

void tst_BusyPages::statesStartThePageBeforeShowingIt()
{
    TilsoUiBusyWidget busyPage(nullptr);
    MerrivoNotReadyWidget notReadyPage(nullptr);
    QStateMachine machine;
    auto *idle = new QState(&machine);
    auto *busy = new TilsoUiBusyState(&busyPage, &machine);
    auto *notReady = new MerrivoNotReadyState(&notReadyPage, &machine);
    QCOMPARE(busy->objectName(), QStringLiteral("TilsoUiBusyState"));
    QCOMPARE(notReady->objectName(), QStringLiteral("MerrivoNotReadyState"));
    // One timer's timeout drives all three transitions, so each emit moves the machine one state
    // around the cycle idle, busy, not ready, idle.
    QTimer go;
    idle->addTransition(&go, &QTimer::timeout, busy);
    busy->addTransition(&go, &QTimer::timeout, notReady);
    notReady->addTransition(&go, &QTimer::timeout, idle);
    machine.setInitialState(idle);
    // What the page's animation was doing when its state showed it.
    QStringList shown;
    // The handler reads the movie's state at the moment of showing, so "running" proves the state
    // started the page before it emitted showWidget.
    for (DialogState *state : std::initializer_list<DialogState *>{busy, notReady}) {
        connect(state, &DialogState::showWidget, this, [&shown](QWidget *page) {
            const QMovie *movie = page->findChild<QMovie *>();
            shown << page->objectName() + (movie->state() == QMovie::Running ? " running" : " still");
        });
    }
    machine.start();
    // Lets the machine finish entering its initial state before the first step.
    QCoreApplication::processEvents();
    const auto step = [&] {
        // QTimer::timeout is a private signal; the braces build its QPrivateSignal argument so the
        // test can emit it by hand.
        emit go.timeout({});
        QCoreApplication::processEvents();
    };
    step();
    QVERIFY(machine.configuration().contains(busy));
    step();
    // Moving on to the not-ready state stops the busy page's animation and starts the not-ready
    // page's.
    QCOMPARE(busyPage.animation()->state(), QMovie::NotRunning);
    QCOMPARE(notReadyPage.animation()->state(), QMovie::Running);
    step();
    QCOMPARE(notReadyPage.animation()->state(), QMovie::NotRunning);
    // Exactly two shows, in order, each with its page already animated.
    QCOMPARE(shown, (QStringList{"TilsoUiBusyWidget running", "MerrivoNotReadyWidget running"}));
}

void tst_BusyPages::messagesFollowTheLanguage()
{
    TilsoUiBusyWidget busyPage(nullptr);
    MerrivoNotReadyWidget notReadyPage(nullptr);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/lang/tilsoUiApp_en_US")));
    // Installing posts a LanguageChange event; processing events delivers it so both labels
    // retranslate.
    QCoreApplication::installTranslator(&english);
    QCoreApplication::processEvents();
    QCOMPARE(busyPage.findChild<QLabel *>(QStringLiteral("TB_Label_ProgressMessage"))->text(),
             QStringLiteral("Searching for wireless networks\u2026"));
    QCOMPARE(notReadyPage.findChild<QLabel *>(QStringLiteral("MR_Label_ProgressMessage"))->text(),
             QStringLiteral("Connecting to the Tonalis Ilvo system\u2026"));
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    // With the translator gone, the busy label shows its untranslated source id.
    QCOMPARE(busyPage.findChild<QLabel *>(QStringLiteral("TB_Label_ProgressMessage"))->text(),
             QStringLiteral("00140"));
}

QTEST_MAIN(tst_BusyPages)
#include "tst_BusyPages.moc"
