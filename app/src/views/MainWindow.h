#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QPropertyAnimation;
class QStateMachine;

namespace Ui {
class MainWindow;
}

// The application's only top-level window: a fixed client area with a File and a Help menu, the application's
// name as its title and a close box. It fades in when the application is ready, turns a close request into
// sigExitTilso(), and reports its moves and the mouse presses on it so that the dialog window can follow it
// and stay on top.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent);
    ~MainWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The machine whose final state ends the application. While it is not running and no goodbye is under
    // way, a close request quits the application directly, so that the window can always be closed.
    void setScreenMachine(QStateMachine *machine);

    // Height of the menu bar once it holds the menus; on Linux the bar takes room inside the window, so
    // the window is that much taller than its client area.
    int menuBarHeight() const;

    // Fixes the window's size to this content area below the menu bar; the bar is measured again after
    // each language change, so the content area keeps its size.
    void setContentSize(const QSize &size);

    // Where the client area below the menu bar starts on the desktop (the central widget's global
    // position): the dialog window stands at a fixed offset from it, whatever the window manager's frame.
    QPoint clientAnchor() const;

signals:
    void sigActivateAdvancedConfiguration();
    void sigExitTilso();
    void sigActivateSystemInformation();
    void sigActivateLicenseAgreement();
    void sigRaiseActiveDialog();
    void sigMainWindowMoved(const QPoint &pos);

public slots:
    void activate();
    void enableMenuItems();
    void disableMenuItems();
    // The goodbye to the speaker has started; it ends the application, and close requests wait for it.
    void goodbyeStarted();

protected:
    // Qt's walk along the focus chain (Tab where no key table takes it, the arrow keys on a button), kept to
    // the page on show: screens stacked under it keep their controls out of reach.
    bool focusNextPrevChild(bool next) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Connected in activate(), to the actions created in code; they are plain members rather than slots
    // so that the form's connection by name does not look for actions of these names.
    void on_action_Advanced_Configuration_triggered();
    void on_action_Quit_triggered();
    void on_action_System_Information_triggered();
    // The translated application name as plain text.
    void updateWindowTitle();

    Ui::MainWindow *ui;
    QMenu *mFileMenu;
    QAction *mAdvancedSetupAction;
    QMenu *mHelpMenu;
    QAction *mSystemInformationAction;
    QPropertyAnimation *mShowMainWindowAnimation = nullptr;
    QPointer<QStateMachine> mScreenMachine;
    bool mGoodbyeUnderWay = false;
    QSize mContentSize;
};

#endif // MAINWINDOW_H
