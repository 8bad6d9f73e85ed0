#ifndef TILSOMESSAGESWIDGET_H
#define TILSOMESSAGESWIDGET_H

#include <QDialog>

class TrafficLine;
class TrafficLogModel;

namespace Ui {
class TilsoMessagesWidget;
}

// The traffic log window of the test tools: every line sent to or received from the speaker, newest first,
// each with the time it arrived; at most MAXIMUM_LINES lines are kept. The lines are turned into text only
// while the window is shown.
class TilsoMessagesWidget : public QDialog
{
    Q_OBJECT
public:
    explicit TilsoMessagesWidget(QWidget *parent);
    ~TilsoMessagesWidget() override;

    static constexpr int MAXIMUM_LINES = 1000;

public slots:
    void activateTilsoMessages();
    void addTilsoMessage(const TrafficLine &line);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Ui::TilsoMessagesWidget *ui;
    TrafficLogModel *mModel;
};

#endif // TILSOMESSAGESWIDGET_H
