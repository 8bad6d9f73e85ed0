/*
 * Builds the system-information page as one HTML document. The constructor loads the template
 * resource into mTemplate. updateText fills its placeholders with translated labels and with
 * values from the about-screen manager, the computer's system information and TilsoGlobals, then
 * inserts the networks block before the closing body tag. The document is rebuilt on each show,
 * and also on each newInformation signal from the manager and each language change while setActive
 * has marked the page active. An event filter keeps the text view as tall as its document and
 * sends scroll-area key presses to the dialog key handling.
 */
#include "AboutWidget.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "MainStyleSheet.h"
#include "PlaceholderFiller.h"
#include "SystemInfoReaderFactory.h"
#include "SystemInformationDialogStrings.h"
#include "TilsoGlobals.h"
#include "TranslationContexts.h"
#include "Version.h"
#include "ui_AboutMerrivo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>

namespace {
const QString ABOUT_TEMPLATE_FILENAME = QStringLiteral(":src/views/aboutTemplate.html");
const QString RSSI_LABEL = QStringLiteral("RSSI:");
// The %-prefixed names in these fragments are placeholders that buildSsidListHtml fills; the head
// opens a div that SSID_LIST_END closes.
const QString SSID_LIST_HEAD = QStringLiteral(
    "<div class=\"txt_value2\">%SSID_LIST_LABEL</div><div class=\"marginLeft\"><span class=\"txt_label\">"
    "&nbsp; &nbsp; %SSID_LIST_COLUMN_HEADERS </span><br/>");
const QString SSID_LIST_ROW = QStringLiteral(
    "<span class=\"txt_value1\">&nbsp; &nbsp; %SSID, %CHANNEL_NUMBER, %SIGNAL_STRENGTH </span><br/>");
const QString SSID_LIST_END = QStringLiteral("</div>");

// Translates an id in the global context; an id with no translation comes back as given.
QString label(const char *id)
{
    return QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT, id);
}

OrvexCommon::ILogger *logger()
{
    return OrvexCommon::LoggerFactory::Instance()->CreateLogger();
}
} // namespace

AboutWidget::AboutWidget(QWidget *parent)
    : DialogPage<QWidget>("AboutMerrivo", parent), ui(new Ui::AboutMerrivo)
{
    ui->setupUi(this);
    MainStyleSheet::applyTo(this);
    keepText(ui->AB_PushButton_Close);
    addButton(ui->AB_PushButton_Close, ui->AB_Frame_PushButton_Close);
    setHandlesTab(true);

    // A template that cannot be read is only logged and leaves mTemplate empty.
    QFile file(ABOUT_TEMPLATE_FILENAME);
    if (file.open(QIODevice::ReadOnly)) {
        mTemplate = QString::fromUtf8(file.readAll());
        file.close();
    } else {
        qDebug().noquote() << "AboutWidget failed to open " + ABOUT_TEMPLATE_FILENAME;
    }
    // Both filters feed eventFilter: the text view for its resizes, the scroll area for its key
    // presses.
    ui->AB_ScrollArea->installEventFilter(this);
    ui->AB_TextEdit->installEventFilter(this);
}

AboutWidget::~AboutWidget() = default;

QSharedPointer<AboutScreenManager> AboutWidget::getAboutScreenManager()
{
    return mAboutScreenManager;
}

void AboutWidget::setAboutScreenManager(QSharedPointer<AboutScreenManager> manager)
{
    // Connections from the old manager to this page are cut first, so a replaced manager no longer
    // triggers rebuilds; a null manager leaves the page unconnected.
    if (mAboutScreenManager) {
        disconnect(mAboutScreenManager.data(), nullptr, this, nullptr);
    }
    mAboutScreenManager = manager;
    if (mAboutScreenManager) {
        connect(mAboutScreenManager.data(), &AboutScreenManager::newInformation, this,
                &AboutWidget::dataHasChanged);
    }
}

bool AboutWidget::handleKeyPress(QObject *watched, QKeyEvent *event)
{
    if (watched != ui->AB_ScrollArea && watched != ui->AB_PushButton_Close) {
        return false;
    }
    // Keys in the scroll area act as on the button: Return closes, Tab lands on the button.
    return ScreenConventions::handleDialogPageKeyPress(ui->AB_PushButton_Close, event,
                                                       {ui->AB_PushButton_Close}, true);
}

void AboutWidget::updateText()
{
    using namespace SystemInformationDialogStrings;
    // When no manager is set, each manager value below becomes an empty string or its fallback
    // label.
    AboutScreenManager *manager = mAboutScreenManager.data();
    PlaceholderFiller filler;
    // The page is set in the family that the main style sheet gives its text view, as every screen is.
    ui->AB_TextEdit->ensurePolished();
    filler.addValue(QStringLiteral("FONT_FAMILY"), ui->AB_TextEdit->font().family());
    filler.addLabel(QStringLiteral("SYSTEM_INFORMATION_TITLE"), label(SYSTEM_INFORMATION_TITLE));
    filler.addLabel(QStringLiteral("PC_APP_NAME"), label(PC_APP_NAME));
    filler.addLabel(QStringLiteral("SOFTWARE_VERSION_LABEL"), label(SOFTWARE_VERSION_LABEL));
    filler.addValue(QStringLiteral("TILSO_SOFTWARE_VERSION"), QString::fromUtf8(VersionGetVersion()));
    filler.addValue(QStringLiteral("MERRIVO_NAME"), manager ? manager->getDeviceName() : QString());
    filler.addLabel(QStringLiteral("PRODUCT_ID_LABEL"), label(PRODUCT_ID_LABEL));
    filler.addValue(QStringLiteral("MERRIVO_PRODUCT_ID"), manager ? manager->getProductId() : QString());
    filler.addLabel(QStringLiteral("SERIAL_NUMBER_LABEL"), label(SERIAL_NUMBER_LABEL));
    filler.addValue(QStringLiteral("MERRIVO_SERIAL_NUMBER"),
                    manager ? manager->getSerialNumber() : QString());
    filler.addLabel(QStringLiteral("MAC_ADDRESS_LABEL"), label(MAC_ADDRESS_LABEL));
    filler.addValue(QStringLiteral("MERRIVO_MAC_ADDRESS"), manager ? manager->getMacAddress() : QString());
    filler.addValue(QStringLiteral("MERRIVO_SOFTWARE_VERSION"),
                    manager ? manager->getSoftwareVersion() : QString());
    // This label is used as it is, untranslated; its value is the build version that the console
    // link state recorded.
    filler.addLabel(QStringLiteral("V2_LABEL"), QString::fromLatin1(V2_LABEL));
    filler.addValue(QStringLiteral("V2_VALUE"), TilsoGlobals::bcoBuildVer);

    // A value the speaker has not given shows the fallback label.
    const auto addValueOr = [&](const QString &name, bool (AboutScreenManager::*get)(QString &),
                                const char *fallback) {
        // The getter fills value and returns whether the speaker gave it; a false return or a
        // missing manager gives the translated fallback instead.
        QString value;
        if (manager && (manager->*get)(value)) {
            filler.addValue(name, value);
        } else {
            filler.addLabel(name, label(fallback));
        }
    };
    filler.addLabel(QStringLiteral("IP_ADDRESS_LABEL"), label(IP_ADDRESS_LABEL));
    addValueOr(QStringLiteral("MERRIVO_IP_ADDRESS"), &AboutScreenManager::getIpAddress, NOT_AVAILABLE);
    filler.addLabel(QStringLiteral("NETWORK_LABEL"), label(NETWORK_LABEL));
    addValueOr(QStringLiteral("MERRIVO_SSID"), &AboutScreenManager::getSsid, NOT_CONNECTED_TO_WIFI);
    filler.addLabel(QStringLiteral("SIGNAL_STRENGTH_LABEL"), label(SIGNAL_STRENGTH_LABEL));
    addValueOr(QStringLiteral("SIGNAL_STRENGTH_DATA"), &AboutScreenManager::getSignalStrength, NOT_AVAILABLE);
    filler.addLabel(QStringLiteral("RSSI_LABEL"), RSSI_LABEL);
    addValueOr(QStringLiteral("RSSI_DATA"), &AboutScreenManager::getRssi, NOT_AVAILABLE);
    filler.addLabel(QStringLiteral("CHANNEL_LABEL"), label(CHANNEL_LABEL));
    addValueOr(QStringLiteral("CHANNEL_DATA"), &AboutScreenManager::getChannelNumber, NOT_AVAILABLE);

    filler.addLabel(QStringLiteral("COMPUTER_INFORMATION_LABEL"), label(COMPUTER_INFORMATION_LABEL));
    filler.addLabel(QStringLiteral("OS_LABEL"), label(OS_LABEL));
    filler.addLabel(QStringLiteral("TOTAL_MEMORY_LABEL"), label(TOTAL_MEMORY_LABEL));
    filler.addLabel(QStringLiteral("AVAILABLE_MEMORY_LABEL"), label(AVAILABLE_MEMORY_LABEL));
    OrvexCommon::SystemInfo info;
    // Without system information, all three values show the not-available text; memory amounts
    // appear as the plain numbers the reader returns.
    if (getPcInformation(info)) {
        filler.addValue(QStringLiteral("OS_DATA"), info.GetOSVersion());
        filler.addValue(QStringLiteral("TOTAL_MEMORY_DATA"), QString::number(info.GetTotalPhysicalMemory()));
        filler.addValue(QStringLiteral("AVAILABLE_MEMORY_DATA"),
                        QString::number(info.GetAvailablePhysicalMemory()));
    } else {
        for (const char *name : {"OS_DATA", "TOTAL_MEMORY_DATA", "AVAILABLE_MEMORY_DATA"}) {
            filler.addLabel(QString::fromLatin1(name), label(NOT_AVAILABLE));
        }
    }

    QString html = filler.fill(mTemplate);
    // The last body tag, matched in any letter case, marks where the networks block goes; without
    // one the block is dropped and this is logged.
    const int bodyEnd = html.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (bodyEnd < 0) {
        qDebug() << "AboutWidget::updateText couldn't find </body> tag!";
    } else {
        html.insert(bodyEnd, buildSsidListHtml());
    }
    ui->AB_TextEdit->setHtml(html);
    // The new document is refitted at the view's current width, so the height follows the new
    // text.
    fitTextHeight(ui->AB_TextEdit->width());
}

bool AboutWidget::getPcInformation(OrvexCommon::SystemInfo &info)
{
    // A missing factory or reader logs a line and returns false, leaving info untouched.
    OrvexCommon::SystemInfoReaderFactory *factory = OrvexCommon::SystemInfoReaderFactory::Instance();
    if (!factory) {
        logger()->LogInfo(QStringLiteral("Couldn't create a SystemInfoReaderFactory."));
        return false;
    }
    // The factory keeps its reader.
    OrvexCommon::ISystemInfoReader *reader = factory->CreateSystemInfoReader();
    if (!reader) {
        logger()->LogInfo(QStringLiteral("Couldn't create a ISystemInfoReader."));
        return false;
    }
    info = reader->GetSystemInfoQuickly();
    return true;
}

QString AboutWidget::buildSsidListHtml()
{
    using namespace SystemInformationDialogStrings;
    // No manager counts as no networks.
    const QList<MerrivoAccessPointInfo> networks =
        mAboutScreenManager ? mAboutScreenManager->getSsidList() : QList<MerrivoAccessPointInfo>();
    // An empty list gives an empty string, so no networks heading appears at all.
    if (networks.isEmpty()) {
        return QString();
    }
    PlaceholderFiller head;
    head.addLabel(QStringLiteral("SSID_LIST_LABEL"), label(NETWORKS_LABEL));
    head.addLabel(QStringLiteral("SSID_LIST_COLUMN_HEADERS"), label(SSID_LIST_COLUMN_HEADERS));
    QString html = head.fill(SSID_LIST_HEAD);
    // One row per network in list order; SSID_LIST_END closes the block after the last row.
    for (const MerrivoAccessPointInfo &network : networks) {
        PlaceholderFiller row;
        row.addValue(QStringLiteral("SSID"), network.ssid);
        row.addValue(QStringLiteral("CHANNEL_NUMBER"), network.channel);
        row.addValue(QStringLiteral("SIGNAL_STRENGTH"), QString::number(network.quality));
        html += row.fill(SSID_LIST_ROW);
    }
    return html + SSID_LIST_END;
}

void AboutWidget::dataHasChanged()
{
    // An inactive page ignores updates; showEvent rebuilds the text whenever the page is shown.
    if (mActive) {
        updateText();
    }
}

void AboutWidget::setActive()
{
    // Only marks the page; the text is rebuilt by the next show or update.
    mActive = true;
}

void AboutWidget::clearActive()
{
    mActive = false;
}

bool AboutWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->AB_TextEdit) {
        if (event->type() == QEvent::Resize) {
            // The resize carries the new width, and the height is refitted to it; returning false
            // lets the view still handle the resize.
            fitTextHeight(static_cast<QResizeEvent *>(event)->size().width());
        }
        return false;
    }
    if (watched == ui->AB_ScrollArea) {
        // Only key presses are handled here; any other scroll-area event passes on unfiltered.
        return event->type() == QEvent::KeyPress && handleKeyPress(watched, static_cast<QKeyEvent *>(event));
    }
    return DialogPage<QWidget>::eventFilter(watched, event);
}

void AboutWidget::showEvent(QShowEvent *event)
{
    // Each show starts at the top of the page before the text is rebuilt.
    ui->AB_ScrollArea->verticalScrollBar()->setValue(ui->AB_ScrollArea->verticalScrollBar()->minimum());
    DialogPage<QWidget>::showEvent(event);
    updateText();
}

void AboutWidget::retranslateRunTimeTexts()
{
    // The sheet first: the document takes the new language's family from it.
    MainStyleSheet::applyTo(this);
    if (mActive) {
        updateText();
    }
}

void AboutWidget::on_AB_PushButton_Close_clicked()
{
    emit sigCloseAbout();
}

void AboutWidget::fitTextHeight(int width)
{
    QTextDocument *document = ui->AB_TextEdit->document();
    // Setting the text width makes the layout wrap at the view's width, so the height read next
    // belongs to that width.
    document->setTextWidth(width);
    // The height is rounded, so a document 412.6 px high makes the view 413 px high and the scroll
    // area does the scrolling.
    ui->AB_TextEdit->setFixedHeight(qRound(document->size().height()));
}
