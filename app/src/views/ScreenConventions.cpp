/*
 * Static helpers that give screens a common look and key handling: they swap style sheets to show
 * focus, hover and readiness, underline a focused check box, set tooltips and echo mode on line
 * edits, and turn Return, Enter and Tab into clicks and focus moves. None keeps state; each acts
 * only on the widgets passed in.
 */
#include "ScreenConventions.h"

#include "CapsLockState.h"
#include "StyleSheets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool ScreenConventions::isReturnOrEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void ScreenConventions::updateButtonFocus(const QList<QPushButton *> &buttons, QPushButton *hovered,
                                          QPushButton *primary)
{
    if (hovered) {
        // Hovering a disabled primary button returns before any sheet changes, so whatever
        // highlight was there stays.
        if (hovered == primary && !primary->isEnabled()) {
            return;
        }
        for (QPushButton *button : buttons) {
            button->setStyleSheet(button == hovered ? StyleSheets::Set_Default_Button_StyleSheet
                                                    : StyleSheets::Clear_Default_Button_StyleSheet);
        }
        return;
    }
    for (QPushButton *button : buttons) {
        // At most one widget holds the focus, so at most one button gets the Set sheet here; when
        // none is focused, every button gets the Clear sheet.
        const bool highlighted = button->hasFocus() && (button != primary || button->isEnabled());
        button->setStyleSheet(highlighted ? StyleSheets::Set_Default_Button_StyleSheet
                                          : StyleSheets::Clear_Default_Button_StyleSheet);
    }
}

void ScreenConventions::showInputFrameFocus(QFrame *frame, bool focused)
{
    frame->setStyleSheet(focused ? StyleSheets::InFocus_Frame_StyleSheet
                                 : StyleSheets::NoFocus_Frame_StyleSheet);
}

void ScreenConventions::showButtonFrameFocus(QFrame *frame, bool focused)
{
    frame->setStyleSheet(focused ? StyleSheets::InFocus_Button_Frame_StyleSheet
                                 : StyleSheets::NoFocus_Button_Frame_StyleSheet);
}

void ScreenConventions::showCheckBoxFocus(QCheckBox *checkBox, bool focused)
{
    QFont font = checkBox->font();
    font.setUnderline(focused);
    checkBox->setFont(font);
}

void ScreenConventions::showPrimaryButtonReady(QFrame *frame, QPushButton *button, bool ready)
{
    frame->setStyleSheet(ready ? StyleSheets::Enabled_Button_Frame_StyleSheet
                               : StyleSheets::Disabled_Button_Frame_StyleSheet);
    button->setEnabled(ready);
}

void ScreenConventions::updateToolTip(QLineEdit *input, const QFontMetrics &metrics)
{
    const QString text = input->text();
    // Example: text 180 px wide in a 200 px input gives 204 > 200, so the text becomes the
    // tooltip; at 176 px it fits and the tooltip is cleared.
    const bool fits = metrics.horizontalAdvance(text) + TOOLTIP_MARGIN <= input->width();
    const bool hidden = input->echoMode() != QLineEdit::Normal;
    input->setToolTip(fits || hidden ? QString() : text);
}

void ScreenConventions::showPassword(QLineEdit *password, bool shown)
{
    password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

bool ScreenConventions::handleDialogPageKeyPress(QPushButton *button, const QKeyEvent *event,
                                                 const QList<QPushButton *> &pageButtons, bool handlesTab)
{
    if (isReturnOrEnter(event)) {
        button->animateClick(ANIMATED_CLICK_MS);
        return true;
    }
    // Return and Enter are consumed even when the page does not handle Tab; with three or more
    // page buttons Tab is not consumed.
    if (!handlesTab || (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)) {
        return false;
    }
    if (pageButtons.size() == 1) {
        pageButtons.first()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (pageButtons.size() == 2) {
        // With two buttons the focus goes to the second when button is the first, else to the
        // first.
        pageButtons.at(pageButtons.first() == button ? 1 : 0)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void ScreenConventions::focusPrimaryButton(QPushButton *button)
{
    button->setFocus(Qt::OtherFocusReason);
    button->setDefault(true);
    button->setAutoDefault(true);
}

bool ScreenConventions::updateCapsLockHint(QLabel *hint)
{
    const bool on = CapsLockState::isCapsLockOn();
    // isHidden() differs from on exactly when the label already matches Caps Lock (hidden while
    // off, or shown while on), so nothing changes.
    if (hint->isHidden() != on) {
        return false;
    }
    hint->setVisible(on);
    return true;
}
