#ifndef ECHOWIDGET_H
#define ECHOWIDGET_H

#include <QFrame>
#include <QSharedPointer>

class EchoModel;

namespace Ui {
class EchoWidget;
}

// The echo test screen of the test tools: the typed text goes to the speaker with Echo and the text that
// comes back is shown below it.
class EchoWidget : public QFrame
{
    Q_OBJECT
public:
    explicit EchoWidget(QWidget *parent);
    ~EchoWidget() override;

    void setEchoModel(QSharedPointer<EchoModel> model);

public slots:
    virtual void stateEntered();
    virtual void stateExited();
    virtual void activateWidget();
    virtual void deactivateWidget();
    void on_echoInputText_editingFinished();
    void echoText(QString &echoString);

private:
    Ui::EchoWidget *ui;
    QSharedPointer<EchoModel> mEchoModel;
    bool mActive = false;
};

#endif // ECHOWIDGET_H
