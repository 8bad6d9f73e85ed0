// The shell's own pictures: the setup frame with the network selection screen, its network list opened,
// and a dialog page over the shaded setup area.
#include "NetworkScreenData.h"
#include "NetworkSetupWidget.h"
#include "ScreenshotStage.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QVBoxLayout>

namespace {
// A stand-alone page with a title, a wrapped message and a busy animation; the caller owns it and
// deletes it.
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
    // Parented to the page, so the movie is deleted with it and shows its first frame until
    // started.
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

// The global instance registers itself during static initialisation. Order 0 places it before
// every scene of a higher order.
const ScreenshotScene shellScene(0, "shell", [](ScreenshotStage &stage) {
    NetworkScreenData data;
    NetworkSetupWidget *screen = data.showNetworkSelection(stage);
    NetworkScreenData::type(screen->findChild<QLineEdit *>("NS_LineEdit_Password"),
                            QStringLiteral("correct horse"));
    // ok collects the results, so a failed picture does not stop the scene, but the scene returns
    // false at its end.
    bool ok = stage.save(QStringLiteral("setup-frame"));

    // The network list opened with five networks.
    auto *networkList = screen->findChild<TilsoComboBox *>("NS_ComboBox_NetworkList_2");
    networkList->setFocus(Qt::OtherFocusReason);
    // Shown and settled first, so that the view's window is the pop-up when it is read.
    networkList->showPopup();
    ScreenshotStage::settle();
    QWidget *popup = networkList->view()->window();
    // Row 2 is made current so it shows highlighted, as under the pointer.
    networkList->view()->setCurrentIndex(networkList->model()->index(2, 0)); // the row under the pointer
    ScreenshotStage::settle();
    ok &= stage.save(QStringLiteral("network-list"), {popup});
    networkList->hidePopup();
    ScreenshotStage::settle();

    QWidget *page = samplePage();
    stage.openDialogPage(page);
    ok &= stage.save(QStringLiteral("dialog-over-shade"));
    stage.closeDialog();
    // Deleted only after the dialog is closed; the screen goes last.
    delete page;
    delete screen;
    return ok;
});
} // namespace
