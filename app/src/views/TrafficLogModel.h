#ifndef TRAFFICLOGMODEL_H
#define TRAFFICLOGMODEL_H

#include "TrafficLine.h"

#include <QAbstractListModel>
#include <QString>
#include <QVector>

// The lines of the traffic log, newest first, at most `capacity` of them. Each line is kept as it went over
// the wire with its time of arrival, in a ring; its shown text ("hh:mm:ss.zzz " and the line's text) is made
// when a view first asks for it. While not shown the model has no rows and tells no view about new lines, so
// a log that nobody looks at costs one copy of each line and no formatting.
class TrafficLogModel : public QAbstractListModel
{
    Q_OBJECT
public:
    TrafficLogModel(int capacity, QObject *parent);

    // Keeps the line with the current time; the oldest line goes once the log is full.
    void append(const TrafficLine &line);
    // Shown, the model's rows are the lines kept; a change resets the model.
    void setShown(bool shown);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        TrafficLine line;
        qint64 arrival = 0;    // milliseconds since the epoch
        mutable QString shown; // null until a view asks
    };

    void store(const TrafficLine &line, qint64 arrival);
    int slotOf(int row) const;

    const int mCapacity;
    QVector<Entry> mRing;
    int mNewest = -1;
    int mKept = 0;
    bool mShown = false;
};

#endif // TRAFFICLOGMODEL_H
