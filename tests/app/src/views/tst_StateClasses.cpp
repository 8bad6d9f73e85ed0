/*
 * Tests the states that bind the screen machines to their pages. WidgetState emits showWidget with
 * its page when it is entered, and again on showStateWidget, but only while it is active.
 * DialogState shows its page and then emits activateDialog. NoDialogState emits deactivateDialog
 * and then updateConnectionState, and never activateDialog. On entry, SwooshEntryState emits its
 * road signals in a fixed order. Every constructor given a null page is expected to throw
 * std::bad_alloc and leave nothing under its parent.
 */
#include "DialogState.h"
#include "NoDialogState.h"
#include "SwooshEntryState.h"
#include "SwooshEntryWidget.h"
#include "TestWaits.h"
#include "WidgetState.h"

#include <QDialog>
#include <QStateMachine>
#include <QtTest>

#include <functional>
#include <new>

// Lets a QtTest data column hold factories that each build one state under a given parent.
Q_DECLARE_METATYPE(std::function<void(QState *)>)

// The states that tie the two machines' states to their pages.
class tst_StateClasses : public QObject
{
    Q_OBJECT
private slots:
    void widgetStateShowsItsPageOnlyWhileActive();
    void dialogStateShowsPageBeforeRaisingWindow();
    void idleStateDeactivatesBeforeAskingForConnectionState();
    void entryStateAnnouncesItsRoadsInOrder();
    void nullPageIsRefused_data();
    void nullPageIsRefused();
    void entryPageIsEmptyFrame();
};

namespace {
// A signal-only object whose go() drives one signal transition; enter and leave are separate
// instances so each drives a different transition.
class Leave : public QObject
{
    Q_OBJECT
signals:
    void go();
};
} // namespace

void tst_StateClasses::widgetStateShowsItsPageOnlyWhileActive()
{
    QWidget page;
    QStateMachine machine;
    // Declared after the machine, so it is destroyed first and detaches from the machine before
    // the machine deletes its children.
    QState start(&machine);
    auto *state = new WidgetState("Page", &page, &machine);
    auto *after = new QState(&machine);
    Leave enter, leave;
    start.addTransition(&enter, &Leave::go, state);
    state->addTransition(&leave, &Leave::go, after);
    machine.setInitialState(&start);

    QSignalSpy shown(state, &WidgetState::showWidget);
    machine.start();
    // QStateMachine::start works through the event loop, so the machine is only in start once
    // events have been processed; the state has not been entered yet, so showStateWidget emits
    // nothing.
    QCoreApplication::processEvents();
    state->showStateWidget();
    QCOMPARE(shown.count(), 0); // never entered

    // The test expects the transition and the entry emission to have happened by the time emit
    // returns.
    emit enter.go();
    QCOMPARE(shown.count(), 1);
    // QSignalSpy stores the argument as a QVariant, so the page pointer is read back with
    // value<QWidget *>().
    QCOMPARE(shown.at(0).at(0).value<QWidget *>(), &page);
    state->showStateWidget();
    QCOMPARE(shown.count(), 2);
    QCOMPARE(state->objectName(), QStringLiteral("Page"));

    // Once the state is left it is inactive, so a later showStateWidget leaves the count at 2.
    emit leave.go();
    state->showStateWidget();
    QCOMPARE(shown.count(), 2); // left
}

void tst_StateClasses::dialogStateShowsPageBeforeRaisingWindow()
{
    QWidget page;
    page.setObjectName(QStringLiteral("SomePage"));
    QStateMachine machine;
    auto *state = new DialogState("Dialog", &page, &machine);
    machine.setInitialState(state);
    QStringList order;
    connect(state, &DialogState::showWidget, this, [&](QWidget *w) {
        QCOMPARE(w, &page);
        order << QStringLiteral("show");
    });
    connect(state, &DialogState::activateDialog, this, [&] { order << QStringLiteral("activate"); });
    machine.start();
    // Waiting until the machine runs guarantees that the initial state's entry signals have
    // already been recorded.
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), TestWaits::EVENT_MS);
    QCOMPARE(order, QStringList({"show", "activate"}));
}

void tst_StateClasses::idleStateDeactivatesBeforeAskingForConnectionState()
{
    QDialog dialog;
    QStateMachine machine;
    auto *state = new NoDialogState("NoDialog", &dialog, &machine);
    machine.setInitialState(state);
    QStringList order;
    connect(state, &NoDialogState::deactivateDialog, this, [&] { order << QStringLiteral("deactivate"); });
    connect(state, &NoDialogState::updateConnectionState, this, [&] { order << QStringLiteral("update"); });
    // Connected so that an unwanted activateDialog would appear in order; the expected list leaves
    // it out.
    connect(state, &NoDialogState::activateDialog, this, [&] { order << QStringLiteral("activate"); });
    machine.start();
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), TestWaits::EVENT_MS);
    QCOMPARE(order, QStringList({"deactivate", "update"}));
    QCOMPARE(state->objectName(), QStringLiteral("NoDialog"));
}

void tst_StateClasses::entryStateAnnouncesItsRoadsInOrder()
{
    QWidget page;
    QStateMachine machine;
    auto *entry = new SwooshEntryState(&page, &machine);
    auto *network = new QState(&machine);
    machine.setInitialState(entry);
    // As in the screen machine: no transition on firstRun(); the first signal with one moves on.
    entry->addTransition(entry, &SwooshEntryState::zeroMerrivosSetup, network);
    // Both roads lead to network, and the expected order still records "usb" after "zero",
    // although "zero" already has a transition.
    entry->addTransition(entry, &SwooshEntryState::usbFactoryDefaultConnected, network);
    QStringList order;
    connect(entry, &WidgetState::showWidget, this, [&] { order << QStringLiteral("show"); });
    connect(entry, &SwooshEntryState::firstRun, this, [&] { order << QStringLiteral("firstRun"); });
    connect(entry, &SwooshEntryState::zeroMerrivosSetup, this, [&] { order << QStringLiteral("zero"); });
    connect(entry, &SwooshEntryState::usbFactoryDefaultConnected, this,
            [&] { order << QStringLiteral("usb"); });
    // Connected so that the fallback road would show up; it must not be emitted when the other
    // roads are.
    connect(entry, &SwooshEntryState::notFirstRunNorUsbFactoryDefaultConnected, this,
            [&] { order << QStringLiteral("neither"); });
    QSignalSpy networkEntered(network, &QState::entered);
    machine.start();
    // network is entered exactly once, even though two transitions lead to it.
    QTRY_COMPARE_WITH_TIMEOUT(networkEntered.count(), 1, TestWaits::EVENT_MS);
    QCOMPARE(order, QStringList({"show", "firstRun", "zero", "usb"}));
    // The name is fixed, because this constructor takes no name.
    QCOMPARE(entry->objectName(), QStringLiteral("SwooshEntryState"));
    QVERIFY(machine.configuration().contains(network));
}

void tst_StateClasses::nullPageIsRefused_data()
{
    QTest::addColumn<std::function<void(QState *)>>("create");
    QTest::newRow("widget state") << std::function<void(QState *)>(
        [](QState *parent) { new WidgetState("x", nullptr, parent); });
    // The child-mode constructors take a QState::ChildMode in place of a name, and they must
    // refuse a null page as well.
    QTest::newRow("widget state, child mode") << std::function<void(QState *)>(
        [](QState *parent) { new WidgetState(nullptr, QState::ParallelStates, parent); });
    QTest::newRow("dialog state") << std::function<void(QState *)>(
        [](QState *parent) { new DialogState("x", nullptr, parent); });
    QTest::newRow("dialog state, child mode") << std::function<void(QState *)>(
        [](QState *parent) { new DialogState(nullptr, QState::ExclusiveStates, parent); });
    QTest::newRow("idle state") << std::function<void(QState *)>(
        [](QState *parent) { new NoDialogState("x", nullptr, parent); });
    QTest::newRow("entry state") << std::function<void(QState *)>(
        [](QState *parent) { new SwooshEntryState(nullptr, parent); });
}

void tst_StateClasses::nullPageIsRefused()
{
    QFETCH(std::function<void(QState *)>, create);
    QState parent;
    QVERIFY_EXCEPTION_THROWN(create(&parent), std::bad_alloc);
    // The parent must end with no children, so no half-built state stays attached to it after the
    // throw.
    QVERIFY(parent.children().isEmpty());
}

void tst_StateClasses::entryPageIsEmptyFrame()
{
    // The entry page is an 800x540 frame with no frame shape and no child widgets.
    SwooshEntryWidget page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("SwooshEntryWidget"));
    QCOMPARE(page.size(), QSize(800, 540));
    QCOMPARE(page.frameShape(), QFrame::NoFrame);
    QVERIFY(page.findChildren<QWidget *>().isEmpty());
}

QTEST_MAIN(tst_StateClasses)
#include "tst_StateClasses.moc"
