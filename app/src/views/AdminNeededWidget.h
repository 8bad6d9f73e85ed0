#ifndef ADMINNEEDEDWIDGET_H
#define ADMINNEEDEDWIDGET_H

#include "FormTexts.h"

#include <QWidget>

class QKeyEvent;

namespace Ui {
class AdminNeededWidget;
}

// The whole-window notice that the program must be run from an administrator's account; its only
// button, Quit, ends the program, and no key leads anywhere else.
class AdminNeededWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AdminNeededWidget(QWidget *parent);
    ~AdminNeededWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual bool handleKeyPress(QObject *object, QKeyEvent *event);

signals:
    void quitProgram();

public slots:
    virtual void stateEntered();
    virtual void stateExited();
    virtual void activateWidget();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_AN_PushButton_Quit_clicked();

private:
    Ui::AdminNeededWidget *ui;
    FormTexts mTexts;
    bool mActive = false;
};

#endif // ADMINNEEDEDWIDGET_H
