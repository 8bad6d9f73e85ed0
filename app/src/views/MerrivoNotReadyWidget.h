#ifndef MERRIVONOTREADYWIDGET_H
#define MERRIVONOTREADYWIDGET_H

#include "ProgressMessagePage.h"

#include <memory>

namespace Ui {
class MerrivoNotReadyWidget;
}

// The page that says the application is connecting to the speaker; nothing leads to its state.
class MerrivoNotReadyWidget : public ProgressMessagePage
{
    Q_OBJECT
public:
    explicit MerrivoNotReadyWidget(QWidget *parent);
    ~MerrivoNotReadyWidget() override;

private:
    std::unique_ptr<Ui::MerrivoNotReadyWidget> ui;
};

#endif // MERRIVONOTREADYWIDGET_H
