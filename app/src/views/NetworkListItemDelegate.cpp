/*
 * Paints each row of a combo box's pop-up list from fixed pixel positions. paint takes the row's
 * rectangle from the combo's view, then draws the background, the display text and the item icon
 * in that order, so the text and icon lie over the highlight. Every step first checks through
 * inviolatesOk that a combo is set, and does nothing without one.
 */
#include "NetworkListItemDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QPainter>

namespace {
const QColor highlightBackgroundColor(Qt::black);
// The text column starts 13 pixels into the row and is 252 pixels wide. The icon column starts at
// 276.
constexpr int TEXT_LEFT_PADDING = 13; // matches the list style sheet, which leaves the left padding to us
constexpr int TEXT_WIDTH = 252;
constexpr int ICON_LEFT = 276;
constexpr int MINIMUM_ROW_HEIGHT = 26;
constexpr int ROW_WIDTH = 346;
constexpr qreal CURRENT_ROW_ALPHA = 0.2;
} // namespace

NetworkListItemDelegate::NetworkListItemDelegate(QComboBox *parentCombo)
    : QAbstractItemDelegate(parentCombo), mParentCombo(parentCombo)
{
}

void NetworkListItemDelegate::setParentComboBox(QComboBox *combo)
{
    mParentCombo = combo;
    // The combo also becomes the delegate's QObject parent, so the delegate is deleted with it.
    setParent(combo);
}

void NetworkListItemDelegate::setAdditionalSpaceBetweenItems(int space)
{
    mAdditionalSpace = space;
}

// Logs the name of the calling operation and returns false when no combo is set, so callers can
// stop before dereferencing it.
bool NetworkListItemDelegate::inviolatesOk(const char *operation) const
{
    if (mParentCombo) {
        return true;
    }
    qCritical().noquote() << QStringLiteral("NetworkListItemDelegate::%1 parentComboBox is 0!")
                                 .arg(QString::fromLatin1(operation));
    return false;
}

void NetworkListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    if (!inviolatesOk("paint")) {
        return;
    }
    // The rectangle comes from the combo's view rather than from the style option passed in.
    QRect rect = mParentCombo->view()->visualRect(index);
    paintBackground(painter, index, rect);
    paintText(painter, index, rect);
    paintIcon(painter, index, rect);
}

QSize NetworkListItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(ROW_WIDTH, itemHeight());
}

void NetworkListItemDelegate::paintBackground(QPainter *painter, const QModelIndex &index, QRect &rect) const
{
    if (!inviolatesOk("paintBackground")) {
        return;
    }
    // The combo's current row gets black at 20% opacity. The view's current row, the one under the
    // mouse or keyboard, is filled solid black. When a row is both, the solid fill covers the
    // tint.
    if (index.row() == mParentCombo->currentIndex()) {
        QColor selected = highlightBackgroundColor;
        selected.setAlphaF(CURRENT_ROW_ALPHA);
        painter->fillRect(rect, selected);
    }
    if (index == mParentCombo->view()->currentIndex()) {
        painter->fillRect(rect, highlightBackgroundColor);
    }
}

void NetworkListItemDelegate::paintText(QPainter *painter, const QModelIndex &index, QRect &rect) const
{
    if (!inviolatesOk("paintText")) {
        return;
    }
    painter->save();
    // The text uses the full row height and is centred vertically, so extra row spacing falls
    // evenly above and below it.
    const QRect textRect(rect.left() + TEXT_LEFT_PADDING, rect.top(), TEXT_WIDTH, itemHeight());
    painter->setFont(mParentCombo->font());
    painter->setPen(mParentCombo->palette().color(QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

void NetworkListItemDelegate::paintIcon(QPainter *painter, const QModelIndex &index, QRect &rect) const
{
    if (!inviolatesOk("paintIcon")) {
        return;
    }
    const QIcon icon = mParentCombo->itemIcon(index.row());
    if (icon.isNull()) {
        return;
    }
    const QSize size = mParentCombo->iconSize();
    // The icon is centred vertically. For example, a 31-pixel row and a 26-pixel icon give a top
    // offset of (31 - 26) / 2 = 2.
    const QRect iconRect(rect.left() + ICON_LEFT, rect.top() + (rect.height() - size.height()) / 2,
                         size.width(), size.height());
    icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

int NetworkListItemDelegate::itemHeight() const
{
    if (!inviolatesOk("itemHeight")) {
        return 0;
    }
    // Rows are at least 26 pixels high, or one font line if that is taller, plus the extra
    // spacing. For example, a line spacing of 20 and 5 extra pixels give 26 + 5 = 31.
    return mAdditionalSpace + qMax(MINIMUM_ROW_HEIGHT, mParentCombo->fontMetrics().lineSpacing());
}
