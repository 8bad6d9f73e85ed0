#ifndef MANYUSBCONNECTIONS_H
#define MANYUSBCONNECTIONS_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ManyUsbConnections;
}

// The several-speakers page: only one speaker can be set up at a time.
// A page without buttons: a summary, a picture and a message.
class ManyUsbConnections : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit ManyUsbConnections(QWidget *parent);
    ~ManyUsbConnections() override;

private:
    std::unique_ptr<Ui::ManyUsbConnections> ui;
};

#endif // MANYUSBCONNECTIONS_H
