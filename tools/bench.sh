#!/usr/bin/env bash
# Builds the benchmarks in Release (./build-bench) and runs them: tools/bench.sh [benchmark arguments...]
# The port scan runs on this computer's /sys, then under umockdev-wrapper on a mocked bus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
CMAKE_BUILD_TYPE=Release BUILD_TARGET="bench_protocol bench_traffic_log bench_port_scan" "$root/tools/build.sh" \
    "$root/build-bench" -DTILSO_BENCHMARKS=ON -DTILSO_TESTS=OFF
"$root/build-bench/tools/benchmarks/bench_protocol" "$@"
"$root/build-bench/tools/benchmarks/bench_traffic_log" "$@"
"$root/build-bench/tools/benchmarks/bench_port_scan" "$@"
umockdev-wrapper "$root/build-bench/tools/benchmarks/bench_port_scan" "$@"
