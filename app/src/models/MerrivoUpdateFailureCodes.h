#ifndef MERRIVOUPDATEFAILURECODES_H
#define MERRIVOUPDATEFAILURECODES_H

#include <QMetaType>

// The reason behind a failed software update, from the speaker's last update status text.
enum MerrivoUpdateFailureCodes
{
    UPDATE_FAILURE_CODE_NONE = 0,
    UPDATE_FAILURE_CODE_LOW_BATTERY = 1,
    UPDATE_FAILURE_CODE_NO_NETWORK = 2,
    UPDATE_FAILURE_CODE_DOWNLOAD_FAILED = 3,
    UPDATE_FAILURE_CODE_FAILED = 4,
    UPDATE_FAILURE_CODE_RECOVERY = 5
};

Q_DECLARE_METATYPE(MerrivoUpdateFailureCodes)

#endif // MERRIVOUPDATEFAILURECODES_H
