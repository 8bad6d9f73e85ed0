#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (in build/; with CMAKE_BUILD_TYPE=Debug in
# build-debug/, so that neither tree is rebuilt for the other).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
[ "${CMAKE_BUILD_TYPE:-}" = Debug ] && build="$root/build-debug"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
