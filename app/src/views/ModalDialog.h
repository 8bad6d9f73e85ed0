#ifndef MODALDIALOG_H
#define MODALDIALOG_H

#include <QDialog>

class QStackedWidget;

// The one frameless window that hosts every dialog page. It floats over the main window at a fixed
// offset, paints its own border, and is dismissed only by the dialog machine (Escape and close
// requests from the window manager are ignored).
class ModalDialog : public QDialog
{
    Q_OBJECT
public:
    ModalDialog(const QString &name, QWidget *parent);

    void installStack(QStackedWidget *stack);
    QStackedWidget *stack() const { return mStack; }
    bool isActive() const { return mActive; }

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Offset of the dialog window from the top-left corner of the main window's content (below the menu
    // bar): the page's top covers the setup screen's text from its first instruction line on.
    static constexpr int OffsetX = 53;
    static constexpr int OffsetY = 65;

    // Where the dialog goes for a client area that starts at the given global position.
    static QPoint placement(const QPoint &clientAnchor) { return clientAnchor + QPoint(OffsetX, OffsetY); }
    // The global position of a window's client area: the central widget of a main window, else the widget.
    static QPoint anchorOf(const QWidget *window);

signals:
    void enable();
    void dialogActivated();
    void dialogDeactivated();

public slots:
    void activate();
    void deactivate();
    // Deactivates the window if it is still active (a page closed without passing the idle state).
    void endActivation();
    void dismissDialog();
    void raiseDialogWindow();
    void mainWindowMoved(const QPoint &pos);
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placeStack();
    void showOnTop();
    void keepFocusOnPageOnShow();

    QStackedWidget *mStack = nullptr;
    bool mActive = false;
};

#endif // MODALDIALOG_H
