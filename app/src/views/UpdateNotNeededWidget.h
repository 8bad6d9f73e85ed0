#ifndef UPDATENOTNEEDEDWIDGET_H
#define UPDATENOTNEEDEDWIDGET_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class UpdateNotNeededWidget;
}

// The page that ends an update check that found the speaker up to date; OK closes it.
class UpdateNotNeededWidget : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit UpdateNotNeededWidget(QWidget *parent);
    ~UpdateNotNeededWidget() override;

signals:
    void sigDone();

private slots:
    void on_UN_PushButton_OK_clicked();

private:
    std::unique_ptr<Ui::UpdateNotNeededWidget> ui;
};

#endif // UPDATENOTNEEDEDWIDGET_H
