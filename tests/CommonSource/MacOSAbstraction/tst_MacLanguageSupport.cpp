/*
 * Checks how the host layer turns locale environment variables into preferred languages, and how
 * MacLanguageSupport picks a current language from a language map. It also checks that
 * MacPlatformSupport hands a URL to the configured opener as one argument, with no shell in
 * between. setLocale rewrites LANGUAGE, LC_ALL, LC_MESSAGES and LANG in each test, so each case
 * starts from the environment it sets. The last test swaps in a shell script as URL opener through
 * HostConfiguration and resets it afterwards.
 */
#include "HostConfiguration.h"
#include "HostLocale.h"
#include "MacLanguageSupport.h"
#include "MacPlatformSupport.h"
#include "TestWaits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace OrvexCommon;

namespace {

// Index order matches the lists passed to setLocale.
const char *const LOCALE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the four locale variables (an empty text unsets one).
void setLocale(const QStringList &values)
{
    for (int i = 0; i < 4; ++i) {
        // QStringList::value gives an empty string past the end, so a shorter list unsets the
        // remaining variables; setLocale({}) clears all four.
        if (values.value(i).isEmpty()) {
            qunsetenv(LOCALE_VARIABLES[i]);
        } else {
            qputenv(LOCALE_VARIABLES[i], values.value(i).toUtf8());
        }
    }
}

QHash<unsigned int, QString> languageMap(const QStringList &languages)
{
    QHash<unsigned int, QString> map;
    for (int i = 0; i < languages.size(); ++i) {
        map.insert(uint(i), languages.at(i));
    }
    return map;
}

} // namespace

class tst_MacLanguageSupport : public QObject
{
    Q_OBJECT

private slots:
    void preferredLanguages_data();
    void preferredLanguages();
    void currentLanguage_data();
    void currentLanguage();
    void preferencesAreReadOnce();
    void launchWebPageWithoutShell();
};

void tst_MacLanguageSupport::preferredLanguages_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("languages");

    // Underscores become hyphens and the codeset and modifier are dropped, so fr_FR.UTF-8@euro
    // gives fr-FR.
    QTest::newRow("codeset and modifier dropped")
        << QStringList{QString(), QString(), QString(), QStringLiteral("fr_FR.UTF-8@euro")}
        << QStringList{QStringLiteral("fr-FR")};
    // LANGUAGE's colon list comes first with empty entries skipped, then LANG's language is
    // appended.
    QTest::newRow("LANGUAGE list first")
        << QStringList{QStringLiteral("de:fr_FR:"), QString(), QString(), QStringLiteral("en_US.UTF-8")}
        << QStringList{QStringLiteral("de"), QStringLiteral("fr-FR"), QStringLiteral("en-US")};
    QTest::newRow("LC_ALL over LANG")
        << QStringList{QString(), QStringLiteral("sv_SE"), QString(), QStringLiteral("da_DK")}
        << QStringList{QStringLiteral("sv-SE")};
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{QString(), QString(), QStringLiteral("it_IT"), QStringLiteral("da_DK")}
        << QStringList{QStringLiteral("it-IT")};
    // C and POSIX are skipped, and LC_ALL set to C also keeps LANG's ja_JP out.
    QTest::newRow("C and POSIX skipped")
        << QStringList{QStringLiteral("POSIX"), QStringLiteral("C"), QString(), QStringLiteral("ja_JP")}
        << QStringList();
    QTest::newRow("nothing set") << QStringList() << QStringList();
    // nl_NL and nl_NL.UTF-8 both reduce to nl-NL, and only one copy is kept.
    QTest::newRow("no duplicates") << QStringList{QStringLiteral("nl_NL:nl_NL.UTF-8"), QString(), QString(),
                                                  QStringLiteral("nl_NL")}
                                   << QStringList{QStringLiteral("nl-NL")};
}

void tst_MacLanguageSupport::preferredLanguages()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, languages);
    setLocale(environment);
    QCOMPARE(HostLocale::PreferredLanguages(), languages);
    MacLanguageSupport support;
    // In every row GetLanguages appends en after the preferred languages.
    QCOMPARE(support.GetLanguages(), languages + QStringList{QStringLiteral("en")});
}

void tst_MacLanguageSupport::currentLanguage_data()
{
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QStringList>("map");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("current");

    QTest::newRow("first supported") << QStringLiteral("fr:de")
                                     << QStringList{QStringLiteral("de"), QStringLiteral("en")} << 1
                                     << QStringLiteral("de");
    QTest::newRow("no map") << QStringLiteral("fr:de") << QStringList() << 0 << QString();
    QTest::newRow("case ignored") << QString() << QStringList{QStringLiteral("EN")} << 1
                                  << QStringLiteral("en");
    QTest::newRow("same map twice") << QStringLiteral("fr:de")
                                    << QStringList{QStringLiteral("de"), QStringLiteral("en")} << 2
                                    << QStringLiteral("de");
    QTest::newRow("region falls back to the language")
        << QStringLiteral("de_DE") << QStringList{QStringLiteral("en"), QStringLiteral("de")} << 1
        << QStringLiteral("de");
    // Map entries are normalised, so PT-br matches pt_BR as pt-BR and wins over the bare pt.
    QTest::newRow("region before its language")
        << QStringLiteral("pt_BR") << QStringList{QStringLiteral("pt"), QStringLiteral("PT-br")} << 1
        << QStringLiteral("pt-BR");
    // The preference fr_CA falls back to fr before de, the next preference, is tried.
    QTest::newRow("fallback before the next preference")
        << QStringLiteral("fr_CA:de") << QStringList{QStringLiteral("de"), QStringLiteral("fr")} << 1
        << QStringLiteral("fr");
    // zh-Hant-TW reaches zh once both script and region are gone.
    QTest::newRow("script and region dropped in turn")
        << QStringLiteral("zh-Hant-TW") << QStringList{QStringLiteral("zh")} << 1 << QStringLiteral("zh");
    // No match at all gives an empty result; the appended en doesn't help because the map lacks
    // en.
    QTest::newRow("no language of that family")
        << QStringLiteral("fr_FR") << QStringList{QStringLiteral("de")} << 1 << QString();
}

void tst_MacLanguageSupport::currentLanguage()
{
    QFETCH(QString, preferred);
    QFETCH(QStringList, map);
    QFETCH(int, times);
    QFETCH(QString, current);
    // LANGUAGE holds the preference and LC_ALL=C keeps LANG and LC_MESSAGES out. With an empty
    // preference only the appended en is left, which is how the "case ignored" row gets en.
    setLocale({preferred, QStringLiteral("C")});
    MacLanguageSupport support;
    for (int i = 0; i < times; ++i) {
        // times counts the SetLanguageMap calls; zero leaves no map and gives an empty current
        // language.
        support.SetLanguageMap(languageMap(map));
    }
    QCOMPARE(support.GetCurrentLanguage(), current);
    // IsLanguageSupported answers true for any code, even an unknown or empty one.
    QVERIFY(support.IsLanguageSupported(QStringLiteral("xx")));
    QVERIFY(support.IsLanguageSupported(QString()));
}

void tst_MacLanguageSupport::preferencesAreReadOnce()
{
    setLocale({QStringLiteral("fi")});
    MacLanguageSupport support;
    QCOMPARE(support.GetLanguages(), (QStringList{QStringLiteral("fi"), QStringLiteral("en")}));
    setLocale({QStringLiteral("hu")});
    // Changing the environment after the first call leaves the result unchanged.
    QCOMPARE(support.GetLanguages(), (QStringList{QStringLiteral("fi"), QStringLiteral("en")}));
}

void tst_MacLanguageSupport::launchWebPageWithoutShell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("arguments"));
    const QString opener = dir.filePath(QStringLiteral("opener"));
    {
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its argument count and arguments to a .part file and then renames it,
        // so the record appears only once complete.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + QFile::encodeName(record) +
                     ".part'\nmv '" + QFile::encodeName(record) + ".part' '" + QFile::encodeName(record) +
                     "'\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    HostConfiguration::SetUrlOpener(opener);
    const QString url =
        QStringLiteral("http://www.example.com/a page?lang=fr&q=\u00fc;$(touch %1/ran)`id`").arg(dir.path());
    MacPlatformSupport support;
    support.LaunchWebPage(url);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), TestWaits::EVENT_MS);
    HostConfiguration::Reset();

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Exactly one argument, encoded as QUrl::toEncoded does, and no ran file.
    QCOMPARE(lines.value(0), QByteArray("1"));
    QCOMPARE(lines.value(1), QUrl(url).toEncoded());
    QVERIFY(lines.value(1).contains("a%20page") && lines.value(1).contains("%C3%BC"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ran"))));
}

QTEST_GUILESS_MAIN(tst_MacLanguageSupport)
#include "tst_MacLanguageSupport.moc"
