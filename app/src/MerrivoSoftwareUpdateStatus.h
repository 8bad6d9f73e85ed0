#ifndef MERRIVOSOFTWAREUPDATESTATUS_H
#define MERRIVOSOFTWAREUPDATESTATUS_H

#include <QString>

// One software update status reply (GetUpSts).
struct MerrivoSoftwareUpdateStatus
{
    QString status;
    qint32 percent = 0;
};

#endif // MERRIVOSOFTWAREUPDATESTATUS_H
