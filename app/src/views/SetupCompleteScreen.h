#ifndef SETUPCOMPLETESCREEN_H
#define SETUPCOMPLETESCREEN_H

#include "ActivatableScreen.h"
#include "FormTexts.h"
#include "SetupScreenFocus.h"

#include <QList>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;

// What the setup-complete screens share: the title "Setup Complete", the message with its registration
// link, Add another speaker and Finish, the buttons' focus look and their Tab ring through the setup
// frame's footer links, and the switching off of the error dialogs while the screen is shown.
class SetupCompleteScreen : public ActivatableScreen
{
    Q_OBJECT
public:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigClose();
    void sigNextDevice();
    void updateScreenTitle(QString title);
    void sigEnableErrorDialogs();
    void sigDisableErrorDialogs();
    // Declared for the dialog flow, which uses it as a transition trigger; never emitted.
    void sigCantTalkToDevice();

public slots:
    void activateWidget() override;
    void deactivateWidget() override;
    virtual void disableErrorDialogs();

protected:
    // Form texts are translated in the context named by formContext.
    SetupCompleteScreen(const char *formContext, QWidget *parent);

    // Called once the form is built: the frame with the picture behind the text, the summary and message
    // labels, the row of buttons, the buttons in ring order with their focus frames, and the button that
    // takes the focus on activation. Keeps the form's text ids.
    void setUpScreen(QFrame *picture, QLabel *summary, QLabel *message, QFrame *buttonRow,
                     const QList<QPushButton *> &buttons, const QList<QFrame *> &frames,
                     QPushButton *firstFocus);

    // Add another speaker: the next speaker's setup starts, then the error dialogs come back.
    void nextDevice();

    virtual bool handleKeyPress(QObject *object, QKeyEvent *event);
    virtual bool handleSwooshKeyPress(QObject *object, QKeyEvent *event);

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The screen's buttons, then the setup frame's three footer links when the frame exists.
    QList<QWidget *> keyRing() const;
    bool moveInRing(QObject *from, QKeyEvent *event);
    QList<QPushButton *> footerButtons() const;
    // Long translations of the button texts would not fit the screen's width at the buttons' usual size:
    // then the buttons take the compact size of the main style sheet.
    void fitButtonsToWidth();
    void setButtonsCompact(bool compact);
    // The main style sheet gives the picture frame its picture once the frame is marked shown; the
    // picture (1.3 MB decoded) is so decoded when the screen first shows rather than at the start.
    void showPicture();

    const char *mFormContext;
    FormTexts mTexts;
    SetupScreenFocus mFocus;
    QList<QPushButton *> mButtons;
    QList<QFrame *> mFrames;
    QFrame *mPicture = nullptr;
    QFrame *mButtonRow = nullptr;
    QPushButton *mFirstFocus = nullptr;
};

#endif // SETUPCOMPLETESCREEN_H
