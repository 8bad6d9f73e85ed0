#ifndef MESSAGETABLE_H
#define MESSAGETABLE_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The master table of the translation catalogues: a UTF-8 text file with one message per line and
// tab-separated columns "context", "id", then one column per language (the first being the source
// language). Lines starting with '#' and empty lines are comments. The first other line names the
// columns. A cell is never empty and never starts or ends with a blank; inside a cell "\n" is a line
// break, "\s" a blank (for texts that end with one) and "\\" a backslash. "@NAME@" in a cell is a
// placeholder for a setting, replaced by substitute().
class MessageTable
{
public:
    struct Message
    {
        QString context;
        QString id;
        QStringList texts; // one per language, in the order of languages()
    };

    bool load(const QString &path);
    // Replaces every "@NAME@" by values[NAME]; fails on a placeholder without a value.
    bool substitute(const QHash<QString, QString> &values);

    QString errorString() const { return m_error; }
    QStringList languages() const { return m_languages; }
    const QVector<Message> &messages() const { return m_messages; }
    // The text of a message in a language; a null string when the language has no column.
    QString text(const Message &message, const QString &language) const;

private:
    bool parseLine(const QString &line, int lineNumber);
    bool fail(int lineNumber, const QString &what);
    static bool unescape(const QString &cell, QString &text);

    QString m_path;
    QString m_error;
    QStringList m_languages;
    QVector<Message> m_messages;
};

#endif // MESSAGETABLE_H
