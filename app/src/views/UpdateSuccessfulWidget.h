#ifndef UPDATESUCCESSFULWIDGET_H
#define UPDATESUCCESSFULWIDGET_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class UpdateSuccessfulWidget;
}

// The page that ends a successful software update; OK closes it.
class UpdateSuccessfulWidget : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit UpdateSuccessfulWidget(QWidget *parent);
    ~UpdateSuccessfulWidget() override;

signals:
    void sigDone();

private slots:
    void on_US_PushButton_OK_clicked();

private:
    std::unique_ptr<Ui::UpdateSuccessfulWidget> ui;
};

#endif // UPDATESUCCESSFULWIDGET_H
