/*
 * Base of the setup-complete screens. A subclass builds its form and hands the pieces to
 * setUpScreen, which registers the buttons with the focus look, keeps their text ids for
 * retranslation and sends the message's link to the desktop browser. While the screen is active it
 * also filters the setup frame's footer buttons, so Tab and Backtab cycle through one ring: the
 * screen's buttons, then the footer buttons. Activation switches the error dialogs off, and Add
 * another speaker switches them back on. A language change retranslates the texts and picks the
 * usual or compact button size from the width of the button row.
 */
#include "SetupCompleteScreen.h"

#include "DesktopLinks.h"
#include "MainStyleSheet.h"
#include "ScreenBuilder.h"
#include "ScreenConventions.h"
#include "ScreenTitles.h"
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
// Set on the picture frame once the screen has shown; the main style sheet selects it.
constexpr char SHOWN_PROPERTY[] = "shown";
} // namespace

SetupCompleteScreen::SetupCompleteScreen(const char *formContext, QWidget *parent)
    : ActivatableScreen(parent), mFormContext(formContext)
{
}

void SetupCompleteScreen::setUpScreen(QFrame *picture, QLabel *summary, QLabel *message, QFrame *buttonRow,
                                      const QList<QPushButton *> &buttons, const QList<QFrame *> &frames,
                                      QPushButton *firstFocus)
{
    MainStyleSheet::applyTo(this);
    mPicture = picture;
    mButtonRow = buttonRow;
    mButtons = buttons;
    mFrames = frames;
    mFirstFocus = firstFocus;
    // frames must hold at least as many entries as buttons: button i gets frames.at(i) as its
    // focus frame.
    for (int i = 0; i < buttons.size(); ++i) {
        mFocus.addButton(buttons.at(i), frames.at(i));
    }
    // The screen's own buttons are filtered for the screen's whole life; the footer buttons only
    // between activateWidget and deactivateWidget.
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

// Empty until the screen builder has made the setup frame; otherwise its three footer buttons in
// order.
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
    // A call for a screen that is not the active one does nothing: no dialogs are switched off and
    // no filters are installed.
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
    // Each consecutive pair is linked, so the default tab chain matches the ring that moveInRing
    // walks; Qt only links widgets of the same window, so a pair across windows is skipped.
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
    // This undoes the installation in activateWidget; otherwise this screen's filter would keep
    // handling the footer keys after the screen is left.
    for (QPushButton *button : footerButtons()) {
        button->removeEventFilter(this);
    }
}

void SetupCompleteScreen::disableErrorDialogs()
{
    // Only the active screen speaks for the error dialogs.
    if (isActive()) {
        emit sigDisableErrorDialogs();
    }
}

void SetupCompleteScreen::nextDevice()
{
    // The next setup is started before the error dialogs come back.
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
    // An object outside the ring leaves the key unconsumed, for the normal handling.
    const int position = ring.indexOf(static_cast<QWidget *>(from));
    if (position < 0) {
        return false;
    }
    const int count = ring.size();
    // Example with five members (two screen buttons, three footer buttons): Tab at position 4 goes
    // to (4 + 1) % 5 = 0, the first screen button. Backtab at 0 goes to (0 + 4) % 5 = 4, the last
    // footer button.
    ring.at((position + (backward ? count - 1 : 1)) % count)->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SetupCompleteScreen::handleKeyPress(QObject *object, QKeyEvent *event)
{
    if (ScreenConventions::isReturnOrEnter(event)) {
        // The cast holds because this is only reached for the screen's own buttons; animateClick
        // shows the press and then emits clicked, as a mouse click would.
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

bool SetupCompleteScreen::eventFilter(QObject *watched, QEvent *event)
{
    // qobject_cast gives null for a non-button, which neither list contains, so any other watched
    // object goes to the base filter.
    const bool own = mButtons.contains(qobject_cast<QPushButton *>(watched));
    const bool footer = !own && footerButtons().contains(qobject_cast<QPushButton *>(watched));
    if (!own && !footer) {
        return ActivatableScreen::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key presses other than Return, Enter, Tab and Backtab come back unconsumed.
        return footer ? handleSwooshKeyPress(watched, key) : handleKeyPress(watched, key);
    }
    // The footer links are no buttons of the screen: their focus only moves the screen's highlight.
    mFocus.followEvent(watched, event);
    // Focus and hover events are only observed, never consumed, so the buttons still receive them.
    return false;
}

void SetupCompleteScreen::showEvent(QShowEvent *event)
{
    ActivatableScreen::showEvent(event);
    showPicture();
    emit updateScreenTitle(ScreenTitles::CONNECTION_COMPLETE);
}

void SetupCompleteScreen::showPicture()
{
    // The frame is marked only once, so later shows do not repolish it.
    if (mPicture->property(SHOWN_PROPERTY).toBool()) {
        return;
    }
    mPicture->setProperty(SHOWN_PROPERTY, true);
    // Changing a dynamic property does not restyle the widget by itself; unpolish and polish make
    // the style sheet's property selector apply.
    mPicture->style()->unpolish(mPicture);
    mPicture->style()->polish(mPicture);
}

void SetupCompleteScreen::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        ActivatableScreen::changeEvent(event);
        return;
    }
    // The ids kept at setup are translated afresh in the context given at construction. Then the
    // style sheet is reapplied and the button size is chosen for the new texts.
    mTexts.retranslate(mFormContext);
    MainStyleSheet::applyTo(this);
    fitButtonsToWidth();
}

void SetupCompleteScreen::fitButtonsToWidth()
{
    // Starting from the usual size means a short translation after a long one gets the usual size
    // back. For example, a row hint of 820 exceeds 760 and makes the buttons compact; a hint of
    // 700 keeps them usual.
    setButtonsCompact(false);
    if (mButtonRow->sizeHint().width() > MAX_BUTTON_ROW_WIDTH) {
        setButtonsCompact(true);
    }
}

void SetupCompleteScreen::setButtonsCompact(bool compact)
{
    for (QPushButton *button : qAsConst(mButtons)) {
        // As with the picture, the property selector only takes effect after unpolish and polish.
        button->setProperty("compact", compact);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    // A hidden screen's layouts keep their measures until told: the row is measured afresh.
    for (QFrame *frame : qAsConst(mFrames)) {
        // Each frame must have a layout here.
        frame->layout()->invalidate();
        frame->updateGeometry();
    }
    // The row's next sizeHint is then computed from the restyled buttons rather than from cached
    // measures.
    mButtonRow->layout()->invalidate();
}
