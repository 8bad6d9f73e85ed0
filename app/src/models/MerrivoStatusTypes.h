#ifndef MERRIVOSTATUSTYPES_H
#define MERRIVOSTATUSTYPES_H

#include <QMetaType>

// The four states that a GetStatus reply reports. In each, 0 is the asserted state, 1 its negation and 2
// undetermined; 2 is only ever set by a reset, every ok reply sets 0 or 1.

enum MerrivoBatteryStatus
{
    BATTERY_LOW = 0,
    BATTERY_OK = 1,
    BATTERY_UNKNOWN = 2
};

enum MerrivoUpdatingStatus
{
    MERRIVO_UPDATING = 0,
    MERRIVO_NOT_UPDATING = 1,
    UPDATING_UNKNOWN = 2
};

enum MerrivoWifiConnectedStatus
{
    WIFI_STATUS_CONNECTED = 0,
    WIFI_STATUS_NOT_CONNECTED = 1,
    WIFI_STATUS_UNKNOWN = 2
};

enum BridgeCoStatus
{
    BRIDGECO_STATUS_READY = 0,
    BRIDGECO_STATUS_NOT_READY = 1,
    BRIDGECO_STATUS_UNKNOWN = 2
};

Q_DECLARE_METATYPE(MerrivoBatteryStatus)
Q_DECLARE_METATYPE(MerrivoUpdatingStatus)
Q_DECLARE_METATYPE(MerrivoWifiConnectedStatus)
Q_DECLARE_METATYPE(BridgeCoStatus)

#endif // MERRIVOSTATUSTYPES_H
