/*
 * A frameless fixed-size dialog window that holds a page stack inset within a two-colour border.
 * activate places it by the parent's client area and shows it on top; mainWindowMoved and
 * raiseDialogWindow follow the main window only between activate and deactivate. Escape, reject
 * and close events are swallowed, so only dismissDialog ends the dialog.
 */
#include "ModalDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStackedWidget>

namespace {
const QColor OUTSIDE_BORDER_COLOR(10, 50, 66);
const QColor INSIDE_BORDER_COLOR(83, 174, 244);
const QColor MODAL_DIALOG_BACKGROUND_COLOR(0, 0, 0);
// The page inset is one pixel more than the outer border, which leaves a one-pixel inside border:
// at 694 by 415 the stack sits at (9, 9) with a size of 676 by 397.
constexpr int OUTSIDE_BORDER_WIDTH = 8;
constexpr int PAGE_INSET = 9;
const QSize DIALOG_SIZE(694, 415);
} // namespace

ModalDialog::ModalDialog(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    Qt::WindowFlags flags = windowFlags();
    // Every title and frame hint is cleared first, so the window gets neither a title bar nor a
    // close box.
    flags &= ~(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::FramelessWindowHint |
               Qt::WindowContextHelpButtonHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnBottomHint |
               Qt::WindowCloseButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
    setWindowFlags(flags);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The dialog filters its own events so that eventFilter can drop Escape.
    installEventFilter(this);
}

void ModalDialog::installStack(QStackedWidget *stack)
{
    mStack = stack;
    if (mStack) {
        // The stack is reparented into the dialog and laid out at once.
        mStack->setParent(this);
        placeStack();
    }
}

QPoint ModalDialog::anchorOf(const QWidget *window)
{
    if (!window) {
        return QPoint();
    }
    const auto *mainWindow = qobject_cast<const QMainWindow *>(window);
    // For a main window the anchor is its central widget's top-left corner on the desktop; a null
    // window gives (0, 0).
    const QWidget *client = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : window;
    return client->mapToGlobal(QPoint(0, 0));
}

void ModalDialog::activate()
{
    move(placement(anchorOf(parentWidget())));
    showOnTop();
    emit dialogActivated();
    mActive = true;
}

void ModalDialog::deactivate()
{
    emit dialogDeactivated();
    mActive = false;
}

void ModalDialog::endActivation()
{
    // Guards against emitting dialogDeactivated twice.
    if (mActive) {
        deactivate();
    }
}

void ModalDialog::dismissDialog()
{
    // Hides the dialog and ends any exec with result 0.
    QDialog::done(0);
}

void ModalDialog::raiseDialogWindow()
{
    if (mActive) {
        showOnTop();
    }
}

void ModalDialog::mainWindowMoved(const QPoint &pos)
{
    if (mActive) {
        move(placement(pos));
        showOnTop();
    }
}

void ModalDialog::reject()
{
    // Only the dialog machine dismisses the window.
}

bool ModalDialog::event(QEvent *event)
{
    // A layout request only re-places the stack and is not passed on to QDialog.
    if (event->type() == QEvent::LayoutRequest) {
        placeStack();
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

bool ModalDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QSize ModalDialog::sizeHint() const
{
    return DIALOG_SIZE;
}

QSize ModalDialog::minimumSizeHint() const
{
    return DIALOG_SIZE;
}

void ModalDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QRect all = rect();
    // Three nested fills: the outer border, the inside border one pixel wide, then the page
    // background.
    painter.fillRect(all, OUTSIDE_BORDER_COLOR);
    painter.fillRect(all.adjusted(OUTSIDE_BORDER_WIDTH, OUTSIDE_BORDER_WIDTH, -OUTSIDE_BORDER_WIDTH,
                                  -OUTSIDE_BORDER_WIDTH),
                     INSIDE_BORDER_COLOR);
    painter.fillRect(all.adjusted(PAGE_INSET, PAGE_INSET, -PAGE_INSET, -PAGE_INSET),
                     MODAL_DIALOG_BACKGROUND_COLOR);
}

void ModalDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeStack();
}

void ModalDialog::closeEvent(QCloseEvent *event)
{
    // A close from the window manager is refused.
    event->ignore();
}

void ModalDialog::placeStack()
{
    if (mStack) {
        mStack->setGeometry(PAGE_INSET, PAGE_INSET, width() - 2 * PAGE_INSET, height() - 2 * PAGE_INSET);
    }
}

void ModalDialog::showOnTop()
{
    // The page takes the focus before the raise and activation, so keys never reach a hidden
    // page's default button.
    show();
    keepFocusOnPageOnShow();
    raise();
    activateWindow();
}

// The window hands every key to its focus widget, shown or not, and QDialog's show gives the focus to its
// default button, which may be on a hidden page: Return would click it. The page on show takes the focus
// unless one of its own shown widgets has it (a page with buttons focuses its first one when shown).
void ModalDialog::keepFocusOnPageOnShow()
{
    QWidget *page = mStack ? mStack->currentWidget() : nullptr;
    if (!page) {
        return;
    }
    QWidget *focus = focusWidget();
    if (focus == page || (focus && page->isAncestorOf(focus) && focus->isVisibleTo(page))) {
        return;
    }
    page->setFocus(Qt::OtherFocusReason);
}
