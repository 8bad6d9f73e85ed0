// Builds the shell's windows as the application lays them out and saves pictures of them, so that the
// look can be checked by eye without a speaker.
#include "DisplayConstants.h"
#include "FakeTranslator.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "NetworkListIconizer.h"
#include "ScreenAnimationManager.h"
#include "ShadingWidget.h"
#include "SizeHintWidget.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void installEnglish(FakeTranslator &english)
{
    english.add("QObject", "00017", "Add your speaker to the network");
    english.add("QObject", "00018", "Tonalis\u00ae Ilvo Wi-Fi\u00ae Setup Application");
    english.add("QObject", "00095", "&File");
    english.add("QObject", "00096", "Advanced Setup");
    english.add("QObject", "00130", "&Help");
    english.add("QObject", "00131", "System Information");
    english.add("SwooshWidget", "00089", "www.example.com");
    english.add("SwooshWidget", "00090", "Troubleshoot");
    english.add("SwooshWidget", "00091", "Support");
    QCoreApplication::installTranslator(&english);
}

QFrame *buttonFrame(const QString &frameName, const QString &buttonName, const QString &text, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(frameName);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(text, frame);
    button->setObjectName(buttonName);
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

// The window as the user sees it: the main window's client area (menu bar included) with the top-level
// pop-ups painted where they stand.
QImage compose(QWidget *mainWindow, const QList<QWidget *> &overlays)
{
    QImage image = mainWindow->grab().toImage();
    QPainter painter(&image);
    const QPoint origin = mainWindow->mapToGlobal(QPoint(0, 0));
    for (QWidget *overlay : overlays) {
        if (overlay->isVisible()) {
            painter.drawPixmap(overlay->mapToGlobal(QPoint(0, 0)) - origin, overlay->grab());
        }
    }
    return image;
}

bool save(const QImage &image, const QString &path, QTextStream &log)
{
    const bool ok = image.save(path);
    log << (ok ? "wrote " : "FAILED ") << path << " (" << image.width() << " x " << image.height() << ")\n";
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream log(stdout);
    if (argc != 2) {
        log << "usage: tilso_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    if (!loadStyleSheetsForTests(QStringLiteral("Arial"))) {
        log << "style sheets missing\n";
        return 1;
    }
    // The built-in English catalogue when it is there; otherwise the few texts these windows show.
    QTranslator catalogue;
    FakeTranslator english;
    const bool haveCatalogue = catalogue.load(QStringLiteral(":/lang/tilsoUiApp_en_US"));
    NetworkListIconizer iconizer;

    // The widget tree of the main window: the main stack holds the setup area and the whole-window
    // shade; the setup area's stack holds the setup frame and its shade.
    MainWindow mainWindow(nullptr);
    auto *mainWidget = new SizeHintWidget;
    mainWidget->setObjectName(QStringLiteral("MainWidget"));
    mainWidget->setSizeHint(TILSO_SCREEN_SIZE.width(), TILSO_SCREEN_SIZE.height());
    auto *mainStack = new QStackedLayout(mainWidget);
    mainStack->setObjectName(QStringLiteral("MainWindowStack"));
    mainStack->setStackingMode(QStackedLayout::StackAll);
    auto *swooshArea = new QWidget;
    auto *swooshScreensStack = new QStackedLayout(swooshArea);
    swooshScreensStack->setObjectName(QStringLiteral("SwooshScreensStack"));
    swooshScreensStack->setStackingMode(QStackedLayout::StackAll);
    auto *swoosh = new SwooshWidget(nullptr);
    auto *shade = new ShadingWidget(ShadeGeometry, nullptr);
    shade->setObjectName(QStringLiteral("ShadeWidget"));
    swooshScreensStack->addWidget(swoosh);
    swooshScreensStack->addWidget(shade);
    swooshScreensStack->setCurrentWidget(swoosh);
    auto *preSwooshShade = new ShadingWidget(PreSwooshShadeGeometry, nullptr);
    preSwooshShade->setObjectName(QStringLiteral("PreSwooshShadeWidget"));
    mainStack->addWidget(swooshArea);
    mainStack->addWidget(preSwooshShade);
    mainStack->setCurrentWidget(swooshArea);
    auto *body = new QStackedLayout(swoosh->getBody());
    body->setObjectName(QStringLiteral("SwooshLayout"));
    TilsoComboBox *networkList = nullptr;
    body->addWidget(sampleScreen(iconizer, networkList));
    mainWindow.setCentralWidget(mainWidget);
    mainWindow.setStyleSheet(StyleSheets::Tilso_StyleSheet);

    mainWindow.show();
    mainWindow.activate();
    if (haveCatalogue) {
        QCoreApplication::installTranslator(&catalogue);
    } else {
        installEnglish(english);
    }
    swoosh->setTitle(QStringLiteral("00017"));
    // On Linux the menu bar takes room inside the window: the client area stays 800 x 600 below it.
    mainWindow.setFixedSize(TILSO_SCREEN_SIZE.width(),
                            TILSO_SCREEN_SIZE.height() + mainWindow.menuBarHeight());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    mainWindow.move(available.topLeft() + QPoint(qMax(0, (available.width() - mainWindow.width()) / 2),
                                                 qMax(0, (available.height() - mainWindow.height()) / 2)));
    settle(400);

    bool ok = save(compose(&mainWindow, {}), folder + QStringLiteral("/setup-frame.png"), log);

    // The network list opened with five networks.
    networkList->setCurrentIndex(0);
    networkList->showPopup();
    settle();
    QWidget *popup = networkList->view()->window();
    networkList->view()->setCurrentIndex(networkList->model()->index(2, 0)); // the row under the pointer
    settle();
    ok &= save(compose(&mainWindow, {popup}), folder + QStringLiteral("/network-list.png"), log);
    networkList->hidePopup();
    settle();

    // A dialog over the shaded setup area, run through the opening fade.
    ModalDialog dialog(QStringLiteral("DialogWidget"), &mainWindow);
    auto *pages = new QStackedWidget;
    pages->addWidget(samplePage());
    dialog.installStack(pages);
    dialog.resize(dialog.sizeHint());
    QObject::connect(&mainWindow, &MainWindow::sigMainWindowMoved, &dialog, &ModalDialog::mainWindowMoved);
    auto fade = [](QObject *target, const char *property, const QVariant &end,
                   QParallelAnimationGroup *group) {
        auto *animation = new QPropertyAnimation(target, property, group);
        animation->setDuration(300);
        animation->setEndValue(end);
        group->addAnimation(animation);
        return animation;
    };
    QParallelAnimationGroup open, close, preOpen, preClose;
    QPropertyAnimation *fadeIn = fade(&dialog, "windowOpacity", FullOpacityValue, &open);
    QPropertyAnimation *shadeIn = fade(shade, "shadeOpacity", FullShadeAlpha, &open);
    QPropertyAnimation *fadeOut = fade(&dialog, "windowOpacity", FullTransparencyValue, &close);
    QPropertyAnimation *shadeOut = fade(shade, "shadeOpacity", ShadeClearAlpha, &close);
    QPropertyAnimation *preFadeIn = fade(&dialog, "windowOpacity", FullOpacityValue, &preOpen);
    QPropertyAnimation *preShadeIn = fade(preSwooshShade, "shadeOpacity", FullShadeAlpha, &preOpen);
    QPropertyAnimation *preFadeOut = fade(&dialog, "windowOpacity", FullTransparencyValue, &preClose);
    QPropertyAnimation *preShadeOut = fade(preSwooshShade, "shadeOpacity", ShadeClearAlpha, &preClose);
    auto *manager = new ScreenAnimationManager(mainStack, swooshScreensStack, swoosh, shade, preSwooshShade,
                                               fadeIn, shadeIn, fadeOut, shadeOut, preFadeIn, preShadeIn,
                                               preFadeOut, preShadeOut, &mainWindow);
    QObject::connect(
        &open, SIGNAL(stateChanged(QAbstractAnimation::State, QAbstractAnimation::State)), manager,
        SLOT(dialogActivationAnimationStateChanged(QAbstractAnimation::State, QAbstractAnimation::State)));
    QObject::connect(&open, SIGNAL(finished()), manager, SLOT(dialogActivationAnimationFinished()));
    open.start();
    dialog.activate();
    open.setCurrentTime(300);
    settle(400);
    ok &= save(compose(&mainWindow, {&dialog}), folder + QStringLiteral("/dialog-over-shade.png"), log);

    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        ok &= save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                   folder + QStringLiteral("/screen.png"), log);
    }
    QCoreApplication::removeTranslator(haveCatalogue ? static_cast<QTranslator *>(&catalogue) : &english);
    return ok ? 0 : 1;
}
