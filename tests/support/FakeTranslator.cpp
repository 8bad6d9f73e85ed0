/*
 * Keeps translations in a hash keyed by context and id; a missing pair yields a null string, so Qt
 * falls back to the source text.
 */
#include "FakeTranslator.h"

namespace {
QString key(const QString &context, const QString &id)
{
    return context + QLatin1Char('\n') + id;
}
} // namespace

void FakeTranslator::add(const QString &context, const QString &id, const QString &text)
{
    mTexts.insert(key(context, id), text);
}

QString FakeTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    return mTexts.value(key(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}
