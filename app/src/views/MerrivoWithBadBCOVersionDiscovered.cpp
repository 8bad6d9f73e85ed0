#include "MerrivoWithBadBCOVersionDiscovered.h"

#include "TilsoSettings.h"
#include "ui_MerrivoWithBadBCOVersionDiscovered.h"

MerrivoWithBadBCOVersionDiscovered::MerrivoWithBadBCOVersionDiscovered(QWidget *parent)
    : DialogPage<QFrame>("MerrivoWithBadBCOVersionDiscovered", parent),
      ui(new Ui::MerrivoWithBadBCOVersionDiscovered)
{
    ui->setupUi(this);
    // The message's last line is the support telephone number, a setting. No catalogue holds this page's
    // context, so the kept English texts are shown in every language.
    ui->MB_Label_Message->setText(
        ui->MB_Label_Message->text().arg(QString::fromUtf8(TilsoSettings::SUPPORT_PHONE_NUMBER)));
    keepText(ui->MB_Label_Summary);
    keepText(ui->MB_Label_Message);
    keepText(ui->MB_PushButton_Quit);
    addButton(ui->MB_PushButton_Quit, ui->MB_Frame_PushButton_Quit);
}

MerrivoWithBadBCOVersionDiscovered::~MerrivoWithBadBCOVersionDiscovered() = default;

void MerrivoWithBadBCOVersionDiscovered::checkWhetherMerrivoIsBad(bool isBad)
{
    if (isBad) {
        emit sigActivateMerrivoIsBadDialog();
    }
}

void MerrivoWithBadBCOVersionDiscovered::on_MB_PushButton_Quit_clicked()
{
    emit sigQuitProgram();
}
