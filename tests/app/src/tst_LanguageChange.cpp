#include "BuiltApplication.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "SelectLanguage.h"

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
} // namespace

void tst_LanguageChange::initTestCase()
{
    QVERIFY(mApplication.build());
    QCOMPARE(BuiltApplication::screen(), QString("SelectLanguage"));
}

void tst_LanguageChange::everyBuiltTextFollowsTheChosenLanguage_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("fileMenu");
    QTest::newRow("German") << "Deutsch"
                            << "&Datei";
    QTest::newRow("Japanese") << QString::fromUtf8("日本語") << QString::fromUtf8("ファイル(&F)");
    QTest::newRow("English") << "English"
                             << "&File";
}

void tst_LanguageChange::everyBuiltTextFollowsTheChosenLanguage()
{
    QFETCH(QString, row);
    QFETCH(QString, fileMenu);
    auto *language = BuiltApplication::find<SelectLanguage>();
    QVERIFY(language);
    auto *list = language->findChild<QListWidget *>(QStringLiteral("SL_ListWidget_Language"));
    const QList<QListWidgetItem *> rows = list->findItems(row, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    list->setCurrentItem(rows.first());
    QSignalSpy selected(language, &SelectLanguage::languageSelected);
    QVERIFY(BuiltApplication::click(language, "SL_PushButton_1"));
    QTRY_COMPARE(selected.count(), 1);
    // The machine moved on to the administrator check and the licence; back to the language screen.
    QCOMPARE(BuiltApplication::screen(), QString("EULA"));

    const QStringList texts = shownTexts();
    QVERIFY(texts.size() > 100);
    const QRegularExpression bareId(QStringLiteral("=\\d{5}$"));
    QCOMPARE(texts.filter(bareId), QStringList());
    QVERIFY2(texts.contains(QStringLiteral("menu=") + fileMenu),
             qPrintable(texts.filter("menu=").join(", ")));

    QVERIFY(BuiltApplication::click(BuiltApplication::find<QWidget>(QStringLiteral("EulaWidget")),
                                    "EU_PushButton_Back"));
    QCOMPARE(BuiltApplication::screen(), QString("SelectLanguage"));
}

QTEST_MAIN(tst_LanguageChange)
#include "tst_LanguageChange.moc"
