// Every text id that a form or the screens' code uses has its text in the catalogues' master table, for the
// context it is translated in. The forms and sources are read from the source tree.

#include "MessageTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// Contexts whose texts are shown as written: a form translated in one of them holds no ids.
const QStringList UNTRANSLATED_CONTEXTS = {QStringLiteral("MerrivoWithBadBCOVersionDiscovered"),
                                           QStringLiteral("PelkBlackboard")};
// The context of texts chosen at run time.
const QString RUN_TIME_CONTEXT = QStringLiteral("QObject");

const QRegularExpression TEXT_ID(QStringLiteral("^\\d{5}$"));
const QRegularExpression TEXT_ID_LITERAL(QStringLiteral("\"(\\d{5})\""));
// How a screen names the context it translates its form's ids in.
const QRegularExpression FORM_CONTEXT(
    QStringLiteral("(?:DialogPage<\\w+>|ProgressMessagePage|SetupCompleteScreen|mTexts)\\(\\s*\"(\\w+)\"|"
                   "\\bCONTEXT\\[\\]\\s*=\\s*\"(\\w+)\""));

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList filesUnder(const QString &folder, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    files.sort();
    return files;
}

struct Form
{
    QString className;
    QStringList ids;
};

// The form's class and the ids of its translatable texts.
Form readForm(const QString &path)
{
    Form form;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return form;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("class") && form.className.isEmpty()) {
            form.className = xml.readElementText();
        } else if (xml.name() == QLatin1String("string") &&
                   xml.attributes().value(QLatin1String("notr")) != QLatin1String("true")) {
            const QString text = xml.readElementText();
            if (TEXT_ID.match(text).hasMatch()) {
                form.ids << text;
            }
        }
    }
    return form;
}
} // namespace

class tst_TextIds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formIdsAreInTheTable_data();
    void formIdsAreInTheTable();
    void runTimeIdsAreInTheTable_data();
    void runTimeIdsAreInTheTable();

private:
    bool inTable(const QString &context, const QString &id) const;
    // The contexts the source that builds this form translates in (its own class's when it names none).
    QStringList formContexts(const QString &formClass) const;

    QSet<QString> mTable;
    QStringList mSources;
};

void tst_TextIds::initTestCase()
{
    MessageTable table;
    QVERIFY2(table.load(QStringLiteral(TILSO_MESSAGE_TABLE)), qPrintable(table.errorString()));
    for (const MessageTable::Message &message : table.messages()) {
        mTable.insert(message.context + QLatin1Char('/') + message.id);
    }
    mSources = filesUnder(QStringLiteral(TILSO_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    QVERIFY(!mSources.isEmpty());
}

bool tst_TextIds::inTable(const QString &context, const QString &id) const
{
    return mTable.contains(context + QLatin1Char('/') + id);
}

QStringList tst_TextIds::formContexts(const QString &formClass) const
{
    const QString include = QStringLiteral("#include \"ui_%1.h\"").arg(formClass);
    QStringList contexts;
    for (const QString &source : mSources) {
        const QString text = readAll(source);
        if (!text.contains(include)) {
            continue;
        }
        QRegularExpressionMatchIterator it = FORM_CONTEXT.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            contexts << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
        }
    }
    return contexts.isEmpty() ? QStringList{formClass} : contexts;
}

void tst_TextIds::formIdsAreInTheTable_data()
{
    QTest::addColumn<QString>("form");
    const QStringList forms = filesUnder(QStringLiteral(TILSO_SOURCE_DIR), {QStringLiteral("*.ui")});
    QVERIFY(forms.size() > 20);
    for (const QString &form : forms) {
        QTest::newRow(qPrintable(QDir(QStringLiteral(TILSO_SOURCE_DIR)).relativeFilePath(form))) << form;
    }
}

void tst_TextIds::formIdsAreInTheTable()
{
    QFETCH(QString, form);
    const Form read = readForm(form);
    QVERIFY(!read.className.isEmpty());
    const QStringList contexts = formContexts(read.className);
    for (const QString &context : contexts) {
        if (UNTRANSLATED_CONTEXTS.contains(context)) {
            QVERIFY2(read.ids.isEmpty(), qPrintable(context + QStringLiteral(" shows its texts as written")));
            continue;
        }
        for (const QString &id : read.ids) {
            QVERIFY2(inTable(context, id), qPrintable(context + QLatin1Char(' ') + id));
        }
    }
}

void tst_TextIds::runTimeIdsAreInTheTable_data()
{
    QTest::addColumn<QString>("source");
    int withIds = 0;
    for (const QString &source : mSources) {
        if (TEXT_ID_LITERAL.match(readAll(source)).hasMatch()) {
            QTest::newRow(qPrintable(QDir(QStringLiteral(TILSO_SOURCE_DIR)).relativeFilePath(source)))
                << source;
            ++withIds;
        }
    }
    QVERIFY(withIds > 0);
}

// An id written in the code is chosen at run time and translated in the run-time context, or, in the source
// of a screen with a form, in the form's context.
void tst_TextIds::runTimeIdsAreInTheTable()
{
    QFETCH(QString, source);
    const QString text = readAll(source);
    QStringList contexts = {RUN_TIME_CONTEXT};
    const QRegularExpression formInclude(QStringLiteral("#include \"ui_(\\w+)\\.h\""));
    QRegularExpressionMatchIterator forms = formInclude.globalMatch(text);
    while (forms.hasNext()) {
        contexts += formContexts(forms.next().captured(1));
    }
    QRegularExpressionMatchIterator it = TEXT_ID_LITERAL.globalMatch(text);
    while (it.hasNext()) {
        const QString id = it.next().captured(1);
        const bool found = std::any_of(contexts.begin(), contexts.end(),
                                       [&](const QString &context) { return inTable(context, id); });
        QVERIFY2(found,
                 qPrintable(id + QStringLiteral(" in none of ") + contexts.join(QStringLiteral(", "))));
    }
}

QTEST_GUILESS_MAIN(tst_TextIds)
#include "tst_TextIds.moc"
