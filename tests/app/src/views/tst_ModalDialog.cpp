#include "MainWindow.h"
#include "ModalDialog.h"
#include "ShadingWidget.h"
#include "TestWaits.h"

#include <QMoveEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// The dialog window that hosts every dialog page, and the shade behind it.
class tst_ModalDialog : public QObject
{
    Q_OBJECT
private slots:
    void pageStackFillsTheInside();
    void paintsItsBorder();
    void onlyTheDialogMachineDismissesIt();
    void followsTheMainWindowWhileActive();
    void keysReachOnlyThePageOnShow();
    void shadePaintsOnlyItsArea();
};

void tst_ModalDialog::pageStackFillsTheInside()
{
    ModalDialog dialog(QStringLiteral("DialogWidget"), nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogWidget"));
    QCOMPARE(dialog.sizeHint(), QSize(694, 415));
    QCOMPARE(dialog.minimumSizeHint(), QSize(694, 415));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowTitleHint));

    auto *stack = new QStackedWidget;
    dialog.installStack(stack);
    QCOMPARE(stack->parentWidget(), &dialog);
    dialog.resize(694, 415);
    dialog.show();
    QCOMPARE(stack->geometry(), QRect(9, 9, 676, 397));

    // A page added later asks for a layout; the stack keeps its place.
    stack->addWidget(new QWidget);
    stack->setGeometry(0, 0, 10, 10);
    QCoreApplication::postEvent(&dialog, new QEvent(QEvent::LayoutRequest));
    QCoreApplication::sendPostedEvents(&dialog, QEvent::LayoutRequest);
    QCOMPARE(stack->geometry(), QRect(9, 9, 676, 397));
}

void tst_ModalDialog::paintsItsBorder()
{
    ModalDialog dialog(QStringLiteral("DialogWidget"), nullptr);
    dialog.installStack(new QStackedWidget);
    dialog.resize(694, 415);
    const QImage image = dialog.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(10, 50, 66));
    QCOMPARE(image.pixelColor(7, 200), QColor(10, 50, 66));
    QCOMPARE(image.pixelColor(8, 8), QColor(83, 174, 244));
    QCOMPARE(image.pixelColor(685, 406), QColor(83, 174, 244));
    QCOMPARE(image.pixelColor(9, 9), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(347, 207), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(693, 414), QColor(10, 50, 66));
}

void tst_ModalDialog::onlyTheDialogMachineDismissesIt()
{
    ModalDialog dialog(QStringLiteral("DialogWidget"), nullptr);
    dialog.activate();
    QVERIFY(dialog.isVisible());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.close()); // the window manager's close request
    QVERIFY(dialog.isVisible());
    dialog.reject();
    QVERIFY(dialog.isVisible());

    QSignalSpy deactivated(&dialog, &ModalDialog::dialogDeactivated);
    dialog.deactivate();
    QCOMPARE(deactivated.count(), 1);
    QVERIFY(dialog.isVisible()); // until the closing fade ends
    dialog.dismissDialog();
    QVERIFY(!dialog.isVisible());
}

void tst_ModalDialog::followsTheMainWindowWhileActive()
{
    // The dialog stands at a fixed offset from the client area below the menu bar, wherever a window
    // manager's frame puts the window's own position.
    MainWindow mainWindow(nullptr);
    auto *client = new QWidget;
    mainWindow.setCentralWidget(client);
    mainWindow.activate(); // the menus: the client area starts below the bar
    mainWindow.show();
    mainWindow.move(100, 50);
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow, TestWaits::EVENT_MS));
    ModalDialog dialog(QStringLiteral("DialogWidget"), &mainWindow);
    connect(&mainWindow, &MainWindow::sigMainWindowMoved, &dialog, &ModalDialog::mainWindowMoved);
    const auto expected = [&] { return client->mapToGlobal(QPoint(0, 0)) + QPoint(53, 65); };
    QCOMPARE(ModalDialog::placement(QPoint(10, 20)), QPoint(63, 85));
    QCOMPARE(mainWindow.clientAnchor(), client->mapToGlobal(QPoint(0, 0)));
    QVERIFY(mainWindow.clientAnchor().y() >= mainWindow.pos().y() + mainWindow.menuBarHeight());

    QSignalSpy activated(&dialog, &ModalDialog::dialogActivated);
    dialog.activate();
    QCOMPARE(activated.count(), 1);
    QVERIFY(dialog.isActive());
    QCOMPARE(dialog.pos(), expected());

    // Moving keeps the same anchor as activation: no jump by the title bar's or the menu bar's height.
    mainWindow.move(300, 200);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.pos(), expected());
    QMoveEvent moved(mainWindow.geometry().topLeft(), QPoint(100, 50));
    QCoreApplication::sendEvent(&mainWindow, &moved);
    QCOMPARE(dialog.pos(), expected());

    dialog.deactivate();
    const QPoint before = dialog.pos();
    mainWindow.move(20, 30);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.pos(), before);

    dialog.hide();
    dialog.raiseDialogWindow(); // inactive: stays hidden
    QVERIFY(!dialog.isVisible());
}

// A page that only tells the speaker's state has no control; a page shown before it kept its button, which
// took the focus and became the default when that page was shown, and a page after it has a button too
// (QDialog then hands the focus to its default button on show). Opened on the page without controls, the
// window gives every key to that page, never to a button of a hidden one (Return would click it).
void tst_ModalDialog::keysReachOnlyThePageOnShow()
{
    ModalDialog dialog(QStringLiteral("DialogWidget"), nullptr);
    auto *stack = new QStackedWidget;
    dialog.installStack(stack);
    auto *withButton = new QWidget;
    auto *quit = new QPushButton(QStringLiteral("Quit"), withButton);
    auto *telling = new QWidget;
    auto *later = new QWidget;
    new QPushButton(QStringLiteral("Retry"), later);
    stack->addWidget(withButton);
    stack->addWidget(telling);
    stack->addWidget(later);
    const QSignalSpy clicked(quit, &QAbstractButton::clicked);

    dialog.activate();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, TestWaits::EVENT_MS));
    quit->setFocus();
    quit->setDefault(true);
    QCOMPARE(QApplication::focusWidget(), quit);
    dialog.deactivate();
    dialog.dismissDialog();

    stack->setCurrentWidget(telling);
    dialog.activate();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, TestWaits::EVENT_MS));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Down}) {
        QTest::keyClick(dialog.windowHandle(), key);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(dialog.focusWidget(), telling);
    }
    dialog.deactivate();
    dialog.dismissDialog();

    // A page's own button keeps the focus it has on show, and takes the Return.
    stack->setCurrentWidget(withButton);
    dialog.activate();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, TestWaits::EVENT_MS));
    QCOMPARE(dialog.focusWidget(), quit);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

void tst_ModalDialog::shadePaintsOnlyItsArea()
{
    ShadingWidget shade(QRect(0, 36, 800, 537), nullptr);
    shade.resize(800, 600);
    QCOMPARE(shade.shadeOpacity(), 0);
    QCOMPARE(shade.shadeColor(), QColor(Qt::black));
    QVERIFY(shade.setProperty("shadeOpacity", 166));

    QImage image(800, 600, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    shade.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(image.pixel(400, 36)), 166);
    QCOMPARE(qAlpha(image.pixel(0, 572)), 166);
    QCOMPARE(qRed(image.pixel(400, 300)), 0);
    QCOMPARE(qAlpha(image.pixel(400, 35)), 0);
    QCOMPARE(qAlpha(image.pixel(400, 573)), 0);
}

QTEST_MAIN(tst_ModalDialog)
#include "tst_ModalDialog.moc"
