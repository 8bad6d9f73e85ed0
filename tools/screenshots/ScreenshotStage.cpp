#include "ScreenshotStage.h"

#include "DisplayConstants.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "ScreenAnimationManager.h"
#include "ShadingWidget.h"
#include "SizeHintWidget.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

namespace {
QPropertyAnimation *fade(QObject *target, const char *property, const QVariant &end,
                         QParallelAnimationGroup *group)
{
    auto *animation = new QPropertyAnimation(target, property, group);
    animation->setDuration(300);
    animation->setEndValue(end);
    group->addAnimation(animation);
    return animation;
}

QList<const ScreenshotScene *> &registry()
{
    static QList<const ScreenshotScene *> scenes;
    return scenes;
}
} // namespace

ScreenshotScene::ScreenshotScene(int order_, const char *name_, Run run_)
    : order(order_), name(name_), run(std::move(run_))
{
    auto &scenes = registry();
    const auto at =
        std::upper_bound(scenes.begin(), scenes.end(), order,
                         [](int value, const ScreenshotScene *scene) { return value < scene->order; });
    scenes.insert(at, this);
}

const QList<const ScreenshotScene *> &ScreenshotScene::all()
{
    return registry();
}

ScreenshotStage::ScreenshotStage(const QString &folder, QTextStream &log) : mFolder(folder), mLog(log)
{
    // The widget tree of the main window: the main stack holds the setup area and the whole-window shade;
    // the setup area's stack holds the setup frame and its shade.
    mMainWindow = new MainWindow(nullptr);
    auto *mainWidget = new SizeHintWidget;
    mainWidget->setObjectName(QStringLiteral("MainWidget"));
    mainWidget->setSizeHint(TILSO_SCREEN_SIZE.width(), TILSO_SCREEN_SIZE.height());
    mMainStack = new QStackedLayout(mainWidget);
    mMainStack->setObjectName(QStringLiteral("MainWindowStack"));
    mMainStack->setStackingMode(QStackedLayout::StackAll);
    mSwooshArea = new QWidget;
    auto *swooshScreensStack = new QStackedLayout(mSwooshArea);
    swooshScreensStack->setObjectName(QStringLiteral("SwooshScreensStack"));
    swooshScreensStack->setStackingMode(QStackedLayout::StackAll);
    mSwoosh = new SwooshWidget(nullptr);
    mShade = new ShadingWidget(ShadeGeometry, nullptr);
    mShade->setObjectName(QStringLiteral("ShadeWidget"));
    swooshScreensStack->addWidget(mSwoosh);
    swooshScreensStack->addWidget(mShade);
    swooshScreensStack->setCurrentWidget(mSwoosh);
    auto *preSwooshShade = new ShadingWidget(PreSwooshShadeGeometry, nullptr);
    preSwooshShade->setObjectName(QStringLiteral("PreSwooshShadeWidget"));
    mMainStack->addWidget(mSwooshArea);
    mMainStack->addWidget(preSwooshShade);
    mMainStack->setCurrentWidget(mSwooshArea);
    mBody = new QStackedLayout(mSwoosh->getBody());
    mBody->setObjectName(QStringLiteral("SwooshLayout"));
    mMainWindow->setCentralWidget(mainWidget);
    mMainWindow->setStyleSheet(StyleSheets::Tilso_StyleSheet);
    mMainWindow->show();
    mMainWindow->activate();
    // On Linux the menu bar takes room inside the window: the client area stays 800 x 600 below it.
    mMainWindow->setFixedSize(TILSO_SCREEN_SIZE.width(),
                              TILSO_SCREEN_SIZE.height() + mMainWindow->menuBarHeight());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    mMainWindow->move(available.topLeft() +
                      QPoint(qMax(0, (available.width() - mMainWindow->width()) / 2),
                             qMax(0, (available.height() - mMainWindow->height()) / 2)));

    mDialog = new ModalDialog(QStringLiteral("DialogWidget"), mMainWindow);
    mPages = new QStackedWidget;
    mDialog->installStack(mPages);
    mDialog->resize(mDialog->sizeHint());
    QObject::connect(mMainWindow, &MainWindow::sigMainWindowMoved, mDialog, &ModalDialog::mainWindowMoved);
    mOpen = new QParallelAnimationGroup(mMainWindow);
    mClose = new QParallelAnimationGroup(mMainWindow);
    auto *preOpen = new QParallelAnimationGroup(mMainWindow);
    auto *preClose = new QParallelAnimationGroup(mMainWindow);
    QPropertyAnimation *fadeIn = fade(mDialog, "windowOpacity", FullOpacityValue, mOpen);
    QPropertyAnimation *shadeIn = fade(mShade, "shadeOpacity", FullShadeAlpha, mOpen);
    QPropertyAnimation *fadeOut = fade(mDialog, "windowOpacity", FullTransparencyValue, mClose);
    QPropertyAnimation *shadeOut = fade(mShade, "shadeOpacity", ShadeClearAlpha, mClose);
    QPropertyAnimation *preFadeIn = fade(mDialog, "windowOpacity", FullOpacityValue, preOpen);
    QPropertyAnimation *preShadeIn = fade(preSwooshShade, "shadeOpacity", FullShadeAlpha, preOpen);
    QPropertyAnimation *preFadeOut = fade(mDialog, "windowOpacity", FullTransparencyValue, preClose);
    QPropertyAnimation *preShadeOut = fade(preSwooshShade, "shadeOpacity", ShadeClearAlpha, preClose);
    auto *manager = new ScreenAnimationManager(mMainStack, swooshScreensStack, mSwoosh, mShade,
                                               preSwooshShade, fadeIn, shadeIn, fadeOut, shadeOut, preFadeIn,
                                               preShadeIn, preFadeOut, preShadeOut, mMainWindow);
    QObject::connect(
        mOpen, SIGNAL(stateChanged(QAbstractAnimation::State, QAbstractAnimation::State)), manager,
        SLOT(dialogActivationAnimationStateChanged(QAbstractAnimation::State, QAbstractAnimation::State)));
    QObject::connect(mOpen, SIGNAL(finished()), manager, SLOT(dialogActivationAnimationFinished()));
    QObject::connect(
        mClose, SIGNAL(stateChanged(QAbstractAnimation::State, QAbstractAnimation::State)), manager,
        SLOT(dialogDeactivationAnimationStateChanged(QAbstractAnimation::State, QAbstractAnimation::State)));
    QObject::connect(mClose, SIGNAL(finished()), manager, SLOT(dialogDeactivationAnimationFinished()));
    settle(400);
}

ScreenshotStage::~ScreenshotStage()
{
    if (mCatalogue) {
        QCoreApplication::removeTranslator(mCatalogue);
    }
    delete mMainWindow;
    delete mCatalogue;
}

bool ScreenshotStage::setLanguage(const QString &locale)
{
    auto *catalogue = new QTranslator;
    if (!catalogue->load(QStringLiteral(":/lang/tilsoUiApp_") + locale)) {
        mLog << "FAILED to load the catalogue " << locale << "\n";
        delete catalogue;
        return false;
    }
    if (mCatalogue) {
        QCoreApplication::removeTranslator(mCatalogue);
        delete mCatalogue;
    }
    mCatalogue = catalogue;
    QCoreApplication::installTranslator(mCatalogue);
    mLanguage = locale;
    QDir().mkpath(mFolder + QLatin1Char('/') + locale);
    settle();
    return true;
}

void ScreenshotStage::showScreen(QWidget *screen)
{
    if (mBody->indexOf(screen) < 0) {
        mBody->addWidget(screen);
    }
    mBody->setCurrentWidget(screen);
    showSetupArea();
}

void ScreenshotStage::showWholeWindowScreen(QWidget *screen)
{
    if (mMainStack->indexOf(screen) < 0) {
        mMainStack->addWidget(screen);
    }
    mMainStack->setCurrentWidget(screen);
    settle();
}

void ScreenshotStage::showSetupArea()
{
    mMainStack->setCurrentWidget(mSwooshArea);
    settle();
}

void ScreenshotStage::openDialogPage(QWidget *page)
{
    if (mPages->indexOf(page) < 0) {
        mPages->addWidget(page);
    }
    mPages->setCurrentWidget(page);
    mOpen->start();
    mDialog->activate();
    mOpen->setCurrentTime(mOpen->duration());
    settle(400);
}

void ScreenshotStage::closeDialog()
{
    mClose->start();
    mClose->setCurrentTime(mClose->duration());
    mDialog->deactivate();
    settle();
}

void ScreenshotStage::settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ScreenshotStage::save(const QString &name, const QList<QWidget *> &popups)
{
    QImage image = mMainWindow->grab().toImage();
    QPainter painter(&image);
    const QPoint origin = mMainWindow->mapToGlobal(QPoint(0, 0));
    QList<QWidget *> overlays = popups;
    overlays.prepend(mDialog);
    for (QWidget *overlay : overlays) {
        if (overlay->isVisible()) {
            painter.drawPixmap(overlay->mapToGlobal(QPoint(0, 0)) - origin, overlay->grab());
        }
    }
    painter.end();
    const QString path =
        mFolder + QLatin1Char('/') + mLanguage + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = image.save(path);
    mLog << (ok ? "wrote " : "FAILED ") << path << " (" << image.width() << " x " << image.height() << ")\n";
    return ok;
}
