#ifndef FONTPROVIDER_H
#define FONTPROVIDER_H

#include <QFontDatabase>
#include <QString>
#include <QStringList>

// Which font family shows a language's writing system. The installed fonts are read through three
// virtual look-ups, so that tests can stand in a machine of their own; the choice itself is fixed:
// - Chinese, Japanese and Korean take the Noto CJK family of that language, Thai a Thai family of the
//   tlwg collection, when installed;
// - every other writing system takes the family that "Arial" resolves to through the font matching
//   (on Debian fontconfig gives its metric-compatible Liberation Sans), when it serves that system;
// - otherwise the first family installed for the writing system, and with none the default family.
class FontProvider
{
public:
    FontProvider() = default;
    virtual ~FontProvider() = default;
    FontProvider(const FontProvider &) = delete;
    FontProvider &operator=(const FontProvider &) = delete;

    // The families installed for a writing system (the font database's list).
    virtual QStringList families(QFontDatabase::WritingSystem writingSystem) const;
    // The family that the font matching resolves a wanted family name to.
    virtual QString resolvedFamily(const QString &family) const;
    // The family of a default-constructed font.
    virtual QString defaultFamily() const;

    // True when at least one family is installed for the writing system.
    bool hasFamilyFor(QFontDatabase::WritingSystem writingSystem) const;
    // The family the screens use for the writing system.
    QString familyFor(QFontDatabase::WritingSystem writingSystem) const;

    // The provider in use: the machine's own unless a test has put one of its own in place.
    static const FontProvider &current();
    // Puts a provider in place (not owned); null gives the machine's own back.
    static void setCurrentForTesting(const FontProvider *provider);
};

#endif // FONTPROVIDER_H
