#include "MainStyleSheet.h"

#include "StyleSheets.h"

#include <QEvent>
#include <QWidget>

MainStyleSheet::MainStyleSheet(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

void MainStyleSheet::applyTo(QWidget *widget)
{
    if (!widget->findChild<MainStyleSheet *>(QString(), Qt::FindDirectChildrenOnly)) {
        new MainStyleSheet(widget);
    }
    update(widget);
}

void MainStyleSheet::update(QWidget *widget)
{
    if (!isInherited(widget)) {
        widget->setStyleSheet(StyleSheets::Tilso_StyleSheet);
        return;
    }
    if (!widget->styleSheet().isEmpty()) {
        widget->setStyleSheet(QString());
    }
    // In force at once, as a sheet of its own would be: what the screen builds next (a document, a
    // pop-up's rows) is measured in the sheet's fonts.
    widget->ensurePolished();
}

bool MainStyleSheet::isInherited(const QWidget *widget)
{
    // Only the nearest sheet counts: a sheet between would take precedence over the main sheet's rules,
    // which the widget's own copy would have undone.
    for (const QWidget *above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (!above->styleSheet().isEmpty()) {
            return above->styleSheet() == StyleSheets::Tilso_StyleSheet;
        }
    }
    return false;
}

bool MainStyleSheet::eventFilter(QObject *watched, QEvent *event)
{
    // A screen built under the main window and then placed under a sheet of another takes a copy again.
    if (event->type() == QEvent::ParentChange && watched == parent()) {
        update(static_cast<QWidget *>(watched));
    }
    return QObject::eventFilter(watched, event);
}
