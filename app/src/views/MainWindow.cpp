#include "MainWindow.h"

#include "DisplayConstants.h"
#include "ScreenFieldStrings.h"
#include "StyleSheets.h"
#include "TranslationContexts.h"
#include "WindowOpacity.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QStateMachine>
#include <QStyleHints>
#include <QTextDocumentFragment>

namespace {
constexpr int SHOW_MAIN_WINDOW_DURATION_MS = 300;

// The layout that stacks all its pages one over the other, the current one on top, and holds the widget as
// one of them; null when the widget is no such page.
QStackedLayout *stackAllHolding(QWidget *page)
{
    QWidget *parent = page->parentWidget();
    auto *stack = parent ? qobject_cast<QStackedLayout *>(parent->layout()) : nullptr;
    return stack && stack->stackingMode() == QStackedLayout::StackAll && stack->indexOf(page) >= 0 ? stack
                                                                                                   : nullptr;
}

// The innermost page of such a stack that holds the widget; null when the widget is on none.
QWidget *stackAllPageOf(QWidget *widget)
{
    for (QWidget *page = widget; page && !page->isWindow(); page = page->parentWidget()) {
        if (stackAllHolding(page)) {
            return page;
        }
    }
    return nullptr;
}

// Whether the focus walk may enter the widget. From a page it stays on that page (a dialog's shade may be on
// top of it meanwhile); from outside every page (the small desktop's scroll area) it enters only current
// pages.
bool onPageOnShow(QWidget *widget, QWidget *focusPage)
{
    if (focusPage) {
        return focusPage == widget || focusPage->isAncestorOf(widget);
    }
    for (QWidget *page = widget; page && !page->isWindow(); page = page->parentWidget()) {
        QStackedLayout *stack = stackAllHolding(page);
        if (stack && stack->currentWidget() != page) {
            return false;
        }
    }
    return true;
}

QWidget *deepestFocusProxy(QWidget *widget)
{
    QWidget *proxy = widget->focusProxy();
    while (proxy && proxy->focusProxy()) {
        proxy = proxy->focusProxy();
    }
    return proxy;
}

// The widget that Qt's own walk takes from the window's focus widget (the first one after it in the focus
// chain that Tab may focus, or the last one before it), among those on the page on show; null when none is.
QWidget *walkOnPageOnShow(QWidget *window, bool next)
{
    const Qt::FocusPolicy tabFocus =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus
                                                                                     : Qt::StrongFocus;
    QWidget *from = window->focusWidget() ? window->focusWidget() : window;
    QWidget *focusPage = stackAllPageOf(from);
    QWidget *found = nullptr;
    for (QWidget *test = from->nextInFocusChain(); test && test != from; test = test->nextInFocusChain()) {
        QWidget *proxy = deepestFocusProxy(test);
        const bool takesTab = ((proxy ? proxy : test)->focusPolicy() & tabFocus) == tabFocus;
        // A compound widget is entered and left through its proxy, in the direction of the walk.
        const bool composite = proxy && (next ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        if (takesTab && !composite && proxy != from && test->isVisibleTo(window) && test->isEnabled() &&
            onPageOnShow(test, focusPage)) {
            found = test;
            if (next) {
                break;
            }
        }
    }
    return found;
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    updateWindowTitle();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // A title and a close box, nothing else: no minimise or maximise button, no window menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    setWindowOpacity(FullTransparencyValue.toDouble());
    setEnabled(false);

    // The raw ids stand until the first language change translates them.
    mFileMenu = new QMenu(ScreenFieldStrings::MENU_FILE, this);
    mAdvancedSetupAction = new QAction(ScreenFieldStrings::ACTION_ADVANCED_SETUP, mFileMenu);
    mHelpMenu = new QMenu(QString::fromLatin1(ScreenFieldStrings::MENU_HELP), this);
    mSystemInformationAction =
        new QAction(QString::fromLatin1(ScreenFieldStrings::ACTION_SYSTEM_INFORMATION), mHelpMenu);

    installEventFilter(this);
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::updateWindowTitle()
{
    // The application's name as the title bar can show it: the text of its markup (the registered signs
    // stay as characters).
    const QString name = QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT,
                                                     qPrintable(ScreenFieldStrings::TILSO_APPLICATION_NAME));
    setWindowTitle(QTextDocumentFragment::fromHtml(name).toPlainText());
}

void MainWindow::setScreenMachine(QStateMachine *machine)
{
    mScreenMachine = machine;
}

void MainWindow::goodbyeStarted()
{
    mGoodbyeUnderWay = true;
}

void MainWindow::setContentSize(const QSize &size)
{
    mContentSize = size;
    setFixedSize(size.width(), size.height() + menuBarHeight());
}

QPoint MainWindow::clientAnchor() const
{
    const QWidget *client = centralWidget();
    return client ? client->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
}

int MainWindow::menuBarHeight() const
{
    if (!menuBar()->actions().isEmpty()) {
        return menuBar()->sizeHint().height();
    }
    // Measure a bar of the same style holding one menu title.
    QMenuBar probe(const_cast<MainWindow *>(this));
    probe.hide();
    probe.addMenu(mFileMenu->title());
    return probe.sizeHint().height();
}

void MainWindow::activate()
{
    menuBar()->addMenu(mFileMenu);
    mFileMenu->addAction(mAdvancedSetupAction);
    connect(mAdvancedSetupAction, &QAction::triggered, this,
            &MainWindow::on_action_Advanced_Configuration_triggered, Qt::UniqueConnection);

    menuBar()->addMenu(mHelpMenu);
    mHelpMenu->addAction(mSystemInformationAction);
    connect(mSystemInformationAction, &QAction::triggered, this,
            &MainWindow::on_action_System_Information_triggered, Qt::UniqueConnection);

    disableMenuItems();

    if (!mShowMainWindowAnimation) {
        mShowMainWindowAnimation = new QPropertyAnimation(this, "windowOpacity", this);
        mShowMainWindowAnimation->setObjectName(QStringLiteral("showMainWindowAnimation"));
        mShowMainWindowAnimation->setDuration(SHOW_MAIN_WINDOW_DURATION_MS);
        mShowMainWindowAnimation->setStartValue(FullTransparencyValue);
        mShowMainWindowAnimation->setEndValue(FullOpacityValue);
        WindowOpacity::flushOnEveryStep(mShowMainWindowAnimation);
    }

    // Where window opacity does not show, the window was kept hidden until now. Shown before it is enabled:
    // every page of its stacks shows with it, and a page that takes the focus when shown must not take it
    // from the screen on show, which takes it when the window is enabled.
    show();
    setEnabled(true);
    raise();
    mShowMainWindowAnimation->start();
}

void MainWindow::enableMenuItems()
{
    mAdvancedSetupAction->setEnabled(true);
    mSystemInformationAction->setEnabled(true);
}

void MainWindow::disableMenuItems()
{
    mAdvancedSetupAction->setEnabled(false);
    mSystemInformationAction->setEnabled(false);
}

void MainWindow::on_action_Advanced_Configuration_triggered()
{
    emit sigActivateAdvancedConfiguration();
}

void MainWindow::on_action_Quit_triggered()
{
    emit sigExitTilso();
}

void MainWindow::on_action_System_Information_triggered()
{
    emit sigActivateSystemInformation();
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // Every page of the main window's stacks is visible, the current one on top, so Qt's own walk would
    // reach the controls of covered screens. With no control left on the page the focus stays where it is.
    QWidget *target = walkOnPageOnShow(this, next);
    if (!target) {
        return false;
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && (event->type() == QEvent::MouseButtonPress ||
                            event->type() == QEvent::NonClientAreaMouseButtonPress)) {
        emit sigRaiseActiveDialog();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The client area's position, as the dialog window uses on activation.
    emit sigMainWindowMoved(clientAnchor());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The application ends through the screen machine's final state and the goodbye to the speaker. Whether
    // the machine runs is decided before the exit signal, which ends it.
    event->ignore();
    if (mGoodbyeUnderWay) {
        return;
    }
    if (mScreenMachine && mScreenMachine->isRunning()) {
        emit sigExitTilso();
        return;
    }
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        QMainWindow::changeEvent(event);
        return;
    }
    using TranslationContexts::TR_GLOBAL_CONTEXT;
    mFileMenu->setTitle(
        QCoreApplication::translate(TR_GLOBAL_CONTEXT, qPrintable(ScreenFieldStrings::MENU_FILE)));
    mAdvancedSetupAction->setText(QCoreApplication::translate(
        TR_GLOBAL_CONTEXT, qPrintable(ScreenFieldStrings::ACTION_ADVANCED_SETUP)));
    mHelpMenu->setTitle(QCoreApplication::translate(TR_GLOBAL_CONTEXT, ScreenFieldStrings::MENU_HELP));
    mSystemInformationAction->setText(
        QCoreApplication::translate(TR_GLOBAL_CONTEXT, ScreenFieldStrings::ACTION_SYSTEM_INFORMATION));
    updateWindowTitle();
    setStyleSheet(StyleSheets::Tilso_StyleSheet);
    if (mContentSize.isValid()) {
        setContentSize(mContentSize);
    }
}
