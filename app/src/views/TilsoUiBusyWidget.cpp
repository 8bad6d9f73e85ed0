#include "TilsoUiBusyWidget.h"

#include "ui_TilsoUiBusyWidget.h"

#include <QMovie>
#include <QTimer>

TilsoUiBusyWidget::TilsoUiBusyWidget(QWidget *parent)
    : ProgressMessagePage("TilsoUiBusyWidget", parent), ui(new Ui::TilsoUiBusyWidget),
      mMinimumDisplayTimer(new QTimer(this))
{
    ui->setupUi(this);
    setUpPage(ui->TB_Label_ProgressMessage, ui->TB_Label_ProgressBar);
    mMinimumDisplayTimer->setObjectName(QStringLiteral("minimumDisplayTimer"));
    mMinimumDisplayTimer->setSingleShot(true);
    // At least the full time: a coarse timer may fire up to 5 % early.
    mMinimumDisplayTimer->setTimerType(Qt::PreciseTimer);
    mMinimumDisplayTimer->setInterval(MINIMUM_DISPLAY_MS);
    connect(mMinimumDisplayTimer, &QTimer::timeout, this, &TilsoUiBusyWidget::minimDisplayTimeExpired);
}

TilsoUiBusyWidget::~TilsoUiBusyWidget() = default;

void TilsoUiBusyWidget::activate()
{
    tilsoUiBusy();
}

void TilsoUiBusyWidget::deactivate()
{
    animation()->stop();
    mBusy = false;
    // A display that ends with its state ends its minimum time too: the next entry starts a full display
    // (animation, wait for the list) instead of one that closes when the old time runs out.
    mMinimumDisplayTimer->stop();
}

void TilsoUiBusyWidget::tilsoUiBusy()
{
    if (mMinimumDisplayTimer->isActive()) {
        return;
    }
    animation()->start();
    emit sigShowTilsoUiBusyWidget();
    mMinimumDisplayTimer->start();
    mBusy = true;
}

void TilsoUiBusyWidget::tilsoUiNotBusy()
{
    mBusy = false;
    updateTilsoUiBusyWidgetStatus();
}

void TilsoUiBusyWidget::minimDisplayTimeExpired()
{
    updateTilsoUiBusyWidgetStatus();
}

void TilsoUiBusyWidget::updateTilsoUiBusyWidgetStatus()
{
    if (!mBusy && !mMinimumDisplayTimer->isActive()) {
        animation()->stop();
        emit sigHideTilsoUiBusyWidget();
    }
}
