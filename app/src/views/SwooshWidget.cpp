/*
 * The setup frame around the setup screens: a header with the application and screen titles, a
 * body, and three footer buttons that open the main site, a troubleshooting page in the chosen
 * language and the contact page. It filters its own footer buttons: Return or Enter clicks them,
 * and focus changes restyle them. On a language change it retranslates every text from the ids
 * kept at construction. Button 2 does nothing until the language screen is set through
 * setSelectLanguageWidget.
 */
#include "SwooshWidget.h"

#include "ScreenFieldStrings.h"
#include "SelectLanguage.h"
#include "StyleSheets.h"
#include "TilsoSettings.h"
#include "TranslationContexts.h"
#include "ui_SwooshWidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

namespace {
constexpr int ANIMATED_CLICK_MS = 100;
constexpr char SWOOSH_CONTEXT[] = "SwooshWidget";
const QString TROUBLESHOOTING_PATH = QStringLiteral("/tzvtroubleshooting");
const QString CONTACT_PATH = QStringLiteral("/downloads/en/web/contact_us/page.html");

QUrl supportPage(const QString &path)
{
    // setPath replaces any path of the configured support site, so each page keeps the site's
    // scheme and host with the given path.
    QUrl url(QString::fromLatin1(TilsoSettings::SUPPORT_WEB_SITE));
    url.setPath(path);
    return url;
}
} // namespace

SwooshWidget::SwooshWidget(QWidget *parent) : QFrame(parent), ui(new Ui::SwooshWidget)
{
    ui->setupUi(this);
    for (QPushButton *button : {ui->SW_PushButton_1, ui->SW_PushButton_2, ui->SW_PushButton_3}) {
        button->installEventFilter(this);
        // StrongFocus lets the footer buttons take the focus by Tab and by click, so they can join
        // the screens' Tab rings.
        button->setFocusPolicy(Qt::StrongFocus);
    }
    // The form's texts are still the raw ids here: no translator is installed while screens are built.
    mButton1Text = ui->SW_PushButton_1->text();
    mButton2Text = ui->SW_PushButton_2->text();
    mButton3Text = ui->SW_PushButton_3->text();
}

SwooshWidget::~SwooshWidget()
{
    delete ui;
}

void SwooshWidget::setSelectLanguageWidget(SelectLanguage *selectLanguage)
{
    mSelectLanguage = selectLanguage;
}

QFrame *SwooshWidget::getHeader() const
{
    // The frame is looked up by object name on each call, so the result is null if the form has no
    // frame by that name.
    return findChild<QFrame *>(QStringLiteral("SW_Frame_Header"));
}

QFrame *SwooshWidget::getBody() const
{
    return findChild<QFrame *>(QStringLiteral("SW_Frame_Body"));
}

QFrame *SwooshWidget::getFooter() const
{
    return findChild<QFrame *>(QStringLiteral("SW_Frame_Footer"));
}

QPushButton *SwooshWidget::getSwooshPushButton_1() const
{
    return ui->SW_PushButton_1;
}

QPushButton *SwooshWidget::getSwooshPushButton_2() const
{
    return ui->SW_PushButton_2;
}

QPushButton *SwooshWidget::getSwooshPushButton_3() const
{
    return ui->SW_PushButton_3;
}

void SwooshWidget::setTitle(const QString &title)
{
    // The id is kept so that changeEvent can translate the title again on a language change.
    mTitleId = title;
    ui->SW_Label_ScreenTitle->setText(
        QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(mTitleId)));
}

void SwooshWidget::on_SW_PushButton_1_clicked()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(TilsoSettings::MAIN_WEB_SITE)));
}

void SwooshWidget::on_SW_PushButton_2_clicked()
{
    // Without the language screen the button does nothing.
    if (!mSelectLanguage) {
        return;
    }
    QString path = TROUBLESHOOTING_PATH;
    const QString code = mSelectLanguage->getWebCode();
    // The code is compared without regard to case: "en" or "EN" keep the bare path, while "de"
    // gives /tzvtroubleshooting/de.
    if (code.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0) {
        path += QLatin1Char('/') + code;
    }
    QDesktopServices::openUrl(supportPage(path));
}

void SwooshWidget::on_SW_PushButton_3_clicked()
{
    QDesktopServices::openUrl(supportPage(CONTACT_PATH));
}

bool SwooshWidget::isFooterButton(QObject *object) const
{
    return object == ui->SW_PushButton_1 || object == ui->SW_PushButton_2 || object == ui->SW_PushButton_3;
}

bool SwooshWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (!isFooterButton(watched)) {
        return QFrame::eventFilter(watched, event);
    }
    auto *button = static_cast<QPushButton *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and Enter click the button with a visible press and are consumed; every other
            // key passes on.
            button->animateClick(ANIMATED_CLICK_MS);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        button->setStyleSheet(StyleSheets::NoFocus_Swoosh_Button_StyleSheet);
        break;
    case QEvent::FocusIn: {
        // The first focus-in of the program comes before any screen is shown: it only arms the filter.
        static bool firstInFocusEvent = false;
        if (!firstInFocusEvent) {
            firstInFocusEvent = true;
        } else {
            button->setStyleSheet(StyleSheets::InFocus_Swoosh_Button_StyleSheet);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void SwooshWidget::changeEvent(QEvent *event)
{
    // Only the language change is handled here, and it is not passed on to the base class.
    if (event->type() != QEvent::LanguageChange) {
        QFrame::changeEvent(event);
        return;
    }
    using TranslationContexts::TR_GLOBAL_CONTEXT;
    ui->SW_Label_AppTitle->setText(QCoreApplication::translate(
        TR_GLOBAL_CONTEXT, qPrintable(ScreenFieldStrings::TILSO_APPLICATION_NAME)));
    // The texts are translated from the stored ids rather than the current texts, because after
    // the first change the buttons hold translations, not ids.
    ui->SW_PushButton_1->setText(QCoreApplication::translate(SWOOSH_CONTEXT, qPrintable(mButton1Text)));
    ui->SW_PushButton_2->setText(QCoreApplication::translate(SWOOSH_CONTEXT, qPrintable(mButton2Text)));
    ui->SW_PushButton_3->setText(QCoreApplication::translate(SWOOSH_CONTEXT, qPrintable(mButton3Text)));
    // The screen title is retranslated from the id last given to setTitle.
    ui->SW_Label_ScreenTitle->setText(QCoreApplication::translate(TR_GLOBAL_CONTEXT, qPrintable(mTitleId)));
}
