#ifndef PLACEHOLDERFILLER_H
#define PLACEHOLDERFILLER_H

#include <QPair>
#include <QString>
#include <QVector>

// Fills the %-placeholders of an HTML text in one pass: each placeholder of the text is replaced once,
// by the longest name that matches at its place, and what was put in is never scanned again. Text that
// names no known placeholder stays as it is.
class PlaceholderFiller
{
public:
    // A placeholder's name without the leading "%", and what replaces it.
    using Value = QPair<QString, QString>;

    // A label goes in as it is (it may hold markup).
    void addLabel(const QString &name, const QString &label);
    // A value goes in as plain text: its HTML-special characters become character entities.
    void addValue(const QString &name, const QString &value);

    QString fill(const QString &text) const;

private:
    QVector<Value> mValues; // longest name first
};

#endif // PLACEHOLDERFILLER_H
