#ifndef PRINTABLETEXTVALIDATOR_H
#define PRINTABLETEXTVALIDATOR_H

#include <QClipboard>
#include <QString>
#include <QValidator>

class QLineEdit;
class QPoint;

// The validator of a text field whose text goes to the speaker: an edit (typed or pasted) that would put a
// C0 control character or DEL into the field is refused, and the field keeps its text. Line ends (CR, LF)
// at the start and the end of what an edit inserts are dropped first, since a text copied from a file or a
// terminal often carries one; the rule then applies to what is left. A paste into the field it is made
// for (its parent; by Ctrl+V, the context menu or a middle click) drops them before the field's maximum
// length counts the text. Fields with rules of their own derive from it and add them in validateClean.
class PrintableTextValidator : public QValidator
{
    Q_OBJECT

public:
    // A line edit as parent gets its pastes cleaned.
    explicit PrintableTextValidator(QObject *parent);

    // Takes the field's whole text after the edit and the cursor at the end of what was inserted.
    State validate(QString &input, int &position) const override;

protected:
    // The field's own rule, applied to the text once its inserted piece is clean and printable.
    virtual State validateClean(QString &input, int &position) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Inserts the clipboard's text at the field's cursor (over its selection) without its outer line ends.
    static void paste(QLineEdit *field, QClipboard::Mode mode);
    static void showContextMenu(QLineEdit *field, const QPoint &globalPosition);

    // The field's text as the last accepted edit left it: what an edit inserted is what stands between
    // the part it shares with this text at its start and the cursor.
    mutable QString mAccepted;
};

#endif // PRINTABLETEXTVALIDATOR_H
