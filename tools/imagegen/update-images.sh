#!/usr/bin/env bash
# Redraws the committed images in images/ with the image generator of a build tree:
#   tools/imagegen/update-images.sh [BUILD_DIR]   (default: build)
# Qt's drawing rounds semi-transparent pixels differently on each vector path (SSE4.1, AVX2, ...); the
# generator runs on the baseline SSE2 path alone, so its output is the same on every x86-64 CPU.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
BUILD_TARGET=tilso_imagegen "$root/tools/build.sh" "$build"
QT_NO_CPU_FEATURE="sse4.1 ssse3 avx avx2 avx512f" QT_QPA_PLATFORM=offscreen \
  "$build/tools/imagegen/tilso_imagegen" "$root/images"
