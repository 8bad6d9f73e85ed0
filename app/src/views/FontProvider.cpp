#include "FontProvider.h"

#include <QFont>
#include <QFontInfo>

namespace {
// The family the main style sheet was drawn for; resolved, never taken literally.
const QString WANTED_FAMILY = QStringLiteral("Arial");

const FontProvider *sTestProvider = nullptr;

// The families preferred for a writing system, best first; empty where the resolved wanted family serves.
QStringList preferredFamilies(QFontDatabase::WritingSystem writingSystem)
{
    switch (writingSystem) {
    case QFontDatabase::Japanese:
        return {QStringLiteral("Noto Sans CJK JP")};
    case QFontDatabase::Korean:
        return {QStringLiteral("Noto Sans CJK KR")};
    case QFontDatabase::SimplifiedChinese:
        return {QStringLiteral("Noto Sans CJK SC")};
    case QFontDatabase::TraditionalChinese:
        return {QStringLiteral("Noto Sans CJK TC")};
    case QFontDatabase::Thai:
        // Loma is fontconfig's own sans-serif for Thai; the others are the collection's other sans faces.
        return {QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Waree")};
    default:
        return {};
    }
}
} // namespace

QStringList FontProvider::families(QFontDatabase::WritingSystem writingSystem) const
{
    return QFontDatabase().families(writingSystem);
}

QString FontProvider::resolvedFamily(const QString &family) const
{
    return QFontInfo(QFont(family)).family();
}

QString FontProvider::defaultFamily() const
{
    return QFont().family();
}

bool FontProvider::hasFamilyFor(QFontDatabase::WritingSystem writingSystem) const
{
    return !families(writingSystem).isEmpty();
}

QString FontProvider::familyFor(QFontDatabase::WritingSystem writingSystem) const
{
    const QStringList installed = families(writingSystem);
    const QStringList preferred = preferredFamilies(writingSystem);
    for (const QString &family : preferred) {
        if (installed.contains(family)) {
            return family;
        }
    }
    if (preferred.isEmpty()) {
        const QString resolved = resolvedFamily(WANTED_FAMILY);
        if (installed.contains(resolved)) {
            return resolved;
        }
    }
    if (!installed.isEmpty()) {
        return installed.first();
    }
    return defaultFamily();
}

const FontProvider &FontProvider::current()
{
    static const FontProvider machine;
    return sTestProvider ? *sTestProvider : machine;
}

void FontProvider::setCurrentForTesting(const FontProvider *provider)
{
    sTestProvider = provider;
}
