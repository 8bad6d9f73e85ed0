#ifndef TRAFFICLINE_H
#define TRAFFICLINE_H

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One line of the serial link's traffic as it went over the wire, without its terminator, and the text that
// the traffic log window and the log file show for it. The text is made only when asked for.
class TrafficLine
{
public:
    enum Direction
    {
        Sent,
        Received
    };

    TrafficLine() = default;
    TrafficLine(Direction direction, const QByteArray &bytes);

    // The bytes with each one outside 32 to 126 as a backslash and two lower-case hexadecimal digits; in a
    // sent line, every SetPassphrase and SetKey call then replaced by the same call with "******" as value.
    QString text() const;

private:
    Direction mDirection = Received;
    QByteArray mBytes;
};

Q_DECLARE_METATYPE(TrafficLine)

#endif // TRAFFICLINE_H
