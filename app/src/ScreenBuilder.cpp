#include "ScreenBuilder.h"

#include "SwooshWidget.h"

#include <QPointer>

namespace {
// Guarded, so that a frame deleted by its owner reads as null rather than dangling.
QPointer<SwooshWidget> sSwooshWidget;
} // namespace

SwooshWidget *ScreenBuilder::getSwooshWidget()
{
    return sSwooshWidget.data();
}

void ScreenBuilder::setSwooshWidgetForTesting(SwooshWidget *swooshWidget)
{
    sSwooshWidget = swooshWidget;
}
