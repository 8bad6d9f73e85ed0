/*
 * Keeps traffic lines in a fixed-size ring and serves them as list rows, with the newest at row 0.
 * append stores every line but reports row changes only while shown. setShown resets the model
 * and, on hiding, drops every cached text. data formats a row on its first request.
 */
#include "TrafficLogModel.h"

#include <QDateTime>

// A capacity below 1 becomes 1, so the ring arithmetic never takes a modulo by zero.
TrafficLogModel::TrafficLogModel(int capacity, QObject *parent)
    : QAbstractListModel(parent), mCapacity(qMax(1, capacity))
{
}

void TrafficLogModel::append(const TrafficLine &line)
{
    const qint64 arrival = QDateTime::currentMSecsSinceEpoch();
    if (!mShown) {
        store(line, arrival);
        return;
    }
    // When full, the last row is removed before the insert, so the row count never goes past the
    // capacity.
    if (mKept == mCapacity) {
        beginRemoveRows(QModelIndex(), mKept - 1, mKept - 1);
        // The oldest slot stays in the ring until store() overwrites it.
        --mKept;
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    store(line, arrival);
    endInsertRows();
}

void TrafficLogModel::setShown(bool shown)
{
    if (shown == mShown) {
        return;
    }
    beginResetModel();
    mShown = shown;
    if (!shown) {
        // Hidden, only the lines themselves are kept.
        for (Entry &entry : mRing) {
            entry.shown = QString();
        }
    }
    endResetModel();
}

int TrafficLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !mShown ? 0 : mKept;
}

QVariant TrafficLogModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    const Entry &entry = mRing.at(slotOf(index.row()));
    if (entry.shown.isNull()) {
        entry.shown =
            QDateTime::fromMSecsSinceEpoch(entry.arrival).toString(QStringLiteral("hh:mm:ss.zzz ")) +
            entry.line.text();
    }
    return entry.shown;
}

void TrafficLogModel::store(const TrafficLine &line, qint64 arrival)
{
    // With capacity 3, mNewest goes -1→0→1→2 while the ring grows by append. The fourth line wraps
    // to slot 0 and overwrites the oldest entry.
    mNewest = (mNewest + 1) % mCapacity;
    Entry entry{line, arrival, QString()};
    if (mNewest == mRing.size()) {
        mRing.append(entry);
    } else {
        mRing[mNewest] = entry;
    }
    mKept = qMin(mKept + 1, mCapacity);
}

int TrafficLogModel::slotOf(int row) const
{
    // Row 0 is the newest slot and higher rows step backwards. With mNewest 0 and capacity 3, row
    // 1 maps to (0-1+3)%3 = 2.
    return (mNewest - row + mCapacity) % mCapacity;
}
