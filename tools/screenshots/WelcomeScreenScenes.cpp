// The language, licence and setup-complete screens, the update screen of the setup area, and the main
// window's File and Help menus opened.
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "EulaWidget.h"
#include "MainWindow.h"
#include "ScreenBuilder.h"
#include "ScreenshotStage.h"
#include "SelectLanguage.h"
#include "SwooshWidget.h"
#include "UpdateProgressMainWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
// Names the texts of a shown screen that do not fit their widgets, to be looked at in the pictures.
void reportClippedTexts(const QWidget *screen, const QString &picture)
{
    for (const QLabel *label : screen->findChildren<QLabel *>()) {
        // A line box may be a little taller than its label without losing a glyph; half a line is lost text.
        const int tolerance = label->fontMetrics().lineSpacing() / 2;
        const bool clipped = label->wordWrap()
                                 ? label->heightForWidth(label->width()) > label->height() + tolerance
                                 : label->sizeHint().width() > label->width();
        if (label->isVisible() && clipped) {
            qWarning().noquote() << picture << ": the text of" << label->objectName() << "is clipped";
        }
    }
    for (const QPushButton *button : screen->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->sizeHint().width() > button->width()) {
            qWarning().noquote() << picture << ": the text of" << button->objectName() << "is clipped";
        }
    }
}

// Screens are built before any catalogue is installed; the catalogue's language change translates them.
template <typename Screen> Screen *translatedScreen()
{
    auto *screen = new Screen(nullptr);
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(screen, &languageChange);
    return screen;
}

bool languageScreen(ScreenshotStage &stage)
{
    auto *screen = new SelectLanguage(nullptr);
    // The stage's language highlighted (found by its web code): its own title, prompt and OK text.
    auto *list = screen->findChild<QListWidget *>(QStringLiteral("SL_ListWidget_Language"));
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        if (screen->getWebCode() == stage.language().left(2)) {
            break;
        }
    }
    stage.showWholeWindowScreen(screen);
    screen->stateEntered();
    ScreenshotStage::settle();
    reportClippedTexts(screen, stage.language() + QStringLiteral("/language"));
    const bool ok = stage.save(QStringLiteral("language"));
    screen->stateExited();
    delete screen;
    return ok;
}

bool licenceScreen(ScreenshotStage &stage)
{
    EulaWidget *screen = translatedScreen<EulaWidget>();
    stage.showWholeWindowScreen(screen);
    screen->stateEntered();
    ScreenshotStage::settle();
    reportClippedTexts(screen, stage.language() + QStringLiteral("/licence"));
    const bool ok = stage.save(QStringLiteral("licence"));
    screen->stateExited();
    delete screen;
    return ok;
}

template <typename Screen>
bool setupCompleteScreen(ScreenshotStage &stage, const QString &name,
                         const std::function<bool(ScreenshotStage &)> &more = {})
{
    Screen *screen = translatedScreen<Screen>();
    QObject::connect(screen, &Screen::updateScreenTitle, stage.swoosh(), &SwooshWidget::setTitle);
    stage.showScreen(screen);
    screen->stateEntered();
    ScreenshotStage::settle();
    reportClippedTexts(screen, stage.language() + QLatin1Char('/') + name);
    bool ok = stage.save(name);
    if (more) {
        ok &= more(stage);
    }
    screen->stateExited();
    delete screen;
    return ok;
}

bool menus(ScreenshotStage &stage)
{
    MainWindow *window = stage.mainWindow();
    window->enableMenuItems();
    bool ok = true;
    const QList<QAction *> titles = window->menuBar()->actions();
    const QStringList names = {QStringLiteral("menu-file"), QStringLiteral("menu-help")};
    for (int i = 0; i < titles.size() && i < names.size(); ++i) {
        QMenu *menu = titles.at(i)->menu();
        window->menuBar()->setActiveAction(titles.at(i));
        ScreenshotStage::settle();
        ok &= stage.save(names.at(i), {menu});
        menu->hide();
        ScreenshotStage::settle();
    }
    window->disableMenuItems();
    return ok;
}

const ScreenshotScene welcomeScreenScene(10, "welcome screens", [](ScreenshotStage &stage) {
    ScreenBuilder::setSwooshWidgetForTesting(stage.swoosh());
    // The screens show their focus look only in the active window.
    stage.mainWindow()->activateWindow();
    ScreenshotStage::settle();
    bool ok = languageScreen(stage);
    ok &= licenceScreen(stage);
    stage.showSetupArea();
    ok &= setupCompleteScreen<ConfirmedConnectionWidget>(stage, QStringLiteral("setup-complete"));
    // The menus open over the screen without the update offer.
    ok &= setupCompleteScreen<ConfirmedConnectionNoUpdateWidget>(
        stage, QStringLiteral("setup-complete-no-update"), menus);
    ok &= setupCompleteScreen<UpdateProgressMainWidget>(stage, QStringLiteral("update-main"));
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    return ok;
});
} // namespace
