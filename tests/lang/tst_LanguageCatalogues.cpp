// The built-in translation catalogues against the master message table they are made from.

#include "MessageTable.h"
#include "TilsoSettings.h"

#include <QRegularExpression>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// The reference language: it must be the table's first column, and translationKeepsWhatIsNotProse
// compares every other language against it.
const QString SOURCE_LANGUAGE = QStringLiteral("en_US");
// Sixteen languages; the table's columns must be this set in any order, and each language must
// have a catalogue.
const QStringList LANGUAGES = {
    QStringLiteral("da_DK"), QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("es_ES"),
    QStringLiteral("fr_FR"), QStringLiteral("it_IT"), QStringLiteral("hu_HU"), QStringLiteral("nl_NL"),
    QStringLiteral("pl_PL"), QStringLiteral("sv_SE"), QStringLiteral("fi_FI"), QStringLiteral("zh_CN"),
    QStringLiteral("zh_TW"), QStringLiteral("ko_KR"), QStringLiteral("ja_JP"), QStringLiteral("th_TH")};

// Contexts whose texts are shown as written, in every language.
const QStringList UNTRANSLATED_CONTEXTS = {QStringLiteral("MerrivoWithBadBCOVersionDiscovered"),
                                           QStringLiteral("PelkBlackboard")};

// Names that no translation changes.
const QStringList FIXED_NAMES = {
    QStringLiteral("Tonalis"), QStringLiteral("Ilvo"),   QStringLiteral("Wi-Fi"),
    QStringLiteral("AirPlay"), QStringLiteral("Orvex"),  QStringLiteral("iPod touch"),
    QStringLiteral("iPad"),    QStringLiteral("iPhone"), QStringLiteral("USB")};

// Every match of the pattern in order of appearance, so comparing two such lists also checks their
// order.
QStringList allMatches(const QString &pattern, const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) {
        found.append(it.next().captured(0));
    }
    return found;
}

// The same matches, sorted, for parts that a translation may reorder.
QStringList sortedMatches(const QString &pattern, const QString &text)
{
    QStringList found = allMatches(pattern, text);
    found.sort();
    return found;
}

// "&" that marks a menu accelerator: not an HTML entity and not the escaped "&&".
int acceleratorCount(QString text)
{
    // Entities go first, then escaped pairs; for example, "&amp; &&Save &Open" becomes " Save
    // &Open", which counts 1.
    text.remove(QRegularExpression(QStringLiteral("&([A-Za-z]+|#[0-9]+);")));
    text.remove(QStringLiteral("&&"));
    return text.count(QLatin1Char('&'));
}

QString trailingWhitespace(const QString &text)
{
    // The run of whitespace at the end, which may be empty; for example, "Done: \n" gives " \n".
    return QRegularExpression(QStringLiteral("\\s*$")).match(text).captured(0);
}

// French sets a no-break space before "»", ":", ";", "?" and "!" and after "«" (U+00A0, or the narrow U+202F
// before ";", "?" and "!"), so that the mark never starts a line alone. A breakable space in those places,
// outside markup, is a fault.
const QRegularExpression
    FRENCH_BREAKABLE_SPACE(QStringLiteral("[^\\S\\x{00A0}\\x{202F}](?=[»:;?!])|«[^\\S\\x{00A0}\\x{202F}]"),
                           QRegularExpression::UseUnicodePropertiesOption);

QString leadingWhitespace(const QString &text)
{
    // The run of whitespace at the start, which may be empty.
    return QRegularExpression(QStringLiteral("^\\s*")).match(text).captured(0);
}

} // namespace

class tst_LanguageCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void catalogueAnswersEveryMessage_data();
    void catalogueAnswersEveryMessage();
    void untranslatedContextsStayOut();
    void translationKeepsWhatIsNotProse_data();
    void translationKeepsWhatIsNotProse();
    void sameIdSameTextInEveryContext_data();
    void sameIdSameTextInEveryContext();
    void languageScreenTextsMatch_data();
    void languageScreenTextsMatch();
    void frenchPunctuationCannotWrapAlone();

private:
    // A catalogue's text for the message's context and id.
    QString translated(const QString &language, const MessageTable::Message &message) const;

    // The master table, loaded and filled in once in initTestCase.
    MessageTable m_table;
    // One loaded catalogue per language, owned here; at() throws for a language that is not in
    // LANGUAGES.
    std::map<QString, std::unique_ptr<QTranslator>> m_translators;
};

void tst_LanguageCatalogues::initTestCase()
{
    // On failure, the table's own error string becomes the test's message.
    QVERIFY2(m_table.load(QStringLiteral(TILSO_MESSAGE_TABLE)), qPrintable(m_table.errorString()));
    // Values for the table's named settings; MAIN_WEB_DOMAIN takes only the host part of the main
    // web site's address.
    const QHash<QString, QString> settings = {
        {QStringLiteral("REGISTRATION_PAGE"), QString::fromUtf8(TilsoSettings::REGISTRATION_PAGE)},
        {QStringLiteral("DOWNLOAD_PAGE"), QString::fromUtf8(TilsoSettings::DOWNLOAD_PAGE)},
        {QStringLiteral("MAIN_WEB_DOMAIN"), QUrl(QString::fromUtf8(TilsoSettings::MAIN_WEB_SITE)).host()},
    };
    QVERIFY2(m_table.substitute(settings), qPrintable(m_table.errorString()));
    QVERIFY(!m_table.messages().isEmpty());

    // The table's columns: the source language comes first, and the columns are then compared as a
    // set with LANGUAGES.
    QStringList columns = m_table.languages();
    QCOMPARE(columns.constFirst(), SOURCE_LANGUAGE);
    columns.sort();
    QStringList expected = LANGUAGES;
    expected.sort();
    QCOMPARE(columns, expected);

    for (const QString &language : LANGUAGES) {
        auto translator = std::make_unique<QTranslator>();
        // For example, de_DE loads ":/lang/tilsoUiApp_de_DE".
        const QString path = QStringLiteral(":/lang/tilsoUiApp_") + language;
        QVERIFY2(translator->load(path), qPrintable(path));
        // A catalogue that loads yet holds nothing fails here.
        QVERIFY(!translator->isEmpty());
        m_translators.emplace(language, std::move(translator));
    }
}

QString tst_LanguageCatalogues::translated(const QString &language,
                                           const MessageTable::Message &message) const
{
    // QTranslator::translate gives an empty string when the catalogue has no entry.
    return m_translators.at(language)->translate(message.context.toUtf8().constData(),
                                                 message.id.toUtf8().constData());
}

void tst_LanguageCatalogues::catalogueAnswersEveryMessage_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : LANGUAGES) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void tst_LanguageCatalogues::catalogueAnswersEveryMessage()
{
    QFETCH(QString, language);
    // Every message of the table, in every language, the source language included.
    for (const MessageTable::Message &message : m_table.messages()) {
        const QString where = message.context + QLatin1Char(' ') + message.id;
        const QString text = translated(language, message);
        // An empty text means no entry, and the bare id means the entry was never translated.
        QVERIFY2(!text.isEmpty() && text != message.id, qPrintable(where));
        // The catalogue's text must equal the table's cell for this language.
        QVERIFY2(text == m_table.text(message, language), qPrintable(where + QStringLiteral(": ") + text));
    }
}

void tst_LanguageCatalogues::untranslatedContextsStayOut()
{
    // The table holds no message in these contexts.
    for (const MessageTable::Message &message : m_table.messages()) {
        QVERIFY2(!UNTRANSLATED_CONTEXTS.contains(message.context), qPrintable(message.context));
    }
    // No catalogue answers any table id under these contexts, so those texts are shown as written.
    for (const QString &language : LANGUAGES) {
        for (const QString &context : UNTRANSLATED_CONTEXTS) {
            for (const MessageTable::Message &message : m_table.messages()) {
                const QString text = m_translators.at(language)->translate(context.toUtf8().constData(),
                                                                           message.id.toUtf8().constData());
                QVERIFY2(text.isEmpty(), qPrintable(language + QLatin1Char(' ') + context));
            }
        }
    }
}

void tst_LanguageCatalogues::translationKeepsWhatIsNotProse_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("text");
    for (const QString &language : LANGUAGES) {
        // English is the reference, so it gets no rows.
        if (language == SOURCE_LANGUAGE) {
            continue;
        }
        for (const MessageTable::Message &message : m_table.messages()) {
            const QString name =
                language + QLatin1Char(' ') + message.context + QLatin1Char(' ') + message.id;
            // One row per language and message, which gives 15 times the message count; the row
            // name tells which text failed.
            QTest::newRow(qPrintable(name))
                << translated(SOURCE_LANGUAGE, message) << translated(language, message);
        }
    }
}

void tst_LanguageCatalogues::translationKeepsWhatIsNotProse()
{
    QFETCH(QString, english);
    QFETCH(QString, text);
    // Markup with its attributes (link targets and styles), in the same order.
    QCOMPARE(allMatches(QStringLiteral("<[^>]*>"), text), allMatches(QStringLiteral("<[^>]*>"), english));
    // Addresses, also where they are the visible text of a link.
    QCOMPARE(allMatches(QStringLiteral("[a-z]+://[^\\s\"<]+"), text),
             allMatches(QStringLiteral("[a-z]+://[^\\s\"<]+"), english));
    // Placeholders are compared sorted, as a translation may reorder them: "%2 of %1" and "%1 of
    // %2" both give %1, %2.
    QCOMPARE(sortedMatches(QStringLiteral("%[0-9]+"), text),
             sortedMatches(QStringLiteral("%[0-9]+"), english));
    // The same number of accelerator marks.
    QCOMPARE(acceleratorCount(text), acceleratorCount(english));
    // Line breaks and leading and trailing whitespace keep the English layout.
    QCOMPARE(text.count(QLatin1Char('\n')), english.count(QLatin1Char('\n')));
    QCOMPARE(leadingWhitespace(text), leadingWhitespace(english));
    QCOMPARE(trailingWhitespace(text), trailingWhitespace(english));
    // The ellipsis character and three dots are counted apart, so neither may stand in for the
    // other.
    QCOMPARE(text.count(QChar(0x2026)), english.count(QChar(0x2026)));
    QCOMPARE(text.count(QStringLiteral("...")), english.count(QStringLiteral("...")));
    // A fixed name need only appear in the translation when the English text has it.
    for (const QString &name : FIXED_NAMES) {
        if (english.contains(name)) {
            QVERIFY2(text.contains(name), qPrintable(name));
        }
    }
}

void tst_LanguageCatalogues::sameIdSameTextInEveryContext_data()
{
    // The same one row per language.
    catalogueAnswersEveryMessage_data();
}

void tst_LanguageCatalogues::sameIdSameTextInEveryContext()
{
    QFETCH(QString, language);
    // Keeps the first translation seen for each id; every later context with that id must give the
    // same text.
    QHash<QString, QString> textOfId;
    for (const MessageTable::Message &message : m_table.messages()) {
        const QString text = translated(language, message);
        const auto first = textOfId.constFind(message.id);
        if (first == textOfId.constEnd()) {
            textOfId.insert(message.id, text);
        } else {
            QVERIFY2(*first == text, qPrintable(message.context + QLatin1Char(' ') + message.id));
        }
    }
}

void tst_LanguageCatalogues::languageScreenTextsMatch_data()
{
    // The language screen shows these texts for a highlighted row before its catalogue is installed;
    // the catalogue must then show the same. Polish is the one exception: the catalogue's prompt is
    // the shorter "Wybierz język." where the screen's row says "Wybierz swój język.".
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("ok");
    // The superscript mark, which both %1 places in the name take.
    const QString mark = QStringLiteral("<sup>®</sup>");
    const QString name = QStringLiteral("Tonalis%1 Ilvo Wi-Fi%1").arg(mark);
    QTest::newRow("da_DK") << "da_DK" << name + " konfigurationsprogram"
                           << "Vælg dit sprog."
                           << "Ok";
    QTest::newRow("de_DE") << "de_DE" << name + " Setup-Anwendung"
                           << "Bitte wählen Sie Ihre Sprache."
                           << "OK";
    QTest::newRow("en_US") << "en_US" << name + " Setup Application"
                           << "Please select your language."
                           << "OK";
    QTest::newRow("es_ES") << "es_ES"
                           << "Aplicación de instalación de " + name << "Seleccione el idioma."
                           << "Aceptar";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "Configuration de " + name << "Choisissez votre langue."
                           << "OK";
    QTest::newRow("it_IT") << "it_IT"
                           << "Applicazione di configurazione " + name << "Selezionare la lingua."
                           << "OK";
    QTest::newRow("hu_HU") << "hu_HU" << name + " Konfigurációs alkalmazás"
                           << "Kérjük, válasszon nyelvet."
                           << "OK";
    QTest::newRow("nl_NL") << "nl_NL"
                           << "Installatieprogramma voor " + name << "Selecteer uw taal."
                           << "OK";
    QTest::newRow("pl_PL") << "pl_PL"
                           << "Aplikacja instalacyjna " + name << "Wybierz język."
                           << "OK";
    QTest::newRow("sv_SE") << "sv_SE"
                           << "Installationsprogram för " + name << "Välj ett språk."
                           << "OK";
    QTest::newRow("fi_FI") << "fi_FI" << name + " -asennussovellus"
                           << "Valitse kieli."
                           << "OK";
    QTest::newRow("zh_CN") << "zh_CN" << name + " Setup Application"
                           << "请选择语言。"
                           << "确定";
    QTest::newRow("zh_TW") << "zh_TW" << name + " Setup Application"
                           << "請選取語言。"
                           << "確定";
    QTest::newRow("ko_KR") << "ko_KR" << name + " 설정 응용 프로그램"
                           << "사용할 언어를 선택합니다."
                           << "확인";
    QTest::newRow("ja_JP") << "ja_JP" << name + "セットアップアプリケーション"
                           << "言語を選択してください。"
                           << "OK";
    QTest::newRow("th_TH") << "th_TH"
                           << "แอปพลิเคชันการตั้งค่า " + name << "โปรดเลือกภาษาของคุณ"
                           << "ตกลง";
}

void tst_LanguageCatalogues::languageScreenTextsMatch()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, ok);
    // The three ids the language screen uses for its title, prompt and OK key, each in its own
    // context.
    const QTranslator &translator = *m_translators.at(language);
    QCOMPARE(translator.translate("QObject", "00018"), title);
    QCOMPARE(translator.translate("SelectLanguage", "00093"), prompt);
    QCOMPARE(translator.translate("SelectLanguage", "00085"), ok);
}

void tst_LanguageCatalogues::frenchPunctuationCannotWrapAlone()
{
    QStringList faults;
    for (const MessageTable::Message &message : m_table.messages()) {
        QString text = translated(QStringLiteral("fr_FR"), message);
        // Markup goes first, so a colon or space inside a tag's attributes is not taken for French
        // punctuation.
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Only the first fault of each message is reported.
        const QRegularExpressionMatch fault = FRENCH_BREAKABLE_SPACE.match(text);
        if (fault.hasMatch()) {
            // An excerpt of 14 characters starting up to 12 before the fault. qMax keeps a fault
            // near the start from reaching before index 0; for example, a fault at 5 gives mid(0,
            // 14).
            faults << message.context + QLatin1Char(' ') + message.id + QStringLiteral(": \"") +
                          text.mid(qMax(0, fault.capturedStart() - 12), 14) + QLatin1Char('"');
        }
    }
    // All faults are collected first, so one run lists every faulty message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
}

QTEST_GUILESS_MAIN(tst_LanguageCatalogues)
#include "tst_LanguageCatalogues.moc"
