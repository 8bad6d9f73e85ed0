#ifndef FIELDINPUT_H
#define FIELDINPUT_H

#include <QString>

class QLineEdit;

// Text that reaches a field as a person's input does besides single key presses: a paste through the
// clipboard and Ctrl+V, and a text committed by an input method. The field takes the focus first and the
// text goes in at its end.
class FieldInput
{
public:
    static void paste(QLineEdit *field, const QString &text);
    // A paste at the field's cursor, over its selection if it has one.
    static void pasteAtCursor(QLineEdit *field, const QString &text);
    // The same through the Paste entry of the field's context menu.
    static void pasteByContextMenu(QLineEdit *field, const QString &text);
    // A text dragged from another program and dropped at the end of the field's text.
    static void drop(QLineEdit *field, const QString &text);
    static void commit(QLineEdit *field, const QString &text);
    // By way: "paste" or "input method".
    static void enter(QLineEdit *field, const QString &way, const QString &text);
};

#endif // FIELDINPUT_H
