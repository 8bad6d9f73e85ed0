#ifndef NOUSBCONNECTION_H
#define NOUSBCONNECTION_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class NoUsbConnection;
}

// The lost USB connection page: the speaker was connected during this run and is not any more.
// A page without buttons: a summary, a picture and a message.
class NoUsbConnection : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit NoUsbConnection(QWidget *parent);
    ~NoUsbConnection() override;

private:
    std::unique_ptr<Ui::NoUsbConnection> ui;
};

#endif // NOUSBCONNECTION_H
