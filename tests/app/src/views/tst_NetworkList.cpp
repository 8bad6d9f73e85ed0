/*
 * Tests the three parts of the network list. The iconizer joins a signal-strength image and a lock
 * image into one 75x26 icon and caches one icon per combination. The item delegate sizes and
 * paints combo rows using the combo box it was built with. TilsoComboBox takes the place of a
 * form's combo box in its layout and installs that delegate. Style sheets are loaded once before
 * any test runs. Icons are checked against the resource images, with both sides converted to one
 * pixel format first.
 */
#include "NetworkListIconizer.h"
#include "NetworkListItemDelegate.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// QTest::ignoreMessage must match this text exactly. Otherwise the critical message that an
// out-of-range strength logs counts as an unexpected message, and a row that expects it fails.
const char OUT_OF_RANGE[] = "NetworkListIconizer::getCombinedIcon called with signalStrength out of range!";

// Compared premultiplied: painting stores premultiplied colour, so nearly transparent pixels cannot
// round-trip through straight alpha exactly.
QImage part(const QImage &image, int x)
{
    // Cuts one 36x26 slot starting at column x. The strength image starts at x 0 and the lock at x
    // 39, which leaves columns 36 to 38 as a gap.
    return image.copy(x, 0, 36, 26).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage resource(const QString &path)
{
    // Converts a resource image to the same premultiplied format as part(), so that QCOMPARE on
    // two QImages compares like with like.
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

// The network list's combined icons, row delegate and combo box.
class tst_NetworkList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void combinedIconShowsStrengthAndLock_data();
    void combinedIconShowsStrengthAndLock();
    void iconsAreBuiltOnceAndShared();
    void rowHeightHasRoomForTheIcons_data();
    void rowHeightHasRoomForTheIcons();
    void rowBackgroundMarksCurrentAndHoveredRows();
    void delegateWithoutComboPaintsNothing();
    void comboTakesThePlaceOfTheFormCombo();
    void closedComboShowsTextAndIcon();
};

void tst_NetworkList::initTestCase()
{
    // If the style sheets do not load, the whole run stops here rather than each later comparison
    // against a StyleSheets value failing on its own.
    QVERIFY(loadStyleSheetsForTests());
}

void tst_NetworkList::combinedIconShowsStrengthAndLock_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("shownStrength");
    QTest::addColumn<bool>("outOfRange");
    // Eight in-range rows, one for each strength from 0 to 3, open and locked. In these rows the
    // shown strength equals the given one and no message is expected.
    for (int strength = 0; strength <= 3; ++strength) {
        for (bool locked : {false, true}) {
            QTest::addRow("%d %s", strength, locked ? "locked" : "open")
                << strength << locked << strength << false;
        }
    }
    // Out-of-range strengths are clamped: anything above 3 shows as 3 and anything below 0 as 0,
    // and each logs OUT_OF_RANGE. For example, -1 shows signal_01_id.png.
    QTest::newRow("4 is shown as 3") << 4 << true << 3 << true;
    QTest::newRow("99 is shown as 3") << 99 << false << 3 << true;
    QTest::newRow("-1 is shown as 0") << -1 << true << 0 << true;
}

void tst_NetworkList::combinedIconShowsStrengthAndLock()
{
    QFETCH(int, strength);
    QFETCH(bool, locked);
    QFETCH(int, shownStrength);
    QFETCH(bool, outOfRange);
    NetworkListIconizer iconizer;
    if (outOfRange) {
        // The expected message is registered before the call that logs it, so that the critical
        // message is consumed instead of failing the test.
        QTest::ignoreMessage(QtCriticalMsg, OUT_OF_RANGE);
    }
    const QSharedPointer<QIcon> icon = iconizer.getCombinedIcon(strength, locked);
    QVERIFY(icon);
    const QImage image = icon->pixmap(iconizer.getCombinedIconSize()).toImage();
    QCOMPARE(image.size(), QSize(75, 26));
    // Resource names count from 1, so strength 2 is compared against signal_03_id.png.
    QCOMPARE(part(image, 0), resource(QStringLiteral(":/images/signal_0%1_id.png").arg(shownStrength + 1)));
    QCOMPARE(part(image, 39), resource(locked ? QStringLiteral(":/images/locked_id.png")
                                              : QStringLiteral(":/images/unlocked_id.png")));
    // Every pixel in the three gap columns, in all 26 rows, must be fully transparent.
    for (int y = 0; y < 26; ++y) {
        for (int x = 36; x < 39; ++x) {
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
        }
    }
}

void tst_NetworkList::iconsAreBuiltOnceAndShared()
{
    NetworkListIconizer iconizer;
    // This maximum of 3 is the bound the clamping rows rely on.
    QCOMPARE(iconizer.getMaximumSignalStrength(), 3);
    const QSharedPointer<QIcon> first = iconizer.getCombinedIcon(2, true);
    // Asking twice for the same strength and lock returns the very same QIcon object, so the icons
    // are cached rather than rebuilt.
    QCOMPARE(iconizer.getCombinedIcon(2, true).data(), first.data());
    // The lock state is part of the cache key, so the open icon is a different object.
    QVERIFY(iconizer.getCombinedIcon(2, false).data() != first.data());
    QTest::ignoreMessage(QtCriticalMsg, OUT_OF_RANGE);
    // Strength 7 is clamped to 3 and hits the icon already cached for 3. Only the call with 7
    // logs, so one ignored message is enough.
    QCOMPARE(iconizer.getCombinedIcon(7, true).data(), iconizer.getCombinedIcon(3, true).data());
    // clearAll empties the cache, so the next request builds a new icon object.
    iconizer.clearAll();
    const QSharedPointer<QIcon> rebuilt = iconizer.getCombinedIcon(2, true);
    QVERIFY(rebuilt.data() != first.data());
    // The old icon lives on through the QSharedPointer still held here, even though the cache
    // dropped it.
    QVERIFY(!first->isNull()); // still held by whoever shares it
}

void tst_NetworkList::rowHeightHasRoomForTheIcons_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("extraSpace");
    QTest::addColumn<int>("height"); // 0: the font's line spacing plus the extra space
    // With a 14-pixel font the rows expect the 26-pixel icon height plus the extra space: 26 + 5 =
    // 31, and 26 + 0 = 26.
    QTest::newRow("network list") << 14 << 5 << 31;
    QTest::newRow("security list") << 14 << 0 << 26;
    QTest::newRow("large font") << 40 << 5 << 0;
}

void tst_NetworkList::rowHeightHasRoomForTheIcons()
{
    QFETCH(int, pixelSize);
    QFETCH(int, extraSpace);
    QFETCH(int, height);
    QComboBox combo;
    QFont font = combo.font();
    font.setPixelSize(pixelSize);
    combo.setFont(font);
    NetworkListItemDelegate delegate(&combo);
    // Taking away the QObject parent does not stop itemHeight and sizeHint from using this combo's
    // font. The delegate reaches the combo given to its constructor without going through its
    // parent.
    delegate.setParent(nullptr);
    delegate.setAdditionalSpaceBetweenItems(extraSpace);
    const int expected = height ? height : QFontMetrics(font).lineSpacing() + extraSpace;
    // A zero height in the data is only valid when the font's line spacing really is taller than
    // the icon. That makes the line spacing, and not the icon, decide the row height.
    QVERIFY(height || QFontMetrics(font).lineSpacing() > 26);
    QCOMPARE(delegate.itemHeight(), expected);
    // The width is 346 whatever the option and index, and the height is the same as itemHeight.
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(346, expected));
}

void tst_NetworkList::rowBackgroundMarksCurrentAndHoveredRows()
{
    QComboBox combo;
    combo.addItems({"current", "hovered", "other", "both"});
    NetworkListItemDelegate delegate(&combo);
    delegate.setParent(nullptr);
    QAbstractItemModel *model = combo.model();
    auto paintRow = [&](int row) {
        QImage image(40, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QRect rect = image.rect();
        delegate.paintBackground(&painter, model->index(row, 0), rect);
        return image.pixel(20, 5);
    };

    // Row 0 is the combo's current item and row 1 is the view's current (hovered) row. Row 3 is
    // made both in the last check.
    combo.setCurrentIndex(0);
    combo.view()->setCurrentIndex(model->index(1, 0));
    // Only the combo's current item gets a black fill at alpha 51.
    QCOMPARE(paintRow(0), qRgba(0, 0, 0, 51));
    // The hovered row is filled opaque black.
    QCOMPARE(paintRow(1), qRgba(0, 0, 0, 255));
    // A row that is neither current nor hovered gets no background.
    QCOMPARE(paintRow(2), qRgba(0, 0, 0, 0));
    combo.setCurrentIndex(3);
    combo.view()->setCurrentIndex(model->index(3, 0));
    // A row that is both current and hovered is painted as hovered, fully opaque.
    QCOMPARE(paintRow(3), qRgba(0, 0, 0, 255));
}

void tst_NetworkList::delegateWithoutComboPaintsNothing()
{
    NetworkListItemDelegate delegate(nullptr);
    // Without a combo box, itemHeight logs this message and returns 0.
    QTest::ignoreMessage(QtCriticalMsg, "NetworkListItemDelegate::itemHeight parentComboBox is 0!");
    QCOMPARE(delegate.itemHeight(), 0);
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QTest::ignoreMessage(QtCriticalMsg, "NetworkListItemDelegate::paint parentComboBox is 0!");
    delegate.paint(&painter, QStyleOptionViewItem(), QModelIndex());
    // The painter is ended before the image is read, so every paint has landed. The pixel must
    // still be transparent.
    painter.end();
    QCOMPARE(image.pixel(20, 5), qRgba(0, 0, 0, 0));
}

void tst_NetworkList::comboTakesThePlaceOfTheFormCombo()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *formCombo = new QComboBox(&form);
    formCombo->setMaxVisibleItems(6);
    formCombo->setMinimumSize(346, 31);
    layout->addWidget(formCombo);

    auto *combo = new TilsoComboBox(&form);
    // The last argument is the extra space between rows. With 5 the row comes to 31, the same as
    // the network list's row.
    combo->initialize(QStringLiteral("NS_ComboBox_NetworkList_2"), formCombo, 5);
    QCOMPARE(combo->objectName(), QStringLiteral("NS_ComboBox_NetworkList_2"));
    // The new box joins the form's layout right after the combo it replaces.
    QVERIFY(layout->indexOf(combo) > layout->indexOf(formCombo));
    QCOMPARE(combo->maxVisibleItems(), 6);
    // The visible item count and the minimum size are copied from the form combo.
    QCOMPARE(combo->minimumSize(), QSize(346, 31));
    QCOMPARE(combo->styleSheet(), StyleSheets::NS_ComboBox);
    auto *delegate = qobject_cast<NetworkListItemDelegate *>(combo->view()->itemDelegate());
    QVERIFY(delegate);
    // The installed delegate is parented to the new combo box, so it is deleted together with it.
    QCOMPARE(delegate->parent(), combo);
    combo->addItem(QStringLiteral("Home"));
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), combo->model()->index(0, 0)).height(), 31);

    QComboBox loneCombo; // no parent, so no layout to join: still works, just not placed
    TilsoComboBox unplaced;
    QTest::ignoreMessage(QtDebugMsg, "Parent of ComboBox does not have a layout!");
    // A form combo with no parent has no layout to join. The debug message is logged and the
    // delegate is still installed.
    unplaced.initialize(QStringLiteral("MN_ComboBox_SecurityType"), &loneCombo, 0);
    QVERIFY(qobject_cast<NetworkListItemDelegate *>(unplaced.view()->itemDelegate()));

    TilsoComboBox untouched;
    // A null form combo makes initialize do nothing, not even set the object name.
    untouched.initialize(QStringLiteral("x"), nullptr, 5);
    QVERIFY(untouched.objectName().isEmpty());
}

void tst_NetworkList::closedComboShowsTextAndIcon()
{
    NetworkListIconizer iconizer;
    TilsoComboBox combo;
    combo.setStyleSheet(StyleSheets::NS_ComboBox);
    // The icon size equals the combined icon's size, so the closed box draws the icon unscaled and
    // its pixels can be compared one for one.
    combo.setIconSize(iconizer.getCombinedIconSize());
    combo.addItem(*iconizer.getCombinedIcon(3, true), QStringLiteral("Home network"));
    combo.resize(346, 31);
    const QImage image = combo.grab().toImage();

    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    const QRect edit =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QImage icon = iconizer.getCombinedIcon(3, true)->pixmap(iconizer.getCombinedIconSize()).toImage();
    // The icon is expected 4 pixels to the right of the edit field's right edge, centred in its
    // height. For example, a 31-pixel field gives a top offset of (31 - 26) / 2 = 2.
    const QPoint iconOrigin(edit.right() + 4, edit.top() + (edit.height() - 26) / 2);
    // The first (strength) bar and the lock's body, where the icon itself is opaque.
    for (const QPoint &inIcon : {QPoint(5, 19), QPoint(56, 16)}) {
        // Both points are opaque in the icon, so blending with the background cannot change them.
        QCOMPARE(image.pixelColor(iconOrigin + inIcon), icon.pixelColor(inIcon));
    }
    // Some text is drawn 13 pixels in from the edit field's left.
    bool textFound = false;
    // Any pixel with a lightness above 200 in columns 13 to 59 of the edit field counts as drawn
    // text.
    for (int x = edit.left() + 13; x < edit.left() + 60 && !textFound; ++x) {
        for (int y = edit.top(); y <= edit.bottom() && !textFound; ++y) {
            textFound = image.pixelColor(x, y).lightness() > 200;
        }
    }
    QVERIFY(textFound);
    // Column 5 of the edit field stays dark from top to bottom, so nothing light is drawn left of
    // the text.
    for (int y = edit.top(); y <= edit.bottom(); ++y) {
        QVERIFY(image.pixelColor(edit.left() + 5, y).lightness() < 150);
    }
}

QTEST_MAIN(tst_NetworkList)
#include "tst_NetworkList.moc"
