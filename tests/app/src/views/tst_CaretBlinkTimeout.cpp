#include "CaretBlinkTimeout.h"
#include "TestWaits.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A flash time short enough that a blinking caret repaints many times within a few hundred milliseconds.
constexpr int FAST_FLASH_MS = 40;

// Counts the paints of a widget while it lives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : mWidget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { mWidget->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget *mWidget;
};

int paintsWithin(QWidget *widget, int ms)
{
    PaintCounter counter(widget);
    QTest::qWait(ms);
    return counter.paints;
}

// Whether the caret is drawn: the pixel column it stands on holds a dark pixel (the field is empty).
bool caretDrawn(QLineEdit *field)
{
    const QImage picture = field->grab().toImage();
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.left() + 5;
    for (int y = caret.top(); y <= caret.bottom(); ++y) {
        if (qGray(picture.pixel(x, y)) < 128) {
            return true;
        }
    }
    return false;
}

// A window with one focused, empty field and the watcher.
struct Scene
{
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    CaretBlinkTimeout *watcher = new CaretBlinkTimeout(&window);
    QTimer *timeout = watcher->findChild<QTimer *>(QStringLiteral("CaretBlinkTimeoutTimer"));

    Scene()
    {
        (new QVBoxLayout(&window))->addWidget(field);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }
};
} // namespace

// The caret of a focused field blinks while the user gives input and stands still, shown, once the timeout
// has passed without any; the next key or pointer input brings the blinking back at once.
class tst_CaretBlinkTimeout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void blinkingStopsWithoutInputAndReturnsWithIt_data();
    void blinkingStopsWithoutInputAndReturnsWithIt();
    void onlyInputBringsTheBlinkingBack();
    void theFlashTimeOutlivesTheWatcher();
};

void tst_CaretBlinkTimeout::init()
{
    QApplication::setCursorFlashTime(FAST_FLASH_MS);
}

void tst_CaretBlinkTimeout::blinkingStopsWithoutInputAndReturnsWithIt_data()
{
    QTest::addColumn<int>("input"); // what the user does after the caret stood still

    QTest::newRow("a key") << int(QEvent::KeyPress);
    QTest::newRow("a click") << int(QEvent::MouseButtonPress);
    QTest::newRow("a pointer move") << int(QEvent::MouseMove);
    QTest::newRow("the wheel") << int(QEvent::Wheel);
}

void tst_CaretBlinkTimeout::blinkingStopsWithoutInputAndReturnsWithIt()
{
    QFETCH(int, input);
    Scene scene;
    QVERIFY(QTest::qWaitForWindowActive(&scene.window, TestWaits::EVENT_MS));
    QVERIFY(scene.field->hasFocus());
    QVERIFY(scene.timeout);
    QCOMPARE(scene.timeout->interval(), CaretBlinkTimeout::TIMEOUT_MS);
    QVERIFY(scene.timeout->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(paintsWithin(scene.field, 200) > 0, TestWaits::EVENT_MS); // blinking

    // The field keeps the focus and its caret stands still, shown, whichever phase it was in.
    for (int round = 0; round < 2; ++round) {
        QMetaObject::invokeMethod(scene.timeout, "timeout");
        QApplication::processEvents(); // the caret is drawn once more, shown
        QVERIFY(caretDrawn(scene.field));
        QCOMPARE(paintsWithin(scene.field, 200), 0);
        QVERIFY(scene.field->hasFocus());
        QTest::keyClick(scene.field, Qt::Key_Shift);
        QTest::qWait(FAST_FLASH_MS * 3 / 4); // the next stop comes in the other phase
    }

    QMetaObject::invokeMethod(scene.timeout, "timeout");
    switch (input) {
    case QEvent::KeyPress:
        QTest::keyClick(scene.field, Qt::Key_Shift);
        break;
    case QEvent::MouseButtonPress:
        QTest::mouseClick(scene.field, Qt::LeftButton);
        break;
    case QEvent::MouseMove: {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(scene.field, &move);
        break;
    }
    default: {
        QWheelEvent wheel(QPointF(5, 5), QPointF(scene.field->mapToGlobal(QPoint(5, 5))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scene.field, &wheel);
        break;
    }
    }
    QCOMPARE(QApplication::cursorFlashTime(), FAST_FLASH_MS);
    QVERIFY(scene.timeout->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(paintsWithin(scene.field, 200) > 0, TestWaits::EVENT_MS);
}

void tst_CaretBlinkTimeout::onlyInputBringsTheBlinkingBack()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowActive(&scene.window, TestWaits::EVENT_MS));
    QMetaObject::invokeMethod(scene.timeout, "timeout");
    const QSignalSpy flashTimeChanges(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged);
    // Painting, showing, focus and timers are not the user's input.
    auto *other = new QLineEdit(&scene.window);
    scene.window.layout()->addWidget(other);
    other->setFocus();
    scene.window.repaint();
    // The new field's own first paints (shown, laid out, focused) end, however late a loaded machine
    // delivers them; a blinking caret would go on repainting it.
    QTRY_VERIFY_WITH_TIMEOUT(paintsWithin(other, 100) == 0, TestWaits::EVENT_MS);
    QCOMPARE(paintsWithin(other, 300), 0);
    QCOMPARE(QApplication::cursorFlashTime(), 0);
    QCOMPARE(flashTimeChanges.count(), 0); // nor did the blinking come back while the paints ended
}

void tst_CaretBlinkTimeout::theFlashTimeOutlivesTheWatcher()
{
    {
        Scene scene;
        QMetaObject::invokeMethod(scene.timeout, "timeout");
        QCOMPARE(QApplication::cursorFlashTime(), 0);
    }
    QCOMPARE(QApplication::cursorFlashTime(), FAST_FLASH_MS);
}

QTEST_MAIN(tst_CaretBlinkTimeout)
#include "tst_CaretBlinkTimeout.moc"
