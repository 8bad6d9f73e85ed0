#ifndef MERRIVOWITHBADBCOVERSIONDISCOVERED_H
#define MERRIVOWITHBADBCOVERSIONDISCOVERED_H

#include "DialogPage.h"

#include <QFrame>

#include <memory>

namespace Ui {
class MerrivoWithBadBCOVersionDiscovered;
}

// The page for a speaker with the broken firmware image: a problem report with the support line, in
// English whatever the language, and Continue, which ends the application. Tab is left to Qt.
class MerrivoWithBadBCOVersionDiscovered : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    explicit MerrivoWithBadBCOVersionDiscovered(QWidget *parent);
    ~MerrivoWithBadBCOVersionDiscovered() override;

signals:
    void sigActivateMerrivoIsBadDialog();
    void sigQuitProgram();

private slots:
    void checkWhetherMerrivoIsBad(bool isBad);
    void on_MB_PushButton_Quit_clicked();

private:
    std::unique_ptr<Ui::MerrivoWithBadBCOVersionDiscovered> ui;
};

#endif // MERRIVOWITHBADBCOVERSIONDISCOVERED_H
