#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh BUILD_DIR [extra CMake arguments...]
# No optimisation and no debug information by default (fastest to build); set CMAKE_BUILD_TYPE=Debug to debug.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-None}" -DTILSO_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" ${BUILD_TARGET:+--target $BUILD_TARGET}
