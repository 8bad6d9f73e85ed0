#include "PrintableTextValidator.h"

#include "PrintableText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {
bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString withoutOuterLineEnds(const QString &piece)
{
    int first = 0;
    int end = piece.size();
    while (first < end && isLineEnd(piece.at(first))) {
        ++first;
    }
    while (end > first && isLineEnd(piece.at(end - 1))) {
        --end;
    }
    return piece.mid(first, end - first);
}
} // namespace

PrintableTextValidator::PrintableTextValidator(QObject *parent) : QValidator(parent)
{
    if (auto *field = qobject_cast<QLineEdit *>(parent)) {
        field->installEventFilter(this);
    }
}

QValidator::State PrintableTextValidator::validate(QString &input, int &position) const
{
    // What follows the cursor was there before the edit; the inserted piece starts after the longest start
    // that the text shares with the one before (a piece that starts like the text it was put in front of
    // is taken to start later: the same text results).
    const int cursor = qBound(0, position, input.size());
    const int kept = input.size() - cursor;
    QString cleaned = input;
    int cleanedCursor = cursor;
    if (kept <= mAccepted.size() && mAccepted.rightRef(kept) == input.midRef(cursor)) {
        const int shareable = qMin(cursor, mAccepted.size() - kept);
        int start = 0;
        while (start < shareable && input.at(start) == mAccepted.at(start)) {
            ++start;
        }
        const QString piece = withoutOuterLineEnds(input.mid(start, cursor - start));
        cleaned = input.left(start) + piece + input.midRef(cursor);
        cleanedCursor = start + piece.size();
    }
    if (PrintableText::holdsControlCharacter(cleaned)) {
        return Invalid;
    }
    const State state = validateClean(cleaned, cleanedCursor);
    if (state == Invalid) {
        return Invalid;
    }
    input = cleaned;
    position = cleanedCursor;
    mAccepted = cleaned;
    return state;
}

QValidator::State PrintableTextValidator::validateClean(QString &, int &) const
{
    return Acceptable;
}

bool PrintableTextValidator::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || field->isReadOnly()) {
        return QValidator::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            paste(field, QClipboard::Clipboard);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The field pastes the selection on a middle click where the system has one.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            field->deselect();
            paste(field, QClipboard::Selection);
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (field->contextMenuPolicy() == Qt::DefaultContextMenu) {
            showContextMenu(field, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QValidator::eventFilter(watched, event);
}

void PrintableTextValidator::paste(QLineEdit *field, QClipboard::Mode mode)
{
    const QString text = withoutOuterLineEnds(QGuiApplication::clipboard()->text(mode));
    if (!text.isEmpty() || field->hasSelectedText()) {
        field->insert(text);
    }
}

void PrintableTextValidator::showContextMenu(QLineEdit *field, const QPoint &globalPosition)
{
    // The field's own menu, whose Paste (its entry's text before the shortcut) goes through paste() as
    // Ctrl+V does.
    QMenu *menu = field->createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
            QObject::disconnect(action, &QAction::triggered, field, nullptr);
            QObject::connect(action, &QAction::triggered, field,
                             [field] { paste(field, QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}
