/*
 * Runs the administrator-needed page. Its one Quit button holds the focus, and an event filter on
 * it sends key presses to handleKeyPress and reports focus changes for the frame highlight. A
 * click emits quitProgram. stateEntered and activateWidget put the focus on Quit only while the
 * page is active. A language change retranslates the texts and reapplies the style sheet.
 */
#include "AdminNeededWidget.h"

#include "MainStyleSheet.h"
#include "ScreenConventions.h"
#include "ScreenFieldStrings.h"
#include "TranslationContexts.h"
#include "ui_AdminNeededWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>

AdminNeededWidget::AdminNeededWidget(QWidget *parent) : QWidget(parent), ui(new Ui::AdminNeededWidget)
{
    ui->setupUi(this);
    MainStyleSheet::applyTo(this);
    ui->AN_PushButton_Quit->installEventFilter(this);
    mFocus.addButton(ui->AN_PushButton_Quit, ui->AN_Frame_PushButton_Quit);
    mTexts.add({ui->AN_Label_HeaderInfo, ui->AN_Label_BodyInfo, ui->AN_PushButton_Quit});
    ui->AN_PushButton_Quit->setFocus(Qt::OtherFocusReason);
}

AdminNeededWidget::~AdminNeededWidget()
{
    // ui is a plain pointer owned by this widget, so it is deleted here.
    delete ui;
}

bool AdminNeededWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->AN_PushButton_Quit) {
        return QWidget::eventFilter(watched, event);
    }
    // Focus events are reported but never consumed, so the button still receives them.
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKeyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        mFocus.focusChanged(watched, event->type() == QEvent::FocusIn);
        return false;
    default:
        return false;
    }
}

bool AdminNeededWidget::handleKeyPress(QObject *object, QKeyEvent *event)
{
    if (object != ui->AN_PushButton_Quit) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Every movement key is consumed and leaves the focus on Quit, so no key can move it
        // elsewhere.
        ui->AN_PushButton_Quit->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter press the button visibly; its clicked signal then emits quitProgram.
        ui->AN_PushButton_Quit->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return true;
    default:
        return false;
    }
}

void AdminNeededWidget::stateEntered()
{
    mActive = true;
    activateWidget();
}

void AdminNeededWidget::stateExited()
{
    // Leaving only clears the flag; there is nothing to deactivate.
    mActive = false;
}

void AdminNeededWidget::activateWidget()
{
    if (!mActive) {
        return;
    }
    // Quit is its own tab successor: the key handler keeps Tab and Backtab on it.
    ui->AN_PushButton_Quit->setFocus(Qt::OtherFocusReason);
}

void AdminNeededWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ScreenConventions::focusPrimaryButton(ui->AN_PushButton_Quit);
}

void AdminNeededWidget::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        QWidget::changeEvent(event);
        return;
    }
    // The title is translated in the global context, apart from the form's other texts, which use
    // this widget's context.
    ui->AN_Label_AppTitle->setText(QCoreApplication::translate(
        TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(ScreenFieldStrings::TILSO_APPLICATION_NAME)));
    mTexts.retranslate("AdminNeededWidget");
    MainStyleSheet::applyTo(this);
}

void AdminNeededWidget::on_AN_PushButton_Quit_clicked()
{
    emit quitProgram();
}
