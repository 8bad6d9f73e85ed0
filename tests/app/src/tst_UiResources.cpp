/*
 * Checks the resource files the screens load. Each style sheet must open, must not be blank and
 * must have balanced braces; the main sheet must keep its %FONT% marker and have no catch-all
 * rule. Listed images must decode at their expected sizes, the progress animation must loop, and
 * every image the sheets name through url(:...) must decode. All paths are resource paths, read
 * through QFile, QImage, QImageReader and QMovie.
 */
#include "ResourceFileNames.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QtTest>

// The built-in style sheets and images that the screens name.
class tst_UiResources : public QObject
{
    Q_OBJECT
private slots:
    void styleSheetLoads_data();
    void styleSheetLoads();
    void mainSheetHoldsFontPlaceholderAndNamesOnly();
    void unusedSheetDoesNotExist();
    void imageHasItsSize_data();
    void imageHasItsSize();
    void progressAnimationLoops();
    void everyImageTheSheetsNameLoads();
};

void tst_UiResources::styleSheetLoads_data()
{
    using namespace ResourceFileNames;
    QTest::addColumn<QString>("path");
    for (const QString &path :
         {TILSO_STYLESHEET_FILENAME, INFOCUS_STYLESHEET_FILENAME, NOFOCUS_STYLESHEET_FILENAME,
          FILLSCROLL_STYLESHEET_FILENAME, CLEARSCROLL_STYLESHEET_FILENAME, DARKEN_LINEDIT_STYLESHEET_FILENAME,
          LIGHTEN_LINEEDIT_STYLESHEET_FILENAME, ENABLED_BUTTON_FRAME_STYLESHEET_FILENAME,
          DISABLED_BUTTON_FRAME_STYLESHEET_FILENAME, INFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME,
          NOFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME, INFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME,
          NOFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME, SET_DEFAULT_BUTTON_STYLESHEET_FILENAME,
          CLEAR_DEFAULT_BUTTON_STYLESHEET_FILENAME, NS_COMBOBOX_FILENAME}) {
        // Each path is also the row name, so a failure names the sheet.
        QTest::newRow(qPrintable(path)) << path;
    }
}

void tst_UiResources::styleSheetLoads()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.trimmed().isEmpty());
    // Counts every brace in the file, including any inside comments, so it catches only an unequal
    // total.
    QCOMPARE(text.count('{'), text.count('}'));
}

void tst_UiResources::mainSheetHoldsFontPlaceholderAndNamesOnly()
{
    QFile file(ResourceFileNames::TILSO_STYLESHEET_FILENAME);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromLatin1(file.readAll());
    // The text must still contain %FONT%, since the test requires it as a placeholder in the
    // sheet.
    QVERIFY(sheet.contains(QLatin1String("%FONT%")));
    // A broad rule would paint the shades over the screens opaque.
    QVERIFY(!sheet.contains(QRegularExpression(QStringLiteral("(^|[},])\\s*(QWidget|\\*)\\s*[{,]"))));
}

void tst_UiResources::unusedSheetDoesNotExist()
{
    // The name is still defined, but no file may exist under it.
    QVERIFY(!QFile::exists(ResourceFileNames::NS_STYLESHEET_FILENAME));
}

void tst_UiResources::imageHasItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("splash") << ResourceFileNames::SPLASH_SCREEN_FILENAME << QSize(800, 600);
    QTest::newRow("background") << ":/images/background_id.png" << QSize(800, 600);
    QTest::newRow("header") << ":/images/header_id.png" << QSize(800, 35);
    QTest::newRow("logo") << ":/images/logo_id.png" << QSize(162, 35);
    QTest::newRow("drop arrow") << ":/images/droparrow_id.png" << QSize(36, 26);
    // An invalid QSize skips the size comparison, so these two only have to decode.
    QTest::newRow("line edit") << ":/images/setup_name_id.png" << QSize();
    QTest::newRow("network list") << ":/images/setup_network_id.png" << QSize();
    // The network list names its images without the slash after the colon.
    for (const char *name :
         {":images/signal_01_id.png", ":images/signal_02_id.png", ":images/signal_03_id.png",
          ":images/signal_04_id.png", ":images/unlocked_id.png", ":images/locked_id.png"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QSize(36, 26);
    }
}

void tst_UiResources::imageHasItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // Only rows given a valid size compare it.
    if (size.isValid()) {
        QCOMPARE(image.size(), size);
    }
}

void tst_UiResources::progressAnimationLoops()
{
    QImageReader reader(ResourceFileNames::PROGRESS_BAR_FILENAME);
    QVERIFY(reader.supportsAnimation());
    // Expects 13 frames, a loop count of -1 (QImageReader's value for looping forever) and a size
    // of 260 by 20 pixels.
    QCOMPARE(reader.imageCount(), 13);
    QCOMPARE(reader.loopCount(), -1);
    QCOMPARE(reader.size(), QSize(260, 20));
    const QImage first = reader.read();
    QVERIFY(!first.isNull());
    // The delay is read after the first frame, so it is the 200 ms that follows that frame.
    QCOMPARE(reader.nextImageDelay(), 200);
    QImage later;
    // Six more reads reach the seventh frame, which must differ from the first, so the frames are
    // not all one image.
    for (int i = 0; i < 6; ++i) {
        later = reader.read();
    }
    QVERIFY(!later.isNull());
    QVERIFY(later != first);

    // QMovie must decode the same file and count the same 13 frames.
    QMovie movie(ResourceFileNames::PROGRESS_BAR_FILENAME);
    QVERIFY(movie.isValid());
    QCOMPARE(movie.frameCount(), 13);
}

void tst_UiResources::everyImageTheSheetsNameLoads()
{
    // Captures the resource path inside url(...), from its colon up to the closing parenthesis.
    static const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
    int images = 0;
    for (const QString &path :
         {ResourceFileNames::TILSO_STYLESHEET_FILENAME, ResourceFileNames::NS_COMBOBOX_FILENAME}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromLatin1(file.readAll());
        // images counts every match across both sheets. Requiring more than 10 at the end makes a
        // pattern that matches nothing fail instead of passing with no checks.
        for (QRegularExpressionMatchIterator it = url.globalMatch(sheet); it.hasNext(); ++images) {
            const QString image = it.next().captured(1);
            QVERIFY2(!QImage(image).isNull(), qPrintable(path + QStringLiteral(" names ") + image));
        }
    }
    QVERIFY(images > 10);
}

QTEST_MAIN(tst_UiResources)
#include "tst_UiResources.moc"
