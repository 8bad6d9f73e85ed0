#ifndef MERRIVONEEDSREBOOT_H
#define MERRIVONEEDSREBOOT_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MerrivoNeedsReboot;
}

// The restart page: the speaker stopped answering and must be unplugged, powered off and set up again.
// A page without buttons: a summary, a picture and a message.
class MerrivoNeedsReboot : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit MerrivoNeedsReboot(QWidget *parent);
    ~MerrivoNeedsReboot() override;

private:
    std::unique_ptr<Ui::MerrivoNeedsReboot> ui;
};

#endif // MERRIVONEEDSREBOOT_H
