#ifndef MODELTIMINGS_H
#define MODELTIMINGS_H

// Intervals of the timers of the device models and their controllers, in milliseconds, and the object
// names by which those timers can be found among their owner's children.

namespace ModelTimings {

// Shared object names: a controller has at most one plain fail-safe and one poll timer.
constexpr const char *FAIL_SAFE_TIMER_NAME = "failSafe";
constexpr const char *POLL_TIMER_NAME = "pollTimer";

// The status heartbeat: one GetStatus per interval, from construction of the status model.
constexpr int HEARTBEAT_INTERVAL_MS = 5534;
constexpr const char *HEARTBEAT_TIMER_NAME = "heartbeat";

// The network list poll while the network selection screen is shown.
constexpr int SSID_LIST_POLL_INTERVAL_MS = 9000;
constexpr const char *SSID_LIST_POLL_TIMER_NAME = POLL_TIMER_NAME;

// How long a controller waits for the device name model before it reports the speaker as lost.
constexpr int DEVICE_NAME_FAIL_SAFE_MS = 60000;

// How long the profile controllers wait for the profile model's answer.
constexpr int WIFI_PROFILE_FAIL_SAFE_MS = 60000;

// The network setup manager: re-check for a network list, and its fail-safes for getting and setting.
constexpr int NETWORK_SETUP_RECHECK_MS = 500;
constexpr const char *RECHECK_TIMER_NAME = "recheck";
constexpr int NETWORK_SETUP_FAIL_SAFE_MS = 60000;
constexpr const char *GET_FAIL_SAFE_TIMER_NAME = "getFailSafe";
constexpr const char *SET_FAIL_SAFE_TIMER_NAME = "setFailSafe";

// The connection status poll and its fail-safe, restarted by every cancelling or disconnected report.
constexpr int CONNECTION_STATUS_POLL_INTERVAL_MS = 5000;
constexpr int CONNECTION_STATUS_FAIL_SAFE_MS = 180000;

// The software update model's silence timer: how long the speaker may stay unheard while it updates.
// Once the reboot time is known, the silence allowed is that many seconds times the factor, at most the cap.
constexpr int UPDATE_SILENCE_MS = 60000;
constexpr int UPDATE_SILENCE_PER_REBOOT_SECOND_MS = 3000;
constexpr int MAX_UPDATE_SILENCE_MS = 600000;
constexpr const char *SILENCE_TIMER_NAME = "silence";

// The update status poll and its fail-safes: the long one, restarted by every change, and the one for
// each answer, which from the late install steps on allows the reboot time plus a margin, at most the cap.
constexpr int UPDATE_STATUS_POLL_INTERVAL_MS = 5000;
constexpr int UPDATE_LONG_FAIL_SAFE_MS = 600000;
constexpr const char *LONG_FAIL_SAFE_TIMER_NAME = "longFailSafe";
constexpr int UPDATE_IO_FAIL_SAFE_MS = 60000;
constexpr const char *IO_FAIL_SAFE_TIMER_NAME = "ioFailSafe";
constexpr int UPDATE_LATE_IO_FAIL_SAFE_MS = 180000;
constexpr int UPDATE_LATE_IO_MARGIN_MS = 10000;
constexpr int MAX_UPDATE_LATE_IO_FAIL_SAFE_MS = 600000;

// How long the update controller waits for the update model's answer.
constexpr int UPDATE_CONTROLLER_FAIL_SAFE_MS = 60000;

// How long the goodbye waits for the speaker's reply before it counts as done.
constexpr int BYE_WAIT_MS = 100;
constexpr const char *BYE_TIMER_NAME = "bye";

} // namespace ModelTimings

#endif // MODELTIMINGS_H
