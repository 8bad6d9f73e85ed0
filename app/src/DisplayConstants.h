#ifndef DISPLAYCONSTANTS_H
#define DISPLAYCONSTANTS_H

#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

// Display constants of the fades and shades. Internal linkage: every source file that includes this
// header has its own identical copy.
namespace {
const QVariant FullTransparencyValue(0.0); // start of a fade-in, end of a fade-out ("windowOpacity")
const QVariant FullOpacityValue(1.0);      // end of a fade-in, start of a fade-out
const QVariant PartialOpacityValue(0.6);
const QRect PreSwooshShadeGeometry(0, 36, 800, 600); // whole-window shade, below the title row
const QRect ShadeGeometry(0, 36, 800, 537);          // shade over the setup area
const QVariant ShadeClearAlpha(0);
const QVariant FullShadeAlpha(166);
const QSize TILSO_SCREEN_SIZE(800, 600);
// The name a factory-new speaker reports.
const QString FACTORY_DEFAULT_NAME = QStringLiteral("Orvex Tonalis Ilvo");
} // namespace

#endif // DISPLAYCONSTANTS_H
