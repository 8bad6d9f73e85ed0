/*
 * Checks that the two start-up message box factories each return a warning box with no parent, the
 * given title and text, and a single OK button.
 */
#include "StartupMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>

// The start-up's message boxes: a warning with no parent, its own title and text, and one OK button.
class tst_StartupMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
};

using BoxMaker = std::function<std::unique_ptr<QMessageBox>()>;
// Needed so a std::function can be stored in a test data column.
Q_DECLARE_METATYPE(BoxMaker)

void tst_StartupMessageBoxes::boxes_data()
{
    QTest::addColumn<BoxMaker>("make");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("log folder")
        << BoxMaker(&StartupMessageBoxes::createLogFolderWarning) << "WARNING"
        << "Could not create log directory on desktop.\nPC App logs will not be saved.";
    QTest::newRow("failed build") << BoxMaker(&StartupMessageBoxes::createStartupError) << "ERROR"
                                  << "Unexpected startup Error.\nCall Orvex for assistance.";
}

void tst_StartupMessageBoxes::boxes()
{
    QFETCH(BoxMaker, make);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // A fresh box for each row, owned here and freed at the end of the case.
    const std::unique_ptr<QMessageBox> box = make();
    QCOMPARE(box->parent(), nullptr);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->buttons().size(), 1);
    // The only button is the standard OK button.
    QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
}

QTEST_MAIN(tst_StartupMessageBoxes)
#include "tst_StartupMessageBoxes.moc"
