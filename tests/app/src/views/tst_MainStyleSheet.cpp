#include "MainStyleSheet.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Sheets given to the ancestors of a screen, outermost first; "main" stands for the main sheet.
QWidget *chain(const QStringList &sheets, QWidget *root)
{
    QWidget *parent = root;
    for (const QString &sheet : sheets) {
        auto *next = new QWidget(parent);
        next->setStyleSheet(sheet == QLatin1String("main") ? StyleSheets::Tilso_StyleSheet : sheet);
        parent = next;
    }
    return parent;
}

// The screen: one label that the main sheet gives its colour by object name.
QWidget *screenIn(QWidget *parent)
{
    auto *screen = new QWidget(parent);
    auto *label = new QLabel(QStringLiteral("Select a language"), screen);
    label->setObjectName(QStringLiteral("SL_Label_Instructions"));
    (new QVBoxLayout(screen))->addWidget(label);
    return screen;
}

QColor labelColour(QWidget *screen)
{
    screen->ensurePolished();
    auto *label = screen->findChild<QLabel *>();
    return label->palette().color(QPalette::WindowText);
}
} // namespace

// A screen takes the main style sheet from the nearest ancestor that carries it, so that Qt parses it once
// for the window, and carries a copy of its own only where no ancestor gives the same rules.
class tst_MainStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ownCopyOnlyWhereNotInherited_data();
    void ownCopyOnlyWhereNotInherited();
    void followsTheAncestorsSheet();
};

void tst_MainStyleSheet::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_MainStyleSheet::ownCopyOnlyWhereNotInherited_data()
{
    QTest::addColumn<QStringList>("ancestors");
    QTest::addColumn<bool>("ownCopy");
    QTest::newRow("alone") << QStringList() << true;
    QTest::newRow("in the window") << QStringList{"main"} << false;
    QTest::newRow("frames between") << QStringList{"main", "", ""} << false;
    // The copy's rules take precedence over a sheet between, which they would not do from above.
    QTest::newRow("another sheet between") << QStringList{"main", "QLabel { color: red; }"} << true;
    QTest::newRow("another sheet only") << QStringList{"QLabel { color: red; }"} << true;
    QTest::newRow("the main sheet in another font")
        << QStringList{"QLabel { font-family: Serif; }\n" + StyleSheets::Tilso_StyleSheet} << true;
}

void tst_MainStyleSheet::ownCopyOnlyWhereNotInherited()
{
    QFETCH(QStringList, ancestors);
    QFETCH(bool, ownCopy);
    QWidget root;
    QWidget *screen = screenIn(chain(ancestors, &root));
    MainStyleSheet::applyTo(screen);
    QCOMPARE(screen->styleSheet(), ownCopy ? StyleSheets::Tilso_StyleSheet : QString());
    QCOMPARE(MainStyleSheet::isInherited(screen), !ownCopy);

    // Either way the screen shows the main sheet's look.
    QWidget reference;
    reference.setStyleSheet(StyleSheets::Tilso_StyleSheet);
    QCOMPARE(labelColour(screen), labelColour(screenIn(&reference)));
}

void tst_MainStyleSheet::followsTheAncestorsSheet()
{
    // Built alone the screen carries a copy; moved into the window it lets go of it, and takes one again
    // under a frame with a sheet of another, or when the sheet it is given differs from the window's.
    QWidget window;
    window.setStyleSheet(StyleSheets::Tilso_StyleSheet);
    window.ensurePolished(); // as a shown window is
    auto *frame = new QWidget(&window);
    QWidget *screen = screenIn(nullptr);
    MainStyleSheet::applyTo(screen);
    QCOMPARE(screen->styleSheet(), StyleSheets::Tilso_StyleSheet);
    const QColor shown = labelColour(screen);

    screen->setParent(&window);
    QVERIFY(screen->styleSheet().isEmpty());
    QCOMPARE(labelColour(screen), shown);

    frame->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    screen->setParent(frame);
    QCOMPARE(screen->styleSheet(), StyleSheets::Tilso_StyleSheet);
    QCOMPARE(labelColour(screen), shown);
    screen->setParent(&window);
    QVERIFY(screen->styleSheet().isEmpty());

    const QString previous = StyleSheets::Tilso_StyleSheet;
    StyleSheets::Tilso_StyleSheet += QStringLiteral("\n#SL_Label_Instructions { color: rgb(1, 2, 3); }");
    MainStyleSheet::applyTo(screen);
    QCOMPARE(screen->styleSheet(), StyleSheets::Tilso_StyleSheet);
    QCOMPARE(labelColour(screen), QColor(1, 2, 3));

    window.setStyleSheet(StyleSheets::Tilso_StyleSheet);
    MainStyleSheet::applyTo(screen);
    QVERIFY(screen->styleSheet().isEmpty());
    QCOMPARE(labelColour(screen), QColor(1, 2, 3));
    StyleSheets::Tilso_StyleSheet = previous;
}

QTEST_MAIN(tst_MainStyleSheet)
#include "tst_MainStyleSheet.moc"
