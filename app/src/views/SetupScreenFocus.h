#ifndef SETUPSCREENFOCUS_H
#define SETUPSCREENFOCUS_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <Qt>

class QAbstractButton;
class QEvent;
class QFrame;
class QObject;
class QPushButton;
class QWidget;

// How a setup screen shows focus and hover: each input's focus frame, an underlined check box or radio
// button, each button's frame, the highlighted button, and the ready look of its Connect or Save button
// (the primary button, never highlighted while disabled).
class SetupScreenFocus
{
public:
    void addInput(QWidget *input, QFrame *frame);
    void addUnderlined(QAbstractButton *box);
    // Buttons in the order of the form, the primary one among them.
    void addButton(QPushButton *button, QFrame *frame);
    void setPrimaryButton(QPushButton *button, QFrame *frame);

    bool isButton(const QObject *object) const;

    // The look of a focus change on an input, box or button of the screen; then, whatever the object, the
    // highlight follows the focus.
    void focusChanged(QObject *object, bool focused);
    // The mouse entering a button highlights it, leaving one highlights by focus.
    void hover(QObject *object, bool entered);
    // A focus change or the mouse entering or leaving, as above; every other event is left alone.
    void followEvent(QObject *object, const QEvent *event);
    void updateButtonFocus(QPushButton *hovered);
    // Each input's frame in focus when the input has the keyboard focus, out of focus otherwise.
    void showFrames();
    // Enables or disables the primary button with its frame; a ready button is highlighted at once.
    void showReady(bool ready);

    // The control of the screen (or the footer button) that has the focus as a dialog page covers the
    // screen; restoreFocus gives it the focus back when the page closes, or firstInput when it is gone.
    void rememberFocus(const QWidget *screen);
    void restoreFocus(QWidget *firstInput);

    // An input that refused the focus while disabled (it waits for data) takes it once enabled, when
    // giveAwaitedFocus is called, unless the focus has moved meanwhile: focusEntered hears every focus-in
    // on the screen's controls, and one that a key or a click brought cancels the wait.
    void awaitFocus(QWidget *input);
    void giveAwaitedFocus();
    void focusEntered(Qt::FocusReason reason);
    void forgetAwaitedFocus();

private:
    QHash<const QObject *, QFrame *> mInputFrames;
    QList<QWidget *> mInputs;
    QList<QAbstractButton *> mUnderlined;
    QHash<const QObject *, QFrame *> mButtonFrames;
    QList<QPushButton *> mButtons;
    QPushButton *mPrimary = nullptr;
    QFrame *mPrimaryFrame = nullptr;
    QPointer<QWidget> mResumeFocus;
    QPointer<QWidget> mAwaitingInput;
};

#endif // SETUPSCREENFOCUS_H
