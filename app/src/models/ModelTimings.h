#ifndef MODELTIMINGS_H
#define MODELTIMINGS_H

// Intervals of the timers of the device models and their controllers, in milliseconds, and the object
// names by which those timers can be found among their owner's children.

namespace ModelTimings {

// The status heartbeat: one GetStatus per interval, from construction of the status model.
constexpr int HEARTBEAT_INTERVAL_MS = 5534;
constexpr const char *HEARTBEAT_TIMER_NAME = "heartbeat";

// The network list poll while the network selection screen is shown.
constexpr int SSID_LIST_POLL_INTERVAL_MS = 9000;
constexpr const char *SSID_LIST_POLL_TIMER_NAME = "pollTimer";

// How long a controller waits for the device name model before it reports the speaker as lost.
constexpr int DEVICE_NAME_FAIL_SAFE_MS = 60000;
constexpr const char *FAIL_SAFE_TIMER_NAME = "failSafe";

} // namespace ModelTimings

#endif // MODELTIMINGS_H
