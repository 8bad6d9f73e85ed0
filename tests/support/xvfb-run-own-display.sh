#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (1280 x 1024, 24 bits): Xvfb picks a free display number
# itself, so tests started side by side never race for one. The display goes away with the command.
#   xvfb-run-own-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
# At most 30 s, as long as the tests wait for anything (a loaded machine starts the server slowly).
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display="$(head -n 1 "$work/display" 2>/dev/null || true)"
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
