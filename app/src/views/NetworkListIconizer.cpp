/*
 * Builds the network list's combined icons lazily and keeps them until clearAll empties the cache.
 * getCombinedIcon clamps the strength, makes sure the four-by-two grid exists, then returns the
 * shared icon for that strength and lock state. A call after clearAll rebuilds the whole grid.
 */
#include "NetworkListIconizer.h"

#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {
const char *const signalStrengthFiles[] = {":images/signal_01_id.png", ":images/signal_02_id.png",
                                           ":images/signal_03_id.png", ":images/signal_04_id.png"};
const char *const unlockedLockedFiles[] = {":images/unlocked_id.png", ":images/locked_id.png"};
constexpr int MAXIMUM_SIGNAL_STRENGTH = 3;
const QSize COMBINED_ICON_SIZE(75, 26);
constexpr int LOCK_LEFT = 39; // 36-pixel bars, a 3-pixel gap, then the lock
} // namespace

NetworkListIconizer::~NetworkListIconizer() = default;

QSharedPointer<QIcon> NetworkListIconizer::getCombinedIcon(int signalStrength, bool locked)
{
    if (signalStrength > MAXIMUM_SIGNAL_STRENGTH || signalStrength < 0) {
        qCritical() << "NetworkListIconizer::getCombinedIcon called with signalStrength out of range!";
        // For example, 5 becomes 3 and -1 becomes 0, so the lookup below stays in range.
        signalStrength = qBound(0, signalStrength, MAXIMUM_SIGNAL_STRENGTH);
    }
    createCombinedIcons();
    return mIcons.at(signalStrength).at(locked ? 1 : 0);
}

QSize NetworkListIconizer::getCombinedIconSize()
{
    return COMBINED_ICON_SIZE;
}

void NetworkListIconizer::clearAll()
{
    mIcons.clear();
}

int NetworkListIconizer::getMaximumSignalStrength()
{
    return MAXIMUM_SIGNAL_STRENGTH;
}

void NetworkListIconizer::createCombinedIcons()
{
    // A full grid has one row per strength, 0..3, so four rows mean the icons are already built.
    if (mIcons.size() == MAXIMUM_SIGNAL_STRENGTH + 1) {
        return;
    }
    mIcons.clear();
    QImage image(COMBINED_ICON_SIZE, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int strength = 0; strength <= MAXIMUM_SIGNAL_STRENGTH; ++strength) {
        mIcons.append(QList<QSharedPointer<QIcon>>());
        for (int lock = 0; lock < 2; ++lock) {
            // A new ARGB32 image holds undefined pixels. Source mode writes transparency over them
            // and over the previous icon; SourceOver then blends the bars and the lock onto that
            // clear background.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(image.rect(), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(0, 0, QImage(QString::fromLatin1(signalStrengthFiles[strength])));
            painter.drawImage(LOCK_LEFT, 0, QImage(QString::fromLatin1(unlockedLockedFiles[lock])));
            mIcons.last().append(QSharedPointer<QIcon>::create(QPixmap::fromImage(image, Qt::ColorOnly)));
        }
    }
}
