// The setup-complete screen's images: the check mark beside its summary and the picture behind its text
// (a speaker sending sound waves, on the right, where the text leaves room).
#include "ImageKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
// A check mark in a filled circle, 36 x 24 (the label's size).
QImage confirmIcon()
{
    QImage image = blank(36, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ACCENT);
    p.drawEllipse(QRectF(7, 1, 22, 22));
    QPainterPath tick;
    tick.moveTo(12.5, 12.2);
    tick.lineTo(16.4, 16.0);
    tick.lineTo(23.6, 8.2);
    p.setPen(QPen(GROUND_BOTTOM, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return image;
}

// A speaker seen from the front: a rounded cabinet with a tweeter and a woofer.
void drawSpeaker(QPainter &p, const QRectF &cabinet)
{
    QColor edge = ACCENT;
    edge.setAlpha(110);
    QLinearGradient fill(cabinet.topLeft(), cabinet.bottomLeft());
    fill.setColorAt(0, QColor(30, 52, 64, 150));
    fill.setColorAt(1, QColor(14, 26, 35, 150));
    p.setPen(QPen(edge, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(cabinet, 14, 14);
    const qreal cx = cabinet.center().x();
    const qreal tweeterR = cabinet.width() * 0.12;
    const qreal wooferR = cabinet.width() * 0.30;
    p.setBrush(QColor(8, 16, 22, 170));
    p.drawEllipse(QPointF(cx, cabinet.top() + cabinet.height() * 0.25), tweeterR, tweeterR);
    p.drawEllipse(QPointF(cx, cabinet.top() + cabinet.height() * 0.64), wooferR, wooferR);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 188, 232, 60), 1.0));
    p.drawEllipse(QPointF(cx, cabinet.top() + cabinet.height() * 0.64), wooferR * 0.55, wooferR * 0.55);
}

// The picture behind the setup-complete text, 800 x 414 (the frame's size): a thin rule under the summary
// row and the speaker with sound waves, faint, on the right.
QImage confirmBackground()
{
    QImage image = blank(800, 414);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient rule(60, 0, 740, 0);
    rule.setColorAt(0, QColor(70, 188, 232, 150));
    rule.setColorAt(1, QColor(70, 188, 232, 0));
    p.fillRect(QRectF(60, 50, 680, 1), rule);

    QRadialGradient glow(640, 240, 180);
    glow.setColorAt(0, QColor(70, 188, 232, 34));
    glow.setColorAt(1, QColor(70, 188, 232, 0));
    p.fillRect(QRectF(440, 60, 360, 354), glow);

    const QRectF cabinet(585, 150, 110, 170);
    drawSpeaker(p, cabinet);
    // Sound waves leaving the speaker's right side.
    for (int i = 1; i <= 3; ++i) {
        QColor wave = ACCENT;
        wave.setAlphaF(0.45 - 0.11 * i);
        p.setPen(QPen(wave, 2.0, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 30.0 + 22.0 * i;
        const QPointF centre(cabinet.right() - 18, cabinet.center().y());
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -35 * 16, 70 * 16);
    }
    return image;
}

const ImageSet welcomeScreenImages("welcome screens", [](const QString &folder, QTextStream &log) {
    bool ok = save(confirmIcon(), folder, QStringLiteral("icon_confirm_id.png"), log);
    ok &= save(confirmBackground(), folder, QStringLiteral("main_confirm_id.png"), log);
    return ok;
});
} // namespace
