/*
 * Checks six device-problem pages and the bad-firmware page by building each page, installing
 * translation catalogues on the application, and reading back the labels and the button found by
 * object name. A data table supplies each page's factory, object-name prefix, expected English
 * summary and message, picture resource and catalogue ids. textsAndPictures builds the page before
 * any catalogue is installed, installs English and compares, then switches to German and back.
 * initTestCase loads the style sheets and both catalogues once, and cleanup removes both
 * translators so each test starts with none installed.
 */
#include "ManyUsbConnections.h"
#include "MerrivoNeedsReboot.h"
#include "MerrivoNoPower.h"
#include "MerrivoWithBadBCOVersionDiscovered.h"
#include "NoUsbConnection.h"
#include "PlugInMerrivo.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"
#include "TilsoProtocolVersionWidget.h"
#include "TilsoSettings.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using PageFactory = std::function<QWidget *()>;
// Registers the factory type with the meta-type system, which QTest needs before a data column can
// hold it.
Q_DECLARE_METATYPE(PageFactory)

// The pages for the speaker's device problems and the bad firmware image page: their texts in the
// languages, their pictures, and the bad firmware page's button.
class tst_DeviceErrorPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsAndPictures_data();
    void textsAndPictures();
    void badFirmwarePageStaysEnglishAndQuits();

private:
    // Searches all descendants of the page for a label with that object name and returns null when
    // none matches.
    QLabel *label(QWidget *page, const QString &name) const { return page->findChild<QLabel *>(name); }

    // Loaded once in initTestCase and installed per test; as members they outlive every
    // installTranslator call that refers to them.
    QTranslator mEnglish;
    QTranslator mGerman;
};

void tst_DeviceErrorPages::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    // QTranslator::load returns false when the resource is missing, so a missing catalogue stops
    // the run here instead of in each test.
    QVERIFY(mEnglish.load(QStringLiteral(":/lang/tilsoUiApp_en_US")));
    QVERIFY(mGerman.load(QStringLiteral(":/lang/tilsoUiApp_de_DE")));
}

void tst_DeviceErrorPages::cleanup()
{
    // removeTranslator just returns false for a translator that is not installed, so cleanup can
    // remove both whatever a test left installed.
    QCoreApplication::removeTranslator(&mGerman);
    QCoreApplication::removeTranslator(&mEnglish);
}

void tst_DeviceErrorPages::textsAndPictures_data()
{
    QTest::addColumn<PageFactory>("create");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("ids"); // summary (when there is one) and message

    // Shared by the two USB rows, whose messages are identical; only their summaries and ids
    // differ.
    const QString connectUsb = QStringLiteral(
        "To continue, please use the supplied USB cable to connect the Tonalis Ilvo system to this computer. "
        "Make sure power is connected to the Tonalis Ilvo system. If the USB cable is already connected, try "
        "disconnecting and reconnecting it.");
    // Each row follows the column order: a factory that builds the page with no parent, the
    // two-letter object-name prefix, the English summary and message, the picture resource, then
    // the catalogue ids.
    QTest::newRow("lost USB connection")
        << PageFactory([] { return new NoUsbConnection(nullptr); }) << "NU"
        << "Lost USB connection" << connectUsb << ":/images/error_connectusb_id.png"
        << QStringList{"00062", "00058"};
    QTest::newRow("plug in the speaker")
        << PageFactory([] { return new PlugInMerrivo(nullptr); }) << "PI"
        << "USB connection" << connectUsb << ":/images/error_connectusb_id.png"
        << QStringList{"00057", "00058"};
    QTest::newRow("several speakers") << PageFactory([] { return new ManyUsbConnections(nullptr); }) << "MU"
                                      << "Multiple USB connections"
                                      << "Multiple USB connections have been detected. You can only set up "
                                         "one Tonalis Ilvo system at a time. "
                                         "Please unplug the extra Orvex systems."
                                      << ":/images/error_removeusb_id.png" << QStringList{"00060", "00061"};
    QTest::newRow("no power or low battery")
        << PageFactory([] { return new MerrivoNoPower(nullptr); }) << "NP"
        << "Connect power"
        << "To continue, connect AC power to the speaker using the included power adapter."
        << ":/images/error_acpower_id.png" << QStringList{"00103", "00107"};
    QTest::newRow("speaker needs a restart")
        << PageFactory([] { return new MerrivoNeedsReboot(nullptr); }) << "NR"
        << "An error has occurred"
        << "To resolve this issue, disconnect the Orvex Tonalis Ilvo from your computer, and then unplug the "
           "Tonalis Ilvo from power. If a battery is attached, remove the battery and then reinstall "
           "it.\nNext, "
           "quit this application and then relaunch it. Follow instructions to set up your speaker. "
        << ":/images/error_unplug_id.png" << QStringList{"00155", "00102"};
    // The message embeds the download address twice, as link target and as link text, so the
    // expected text is built from the settings constant.
    const QString download = QString::fromLatin1(TilsoSettings::DOWNLOAD_PAGE);
    // This page has no summary, so its id list holds only the message id and the German check
    // below expects an empty summary.
    QTest::newRow("setup application too old")
        << PageFactory([] { return new TilsoProtocolVersionWidget(nullptr); }) << "TP"
        << ""
        << "You must update the Setup Application software to continue. Please go to <a href=\"" + download +
               "\">" + download + "</a> to download the latest version."
        << ":/images/info_icon_1_id.png" << QStringList{"00147"};
}

void tst_DeviceErrorPages::textsAndPictures()
{
    QFETCH(PageFactory, create);
    QFETCH(QString, prefix);
    QFETCH(QString, summary);
    QFETCH(QString, message);
    QFETCH(QString, picture);
    QFETCH(QStringList, ids);
    // Built before any catalogue, as the application builds its pages.
    std::unique_ptr<QWidget> page(create());
    // installTranslator posts a LanguageChange event; processEvents delivers it, so the page has
    // retranslated before its labels are read.
    QCoreApplication::installTranslator(&mEnglish);
    QCoreApplication::processEvents();
    QLabel *summaryLabel = label(page.get(), prefix + "_Label_Summary");
    QLabel *messageLabel = label(page.get(), prefix + "_Label_Message");
    QLabel *icon = label(page.get(), prefix + "_Label_Icon");
    // The protocol page shows its link in the accent colour.
    const QString accentLink = QStringLiteral(" style=\"color: rgb(70, 188, 232);\"");
    // Only the TP row's expected message is rewritten, inserting the style after the tag name, so
    // <a href=... becomes <a style=... href=....
    if (prefix == QLatin1String("TP")) {
        message.replace(QStringLiteral("<a href"),
                        QStringLiteral("<a") + accentLink + QStringLiteral(" href"));
    }
    QCOMPARE(summaryLabel->text(), summary);
    QCOMPARE(messageLabel->text(), message);
    // The picture takes the same trip into a pixmap as the label's: converting back from the pixmap's
    // premultiplied form rounds semi-transparent pixels, by an amount that depends on the CPU's vector path.
    const QImage expected = QPixmap(picture).toImage();
    // Checks the resource itself: the TP picture must be 90 by 230 and every other one 180 by 230,
    // so a wrong path, which yields an empty image, fails here rather than as a pixel mismatch.
    QCOMPARE(expected.size(), prefix == QLatin1String("TP") ? QSize(90, 230) : QSize(180, 230));
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), expected);
    // The icon label shows only its pixmap, with no text.
    QVERIFY(icon->text().isEmpty());

    // Another language, then back: the texts follow, the picture stays.
    QCoreApplication::installTranslator(&mGerman);
    QCoreApplication::processEvents();
    // The German text must differ from the English one, which shows the page really retranslates.
    QVERIFY(messageLabel->text() != message);
    // The page's object name serves as the translation context, so the expected German text is
    // looked up with that context and the row's id.
    const QByteArray context = page->objectName().toLatin1();
    // The accent style is stripped before comparing with the catalogue entry; for labels without
    // it the remove changes nothing.
    QCOMPARE(QString(messageLabel->text()).remove(accentLink),
             QCoreApplication::translate(context, qPrintable(ids.last())));
    // A single id means the page has no summary id, so the summary must be empty.
    QCOMPARE(summaryLabel->text(),
             ids.size() > 1 ? QCoreApplication::translate(context, qPrintable(ids.first())) : QString());
    // Removing German leaves English installed, so the original texts and the unchanged picture
    // must come back.
    QCoreApplication::removeTranslator(&mGerman);
    QCoreApplication::processEvents();
    QCOMPARE(summaryLabel->text(), summary);
    QCOMPARE(messageLabel->text(), message);
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), expected);
}

void tst_DeviceErrorPages::badFirmwarePageStaysEnglishAndQuits()
{
    // German is installed after construction, yet every text below is compared in English,
    // including the trailing double space of the summary.
    MerrivoWithBadBCOVersionDiscovered page(nullptr);
    QCoreApplication::installTranslator(&mGerman);
    QCoreApplication::processEvents();
    QCOMPARE(label(&page, "MB_Label_Summary")->text(),
             QStringLiteral("(Error ###) - We have encountered a problem updating your Tonalis Ilvo.  "));
    QCOMPARE(label(&page, "MB_Label_Message")->text(),
             QStringLiteral("To continue using your system with the current software click \"Continue\"\n\n"
                            "For further support updating your Tonalis Ilvo\n"
                            "please call Orvex Technical Support at\n") +
                 QString::fromUtf8(TilsoSettings::SUPPORT_PHONE_NUMBER) + '\n');
    auto *quit = page.findChild<QPushButton *>(QStringLiteral("MB_PushButton_Quit"));
    QCOMPARE(quit->text(), QStringLiteral("Continue"));

    // Focus and default-button checks need a shown, active window; qWaitForWindowActive fails the
    // test if activation does not arrive in time.
    page.show();
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page, TestWaits::EVENT_MS));
    auto *frame = page.findChild<QFrame *>(QStringLiteral("MB_Frame_PushButton_Quit"));
    // Continue starts focused and is the default button, so Return and Enter on the page reach it.
    QVERIFY(quit->hasFocus() && quit->isDefault() && quit->autoDefault());
    QCOMPARE(frame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    // Clearing focus must switch the frame to the no-focus style, which shows that the frame
    // follows focus changes rather than being styled once.
    quit->clearFocus();
    QCOMPARE(frame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    // Focus is restored so the key clicks below go to Continue.
    quit->setFocus();

    // Tab is left to Qt; Return and Enter press Continue visibly, which quits.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // handleKeyPress returns false for Tab, leaving focus movement to Qt.
    QVERIFY(!page.handleKeyPress(quit, &tab));
    QSignalSpy quitting(&page, &MerrivoWithBadBCOVersionDiscovered::sigQuitProgram);
    QTest::keyClick(quit, Qt::Key_Return);
    // The button is still held down right after Return, so the press is visible before the quit
    // signal; wait spins the event loop until the signal arrives.
    QVERIFY(quit->isDown());
    QVERIFY(quitting.wait(TestWaits::EVENT_MS));
    QTest::keyClick(quit, Qt::Key_Enter);
    QVERIFY(quitting.wait(TestWaits::EVENT_MS));
    // Exactly one signal for Return and one for Enter.
    QCOMPARE(quitting.count(), 2);
}

QTEST_MAIN(tst_DeviceErrorPages)
#include "tst_DeviceErrorPages.moc"
