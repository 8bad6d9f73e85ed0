#ifndef TILSOUIBUSYWIDGET_H
#define TILSOUIBUSYWIDGET_H

#include "ProgressMessagePage.h"

#include <memory>

class QTimer;

namespace Ui {
class TilsoUiBusyWidget;
}

// The page shown while the network selection screen waits for the speaker's network list. A display
// lasts at least the minimum display time: the page may close (sigHideTilsoUiBusyWidget) at the later
// of the list's arrival and the end of that time. A display asked for while the minimum time of the
// current one still runs starts nothing; leaving the page ends its display.
class TilsoUiBusyWidget : public ProgressMessagePage
{
    Q_OBJECT
public:
    static constexpr int MINIMUM_DISPLAY_MS = 3000;

    explicit TilsoUiBusyWidget(QWidget *parent);
    ~TilsoUiBusyWidget() override;

    // The same as tilsoUiBusy().
    void activate() override;
    // Stops the animation, forgets the wait for the list and stops the minimum time.
    void deactivate() override;
    void updateTilsoUiBusyWidgetStatus();

signals:
    void sigShowTilsoUiBusyWidget();
    void sigHideTilsoUiBusyWidget();

public slots:
    void tilsoUiBusy();
    void tilsoUiNotBusy();
    void minimDisplayTimeExpired();

private:
    std::unique_ptr<Ui::TilsoUiBusyWidget> ui;
    QTimer *mMinimumDisplayTimer;
    bool mBusy = false;
};

#endif // TILSOUIBUSYWIDGET_H
