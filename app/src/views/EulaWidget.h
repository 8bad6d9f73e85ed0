#ifndef EULAWIDGET_H
#define EULAWIDGET_H

#include <QFrame>
#include <QString>

class QKeyEvent;
class QPushButton;
class QUrl;

namespace Ui {
class EulaWidget;
}

// The licence screen: the built-in licence document, read-only in a scrolling browser, with Back (to the
// language screen) and Agree (switches the error dialogs on, then leads into the setup screens).
class EulaWidget : public QFrame
{
    Q_OBJECT
public:
    explicit EulaWidget(QWidget *parent);
    ~EulaWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void acceptEula();
    void previous();
    void sigEnableErrorDialogs();
    // Declared for the screen flow's wiring; this screen shows no title of the setup area.
    void updateScreenTitle(QString title);

public slots:
    virtual void stateEntered();
    virtual void stateExited();
    virtual void activateWidget();
    virtual void deactivateWidget();

protected:
    void changeEvent(QEvent *event) override;
    virtual bool handleKeyPress(QObject *object, QKeyEvent *event);

private slots:
    void on_EU_PushButton_Back_clicked();
    void on_EU_PushButton_Agree_clicked();

private:
    void loadLicence();
    void followLink(const QUrl &url);
    void setTabOrderAndFocus();
    void updateButtonLook(QPushButton *hovered);

    Ui::EulaWidget *ui;
    QString mHeaderId;
    QString mBackId;
    QString mAgreeId;
    bool mActive = false;
};

#endif // EULAWIDGET_H
