#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its seed corpus: tools/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/tools/setup.sh"
BUILD_TARGET=fuzzers CC=clang CXX=clang++ "$root/tools/build.sh" "$root/build-fuzz" -DTILSO_FUZZ=ON -DTILSO_TESTS=OFF -DTILSO_BENCHMARKS=OFF -DTILSO_WERROR=OFF
shopt -s nullglob
[ -d "$root/build-fuzz/fuzz" ] || { echo "no fuzz targets"; exit 0; }
for target in "$root"/build-fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  # libFuzzer's default inputs (4096 bytes) never reach the link's 20 000-byte input buffer limit.
  options=()
  case "$name" in
    fuzz_line_framing) options=(-max_len=24000) ;;
  esac
  work="$(mktemp -d)"
  echo "-- $name for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${options[@]}" "$work" "$corpus"
  rm -rf "$work"
done
