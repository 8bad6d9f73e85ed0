#include "BuiltApplication.h"
#include "FontProvider.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "ProgramTestMain.h"
#include "SelectLanguage.h"
#include "StyleSheets.h"
#include "TestWaits.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

// A language chosen on the real language screen reaches every screen and dialog page the application built.
class tst_LanguageChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyBuiltTextFollowsTheChosenLanguage_data();
    void everyBuiltTextFollowsTheChosenLanguage();

private:
    BuiltApplication mApplication;
};

namespace {
// The texts on show anywhere in the main window and the dialog window: labels, buttons and menus.
QStringList shownTexts()
{
    QStringList texts;
    const QList<QWidget *> windows{BuiltApplication::mainWindow(), BuiltApplication::dialogWindow()};
    for (QWidget *window : windows) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            texts << label->objectName() + QLatin1Char('=') + label->text();
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            texts << button->objectName() + QLatin1Char('=') + button->text();
        }
    }
    for (const QAction *action : BuiltApplication::mainWindow()->menuBar()->actions()) {
        texts << QStringLiteral("menu=") + action->text();
        if (action->menu()) {
            for (const QAction *item : action->menu()->actions()) {
                texts << QStringLiteral("menu item=") + item->text();
            }
        }
    }
    return texts;
}

// The widgets that carry a copy of the main sheet while their nearest ancestor with a sheet carries it too:
// Qt parses the sheet once more for each of them, for rules that are in force anyway.
QStringList redundantSheetCopies()
{
    QStringList copies;
    for (QWidget *widget : BuiltApplication::mainWindow()->findChildren<QWidget *>()) {
        if (widget->styleSheet() != StyleSheets::Tilso_StyleSheet) {
            continue;
        }
        QWidget *above = widget->parentWidget();
        while (above && above->styleSheet().isEmpty()) {
            above = above->parentWidget();
        }
        if (above && above->styleSheet() == StyleSheets::Tilso_StyleSheet) {
            copies << widget->objectName() + QLatin1String(" in ") + above->objectName();
        }
    }
    return copies;
}
} // namespace

void tst_LanguageChange::initTestCase()
{
    QVERIFY(mApplication.build());
    QCOMPARE(BuiltApplication::screen(), QString("SelectLanguage"));
    // The setup frame's body has button rules of its own, which the pages in it override with copies of
    // the main sheet; the other screens and pages take the sheet from the main window.
    for (const char *page : {"NetworkSetupWidget", "ManualNetworkSetupWidget", "AdvancedConfigurationWidget",
                             "ConfirmedConnectionNoUpdateWidget"}) {
        QCOMPARE(BuiltApplication::find<QWidget>(QLatin1String(page))->styleSheet(),
                 StyleSheets::Tilso_StyleSheet);
    }
    QCOMPARE(redundantSheetCopies(), QStringList());
}

void tst_LanguageChange::everyBuiltTextFollowsTheChosenLanguage_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<int>("writingSystem");
    QTest::newRow("German") << "Deutsch"
                            << "&Datei" << int(QFontDatabase::Latin);
    QTest::newRow("Japanese") << QString::fromUtf8("日本語") << QString::fromUtf8("ファイル(&F)")
                              << int(QFontDatabase::Japanese);
    QTest::newRow("English") << "English"
                             << "&File" << int(QFontDatabase::Latin);
}

void tst_LanguageChange::everyBuiltTextFollowsTheChosenLanguage()
{
    QFETCH(QString, row);
    QFETCH(QString, fileMenu);
    QFETCH(int, writingSystem);
    auto *language = BuiltApplication::find<SelectLanguage>();
    QVERIFY(language);
    auto *list = language->findChild<QListWidget *>(QStringLiteral("SL_ListWidget_Language"));
    const QList<QListWidgetItem *> rows = list->findItems(row, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    list->setCurrentItem(rows.first());
    QSignalSpy selected(language, &SelectLanguage::languageSelected);
    QVERIFY(BuiltApplication::click(language, "SL_PushButton_1"));
    QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, TestWaits::EVENT_MS);
    // The machine moved on to the administrator check and the licence; back to the language screen.
    QCOMPARE(BuiltApplication::screen(), QString("EULA"));

    const QStringList texts = shownTexts();
    QVERIFY(texts.size() > 100);
    const QRegularExpression bareId(QStringLiteral("=\\d{5}$"));
    QCOMPARE(texts.filter(bareId), QStringList());
    QVERIFY2(texts.contains(QStringLiteral("menu=") + fileMenu),
             qPrintable(texts.filter("menu=").join(", ")));

    // Every screen and page shows the main sheet in the language's family, the ones that take it from the
    // window as well as the ones that carry a copy of their own.
    QCOMPARE(redundantSheetCopies(), QStringList());
    const QString family =
        FontProvider::current().familyFor(static_cast<QFontDatabase::WritingSystem>(writingSystem));
    for (const char *name :
         {"SL_Label_AppTitle", "EU_Label_Header", "AN_Label_HeaderInfo", "CP_Label_ProgressMessage",
          "UP_Label_DeterministicProgressBarLabel", "AB_TextEdit", "NS_Label_txt_instruction",
          "CC_Label_Message", "CN_Label_Message"}) {
        QWidget *widget = BuiltApplication::find<QWidget>(QLatin1String(name));
        QVERIFY2(widget, name);
        widget->ensurePolished();
        QVERIFY2(widget->font().family() == family,
                 qPrintable(QLatin1String(name) + ": " + widget->font().family()));
    }

    QVERIFY(BuiltApplication::click(BuiltApplication::find<QWidget>(QStringLiteral("EulaWidget")),
                                    "EU_PushButton_Back"));
    QCOMPARE(BuiltApplication::screen(), QString("SelectLanguage"));
}

TILSO_PROGRAM_TEST_MAIN(tst_LanguageChange)
#include "tst_LanguageChange.moc"
