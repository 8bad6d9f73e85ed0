/*
 * Reports the width and height last set; 0 by 0 before any call.
 */
#include "SizeHintWidget.h"

void SizeHintWidget::setSizeHint(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

QSize SizeHintWidget::sizeHint() const
{
    return QSize(mWidth, mHeight);
}
