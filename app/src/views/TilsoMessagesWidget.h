#ifndef TILSOMESSAGESWIDGET_H
#define TILSOMESSAGESWIDGET_H

#include <QDialog>
#include <QStringList>

class QStringListModel;

namespace Ui {
class TilsoMessagesWidget;
}

// The traffic log window of the test tools: every line sent to or received from the speaker, newest first,
// each with the time it arrived; at most MAXIMUM_LINES lines are kept.
class TilsoMessagesWidget : public QDialog
{
    Q_OBJECT
public:
    explicit TilsoMessagesWidget(QWidget *parent);
    ~TilsoMessagesWidget() override;

    static constexpr int MAXIMUM_LINES = 1000;

public slots:
    void activateTilsoMessages();
    void addTilsoMessage(QString &tilsoMessage);

private:
    Ui::TilsoMessagesWidget *ui;
    QStringList mMessages;
    QStringListModel *mModel;
};

#endif // TILSOMESSAGESWIDGET_H
