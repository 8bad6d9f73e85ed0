/*
 * Fills its fixed rectangle with the shade colour, taking the alpha from the opacity.
 */
#include "ShadingWidget.h"

#include <QPainter>

ShadingWidget::ShadingWidget(const QRect &area, QWidget *parent) : QWidget(parent), mArea(area) {}

void ShadingWidget::setShadeOpacity(int opacity)
{
    mShadeOpacity = opacity;
    update();
}

void ShadingWidget::paintEvent(QPaintEvent *)
{
    QColor color = mShadeColor;
    // An opacity of 300 paints as 255.
    color.setAlpha(qBound(0, mShadeOpacity, 255));
    QPainter painter(this);
    painter.fillRect(mArea, color);
}
