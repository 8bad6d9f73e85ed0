/*
 * Feeds FirstFrameWatch::shownMainWindow hand-built window stacks and checks the index it reports,
 * -1 when no main window counts as shown. Each row lists the windows bottom first, built by
 * window() from geometry, map state, drawing, opacity and a splash flag, together with whether a
 * compositor runs. The rows vary one thing at a time: drawing, mapping, a splash above or below,
 * its position and opacity, and the main window's own opacity with and without compositing.
 */
#include "FirstFrameWatch.h"

#include <QtTest>

// Needed so QTest can store the list in a data column and QFETCH can read it back.
Q_DECLARE_METATYPE(QList<FirstFrameWatch::Shown>)

// When the benchmark's watcher counts a program's main window as shown on the screen, from the windows'
// stacking, map state, drawing and opacity.
class FirstFrameWatchTest : public QObject
{
    Q_OBJECT
private slots:
    void shownMainWindow_data();
    void shownMainWindow();
};

namespace {
FirstFrameWatch::Shown window(const QRect &geometry, bool viewable, bool drawn, double opacity = 1,
                              bool splash = false)
{
    FirstFrameWatch::Shown shown;
    shown.geometry = geometry;
    shown.viewable = viewable;
    shown.drawn = drawn;
    shown.opacity = opacity;
    shown.splash = splash;
    return shown;
}

// SPLASH (x 340-940, y 300-700) and DIALOG lie inside MAIN (x 240-1040, y 200-821), so either one
// stacked above it covers part of it.
const QRect MAIN(240, 200, 800, 621);
const QRect SPLASH(340, 300, 600, 400);
const QRect DIALOG(290, 300, 700, 400);
} // namespace

void FirstFrameWatchTest::shownMainWindow_data()
{
    QTest::addColumn<QList<FirstFrameWatch::Shown>>("stack"); // bottom first
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<int>("shown");

    const auto splash = [](bool viewable, double opacity = 1) {
        return window(SPLASH, viewable, true, opacity, true);
    };
    QTest::newRow("mapped, not drawn yet")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, false)} << false << -1;
    QTest::newRow("drawn") << QList<FirstFrameWatch::Shown>{window(MAIN, true, true)} << false << 0;
    QTest::newRow("unmapped") << QList<FirstFrameWatch::Shown>{window(MAIN, false, true)} << false << -1;
    QTest::newRow("the splash above it")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true), splash(true)} << false << -1;
    // Without a compositor the splash's opacity is not taken into account: a splash with opacity 0
    // still blocks.
    QTest::newRow("the splash above it, transparent: no compositor")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true), splash(true, 0)} << false << -1;
    QTest::newRow("the splash hidden")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true), splash(false)} << false << 0;
    // The index is the main window's position in the stack, here 1 because the splash is below it.
    QTest::newRow("raised above the splash")
        << QList<FirstFrameWatch::Shown>{splash(true), window(MAIN, true, true)} << false << 1;
    // This splash ends at x 100, left of MAIN's x 240, so it covers nothing and the main window
    // counts.
    QTest::newRow("the splash elsewhere")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true),
                                         window(QRect(0, 0, 100, 100), true, true, 1, true)}
        << false << 0;
    QTest::newRow("transparent: no compositor")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true, 0)} << false << 0;
    // With a compositor, opacity 0 means not shown, while without one the same stack counts (row
    // above).
    QTest::newRow("transparent: compositor")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true, 0)} << true << -1;
    // With a compositor, a main window at opacity 0.02 counts even with a viewable splash above
    // it.
    QTest::newRow("first fade step under the splash: compositor")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, true, 0.02), splash(true)} << true << 0;
    // A drawn dialog does not stand in for the main window, which is not drawn yet.
    QTest::newRow("a drawn dialog, the main window not drawn")
        << QList<FirstFrameWatch::Shown>{window(MAIN, true, false), window(DIALOG, true, true)} << false
        << -1;
}

void FirstFrameWatchTest::shownMainWindow()
{
    QFETCH(QList<FirstFrameWatch::Shown>, stack);
    QFETCH(bool, compositing);
    QFETCH(int, shown);
    QCOMPARE(FirstFrameWatch::shownMainWindow(stack, compositing), shown);
}

QTEST_GUILESS_MAIN(FirstFrameWatchTest)
#include "FirstFrameWatchTest.moc"
