#!/usr/bin/env bash
# Measures the application against its speed and size goals and prints each figure as a ratio to its base:
#   bash tools/app-bench.sh [IDLE_SECONDS]
# Builds in Release (build-bench/, shared with tools/bench.sh) and runs on virtual X displays of its own;
# the road and the idle load run the real build in process with the simulated speaker on a mocked USB bus
# (umockdev) and the driver installed into temporary folders (no settle time).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
idle_seconds="${1:-60}"
"$root/tools/setup.sh"
CMAKE_BUILD_TYPE=Release BUILD_TARGET="tilso tilso-app-bench tilso-bare-window" "$root/tools/build.sh" \
  "$root/build-bench" -DTILSO_BENCHMARKS=ON -DTILSO_TESTS=OFF
build="$root/build-bench"
bench="$build/tools/appbench/tilso-app-bench"
display="$root/tests/support/xvfb-run-own-display.sh"

# Every wait the road's screens and pages impose, in the order they lie on its critical path (ms). Waits that
# run while a longer one runs are not counted again: the connection page's opening fade (inside its first
# poll interval), its closing fade and the update page's opening fade (inside the wait for the heartbeat that
# reports the speaker on the network, measured in each run), the download's 100 % hold (inside the fourth
# update poll). The driver page's opening fade is cut short by the end of the installation (no settle time),
# and the busy page does not open on this road: the speaker's name and networks are in before the network
# list shows. The polls' coarse timers fire up to 5 % early or late, so the road runs five times.
fixed_waits=(
  "splash fade-in:300"
  "splash minimum display:2000"
  "main window fade-in:300"
  "driver page closing fade:300"
  "connection poll until the join:5000"
  "update polls until updated (4 x 5000):20000"
  "installation's 100 % hold:2000"
  "successful page opening fade:300"
  "successful page closing fade:300"
)
fixed_total=0
for wait in "${fixed_waits[@]}"; do
  fixed_total=$((fixed_total + ${wait##*:}))
done

value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$2"; }
median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== start-up and memory (the real program, 5 runs)"
startup="$("$display" "$bench" startup "$build/app/tilso" "$build/tools/appbench/tilso-bare-window" 5 2>/dev/null)"
echo "$startup"
echo "== the whole main road in real time (5 runs)"
ratios=()
for run in 1 2 3 4 5; do
  road="$("$display" umockdev-wrapper "$bench" road 2>/dev/null)"
  echo "$road"
  heartbeat="$(value heartbeat_wait_ms "$road")"
  # The heartbeat's phase decides when the speaker is reported on the network after the join; the screens'
  # own fades in between take at least 600 ms.
  [ "$heartbeat" -lt 600 ] && heartbeat=600
  ratios+=("$(awk -v r="$(value road_ms "$road")" -v f="$((fixed_total + heartbeat))" 'BEGIN { printf "%.4f", r / f }')")
done
echo "== idle on the network list for ${idle_seconds} s (heartbeat and list polls running)"
idle="$("$display" umockdev-wrapper "$bench" idle "$idle_seconds" 2>/dev/null)"
echo "$idle"
echo "== the same with the focused field's caret steady (the polls' share alone)"
steady="$("$display" umockdev-wrapper "$bench" idle "$idle_seconds" steady-caret 2>/dev/null)"
echo "$steady"

echo "== ratios"
printf 'fixed waits of the road: %s ms + the heartbeat wait of each run\n' "$fixed_total"
awk -v s="$(value startup_ms "$startup")" 'BEGIN { printf "start-up to the main window fade-in / (2000 + 300 ms): %.3f (goal <= 1.05)\n", s / 2300 }'
awk -v c="$(value idle_cpu_ms "$idle")" -v w="$(value idle_wall_ms "$idle")" \
  'BEGIN { printf "idle CPU, share of one core: %.3f %% (goal <= 0.1 %%)\n", 100 * c / w }'
awk -v c="$(value idle_cpu_ms "$steady")" -v w="$(value idle_wall_ms "$steady")" \
  'BEGIN { printf "idle CPU with the caret steady, share of one core: %.3f %%\n", 100 * c / w }'
awk -v a="$(value peak_kb "$startup")" -v b="$(value bare_peak_kb "$startup")" \
  'BEGIN { printf "peak resident memory / a bare raster-only widgets window of its size: %.2f (goal <= 1.5)\n", a / b }'
awk -v a="$(value peak_kb "$startup")" -v b="$(value bare_qt_defaults_peak_kb "$startup")" \
  'BEGIN { printf "peak resident memory / a bare widgets window with Qt'"'"'s defaults (OpenGL driver loaded): %.2f\n", a / b }'
printf 'whole road / its fixed waits: %s (median of %s; goal <= 1.02)\n' "$(echo "${ratios[*]}" | median)" "${ratios[*]}"
