#include "FieldInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

void FieldInput::paste(QLineEdit *field, const QString &text)
{
    field->end(false);
    pasteAtCursor(field, text);
}

void FieldInput::pasteAtCursor(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void FieldInput::commit(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

void FieldInput::enter(QLineEdit *field, const QString &way, const QString &text)
{
    if (way == QLatin1String("paste")) {
        paste(field, text);
    } else {
        commit(field, text);
    }
}
