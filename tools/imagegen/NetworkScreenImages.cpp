// The images of the network selection, manual entry and advanced IP configuration screens: the password
// field, the show-password box and the two radio buttons.
#include "ImageKit.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A 13-pixel square box in the label colour; ticked, it holds a light tick.
QImage checkBox(bool ticked)
{
    QImage image = blank(13, 13);
    QPainter p(&image);
    p.setPen(QPen(ACCENT, 1));
    p.setBrush(QColor(7, 22, 31));
    p.drawRect(QRectF(0.5, 0.5, 12, 12));
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(LIGHT, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(3.2, 6.8);
        tick.lineTo(5.6, 9.2);
        tick.lineTo(9.8, 3.8);
        p.drawPath(tick);
    }
    return image;
}

// A 16-pixel ring; switched on, a bright dot sits in it.
QImage radioButton(bool on)
{
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ACCENT, 1.2));
    p.setBrush(QColor(7, 22, 31));
    p.drawEllipse(QRectF(1.1, 1.1, 13.8, 13.8));
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(LIGHT);
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
    return image;
}

const ImageSet networkScreenImages("network screens", [](const QString &folder, QTextStream &log) {
    // The password field: the name field's look, its fill a shade deeper.
    bool ok = save(fieldBackground(QColor(6, 20, 29), QColor(70, 110, 125)), folder,
                   QStringLiteral("setup_pw_id.png"), log);
    ok &= save(checkBox(false), folder, QStringLiteral("checkbox_empty.png"), log);
    ok &= save(checkBox(true), folder, QStringLiteral("checkbox_filled.png"), log);
    ok &= save(radioButton(false), folder, QStringLiteral("radio_off_id.png"), log);
    ok &= save(radioButton(true), folder, QStringLiteral("radio_on_id.png"), log);
    return ok;
});
} // namespace
