/*
 * Reads the tab-separated master table into language columns and messages, then fills placeholders
 * in their texts. load() resets all state, skips comment and empty lines and hands each other line
 * to parseLine(), which takes the first as the header and checks every later row against it;
 * unescape() decodes each cell. Any failure stops at once with a "path:line: reason" error string,
 * keeping the messages read so far.
 */
#include "MessageTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {
const QString CONTEXT_COLUMN = QStringLiteral("context");
const QString ID_COLUMN = QStringLiteral("id");
const QRegularExpression ID_PATTERN(QStringLiteral("^[0-9]{5}$"));
const QRegularExpression CONTEXT_PATTERN(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
const QRegularExpression PLACEHOLDER_PATTERN(QStringLiteral("@([A-Z][A-Z0-9_]*)@"));
} // namespace

bool MessageTable::load(const QString &path)
{
    m_path = path;
    m_error.clear();
    m_languages.clear();
    m_messages.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return fail(0, file.errorString());
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (!parseLine(line, lineNumber)) {
            return false;
        }
    }
    // A file of only comments and empty lines has no header; the line number is then the count of
    // lines read.
    if (m_languages.isEmpty()) {
        return fail(lineNumber, QStringLiteral("no column header"));
    }
    return true;
}

bool MessageTable::parseLine(const QString &line, int lineNumber)
{
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (m_languages.isEmpty()) {
        // At least one language column is required, so a header of just "context" and "id" is
        // rejected.
        if (cells.size() < 3 || cells.at(0) != CONTEXT_COLUMN || cells.at(1) != ID_COLUMN) {
            return fail(lineNumber,
                        QStringLiteral("the header must be \"context\", \"id\", then the languages"));
        }
        m_languages = cells.mid(2);
        if (QSet<QString>(m_languages.begin(), m_languages.end()).size() != m_languages.size()) {
            return fail(lineNumber, QStringLiteral("a language column is named twice"));
        }
        return true;
    }
    // Each row needs exactly the header's cell count; with three languages that is five cells, so
    // a stray trailing tab adds a sixth and fails.
    if (cells.size() != m_languages.size() + 2) {
        return fail(
            lineNumber,
            QStringLiteral("%1 columns, the header has %2").arg(cells.size()).arg(m_languages.size() + 2));
    }
    Message message;
    message.context = cells.at(0);
    message.id = cells.at(1);
    if (!CONTEXT_PATTERN.match(message.context).hasMatch()) {
        return fail(lineNumber, QStringLiteral("bad context \"%1\"").arg(message.context));
    }
    if (!ID_PATTERN.match(message.id).hasMatch()) {
        return fail(lineNumber, QStringLiteral("bad id \"%1\"").arg(message.id));
    }
    // A linear scan over earlier rows; the same id under another context is allowed.
    for (const Message &other : qAsConst(m_messages)) {
        if (other.context == message.context && other.id == message.id) {
            return fail(lineNumber, QStringLiteral("%1 %2 is listed twice").arg(message.context, message.id));
        }
    }
    for (int column = 2; column < cells.size(); ++column) {
        const QString &cell = cells.at(column);
        if (cell.isEmpty()) {
            return fail(lineNumber, QStringLiteral("empty %1 text").arg(m_languages.at(column - 2)));
        }
        // Checked on the raw cell, so an escaped "\s" at either end passes and becomes a blank
        // only after unescaping.
        if (cell.front().isSpace() || cell.back().isSpace()) {
            return fail(lineNumber, QStringLiteral("%1 text starts or ends with a raw blank (write \\s)")
                                        .arg(m_languages.at(column - 2)));
        }
        QString text;
        if (!unescape(cell, text)) {
            return fail(lineNumber,
                        QStringLiteral("bad escape in the %1 text").arg(m_languages.at(column - 2)));
        }
        message.texts.append(text);
    }
    m_messages.append(message);
    return true;
}

bool MessageTable::unescape(const QString &cell, QString &text)
{
    text.clear();
    text.reserve(cell.size());
    for (int i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c != QLatin1Char('\\')) {
            text.append(c);
            continue;
        }
        // A backslash as the cell's last character has nothing to escape and fails.
        if (++i == cell.size()) {
            return false;
        }
        switch (cell.at(i).unicode()) {
        case 'n':
            text.append(QLatin1Char('\n'));
            break;
        case 's':
            text.append(QLatin1Char(' '));
            break;
        case '\\':
            text.append(QLatin1Char('\\'));
            break;
        // Only n, s and backslash are known after a backslash; "\t", for example, fails instead of
        // passing through.
        default:
            return false;
        }
    }
    return true;
}

bool MessageTable::substitute(const QHash<QString, QString> &values)
{
    for (Message &message : m_messages) {
        for (int i = 0; i < message.texts.size(); ++i) {
            QString &text = message.texts[i];
            QString result;
            int last = 0;
            // Rebuilds the text from the pieces between matches and the looked-up values, e.g.
            // "Join @NET@ now" with NET=Home gives "Join Home now"; inserted values are not
            // scanned again.
            QRegularExpressionMatchIterator it = PLACEHOLDER_PATTERN.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                const auto value = values.constFind(match.captured(1));
                // The first missing name stops the run; texts already replaced stay changed.
                if (value == values.constEnd()) {
                    m_error =
                        QStringLiteral("%1: %2 %3 (%4): no value for the placeholder %5")
                            .arg(m_path, message.context, message.id, m_languages.at(i), match.captured(0));
                    return false;
                }
                result += text.midRef(last, match.capturedStart() - last);
                result += *value;
                last = match.capturedEnd();
            }
            result += text.midRef(last);
            text = result;
        }
    }
    return true;
}

QString MessageTable::text(const Message &message, const QString &language) const
{
    const int index = m_languages.indexOf(language);
    // value() also gives a null string when the message has fewer texts than the index.
    return index < 0 ? QString() : message.texts.value(index);
}

bool MessageTable::fail(int lineNumber, const QString &what)
{
    m_error = QStringLiteral("%1:%2: %3").arg(m_path).arg(lineNumber).arg(what);
    return false;
}
