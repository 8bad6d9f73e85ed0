// Draws every image of the application. The look: a dark blue-grey ground, thin light-blue accents
// (rgb(70, 188, 232)), flat shapes with crisp edges at 1x.
#include "GifWriter.h"
#include "ImageKit.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace {
// Two soft arcs sweeping across the ground, the product's "swoosh".
void drawSwoosh(QPainter &p, const QRectF &area, qreal alpha, qreal lift)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        QPainterPath path;
        // Each of the three curves sits 6% of the height lower than the last, shifted by lift; for
        // the splash (800 x 600, lift 110) the first starts from y = 0.62 x 600 + 110 = 482.
        const qreal y = area.top() + area.height() * (0.62 + 0.06 * i) + lift;
        // Starting 40 pixels left of the area and ending 40 past its right edge keeps the curve
        // ends out of view.
        path.moveTo(area.left() - 40, y + 90);
        path.cubicTo(area.left() + area.width() * 0.30, y - 70 - 20 * i, area.left() + area.width() * 0.65,
                     y + 40, area.right() + 40, y - 120 - 15 * i);
        QColor c = ACCENT;
        // Alpha and width fall with each curve: with alpha 0.18 the alphas are 0.18, 0.09 and 0.06
        // and the widths 2.0, 1.5 and 1.0.
        c.setAlphaF(alpha / (i + 1));
        p.setPen(QPen(c, 2.0 - 0.5 * i));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

QImage background(int width, int height, qreal swooshLift = 0)
{
    QImage image = blank(width, height);
    QPainter p(&image);
    QLinearGradient ground(0, 0, 0, height);
    ground.setColorAt(0, GROUND_TOP);
    ground.setColorAt(1, GROUND_BOTTOM);
    // The ground colours are opaque and cover the whole image, so the result has no transparency
    // although blank starts transparent.
    p.fillRect(image.rect(), ground);
    // For 800 x 600 the glow is centred at (640, 90) with radius 480 and fades to nothing at its
    // edge.
    QRadialGradient glow(width * 0.8, height * 0.15, width * 0.6);
    glow.setColorAt(0, QColor(70, 188, 232, 28));
    glow.setColorAt(1, QColor(70, 188, 232, 0));
    p.fillRect(image.rect(), glow);
    drawSwoosh(p, image.rect(), 0.18, swooshLift);
    return image;
}

QImage header()
{
    QImage image = blank(800, 35);
    QPainter p(&image);
    QLinearGradient shade(0, 0, 0, 35);
    shade.setColorAt(0, QColor(9, 17, 23));
    shade.setColorAt(1, QColor(17, 30, 39));
    p.fillRect(image.rect(), shade);
    QLinearGradient line(0, 0, 800, 0);
    line.setColorAt(0, QColor(70, 188, 232, 200));
    line.setColorAt(1, QColor(70, 188, 232, 20));
    // A one-pixel line on the last row, fading from alpha 200 at the left to 20 at the right.
    p.fillRect(QRect(0, 34, 800, 1), line);
    return image;
}

// Three sound-wave arcs beside a dot: the speaker's mark.
void drawMark(QPainter &p, const QPointF &centre, qreal scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ACCENT);
    p.drawEllipse(centre, 3.2 * scale, 3.2 * scale);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        QColor c = ACCENT;
        c.setAlphaF(1.0 - 0.22 * (i - 1));
        p.setPen(QPen(c, 1.8 * scale, Qt::SolidLine, Qt::RoundCap));
        // At scale 1 the radii are 8.5, 12.5 and 16.5 with alphas 1.0, 0.78 and 0.56; drawArc
        // takes sixteenths of a degree, so each arc spans -50 to +50 degrees, opening to the right
        // of the dot.
        const qreal r = (4.5 + 4.0 * i) * scale;
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
    p.restore();
}

QImage logo()
{
    QImage image = blank(162, 35);
    QPainter p(&image);
    // 17.5 is the vertical middle of the 35-pixel image; the text box starts at x = 40, clear of
    // the outer arc, which reaches x = 30.5.
    drawMark(p, QPointF(14, 17.5), 1.0);
    QFont font(WORDMARK_FAMILY);
    font.setPixelSize(19);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(font);
    p.setPen(LIGHT);
    p.drawText(QRect(40, 0, 122, 35), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TONALIS"));
    return image;
}

QImage splash()
{
    // The swoosh runs below the wordmark; the mark is centred as a whole (dot and arcs).
    QImage image = background(800, 600, 110);
    QPainter p(&image);
    // At scale 4 the dot starts at 374 - 12.8 = 361.2 and the outer arc reaches 374 + 66 = 440, so
    // the mark spans about 361 to 440 around x = 400.
    drawMark(p, QPointF(374, 215), 4.0);
    QFont font(WORDMARK_FAMILY);
    font.setPixelSize(58);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(font);
    p.setPen(LIGHT);
    p.drawText(QRect(0, 300, 800, 70), Qt::AlignCenter, QStringLiteral("TONALIS ILVO"));
    font.setBold(false);
    font.setPixelSize(24);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(font);
    p.setPen(ACCENT);
    p.drawText(QRect(0, 372, 800, 40), Qt::AlignCenter, QStringLiteral("Wi-Fi Setup"));
    p.fillRect(QRect(340, 420, 120, 1), QColor(70, 188, 232, 140));
    return image;
}

QImage networkBackground()
{
    QImage image = blank(40, 30);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(64, 128, 137));
    QLinearGradient fill(0, 1, 0, 29);
    fill.setColorAt(0, QColor(34, 90, 110));
    fill.setColorAt(1, QColor(24, 70, 88));
    p.fillRect(image.rect().adjusted(1, 1, -1, -1), fill);
    return image;
}

QImage dropArrow()
{
    QImage image = blank(36, 26);
    QPainter p(&image);
    // Drawn before antialiasing is switched on, so the faint divider at x = 0 stays a crisp single
    // column.
    p.fillRect(QRect(0, 4, 1, 18), QColor(255, 255, 255, 60));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath chevron;
    chevron.moveTo(12.5, 10.5);
    chevron.lineTo(18, 16);
    chevron.lineTo(23.5, 10.5);
    p.drawPath(chevron);
    return image;
}

// Four bars rising left to right; strength 0 lights one bar, strength 3 all four.
QImage signalBars(int strength)
{
    QImage image = blank(36, 26);
    QPainter p(&image);
    const int barWidth = 5;
    const int gap = 3;
    // Four 5-pixel bars with three 3-pixel gaps take 29 pixels, so left = (36 - 29) / 2 = 3 with
    // integer division.
    const int left = (36 - (4 * barWidth + 3 * gap)) / 2;
    for (int i = 0; i < 4; ++i) {
        const int height = 6 + 4 * i;
        const QRect bar(left + i * (barWidth + gap), 22 - height, barWidth, height);
        p.fillRect(bar, i <= strength ? ACCENT : DIM_BAR);
    }
    return image;
}

QImage padlock(bool locked)
{
    QImage image = blank(36, 26);
    QPainter p(&image);
    const QColor body = locked ? QColor(214, 222, 226) : QColor(120, 140, 150);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(body, 2.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (locked) {
        shackle.moveTo(13, 12);
        shackle.lineTo(13, 8.5);
        shackle.arcTo(QRectF(13, 3.5, 10, 10), 180, -180);
        shackle.lineTo(23, 12);
    } else {
        shackle.moveTo(13, 12);
        shackle.lineTo(13, 8.5);
        shackle.arcTo(QRectF(13, 3.5, 10, 10), 180, -180);
        // The open shackle's right leg stops at y = 9 instead of 12, and the whole path moves 4
        // right and 2 up, so it stands lifted off the body.
        shackle.lineTo(23, 9);
        shackle.translate(4, -2);
    }
    p.drawPath(shackle);
    // Antialiasing goes off again so the body and keyhole rectangles keep hard edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(11, 12, 14, 10), body);
    p.fillRect(QRect(17, 15, 2, 4), QColor(12, 22, 30));
    return image;
}

// The busy animation: thirteen segments with a bright head that runs left to right and a fading tail.
QList<QImage> tweenFrames(const QVector<QRgb> &palette)
{
    QList<QImage> frames;
    const int segments = 13;
    const int segmentWidth = 16;
    const int gap = 4;
    // Thirteen 16-pixel segments and twelve 4-pixel gaps take 256 pixels, leaving left = 2 in the
    // 260-pixel width; one frame per segment makes the loop close on itself.
    const int left = (260 - (segments * segmentWidth + (segments - 1) * gap)) / 2;
    for (int frame = 0; frame < segments; ++frame) {
        QImage image(260, 20, QImage::Format_RGB32);
        // The palette needs at least six entries: index 0 is the ground and 1 to 5 the segment
        // shades.
        image.fill(palette.at(0));
        QPainter p(&image);
        for (int s = 0; s < segments; ++s) {
            // Adding segments keeps the left operand non-negative; for frame 2, segment 0 has age
            // 2, shade 2 and palette index 3, while segments aged 4 or more stay at index 1.
            const int age = (frame - s + segments) % segments; // 0 = head
            const int shade = age < 4 ? 4 - age : 0;           // palette index 1..5 from dim to bright
            p.fillRect(QRect(left + s * (segmentWidth + gap), 6, segmentWidth, 8),
                       QColor(palette.at(1 + shade)));
        }
        frames.append(image);
    }
    return frames;
}

} // namespace

int main(int argc, char *argv[])
{
    // A QGuiApplication must exist before QFont and text drawing are used.
    QGuiApplication app(argc, argv);
    QTextStream log(stdout);
    // Exit status 2 means wrong usage, 1 means at least one write failed, 0 means all succeeded.
    if (argc != 2) {
        log << "usage: tilso_imagegen OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The result is ignored; a folder that cannot be created shows up as FAILED lines for each
    // write.
    QDir().mkpath(folder);

    // Failures are accumulated with &= rather than returned early, so every image is still
    // attempted and logged.
    bool ok = true;
    // The splash background is opaque throughout, so the RGB-only encoder loses nothing.
    ok &= saveOpaque(splash(), folder, QStringLiteral("splash_full_id.png"), log);
    ok &= save(background(800, 600), folder, QStringLiteral("background_id.png"), log);
    ok &= save(header(), folder, QStringLiteral("header_id.png"), log);
    ok &= save(logo(), folder, QStringLiteral("logo_id.png"), log);
    ok &= save(fieldBackground(QColor(10, 28, 38), QColor(70, 110, 125)), folder,
               QStringLiteral("setup_name_id.png"), log);
    ok &= save(networkBackground(), folder, QStringLiteral("setup_network_id.png"), log);
    ok &= save(dropArrow(), folder, QStringLiteral("droparrow_id.png"), log);
    for (int strength = 0; strength < 4; ++strength) {
        ok &= save(signalBars(strength), folder, QStringLiteral("signal_0%1_id.png").arg(strength + 1), log);
    }
    ok &= save(padlock(false), folder, QStringLiteral("unlocked_id.png"), log);
    ok &= save(padlock(true), folder, QStringLiteral("locked_id.png"), log);
    // Further image sets, each drawn in a source file of its own.
    for (const ImageSet *set : ImageSet::all()) {
        ok &= set->draw(folder, log);
    }

    // Shades 1 to 5 run from dim to bright, matching the indices tweenFrames picks.
    const QVector<QRgb> palette = {qRgb(0, 0, 0),      qRgb(24, 44, 54),   qRgb(30, 70, 88),
                                   qRgb(40, 105, 135), qRgb(55, 150, 190), qRgb(110, 210, 245)};
    GifWriter gif(palette);
    for (const QImage &frame : tweenFrames(palette)) {
        gif.addFrame(frame, 20); // 200 ms
    }
    const QString tween = folder + QStringLiteral("/tween.gif");
    const bool gifOk = gif.write(tween);
    // The size and frame count in this message are literal and follow tweenFrames only when both
    // are edited together.
    log << (gifOk ? "wrote " : "FAILED ") << tween << " (260 x 20, 13 frames)\n";
    ok &= gifOk;
    return ok ? 0 : 1;
}
