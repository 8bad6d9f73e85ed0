#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh BUILD_DIR [extra CMake arguments...]
# A new tree has no optimisation and no debug information (fastest to build); a tree already configured keeps
# its build type unless CMAKE_BUILD_TYPE asks for one (CMAKE_BUILD_TYPE=Debug to debug).
# BUILD_TARGET="a b" builds only those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
build_type=()
if [ -n "${CMAKE_BUILD_TYPE:-}" ]; then
  build_type=(-DCMAKE_BUILD_TYPE="$CMAKE_BUILD_TYPE")
elif [ ! -f "$dir/CMakeCache.txt" ]; then
  build_type=(-DCMAKE_BUILD_TYPE=None)
fi
cmake -S "$root" -B "$dir" -G Ninja "${build_type[@]}" -DTILSO_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" ${BUILD_TARGET:+--target $BUILD_TARGET}
