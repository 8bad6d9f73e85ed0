#ifndef TILSOPROTOCOLVERSIONWIDGET_H
#define TILSOPROTOCOLVERSIONWIDGET_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TilsoProtocolVersionWidget;
}

// The protocol version page: this setup application is too old for the speaker. It shows a message
// with a link to the download page and no summary.
// A page without buttons: a summary, a picture and a message.
class TilsoProtocolVersionWidget : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit TilsoProtocolVersionWidget(QWidget *parent);
    ~TilsoProtocolVersionWidget() override;

protected:
    void retranslateRunTimeTexts() override;

private:
    std::unique_ptr<Ui::TilsoProtocolVersionWidget> ui;
};

#endif // TILSOPROTOCOLVERSIONWIDGET_H
