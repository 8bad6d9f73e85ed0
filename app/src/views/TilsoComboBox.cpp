/*
 * Stands in for a combo box from a form and paints its closed state itself. initialize copies the
 * form combo's size limits, size policy, editability, visible row count, frame and palette. It
 * then adds this combo to the end of the form parent's layout, applies the combo style sheet and
 * installs a NetworkListItemDelegate that adds extra row spacing to the popup list. paintEvent
 * first lets the style draw the frame and arrow with no text or icon, then draws the current row's
 * text and icon at its own positions.
 */
#include "TilsoComboBox.h"

#include "NetworkListItemDelegate.h"
#include "StyleSheets.h"

#include <QDebug>
#include <QLayout>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>

namespace {
constexpr int TEXT_LEFT_PADDING = 13;
constexpr int ICON_GAP = 4;
} // namespace

void TilsoComboBox::showPopup()
{
    QComboBox::showPopup();
}

void TilsoComboBox::initialize(const QString &objectName, QComboBox *formCombo, int extraRowSpacing)
{
    // Without a form combo nothing is copied, so the combo keeps no name and is placed in no
    // layout.
    if (!formCombo) {
        return;
    }
    setObjectName(objectName);
    setSizePolicy(formCombo->sizePolicy());
    setMinimumSize(formCombo->minimumSize());
    setMaximumSize(formCombo->maximumSize());
    setEditable(formCombo->isEditable());
    setMaxVisibleItems(formCombo->maxVisibleItems());
    setFrame(formCombo->hasFrame());
    setPalette(formCombo->palette());

    QWidget *formParent = formCombo->parentWidget();
    // addWidget puts the combo after the layout's existing items. A parent without a layout leaves
    // it unplaced, and only a debug line is written.
    if (formParent && formParent->layout()) {
        formParent->layout()->addWidget(this);
        formParent->layout()->update();
    } else {
        qDebug() << "Parent of ComboBox does not have a layout!";
    }

    setStyleSheet(StyleSheets::NS_ComboBox);

    auto *delegate = new NetworkListItemDelegate(nullptr);
    delegate->setAdditionalSpaceBetweenItems(extraRowSpacing);
    delegate->setParentComboBox(this);

    // The list's own style sheet is cleared while both of its scroll bars take the combo sheet
    // directly. The delegate is installed only when the view is a QListView.
    if (auto *list = qobject_cast<QListView *>(view())) {
        list->setStyleSheet(QString());
        list->horizontalScrollBar()->setStyleSheet(StyleSheets::NS_ComboBox);
        list->verticalScrollBar()->setStyleSheet(StyleSheets::NS_ComboBox);
        list->setItemDelegate(delegate);
    } else {
        qDebug() << "Failed to get a QListView from the ComboBox!";
    }
}

void TilsoComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear(); // the text and icon are placed below
    option.currentIcon = QIcon();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);

    const QRect edit =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text starts 13 px right of the edit field's left edge and ends at its bottom-right
    // corner. For an edit field spanning x 10..109, the text runs from x 23.
    const QRect textRect(QPoint(edit.left() + TEXT_LEFT_PADDING, edit.top()), edit.bottomRight());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     model()->data(model()->index(currentIndex(), 0)).toString());

    // The icon goes ICON_GAP past the edit field's right edge and is centred in the field's
    // height. For example, right 109, top 5, height 30 and a 16 px pixmap give (113, 12). A row
    // without an icon draws nothing.
    const QPixmap pixmap = itemIcon(currentIndex()).pixmap(iconSize(), QIcon::Normal, QIcon::Off);
    if (!pixmap.isNull()) {
        painter.drawPixmap(edit.right() + ICON_GAP, edit.top() + (edit.height() - pixmap.height()) / 2,
                           pixmap);
    }
}
