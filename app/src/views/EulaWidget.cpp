#include "EulaWidget.h"

#include "DesktopLinks.h"
#include "MainStyleSheet.h"
#include "ScreenConventions.h"
#include "ScreenFieldStrings.h"
#include "TranslationContexts.h"
#include "ui_EulaWidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QUrl>

namespace {
constexpr char CONTEXT[] = "EulaWidget";
const QString LICENCE_FILENAME = QStringLiteral(":EULA/TilsoEula.htm");
constexpr int DOCUMENT_MARGIN = 12;
} // namespace

EulaWidget::EulaWidget(QWidget *parent) : ActivatableScreen(parent), ui(new Ui::EulaWidget)
{
    ui->setupUi(this);
    MainStyleSheet::applyTo(this);
    for (QWidget *watched :
         {static_cast<QWidget *>(ui->EU_TextBrowser_Message), static_cast<QWidget *>(ui->EU_PushButton_Back),
          static_cast<QWidget *>(ui->EU_PushButton_Agree)}) {
        watched->installEventFilter(this);
    }
    mFocus.addButton(ui->EU_PushButton_Back, ui->EU_Frame_PushButton_Back);
    mFocus.addButton(ui->EU_PushButton_Agree, ui->EU_Frame_PushButton_Agree);
    // No catalogue is installed yet: the form's texts are the raw ids.
    mTexts.add({ui->EU_Label_Header, ui->EU_PushButton_Back, ui->EU_PushButton_Agree});
    connect(ui->EU_TextBrowser_Message, &QTextBrowser::anchorClicked, this, &EulaWidget::followLink);
    // Room between the frame and the text, which wraps at its fixed width inside it.
    ui->EU_TextBrowser_Message->document()->setDocumentMargin(DOCUMENT_MARGIN);
    loadLicence();
}

EulaWidget::~EulaWidget()
{
    delete ui;
}

void EulaWidget::loadLicence()
{
    QFile file(LICENCE_FILENAME);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    ui->EU_TextBrowser_Message->setHtml(QString::fromLatin1(file.readAll()));
    file.close();
    // Set into the browser at its first, few pixels high size, the document scrolled to keep the caret in
    // view; the licence opens at its top.
    ui->EU_TextBrowser_Message->verticalScrollBar()->setValue(0);
}

void EulaWidget::followLink(const QUrl &url)
{
    // An anchor of the document itself scrolls the browser; every other link opens in the browser of the
    // desktop, never inside the licence.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        ui->EU_TextBrowser_Message->scrollToAnchor(url.fragment());
        return;
    }
    DesktopLinks::open(url);
}

void EulaWidget::on_EU_PushButton_Back_clicked()
{
    emit previous();
}

void EulaWidget::on_EU_PushButton_Agree_clicked()
{
    emit sigEnableErrorDialogs();
    emit acceptEula();
}

void EulaWidget::setTabOrderAndFocus()
{
    setTabOrder(ui->EU_PushButton_Back, ui->EU_PushButton_Agree);
    setTabOrder(ui->EU_PushButton_Agree, ui->EU_PushButton_Back);
    ui->EU_PushButton_Agree->setFocus(Qt::OtherFocusReason);
}

void EulaWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        ui->EU_Label_AppTitle->setText(QCoreApplication::translate(
            TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(ScreenFieldStrings::TILSO_APPLICATION_NAME)));
        mTexts.retranslate(CONTEXT);
        MainStyleSheet::applyTo(this);
        return;
    case QEvent::EnabledChange:
        if (isEnabled()) {
            setTabOrderAndFocus();
        }
        break;
    default:
        break;
    }
    ActivatableScreen::changeEvent(event);
}

bool EulaWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->EU_PushButton_Back && watched != ui->EU_PushButton_Agree &&
        watched != ui->EU_TextBrowser_Message) {
        return ActivatableScreen::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        return handleKeyPress(watched, static_cast<QKeyEvent *>(event));
    }
    mFocus.followEvent(watched, event);
    return false;
}

bool EulaWidget::handleKeyPress(QObject *object, QKeyEvent *event)
{
    QPushButton *back = ui->EU_PushButton_Back;
    QPushButton *agree = ui->EU_PushButton_Agree;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        (object == agree ? back : agree)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (ScreenConventions::isReturnOrEnter(event)) {
        (object == back ? back : agree)->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return true;
    }
    return false;
}
