// Writes one Qt translation source (.ts) per language column of the master message table:
//   tilso_tsgen TABLE OUTPUT_PREFIX [NAME=VALUE ...]
// creates OUTPUT_PREFIX<language>.ts for every language, with the ids as source texts and the
// table's texts as finished translations; NAME=VALUE fills the placeholder "@NAME@".

#include "MessageTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

// QSaveFile writes to a temporary file, so the target appears or is replaced only when commit()
// succeeds after the whole document was written without an XML error.
bool writeCatalogue(const MessageTable &table, const QString &language, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tilso_tsgen: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setCodec("UTF-8");
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language);
    // The first column is the source language; a successful load() always has at least one column,
    // so constFirst() has an element.
    xml.writeAttribute(QStringLiteral("sourcelanguage"), table.languages().constFirst());

    // Messages of one context stay together, in the order in which the contexts first appear.
    QStringList contexts;
    for (const MessageTable::Message &message : table.messages()) {
        if (!contexts.contains(message.context)) {
            contexts.append(message.context);
        }
    }
    for (const QString &context : qAsConst(contexts)) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), context);
        // Each context rescans the whole message list, keeping the table's order within the
        // context.
        for (const MessageTable::Message &message : table.messages()) {
            if (message.context != context) {
                continue;
            }
            xml.writeStartElement(QStringLiteral("message"));
            xml.writeTextElement(QStringLiteral("source"), message.id);
            // The id is the source text and the cell the translation, so the source-language file
            // maps each id to its first-column text.
            xml.writeTextElement(QStringLiteral("translation"), table.text(message, language));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit()) {
        std::fprintf(stderr, "tilso_tsgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Fewer than two arguments after the program name is a usage error with exit code 2; table and
    // write errors exit with 1.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tilso_tsgen TABLE OUTPUT_PREFIX [NAME=VALUE ...]\n");
        return 2;
    }
    QHash<QString, QString> values;
    for (int i = 3; i < args.size(); ++i) {
        const int equals = args.at(i).indexOf(QLatin1Char('='));
        // A missing '=' (-1) or an empty name (0) is rejected; the value may be empty or hold '=',
        // e.g. "A=b=c" sets A to "b=c", and a repeated name keeps its last value.
        if (equals <= 0) {
            std::fprintf(stderr, "tilso_tsgen: expected NAME=VALUE, got \"%s\"\n", qPrintable(args.at(i)));
            return 2;
        }
        values.insert(args.at(i).left(equals), args.at(i).mid(equals + 1));
    }

    MessageTable table;
    if (!table.load(args.at(1)) || !table.substitute(values)) {
        std::fprintf(stderr, "tilso_tsgen: %s\n", qPrintable(table.errorString()));
        return 1;
    }
    // The first failing write stops the run; files already written stay.
    for (const QString &language : table.languages()) {
        if (!writeCatalogue(table, language, args.at(2) + language + QStringLiteral(".ts"))) {
            return 1;
        }
    }
    return 0;
}
