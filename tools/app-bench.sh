#!/usr/bin/env bash
# Measures the application against its speed and size goals as a person sees it, and prints each figure as a
# ratio to its base:
#   bash tools/app-bench.sh [IDLE_SECONDS]
# Builds in Release (build-bench/, shared with tools/bench.sh), the driver bundle with it, and runs on
# virtual X displays of its own without a window manager. TILSO_PROGRAM=PATH measures another build of the
# program (its driver bundle beside it) for the start-up, the memory and the idle load.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
idle_seconds="${1:-120}"
"$root/tools/setup.sh"
CMAKE_BUILD_TYPE=Release \
  BUILD_TARGET="tilso tilsodrivers tilso-speaker-sim tilso-app-bench tilso-bare-window" \
  "$root/tools/build.sh" "$root/build-bench" -DTILSO_BENCHMARKS=ON -DTILSO_TESTS=OFF
build="$root/build-bench"
bench="$build/tools/appbench/tilso-app-bench"
bare="$build/tools/appbench/tilso-bare-window"
program="${TILSO_PROGRAM:-$build/app/tilso}"
display="$root/tests/support/xvfb-run-own-display.sh"
# The measurements, and the road's program in the bench's own process, keep to folders of their own.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/runtime"
export HOME="$work/home" TMPDIR="$work" XDG_RUNTIME_DIR="$work/runtime"

value() { awk -v key="$1" '$1 == key { print $2; exit }' <<<"$2"; }
median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== machine: $(nproc) cores, load average $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "== start-up to the main window's first frame, and memory at the language screen (10 runs)"
startup="$("$display" "$bench" startup 10 "$bare" "$program")"
echo "$startup"
if command -v xcompmgr >/dev/null; then
  echo "== the same under a compositing manager (xcompmgr: the fades' opacity shows), 10 runs"
  composited="$("$display" sh -c 'xcompmgr & manager=$!; sleep 0.5; "$@"; status=$?; kill "$manager"; exit "$status"' \
    sh "$bench" startup 10 "$bare" "$program")"
  echo "$composited"
fi
echo "== idle on the network list for ${idle_seconds} s, one speaker attached (the simulator in a process of its own)"
idle="$("$display" "$bench" idle "$idle_seconds" "$build/tools/simulator/tilso-speaker-sim" \
  "$root/tools/appbench/with-drivers-installed.sh" "$bare" "$program")"
echo "$idle"
echo "== the whole main road in real time, to Finish (5 runs)"
ratios=()
for run in 1 2 3 4 5; do
  road="$("$display" umockdev-wrapper "$bench" road 2>/dev/null)"
  echo "$road"
  ratios+=("$(value road_ratio "$road")")
done
echo "== machine after the runs: load average $(cut -d ' ' -f 1-3 /proc/loadavg)"

echo "== ratios"
awk -v s="$(value startup_ms "$startup")" \
  'BEGIN { printf "start-up to the main window first shown / (2000 + 300 ms): %.3f (%d ms; goal <= 1.05)\n", s / 2300, s }'
[ -n "${composited:-}" ] && awk -v s="$(value startup_ms "$composited")" \
  'BEGIN { printf "the same under a compositing manager / (2000 + 300 ms): %.3f (%d ms)\n", s / 2300, s }'
awk -v c="$(value idle_cpu_ms "$idle")" -v w="$(value idle_wall_ms "$idle")" \
  'BEGIN { printf "idle CPU on the network list, share of one core: %.3f %% (goal <= 0.1 %%)\n", 100 * c / w }'
awk -v c="$(value idle_cpu_ms "$idle")" -v w="$(value idle_wall_ms "$idle")" \
  -v bc="$(value bare_idle_cpu_ms "$idle")" -v bw="$(value bare_idle_wall_ms "$idle")" \
  'BEGIN { b = 100 * bc / bw; ratio = "no CPU time for the bare window"; if (b > 0) ratio = sprintf("%.2f", (100 * c / w) / b)
           printf "idle CPU / a bare window with one focused line edit (%.3f %%): %s\n", b, ratio }'
awk -v n="$(value idle_draws "$idle")" -v l="$(value idle_last_draw_ms "$idle")" \
  'BEGIN { printf "paints of the main window while left alone: %d, the last %.1f s into the time\n", n, l / 1000 }'
awk -v a="$(value peak_kb "$startup")" -v b="$(value bare_peak_kb "$startup")" \
  'BEGIN { printf "peak resident memory at the language screen / a bare window with one label: %.2f (%d kB / %d kB; goal <= 1.9: every screen is built at the start)\n", a / b, a, b }'
awk -v r="$(value resident_kb "$startup")" \
  'BEGIN { printf "resident at the language screen, after the splash has gone: %d kB\n", r }'
printf 'whole road to Finish / its fixed waits: %s (median of %s; goal <= 1.02)\n' \
  "$(echo "${ratios[*]}" | median)" "${ratios[*]}"
