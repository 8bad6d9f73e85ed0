#include "SetupCompleteScreen.h"

#include "DesktopLinks.h"
#include "ScreenBuilder.h"
#include "ScreenConventions.h"
#include "ScreenTitles.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace {
// The widest row of buttons that leaves a margin at both sides of the screen.
constexpr int MAX_BUTTON_ROW_WIDTH = 760;
} // namespace

SetupCompleteScreen::SetupCompleteScreen(const char *formContext, QWidget *parent)
    : ActivatableScreen(parent), mFormContext(formContext)
{
}

void SetupCompleteScreen::setUpScreen(QLabel *summary, QLabel *message, QFrame *buttonRow,
                                      const QList<QPushButton *> &buttons, const QList<QFrame *> &frames,
                                      QPushButton *firstFocus)
{
    setStyleSheet(StyleSheets::Tilso_StyleSheet);
    mButtonRow = buttonRow;
    mButtons = buttons;
    mFrames = frames;
    mFirstFocus = firstFocus;
    for (QPushButton *button : buttons) {
        button->installEventFilter(this);
    }
    // No catalogue is installed while the screens are built: the form's texts are the raw ids.
    mTexts.add({summary, message});
    for (QPushButton *button : buttons) {
        mTexts.add({button});
    }
    // The registration link opens in the desktop's browser.
    message->setOpenExternalLinks(false);
    connect(message, &QLabel::linkActivated, this,
            [](const QString &link) { DesktopLinks::open(QUrl(link)); });
}

QList<QPushButton *> SetupCompleteScreen::footerButtons() const
{
    const SwooshWidget *swoosh = ScreenBuilder::getSwooshWidget();
    if (!swoosh) {
        return {};
    }
    return {swoosh->getSwooshPushButton_1(), swoosh->getSwooshPushButton_2(),
            swoosh->getSwooshPushButton_3()};
}

void SetupCompleteScreen::activateWidget()
{
    if (!isActive()) {
        return;
    }
    emit sigDisableErrorDialogs();
    const QList<QPushButton *> footer = footerButtons();
    if (footer.isEmpty()) {
        qWarning().noquote() << QStringLiteral("%1::activateWidget - the setup frame is null!")
                                    .arg(QLatin1String(metaObject()->className()));
    }
    const QList<QWidget *> ring = keyRing();
    for (int i = 0; i + 1 < ring.size(); ++i) {
        if (ring.at(i)->window() == ring.at(i + 1)->window()) {
            setTabOrder(ring.at(i), ring.at(i + 1));
        }
    }
    for (QPushButton *button : footer) {
        button->installEventFilter(this);
    }
    mFirstFocus->setFocus(Qt::OtherFocusReason);
}

void SetupCompleteScreen::deactivateWidget()
{
    for (QPushButton *button : footerButtons()) {
        button->removeEventFilter(this);
    }
}

void SetupCompleteScreen::disableErrorDialogs()
{
    if (isActive()) {
        emit sigDisableErrorDialogs();
    }
}

void SetupCompleteScreen::nextDevice()
{
    emit sigNextDevice();
    emit sigEnableErrorDialogs();
}

QList<QWidget *> SetupCompleteScreen::keyRing() const
{
    QList<QWidget *> ring;
    for (QPushButton *button : mButtons) {
        ring << button;
    }
    for (QPushButton *button : footerButtons()) {
        ring << button;
    }
    return ring;
}

bool SetupCompleteScreen::moveInRing(QObject *from, QKeyEvent *event)
{
    const bool backward = event->key() == Qt::Key_Backtab;
    if (!backward && event->key() != Qt::Key_Tab) {
        return false;
    }
    // Every member of the ring is a stop, a hidden Check for updates button included.
    const QList<QWidget *> ring = keyRing();
    const int position = ring.indexOf(static_cast<QWidget *>(from));
    if (position < 0) {
        return false;
    }
    const int count = ring.size();
    ring.at((position + (backward ? count - 1 : 1)) % count)->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SetupCompleteScreen::handleKeyPress(QObject *object, QKeyEvent *event)
{
    if (ScreenConventions::isReturnOrEnter(event)) {
        static_cast<QPushButton *>(object)->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return true;
    }
    return moveInRing(object, event);
}

bool SetupCompleteScreen::handleSwooshKeyPress(QObject *object, QKeyEvent *event)
{
    // Return on a footer link is the setup frame's own.
    return moveInRing(object, event);
}

void SetupCompleteScreen::updateButtonFocus(QWidget *button)
{
    ScreenConventions::updateButtonFocus(mButtons, qobject_cast<QPushButton *>(button), nullptr);
}

bool SetupCompleteScreen::eventFilter(QObject *watched, QEvent *event)
{
    const int index = mButtons.indexOf(qobject_cast<QPushButton *>(watched));
    const bool footer = index < 0 && footerButtons().contains(qobject_cast<QPushButton *>(watched));
    if (index < 0 && !footer) {
        return ActivatableScreen::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        return footer ? handleSwooshKeyPress(watched, key) : handleKeyPress(watched, key);
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (!footer) {
            ScreenConventions::showButtonFrameFocus(mFrames.at(index), event->type() == QEvent::FocusIn);
        }
        updateButtonFocus(nullptr);
        break;
    case QEvent::Enter:
        if (!footer) {
            updateButtonFocus(static_cast<QWidget *>(watched));
        }
        break;
    case QEvent::Leave:
        if (!footer) {
            updateButtonFocus(nullptr);
        }
        break;
    default:
        break;
    }
    return false;
}

void SetupCompleteScreen::showEvent(QShowEvent *event)
{
    ActivatableScreen::showEvent(event);
    emit updateScreenTitle(ScreenTitles::CONNECTION_COMPLETE);
}

void SetupCompleteScreen::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        ActivatableScreen::changeEvent(event);
        return;
    }
    mTexts.retranslate(mFormContext);
    setStyleSheet(StyleSheets::Tilso_StyleSheet);
    fitButtonsToWidth();
}

void SetupCompleteScreen::fitButtonsToWidth()
{
    setButtonsCompact(false);
    if (mButtonRow->sizeHint().width() > MAX_BUTTON_ROW_WIDTH) {
        setButtonsCompact(true);
    }
}

void SetupCompleteScreen::setButtonsCompact(bool compact)
{
    for (QPushButton *button : qAsConst(mButtons)) {
        button->setProperty("compact", compact);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    // A hidden screen's layouts keep their measures until told: the row is measured afresh.
    for (QFrame *frame : qAsConst(mFrames)) {
        frame->layout()->invalidate();
        frame->updateGeometry();
    }
    mButtonRow->layout()->invalidate();
}
