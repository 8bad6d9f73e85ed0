// The shell's own pictures: the setup frame with a sample screen, its network list opened, and a dialog
// page over the shaded setup area.
#include "NetworkListIconizer.h"
#include "ScreenshotStage.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QFrame *buttonFrame(const QString &frameName, const QString &buttonName, const QString &text, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(frameName);
    frame->setProperty("look", QStringLiteral("buttonFrame"));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(text, frame);
    button->setObjectName(buttonName);
    button->setProperty("look", QStringLiteral("action"));
    layout->addWidget(button);
    return frame;
}

// A sample setup screen with the widgets the main style sheet styles, to see the look in place.
QFrame *sampleScreen(NetworkListIconizer &iconizer, TilsoComboBox *&networkList)
{
    auto *screen = new QFrame;
    screen->setObjectName(QStringLiteral("NS_Frame_Main"));
    auto *layout = new QGridLayout(screen);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->setVerticalSpacing(14);
    auto *instruction =
        new QLabel(QStringLiteral("Choose the network your speaker should join, then give your "
                                  "speaker a name."),
                   screen);
    instruction->setObjectName(QStringLiteral("NS_Label_txt_instruction"));
    instruction->setWordWrap(true);
    layout->addWidget(instruction, 0, 0, 1, 2);

    auto *networkLabel = new QLabel(QStringLiteral("Network:"), screen);
    networkLabel->setObjectName(QStringLiteral("NS_Label_Network"));
    layout->addWidget(networkLabel, 1, 0);
    auto *listFrame = new QFrame(screen);
    listFrame->setObjectName(QStringLiteral("NS_Frame_NetworkList"));
    auto *listLayout = new QHBoxLayout(listFrame);
    listLayout->setContentsMargins(1, 1, 1, 1);
    auto *formCombo = new QComboBox(listFrame);
    formCombo->setMinimumSize(346, 31);
    formCombo->setMaximumSize(346, 31);
    formCombo->setMaxVisibleItems(5);
    listLayout->addWidget(formCombo);
    networkList = new TilsoComboBox(listFrame);
    networkList->initialize(QStringLiteral("NS_ComboBox_NetworkList_2"), formCombo, 5);
    formCombo->setParent(nullptr);
    formCombo->deleteLater();
    networkList->setIconSize(iconizer.getCombinedIconSize());
    const struct
    {
        const char *ssid;
        int strength;
        bool locked;
    } networks[] = {{"Home", 3, true},
                    {"Garden office", 2, true},
                    {"Cafe guests", 1, false},
                    {"Neighbour 5G", 0, true},
                    {"Other...", -1, false}};
    for (const auto &network : networks) {
        if (network.strength < 0) {
            networkList->addItem(QString::fromLatin1(network.ssid));
        } else {
            networkList->addItem(*iconizer.getCombinedIcon(network.strength, network.locked),
                                 QString::fromUtf8(network.ssid));
        }
    }
    layout->addWidget(listFrame, 1, 1, Qt::AlignLeft);

    auto *nameLabel = new QLabel(QStringLiteral("Speaker name:"), screen);
    nameLabel->setObjectName(QStringLiteral("NS_Label_DeviceName"));
    layout->addWidget(nameLabel, 2, 0);
    auto *nameFrame = new QFrame(screen);
    nameFrame->setObjectName(QStringLiteral("NS_Frame_DeviceName"));
    nameFrame->setStyleSheet(StyleSheets::InFocus_Frame_StyleSheet);
    auto *nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->setContentsMargins(1, 1, 1, 1);
    auto *name = new QLineEdit(QStringLiteral("Living room"), nameFrame);
    name->setObjectName(QStringLiteral("NS_LineEdit_DeviceName"));
    name->setFixedSize(346, 31);
    nameLayout->addWidget(name);
    layout->addWidget(nameFrame, 2, 1, Qt::AlignLeft);

    auto *buttons = new QFrame(screen);
    buttons->setObjectName(QStringLiteral("NS_Frame_Buttons"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(buttonFrame("NS_Frame_PushButton_1", "NS_PushButton_1", "Back", buttons));
    buttonLayout->addStretch();
    buttonLayout->addWidget(
        buttonFrame("NS_Frame_PushButton_2", "NS_PushButton_2", "Enter manually", buttons));
    buttonLayout->addWidget(buttonFrame("NS_Frame_PushButton_3", "NS_PushButton_3", "Connect", buttons));
    layout->setRowStretch(3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    return screen;
}

QWidget *samplePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(30, 30, 30, 30);
    auto *summary = new QLabel(QStringLiteral("Plug in your speaker"), page);
    summary->setObjectName(QStringLiteral("PI_Label_Summary"));
    auto *message =
        new QLabel(QStringLiteral("Connect the speaker to this computer with the supplied USB cable. "
                                  "Setup continues as soon as the speaker is found."),
                   page);
    message->setObjectName(QStringLiteral("PI_Label_Message"));
    message->setWordWrap(true);
    auto *busy = new QLabel(page);
    auto *movie = new QMovie(QStringLiteral(":/images/tween.gif"), QByteArray(), page);
    busy->setMovie(movie);
    movie->jumpToFrame(0);
    layout->addWidget(summary);
    layout->addSpacing(12);
    layout->addWidget(message);
    layout->addStretch();
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

const ScreenshotScene shellScene(0, "shell", [](ScreenshotStage &stage) {
    static NetworkListIconizer iconizer;
    TilsoComboBox *networkList = nullptr;
    QFrame *screen = sampleScreen(iconizer, networkList);
    stage.showScreen(screen);
    stage.swoosh()->setTitle(QStringLiteral("00017"));
    bool ok = stage.save(QStringLiteral("setup-frame"));

    // The network list opened with five networks.
    networkList->setCurrentIndex(0);
    networkList->showPopup();
    ScreenshotStage::settle();
    QWidget *popup = networkList->view()->window();
    networkList->view()->setCurrentIndex(networkList->model()->index(2, 0)); // the row under the pointer
    ScreenshotStage::settle();
    ok &= stage.save(QStringLiteral("network-list"), {popup});
    networkList->hidePopup();
    ScreenshotStage::settle();

    QWidget *page = samplePage();
    stage.openDialogPage(page);
    ok &= stage.save(QStringLiteral("dialog-over-shade"));
    stage.closeDialog();
    delete page;
    delete screen;
    return ok;
});
} // namespace
