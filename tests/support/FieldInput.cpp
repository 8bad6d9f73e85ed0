/*
 * Simulates text entry into a QLineEdit the ways a person does besides typing key by key, by
 * sending the field the same events Qt would: a clipboard paste by Ctrl+V or by the context menu,
 * a drag-and-drop, or an input-method commit. Each route gives the field the focus first, so the
 * field's own handling of the event decides the resulting text. paste and commit move the cursor
 * to the end first. enter chooses between those two by a string.
 */
#include "FieldInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <algorithm>

void FieldInput::paste(QLineEdit *field, const QString &text)
{
    // Without selecting: the paste then appends instead of replacing a selection the field may
    // hold.
    field->end(false);
    pasteAtCursor(field, text);
}

void FieldInput::pasteAtCursor(QLineEdit *field, const QString &text)
{
    // The clipboard is process-wide, so this replaces whatever an earlier call or test left there.
    QGuiApplication::clipboard()->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void FieldInput::pasteByContextMenu(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QCoreApplication::sendEvent(field, &event);
    // Once sendEvent returns, the field's menu is expected to be the active popup; a failed
    // QVERIFY returns from this function and records a test failure.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        // The text before a tab is compared, so a label such as "&Paste\tCtrl+V" becomes "&Paste"
        // and matches the field's own translated entry.
        return action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
    });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    // Closed so that the menu does not stay the active popup for later steps.
    menu->close();
}

void FieldInput::drop(QLineEdit *field, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    field->setFocus(Qt::OtherFocusReason);
    // Right edge, middle height: a 200 by 30 field gives (199, 15), a point after the last
    // character.
    const QPoint end(field->width() - 1, field->height() / 2);
    // The drag enters the field first: the application delivers the drop to the widget that took it.
    QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
}

void FieldInput::commit(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
    // Only a commit string and no preedit, so the text goes in at the cursor in one event.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

void FieldInput::enter(QLineEdit *field, const QString &way, const QString &text)
{
    // Any other way, not only "input method", is treated as an input-method commit.
    if (way == QLatin1String("paste")) {
        paste(field, text);
    } else {
        commit(field, text);
    }
}
