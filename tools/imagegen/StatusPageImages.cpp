// The pictures of the device error and information pages: the speaker, a laptop, cables, plugs and a
// power adapter in flat shapes, with an enlarged round view of the plug that matters and arrows in the
// accent colour. Error pictures are 180 x 230, the information picture 90 x 230, on a transparent ground
// (the pages are black).
#include "ImageKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {
const QColor CASE(58, 68, 76);
const QColor CASE_EDGE(120, 136, 146);
const QColor GRILLE(28, 34, 40);
const QColor METAL(190, 198, 204);
const QColor CABLE(170, 180, 186);
const QColor SCREEN(16, 42, 56);
const QColor TURQUOISE(38, 166, 176);

// The speaker seen from the front: a tall rounded case with a woofer, a tweeter and a status light.
void drawSpeaker(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, CASE.lighter(125));
    body.setColorAt(1, CASE);
    p.setPen(QPen(CASE_EDGE, 1.5));
    p.setBrush(body);
    p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    const qreal woofer = r.width() * 0.34;
    const QPointF wooferCentre(r.center().x(), r.top() + r.height() * 0.64);
    p.setPen(QPen(CASE_EDGE, 1.2));
    p.setBrush(GRILLE);
    p.drawEllipse(wooferCentre, woofer, woofer);
    p.setBrush(CASE.darker(130));
    p.drawEllipse(wooferCentre, woofer * 0.38, woofer * 0.38);
    const QPointF tweeterCentre(r.center().x(), r.top() + r.height() * 0.24);
    p.setBrush(GRILLE);
    p.drawEllipse(tweeterCentre, woofer * 0.42, woofer * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(ACCENT);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.06), 1.8, 1.8);
    p.restore();
}

// A laptop with its lid open; returns nothing, the caller knows its ports from the rectangle.
void drawLaptop(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF lid(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height() * 0.78);
    p.setPen(QPen(CASE_EDGE, 1.5));
    p.setBrush(CASE);
    p.drawRoundedRect(lid, 3, 3);
    QLinearGradient glow(lid.topLeft(), lid.bottomRight());
    glow.setColorAt(0, SCREEN.lighter(160));
    glow.setColorAt(1, SCREEN);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(lid.adjusted(4, 4, -4, -4));
    QPainterPath base;
    base.moveTo(lid.left() - r.width() * 0.06, lid.bottom() + 1);
    base.lineTo(lid.right() + r.width() * 0.06, lid.bottom() + 1);
    base.lineTo(r.right(), r.bottom());
    base.lineTo(r.left(), r.bottom());
    base.closeSubpath();
    p.setPen(QPen(CASE_EDGE, 1.5));
    p.setBrush(CASE.lighter(115));
    p.drawPath(base);
    p.restore();
}

// A USB plug whose metal tip points along the angle (degrees, 0 = right) and ends at the point.
void drawUsbPlug(QPainter &p, const QPointF &tip, qreal angle, qreal scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(tip);
    p.rotate(angle);
    p.scale(scale, scale);
    p.setPen(QPen(METAL.darker(140), 0.8));
    p.setBrush(METAL);
    p.drawRect(QRectF(-9, -3.5, 9, 7));
    p.setBrush(METAL.darker(160));
    p.drawRect(QRectF(-7, -1.6, 2.2, 1.4));
    p.drawRect(QRectF(-3.6, -1.6, 2.2, 1.4));
    p.setPen(QPen(CASE_EDGE, 0.8));
    p.setBrush(CASE.lighter(140));
    p.drawRoundedRect(QRectF(-22, -5, 13, 10), 2, 2);
    p.setPen(QPen(CABLE, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-22, 0), QPointF(-28, 0));
    p.restore();
}

// A round power plug (the adapter's barrel) pointing along the angle, ending at the point.
void drawBarrelPlug(QPainter &p, const QPointF &tip, qreal angle, qreal scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(tip);
    p.rotate(angle);
    p.scale(scale, scale);
    p.setPen(QPen(METAL.darker(140), 0.8));
    p.setBrush(METAL);
    p.drawRect(QRectF(-7, -2.6, 7, 5.2));
    p.setPen(QPen(CASE_EDGE, 0.8));
    p.setBrush(CASE.lighter(140));
    p.drawRoundedRect(QRectF(-20, -4.5, 13, 9), 4, 4);
    p.setPen(QPen(CABLE, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-20, 0), QPointF(-26, 0));
    p.restore();
}

// A socket in a panel: a dark opening with a light rim, centred on the point, facing along the angle.
void drawSocket(QPainter &p, const QPointF &centre, qreal angle, qreal scale, bool round)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.rotate(angle);
    p.scale(scale, scale);
    p.setPen(QPen(CASE_EDGE, 0.9));
    p.setBrush(GRILLE);
    if (round) {
        p.drawEllipse(QPointF(0, 0), 4, 4);
    } else {
        p.drawRoundedRect(QRectF(-1.5, -4.5, 3, 9), 0.8, 0.8);
    }
    p.restore();
}

// A power adapter's brick, with its seam when marked.
void drawAdapter(QPainter &p, const QRectF &r, bool marked)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CASE_EDGE, 1.5));
    p.setBrush(CASE);
    p.drawRoundedRect(r, 4, 4);
    if (marked) {
        p.setPen(QPen(ACCENT, 1.2));
        p.drawLine(QPointF(r.left() + 10, r.center().y()), QPointF(r.right() - 10, r.center().y()));
    }
    p.restore();
}

void drawCable(QPainter &p, const QPainterPath &path)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CABLE, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

// A flat arrow from one point to the other.
void drawArrow(QPainter &p, const QPointF &from, const QPointF &to, qreal width = 3.0)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QLineF line(from, to);
    const qreal head = width * 2.6;
    QLineF shaft = line;
    shaft.setLength(qMax<qreal>(0, line.length() - head * 0.8));
    p.setPen(QPen(ACCENT, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shaft);
    const qreal a = qDegreesToRadians(-line.angle());
    const QPointF back(qCos(a), qSin(a));
    const QPointF side(-back.y(), back.x());
    QPolygonF tip;
    tip << to << to - back * head + side * head * 0.6 << to - back * head - side * head * 0.6;
    p.setPen(Qt::NoPen);
    p.setBrush(ACCENT);
    p.drawPolygon(tip);
    p.restore();
}

// An enlarged round view of the spot at "source": a thin line joins the two, and the view's contents
// are drawn in a frame whose origin is the view's centre.
void drawMagnifier(QPainter &p, const QPointF &centre, qreal radius, const QPointF &source,
                   const std::function<void(QPainter &)> &contents)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor line = ACCENT;
    line.setAlpha(150);
    p.setPen(QPen(line, 1.0, Qt::DashLine));
    QLineF join(centre, source);
    join.setP1(join.pointAt(radius / join.length()));
    p.drawLine(join);
    p.setPen(QPen(line, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(source, 4, 4);
    p.setPen(QPen(ACCENT, 2.0));
    p.setBrush(QColor(10, 20, 27));
    p.drawEllipse(centre, radius, radius);
    QPainterPath clip;
    clip.addEllipse(centre, radius - 1.5, radius - 1.5);
    p.setClipPath(clip);
    p.translate(centre);
    contents(p);
    p.restore();
}

QImage connectUsb()
{
    QImage image = blank(180, 230);
    QPainter p(&image);
    const QRectF laptop(8, 14, 96, 60);
    drawLaptop(p, laptop);
    const QRectF speaker(104, 116, 62, 98);
    drawSpeaker(p, speaker);
    // The cable leaves the laptop's right side and enters the speaker's side port.
    const QPointF laptopPort(laptop.right() - 3, laptop.bottom() - 4);
    const QPointF speakerPort(speaker.left() + 1, speaker.top() + 30);
    QPainterPath cable(laptopPort);
    cable.cubicTo(laptopPort + QPointF(28, 0), speakerPort + QPointF(-40, -30), speakerPort - QPointF(14, 0));
    drawCable(p, cable);
    drawUsbPlug(p, speakerPort, 0, 0.55);
    drawMagnifier(p, QPointF(54, 160), 44, speakerPort, [](QPainter &v) {
        // The plug goes into the speaker's port.
        v.fillRect(QRectF(14, -44, 40, 88), CASE);
        v.setPen(QPen(CASE_EDGE, 1.5));
        v.drawLine(QPointF(14, -44), QPointF(14, 44));
        drawSocket(v, QPointF(16, 0), 0, 2.2, false);
        drawUsbPlug(v, QPointF(6, 0), 0, 1.5);
        drawArrow(v, QPointF(-30, 22), QPointF(2, 22), 2.5);
    });
    return image;
}

QImage removeUsb()
{
    QImage image = blank(180, 230);
    QPainter p(&image);
    const QRectF laptop(8, 16, 96, 60);
    drawLaptop(p, laptop);
    const QRectF left(18, 128, 56, 88);
    const QRectF right(106, 128, 56, 88);
    drawSpeaker(p, left);
    drawSpeaker(p, right);
    const QPointF laptopPort1(laptop.left() + 30, laptop.bottom());
    const QPointF laptopPort2(laptop.right() - 6, laptop.bottom() - 3);
    QPainterPath toLeft(laptopPort1);
    toLeft.cubicTo(laptopPort1 + QPointF(0, 26), left.topRight() + QPointF(10, -30),
                   left.topRight() + QPointF(-8, 2));
    drawCable(p, toLeft);
    // The second cable is being pulled out of the laptop.
    const QPointF pulled = laptopPort2 + QPointF(20, 12);
    QPainterPath toRight(pulled + QPointF(-10, 0));
    toRight.cubicTo(pulled + QPointF(10, 20), right.topLeft() + QPointF(-6, -24),
                    right.topLeft() + QPointF(8, 2));
    drawCable(p, toRight);
    drawUsbPlug(p, pulled + QPointF(-10, 0), 180, 0.55);
    drawMagnifier(p, QPointF(142, 54), 34, laptopPort2, [](QPainter &v) {
        v.fillRect(QRectF(-34, -34, 22, 68), CASE.lighter(115));
        v.setPen(QPen(CASE_EDGE, 1.5));
        v.drawLine(QPointF(-12, -34), QPointF(-12, 34));
        drawSocket(v, QPointF(-14, -2), 0, 2.0, false);
        drawUsbPlug(v, QPointF(2, -2), 180, 1.3);
        drawArrow(v, QPointF(-2, 18), QPointF(24, 18), 2.5);
    });
    return image;
}

QImage acPower()
{
    QImage image = blank(180, 230);
    QPainter p(&image);
    const QRectF speaker(16, 74, 66, 104);
    drawSpeaker(p, speaker);
    // The adapter lies below; its cord runs to a wall plug and its barrel into the speaker.
    const QRectF adapter(104, 186, 50, 24);
    drawAdapter(p, adapter, true);
    QPainterPath mains(adapter.topRight() + QPointF(-8, 0));
    mains.cubicTo(adapter.topRight() + QPointF(4, -20), QPointF(170, 150), QPointF(166, 132));
    drawCable(p, mains);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CASE_EDGE, 1.2));
    p.setBrush(CASE.lighter(140));
    p.drawRoundedRect(QRectF(159, 118, 14, 14), 3, 3);
    p.setPen(QPen(METAL, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(163, 118), QPointF(163, 111));
    p.drawLine(QPointF(169, 118), QPointF(169, 111));
    p.restore();
    const QPointF socket(speaker.right() - 1, speaker.bottom() - 22);
    QPainterPath cord(adapter.topLeft() + QPointF(8, 0));
    cord.cubicTo(adapter.topLeft() + QPointF(0, -24), socket + QPointF(36, 10), socket + QPointF(14, 0));
    drawCable(p, cord);
    drawBarrelPlug(p, socket + QPointF(2, 0), 180, 0.55);
    drawMagnifier(p, QPointF(128, 50), 40, socket, [](QPainter &v) {
        v.fillRect(QRectF(-40, -40, 26, 80), CASE);
        v.setPen(QPen(CASE_EDGE, 1.5));
        v.drawLine(QPointF(-14, -40), QPointF(-14, 40));
        drawSocket(v, QPointF(-16, -4), 0, 2.0, true);
        drawBarrelPlug(v, QPointF(-6, -4), 180, 1.4);
        drawArrow(v, QPointF(26, 22), QPointF(-2, 22), 2.5);
    });
    return image;
}

QImage unplug()
{
    QImage image = blank(180, 230);
    QPainter p(&image);
    const QRectF laptop(62, 10, 108, 66);
    drawLaptop(p, laptop);
    const QRectF speaker(14, 124, 64, 98);
    drawSpeaker(p, speaker);
    const QRectF adapter(128, 190, 44, 20);
    drawAdapter(p, adapter, false);
    // The USB cable pulled up out of the speaker's top, the power cord out of its side.
    const QPointF usbPort(speaker.center().x() + 2, speaker.top() + 1);
    const QPointF usbPlug = usbPort + QPointF(0, -20);
    QPainterPath usb(QPointF(laptop.left() + 18, laptop.bottom() - 1));
    usb.cubicTo(QPointF(laptop.left() + 18, laptop.bottom() + 12), usbPlug + QPointF(0, -26),
                usbPlug + QPointF(0, -15));
    drawCable(p, usb);
    drawUsbPlug(p, usbPlug, 90, 0.55);
    drawSocket(p, usbPort + QPointF(0, 2), 90, 0.9, false);
    drawArrow(p, usbPort + QPointF(20, -4), usbPort + QPointF(20, -32), 3.0);
    const QPointF powerPort(speaker.right() - 1, speaker.bottom() - 24);
    const QPointF powerPlug = powerPort + QPointF(26, 0);
    QPainterPath cord(powerPlug + QPointF(14, 0));
    cord.cubicTo(powerPlug + QPointF(24, 0), adapter.topLeft() + QPointF(-8, 10),
                 adapter.topLeft() + QPointF(0, 10));
    drawCable(p, cord);
    drawBarrelPlug(p, powerPlug, 180, 0.55);
    drawSocket(p, powerPort, 0, 0.9, true);
    drawArrow(p, powerPort + QPointF(6, 16), powerPort + QPointF(36, 16), 3.0);
    return image;
}

QImage infoIcon()
{
    QImage image = blank(90, 230);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(17, 12, 56, 206);
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0, TURQUOISE.lighter(120));
    fill.setColorAt(1, TURQUOISE.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(bar, 10, 10);
    p.setBrush(QColor(255, 255, 255));
    QPainterPath stroke;
    stroke.moveTo(36, 46);
    stroke.lineTo(54, 46);
    stroke.lineTo(50, 150);
    stroke.lineTo(40, 150);
    stroke.closeSubpath();
    p.drawPath(stroke);
    p.drawEllipse(QPointF(45, 176), 10, 10);
    return image;
}

const ImageSet statusPageImages("status pages", [](const QString &folder, QTextStream &log) {
    bool ok = save(connectUsb(), folder, QStringLiteral("error_connectusb_id.png"), log);
    ok &= save(removeUsb(), folder, QStringLiteral("error_removeusb_id.png"), log);
    ok &= save(acPower(), folder, QStringLiteral("error_acpower_id.png"), log);
    ok &= save(unplug(), folder, QStringLiteral("error_unplug_id.png"), log);
    ok &= save(infoIcon(), folder, QStringLiteral("info_icon_1_id.png"), log);
    return ok;
});
} // namespace
