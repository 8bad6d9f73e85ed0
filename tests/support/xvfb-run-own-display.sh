#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (1280 x 1024, 24 bits): Xvfb picks a free display number
# itself, so tests started side by side never race for one. The display goes away with the command.
#   xvfb-run-own-display.sh [--openbox] COMMAND [ARGUMENTS...]
# With --openbox the display has a window manager (openbox), which manages the windows from before the
# command starts.
set -euo pipefail
manager=""
if [ "${1:-}" = "--openbox" ]; then
  manager=openbox
  shift
fi
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
manager_pid=""
trap 'for p in $manager_pid "$server"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
      rm -rf "$work"' EXIT

# Waits until the test command holds while the process runs: at most 30 s, as long as the tests wait for
# anything (a loaded machine starts the server slowly).
wait_while_running() {
  local pid="$1"
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

wait_while_running "$server" test -s "$work/display" || true
display="$(head -n 1 "$work/display" 2>/dev/null || true)"
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi
if [ -n "$manager" ]; then
  # openbox runs its start-up command once it manages the screen: the file says it is ready. (openbox
  # splits the command as a shell does: the path goes in single quotes.) Its settings are the system's and
  # its log and session files stay in here, whatever the user's own openbox keeps.
  ready="$work/manager-ready"
  quoted="'${ready//\'/\'\\\'\'}'"
  mkdir "$work/config" "$work/cache" "$work/data"
  DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
    openbox --sm-disable --startup "touch $quoted" >"$work/manager-log" 2>&1 &
  manager_pid=$!
  if ! wait_while_running "$manager_pid" test -e "$ready"; then
    echo "openbox did not start:" >&2
    cat "$work/manager-log" >&2
    exit 1
  fi
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
