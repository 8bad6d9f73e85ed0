#!/usr/bin/env bash
# Redraws the committed images in images/ with the image generator of a build tree:
#   tools/imagegen/update-images.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
BUILD_TARGET=tilso_imagegen "$root/tools/build.sh" "$build"
QT_QPA_PLATFORM=offscreen "$build/tools/imagegen/tilso_imagegen" "$root/images"
