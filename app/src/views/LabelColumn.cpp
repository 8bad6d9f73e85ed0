#include "LabelColumn.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>

#include <algorithm>

namespace {
// The width a label's text needs, measured as the label measures its size hint (which never reports
// less than the label's minimum width, so it cannot tell how far the column may narrow again): the text,
// the margin and indent, the contents margins (the style sheet's border and padding among them).
int neededWidth(const QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) {
        indent = metrics.horizontalAdvance(QLatin1Char('x')) - 2 * label->margin();
    }
    const QMargins margins = label->contentsMargins();
    const QRect text = metrics.boundingRect(QRect(0, 0, 2000, 2000), int(label->alignment()), label->text());
    return text.width() + 2 * label->margin() + std::max(indent, 0) + margins.left() + margins.right();
}

QSpacerItem *leadingSpacer(QWidget *row)
{
    QLayout *layout = row->layout();
    QLayoutItem *first = layout ? layout->itemAt(0) : nullptr;
    return first ? first->spacerItem() : nullptr;
}
} // namespace

LabelColumn::LabelColumn(int widest, int gap, QObject *parent) : QObject(parent), mWidest(widest), mGap(gap)
{
}

void LabelColumn::addLabel(QLabel *label)
{
    mLabels.append(label);
    mNarrowest = std::max(mNarrowest, label->minimumWidth());
    watch(label->parentWidget());
    fit();
}

void LabelColumn::addIndent(QWidget *row)
{
    mIndents.append(row);
    fit();
}

void LabelColumn::watch(QWidget *row)
{
    if (row && !mWatched.contains(row)) {
        mWatched.append(row);
        row->installEventFilter(this);
    }
}

bool LabelColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void LabelColumn::fit()
{
    int needed = mNarrowest;
    for (QLabel *label : qAsConst(mLabels)) {
        label->ensurePolished(); // the style sheet's font and padding count
        needed = std::max(needed, neededWidth(label));
    }
    const int width = std::min(needed, mWidest);
    // Only a change invalidates the layouts, so the measuring that follows it ends there.
    for (QLabel *label : qAsConst(mLabels)) {
        if (label->minimumWidth() != width || label->maximumWidth() != width) {
            label->setFixedWidth(width);
            // A label keeps the size hint it took at its old width; setting its indent has it measured anew.
            label->setIndent(label->indent());
        }
    }
    for (QWidget *row : qAsConst(mIndents)) {
        QSpacerItem *indent = leadingSpacer(row);
        if (indent && indent->sizeHint().width() != width + mGap) {
            indent->changeSize(width + mGap, indent->sizeHint().height(), QSizePolicy::Fixed,
                               indent->sizePolicy().verticalPolicy());
            row->layout()->invalidate();
        }
    }
}
