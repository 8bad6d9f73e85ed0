#include "WindowSizing.h"

#include <QtTest>

// The main window's size and place as a function of the desktop's available area, the frame, the menu bar
// and the scroll bar's extent.
class tst_WindowSizing : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
};

void tst_WindowSizing::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frameExtra");
    QTest::addColumn<int>("menuBar");
    QTest::addColumn<int>("scrollBar");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QPoint>("framePosition");
    QTest::addColumn<bool>("scrolls");

    // The classic desktop with a 22-pixel title bar and no bar inside the window.
    QTest::newRow("fits: centred") << QRect(0, 22, 1440, 878) << QSize(0, 22) << 0 << 11 << QSize(800, 600)
                                   << QPoint(320, 150) << false;
    QTest::newRow("too low: scrolls, height cut, width grows by the bar")
        << QRect(0, 22, 1024, 578) << QSize(0, 22) << 0 << 11 << QSize(813, 556) << QPoint(0, 22) << true;
    QTest::newRow("too narrow: width cut, height grows by the bar")
        << QRect(0, 0, 700, 900) << QSize(0, 22) << 0 << 11 << QSize(700, 613) << QPoint(0, 0) << true;
    QTest::newRow("too narrow and then too low: both cut")
        << QRect(0, 0, 700, 620) << QSize(0, 22) << 0 << 11 << QSize(700, 598) << QPoint(0, 0) << true;
    // Here the menu bar sits inside the window: the setup area stays 800 x 600 below it.
    QTest::newRow("menu bar inside the window") << QRect(0, 0, 1280, 1024) << QSize(2, 30) << 25 << 14
                                                << QSize(800, 625) << QPoint(239, 184) << false;
    QTest::newRow("fits exactly") << QRect(10, 10, 802, 655) << QSize(2, 30) << 25 << 14 << QSize(800, 625)
                                  << QPoint(10, 10) << false;
    QTest::newRow("one pixel short: scrolls with the platform's scroll bar")
        << QRect(10, 10, 802, 654) << QSize(2, 30) << 25 << 14 << QSize(800, 624) << QPoint(10, 10) << true;
}

void tst_WindowSizing::placement()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frameExtra);
    QFETCH(int, menuBar);
    QFETCH(int, scrollBar);
    const WindowSizing::Result result = WindowSizing::compute(available, frameExtra, menuBar, scrollBar);
    QTEST(result.clientSize, "clientSize");
    QTEST(result.framePosition, "framePosition");
    QTEST(result.scrolls, "scrolls");
}

QTEST_APPLESS_MAIN(tst_WindowSizing)
#include "tst_WindowSizing.moc"
