#ifndef MERRIVONOPOWER_H
#define MERRIVONOPOWER_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MerrivoNoPower;
}

// The connect-power page, shown for a speaker without power and for one whose battery is low. A page
// without buttons: a summary, a picture and a message. It carries the status model's battery reports
// into the dialog machine (the builder connects them to its two signals).
class MerrivoNoPower : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit MerrivoNoPower(QWidget *parent);
    ~MerrivoNoPower() override;

signals:
    void merrivoLowBattery();
    void merrivoOkBattery();

private:
    std::unique_ptr<Ui::MerrivoNoPower> ui;
};

#endif // MERRIVONOPOWER_H
