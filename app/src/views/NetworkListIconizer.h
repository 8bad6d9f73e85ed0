#ifndef NETWORKLISTICONIZER_H
#define NETWORKLISTICONIZER_H

#include <QIcon>
#include <QList>
#include <QSharedPointer>
#include <QSize>

// Builds once and caches the eight combined network icons: signal strength 0..3, each unlocked and
// locked. Every list row shares them.
class NetworkListIconizer
{
public:
    NetworkListIconizer() = default;
    virtual ~NetworkListIconizer();

    // A strength outside 0..3 is clamped into it (and reported).
    virtual QSharedPointer<QIcon> getCombinedIcon(int signalStrength, bool locked);
    virtual QSize getCombinedIconSize();
    virtual void clearAll();
    virtual int getMaximumSignalStrength();
    virtual void createCombinedIcons();

private:
    QList<QList<QSharedPointer<QIcon>>> mIcons;
};

#endif // NETWORKLISTICONIZER_H
