#ifndef NODIALOGSTATE_H
#define NODIALOGSTATE_H

#include <QState>

class QDialog;

// The idle state of the dialog machine: entering it marks the dialog window inactive, then asks for the
// current connection state again so that a pending device problem opens its dialog at once.
class NoDialogState : public QState
{
    Q_OBJECT
public:
    NoDialogState(const char *name, QDialog *dialog, QState *parent);

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

signals:
    void activateDialog();
    void deactivateDialog();
    void updateConnectionState();

private:
    QDialog *mDialog;
};

#endif // NODIALOGSTATE_H
