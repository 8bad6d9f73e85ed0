#include "AdvancedConfigurationWidget.h"
#include "FakeTranslator.h"
#include "SelectLanguage.h"
#include "SetupScreenBench.h"
#include "StyleSheetFixture.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// The labels of the column, and the field frame and error label of each of the seven field rows.
const char *const LABELS[] = {"AC_Label_Dhcp",        "AC_Label_IpAddress",  "AC_Label_SubnetAddress",
                              "AC_Label_GatewayIp",   "AC_Label_DnsServer1", "AC_Label_DnsServer2",
                              "AC_Label_ProxyServer", "AC_Label_ProxyPort"};
const char *const FIELD_FRAMES[] = {"AC_Frame_IpAddress",  "AC_Frame_SubnetAddress", "AC_Frame_GatewayIp",
                                    "AC_Frame_DnsServer1", "AC_Frame_DnsServer2",    "AC_Frame_ProxyServer",
                                    "AC_Frame_ProxyPort"};
const char *const RADIOS[] = {"AC_RadioButton_AutoIp", "AC_RadioButton_StaticIp"};
constexpr int FORM_WIDTH = 185; // the column's width in the form
} // namespace

// The label column of the advanced IP configuration screen, built for real in the setup frame with the
// main style sheet in each language's font: no label loses the start of its text in any catalogue, the
// labels share one width, the error texts start where the fields do, and the fields stay inside the data
// area; the column narrows back to the form's width and never pushes the fields out.
class tst_LabelColumn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyLabelFitsInEveryLanguage_data();
    void everyLabelFitsInEveryLanguage();
    void columnFollowsTheLanguageWithinTheDataArea();

private:
    // Lets the layouts take the new texts and fonts.
    static void settle();
    template <typename Widget> Widget *child(const char *name) const
    {
        return mScreen->findChild<Widget *>(QLatin1String(name));
    }
    QWidget *viewport() const { return child<QScrollArea>("AC_ScrollArea_Data")->viewport(); }
    // The left and right edges of a widget in the data area's viewport.
    int left(const QWidget *widget) const { return widget->mapTo(viewport(), QPoint(0, 0)).x(); }
    int right(const QWidget *widget) const { return left(widget) + widget->width(); }
    // What is wrong with the layout in the language shown; empty when nothing is.
    QString layoutFaults() const;
    int column() const { return child<QLabel>(LABELS[0])->width(); }

    std::unique_ptr<SetupScreenBench> mBench;
    AdvancedConfigurationWidget *mScreen = nullptr;
};

void tst_LabelColumn::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_LabelColumn::init()
{
    mBench = std::make_unique<SetupScreenBench>();
    mScreen = new AdvancedConfigurationWidget(nullptr);
    QVERIFY(mBench->show(mScreen));
}

void tst_LabelColumn::cleanup()
{
    mBench.reset();
    mScreen = nullptr;
    QVERIFY(loadStyleSheetsForTests());
}

void tst_LabelColumn::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QString tst_LabelColumn::layoutFaults() const
{
    QStringList faults;
    const int column = child<QLabel>(LABELS[0])->width();
    for (const char *name : LABELS) {
        const QLabel *label = child<QLabel>(name);
        if (label->width() != column || label->sizeHint().width() > label->width()) {
            faults << QStringLiteral("%1 \"%2\" is %3 wide and needs %4 (column %5)")
                          .arg(QLatin1String(name), label->text())
                          .arg(label->width())
                          .arg(label->sizeHint().width())
                          .arg(column);
        }
    }
    for (int row = 0; row < 7; ++row) {
        const QFrame *field = child<QFrame>(FIELD_FRAMES[row]);
        const QLabel *error = mScreen->findChild<QLabel *>(QStringLiteral("AC_Label_Error%1").arg(row + 1));
        if (left(error) != left(field) || right(field) > viewport()->width()) {
            faults << QStringLiteral("row %1: error text at %2, field from %3 to %4 in %5")
                          .arg(row + 1)
                          .arg(left(error))
                          .arg(left(field))
                          .arg(right(field))
                          .arg(viewport()->width());
        }
    }
    for (const char *name : RADIOS) {
        const QRadioButton *radio = child<QRadioButton>(name);
        if (right(radio) > viewport()->width() || radio->sizeHint().width() > radio->width()) {
            faults << QStringLiteral("%1 ends at %2 in %3, needs %4 of %5")
                          .arg(QLatin1String(name))
                          .arg(right(radio))
                          .arg(viewport()->width())
                          .arg(radio->sizeHint().width())
                          .arg(radio->width());
        }
    }
    return faults.join(QLatin1Char('\n'));
}

void tst_LabelColumn::everyLabelFitsInEveryLanguage_data()
{
    // Every catalogue the application carries.
    QTest::addColumn<QString>("language");
    const QStringList catalogues =
        QDir(QStringLiteral(":/lang")).entryList({QStringLiteral("tilsoUiApp_*.qm")});
    QCOMPARE(catalogues.size(), 16);
    for (QString language : catalogues) {
        language.remove(QStringLiteral("tilsoUiApp_")).remove(QStringLiteral(".qm"));
        QTest::newRow(qPrintable(language)) << language;
    }
}

void tst_LabelColumn::everyLabelFitsInEveryLanguage()
{
    QFETCH(QString, language);
    SelectLanguage::setSupportedFont(SelectLanguage::writingSystemOf(language));
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/lang/tilsoUiApp_") + language));
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    settle();
    const QString faults = layoutFaults();
    QCoreApplication::removeTranslator(&catalogue);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QVERIFY(column() >= FORM_WIDTH);
    qInfo("%s: label column %d", qPrintable(language), column());
}

void tst_LabelColumn::columnFollowsTheLanguageWithinTheDataArea()
{
    settle();
    QCOMPARE(column(), FORM_WIDTH); // the bare ids are short

    for (const QString &proxyPort :
         {QStringLiteral("Välityspalvelimen portti:"), QString(QStringLiteral("W")).repeated(40)}) {
        FakeTranslator catalogue;
        catalogue.add(QStringLiteral("AdvancedConfigurationWidget"), QStringLiteral("00088"), proxyPort);
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        settle();
        const QLabel *label = child<QLabel>("AC_Label_ProxyPort");
        const QLabel *dhcp = child<QLabel>("AC_Label_Dhcp");
        QVERIFY(label->width() > FORM_WIDTH);
        QCOMPARE(dhcp->width(), label->width());
        for (int row = 0; row < 7; ++row) {
            const QLabel *error =
                mScreen->findChild<QLabel *>(QStringLiteral("AC_Label_Error%1").arg(row + 1));
            QCOMPARE(left(error), left(child<QFrame>(FIELD_FRAMES[row])));
            QVERIFY(right(child<QFrame>(FIELD_FRAMES[row])) <= viewport()->width());
        }
        QCoreApplication::removeTranslator(&catalogue);
    }
    settle();
    QVERIFY2(layoutFaults().isEmpty(), qPrintable(layoutFaults()));
    QCOMPARE(column(), FORM_WIDTH);
}

QTEST_MAIN(tst_LabelColumn)
#include "tst_LabelColumn.moc"
