/*
 * Runs the picture-diff program named by TILSO_PICTURE_DIFF inside a temporary folder that holds a
 * before tree and an after tree, once for each spelling of the folder paths, and checks both its
 * report and the marked picture it writes. initTestCase writes the pictures once for all rows. The
 * trees hold one picture of each kind: the same in both, changed, only before and only after. Each
 * row removes the marks folder first, so the output of an earlier row cannot satisfy the checks.
 */
#include "TestWaits.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// tilso-picture-diff on two small folders of pictures, named as a person types them: relative to the
// working folder, with "./" or a trailing slash, or absolute. Pictures are matched by their path below the
// folder whatever the spelling.
class PictureDiffTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void comparesPicturesByTheirPathBelowTheFolders_data();
    void comparesPicturesByTheirPathBelowTheFolders();

private:
    void save(const QString &path, const QImage &image);

    QTemporaryDir mDir;
};

void PictureDiffTest::save(const QString &path, const QImage &image)
{
    // Creates the picture's folder, such as "before/sub", below the temporary folder before saving
    // into it.
    QVERIFY(QDir(mDir.path()).mkpath(QFileInfo(path).path()));
    QVERIFY(image.save(mDir.filePath(path)));
}

void PictureDiffTest::initTestCase()
{
    QVERIFY(mDir.isValid());
    QImage plain(8, 6, QImage::Format_ARGB32);
    plain.fill(qRgba(10, 50, 66, 255));
    QImage changed = plain;
    // Blue goes up by one at (1,2) and alpha goes down by one at (3,2); both changes count, which
    // gives "2 pixels differ within x 1-3, y 2-2", while (2,2) between them stays unchanged.
    changed.setPixel(1, 2, qRgba(10, 50, 67, 255));
    changed.setPixel(3, 2, qRgba(10, 50, 66, 254));
    save(QStringLiteral("before/same.png"), plain);
    save(QStringLiteral("after/same.png"), plain);
    save(QStringLiteral("before/sub/changed.png"), plain);
    save(QStringLiteral("after/sub/changed.png"), changed);
    save(QStringLiteral("before/gone.png"), plain);
    save(QStringLiteral("after/new.png"), plain);
}

void PictureDiffTest::comparesPicturesByTheirPathBelowTheFolders_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("marks");
    QTest::newRow("relative") << "before"
                              << "after"
                              << "marks";
    QTest::newRow("dot and trailing slash") << "./before/"
                                            << "after/"
                                            << "./marks/";
    QTest::newRow("absolute") << mDir.filePath(QStringLiteral("before"))
                              << mDir.filePath(QStringLiteral("after"))
                              << mDir.filePath(QStringLiteral("marks"));
}

void PictureDiffTest::comparesPicturesByTheirPathBelowTheFolders()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, marks);
    QDir(mDir.filePath(QStringLiteral("marks"))).removeRecursively();
    QProcess diff;
    // The relative and "./" rows resolve against this folder.
    diff.setWorkingDirectory(mDir.path());
    diff.start(qEnvironmentVariable("TILSO_PICTURE_DIFF"), {before, after, marks});
    QVERIFY(diff.waitForFinished(TestWaits::EVENT_MS));
    // Exit code 1 is expected because the trees differ.
    QCOMPARE(diff.exitCode(), 1);
    const QStringList lines =
        QString::fromLocal8Bit(diff.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The report lists the pictures by their path below the folders, then a summary line, whatever
    // the spelling of the arguments.
    QCOMPARE(lines,
             QStringList({QStringLiteral("gone.png: only before"), QStringLiteral("new.png: only after"),
                          QStringLiteral("sub/changed.png: 2 pixels differ within x 1-3, y 2-2"),
                          QStringLiteral("1 pictures the same, 3 different")}));
    const QImage marked(mDir.filePath(QStringLiteral("marks/sub/changed.png")));
    QCOMPARE(marked.size(), QSize(8, 6));
    // The changed pixel is painted opaque magenta in the marked copy.
    QCOMPARE(marked.pixel(1, 2), qRgb(255, 0, 255));
    // A pixel that did not change keeps its colour, even though it lies between two changed
    // pixels.
    QCOMPARE(marked.pixel(2, 2), qRgba(10, 50, 66, 255));
}

QTEST_GUILESS_MAIN(PictureDiffTest)
#include "PictureDiffTest.moc"
