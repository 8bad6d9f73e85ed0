#include "TrafficLogModel.h"

#include <QSignalSpy>
#include <QtTest>

// The traffic log's lines: newest first in a ring of fixed capacity, no rows while not shown, and each row's
// text made from the line as it went over the wire.
class tst_TrafficLogModel : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNewestLinesFirst_data();
    void keepsTheNewestLinesFirst();
    void fullShownLogMovesOneRowPerLine();
    void rowTextIsTheTimeOfArrivalAndTheLineText();
};

namespace {
TrafficLine received(int number)
{
    return TrafficLine(TrafficLine::Received, "line " + QByteArray::number(number));
}

QStringList shownTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Each row starts with "hh:mm:ss.zzz ".
        texts << model.index(row, 0).data().toString().mid(13);
    }
    return texts;
}
} // namespace

void tst_TrafficLogModel::keepsTheNewestLinesFirst_data()
{
    QTest::addColumn<int>("whileHidden");
    QTest::addColumn<int>("whileShown");
    QTest::addColumn<int>("newestFirst");
    QTest::addColumn<int>("oldestKept");

    // A capacity of 3: lines 1, 2, ... arrive, first while the log is hidden, then while it is shown.
    QTest::newRow("nothing") << 0 << 0 << 0 << 0;
    QTest::newRow("fewer than the capacity, shown") << 0 << 2 << 2 << 1;
    QTest::newRow("exactly full, hidden") << 3 << 0 << 3 << 1;
    QTest::newRow("wrapped twice, hidden") << 8 << 0 << 8 << 6;
    QTest::newRow("wrapped while hidden, more while shown") << 5 << 4 << 9 << 7;
    QTest::newRow("hidden not full, full once shown") << 2 << 2 << 4 << 2;
}

void tst_TrafficLogModel::keepsTheNewestLinesFirst()
{
    QFETCH(int, whileHidden);
    QFETCH(int, whileShown);
    QFETCH(int, newestFirst);
    QFETCH(int, oldestKept);

    TrafficLogModel model(3, nullptr);
    int number = 0;
    while (number < whileHidden) {
        model.append(received(++number));
    }
    QCOMPARE(model.rowCount(), 0);
    model.setShown(true);
    while (number < whileHidden + whileShown) {
        model.append(received(++number));
    }
    QStringList expected;
    for (int line = newestFirst; line >= oldestKept && line > 0; --line) {
        expected << QStringLiteral("line %1").arg(line);
    }
    QCOMPARE(shownTexts(model), expected);

    // Hidden again and shown again: the same lines.
    model.setShown(false);
    QCOMPARE(model.rowCount(), 0);
    model.setShown(true);
    QCOMPARE(shownTexts(model), expected);
}

// A view hears of each line as the removal of the last row and the insertion of the first, never a reset.
void tst_TrafficLogModel::fullShownLogMovesOneRowPerLine()
{
    TrafficLogModel model(2, nullptr);
    model.setShown(true);
    model.append(received(1));
    model.append(received(2));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QPersistentModelIndex newest = model.index(0, 0);
    model.append(received(3));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(removed.first().at(2).toInt(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(inserted.first().at(2).toInt(), 0);
    QCOMPARE(reset.count(), 0);
    // The line that was newest is now the second row.
    QCOMPARE(newest.row(), 1);
    QVERIFY(newest.data().toString().endsWith(QStringLiteral(" line 2")));
    QCOMPARE(shownTexts(model), (QStringList{"line 3", "line 2"}));
}

void tst_TrafficLogModel::rowTextIsTheTimeOfArrivalAndTheLineText()
{
    TrafficLogModel model(5, nullptr);
    const QDateTime before = QDateTime::currentDateTime();
    model.append(
        TrafficLine(TrafficLine::Sent, "<methodCall><name>SetPassphrase</name><val>p\tw</val></methodCall>"));
    model.append(TrafficLine(TrafficLine::Received, "a\tb"));
    const QDateTime after = QDateTime::currentDateTime();
    model.setShown(true);

    const QString passphrase = model.index(1, 0).data().toString();
    QCOMPARE(passphrase.mid(12),
             QStringLiteral(" <methodCall><name>SetPassphrase</name><val>******</val></methodCall>"));
    QCOMPARE(model.index(0, 0).data().toString().mid(12), QStringLiteral(" a\\09b"));
    const QTime stamp = QTime::fromString(passphrase.left(12), QStringLiteral("hh:mm:ss.zzz"));
    QVERIFY2(stamp.isValid(), qPrintable(passphrase));
    if (before.date() == after.date()) {
        QVERIFY(stamp >= before.time() && stamp <= after.time());
    }
    QCOMPARE(model.index(0, 0).data(Qt::EditRole), QVariant());
    QCOMPARE(model.index(5, 0).data(), QVariant());
}

QTEST_GUILESS_MAIN(tst_TrafficLogModel)
#include "tst_TrafficLogModel.moc"
