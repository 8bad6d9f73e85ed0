#ifndef MERRIVOID_H
#define MERRIVOID_H

#include <QMetaType>

// Identifies one connected speaker for the whole run; ids count up from 0 and are never reused.
// NO_MERRIVO_ID (-2) stands for "no speaker" and is the id of the mock proxy.
typedef int MerrivoId;

constexpr MerrivoId NO_MERRIVO_ID = -2;

#endif // MERRIVOID_H
