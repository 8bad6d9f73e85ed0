#ifndef EULAWIDGET_H
#define EULAWIDGET_H

#include "ActivatableScreen.h"
#include "FormTexts.h"

#include <QString>

class QKeyEvent;
class QPushButton;
class QUrl;

namespace Ui {
class EulaWidget;
}

// The licence screen: the built-in licence document, read-only in a scrolling browser, with Back (to the
// language screen) and Agree (switches the error dialogs on, then leads into the setup screens).
class EulaWidget : public ActivatableScreen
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

protected:
    void changeEvent(QEvent *event) override;
    virtual bool handleKeyPress(QObject *object, QKeyEvent *event);

private slots:
    void on_EU_PushButton_Back_clicked();
    void on_EU_PushButton_Agree_clicked();

private:
    void loadLicence();
    void followLink(const QUrl &url);
    void setTabOrderAndFocus() override;
    void updateButtonLook(QPushButton *hovered);

    Ui::EulaWidget *ui;
    FormTexts mTexts;
};

#endif // EULAWIDGET_H
