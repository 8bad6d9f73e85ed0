#!/usr/bin/env bash
# Installs what is missing, builds the program and its driver bundle, and starts it (arguments are passed on,
# e.g. -pelk). TILSO_BUILD_DIR chooses the build tree (default: build/ in the source tree; build-debug/ with
# CMAKE_BUILD_TYPE=Debug).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TILSO_BUILD_DIR:-$root/build}"
[ -z "${TILSO_BUILD_DIR:-}" ] && [ "${CMAKE_BUILD_TYPE:-}" = Debug ] && build="$root/build-debug"
"$root/tools/setup.sh"
# Without a display Qt would abort in its platform plug-in; a platform chosen by hand is left to the user.
# Checked before the build, which takes minutes on a fresh clone.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  xvfb='xvfb-run -a -s "-screen 0 1280x1024x24"'
  tree="${build#"$root"/}" # relative to the source tree when inside it
  cat >&2 <<HINT
Tilso needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set). Without one, from $root,
build the tools:
  BUILD_TARGET="tilso tilsodrivers tilso-speaker-sim tilso_screenshots" bash tools/build.sh $tree
then run it against a simulated speaker that plays its side of the whole setup, on a virtual display that
nobody sees (on a desktop, the same command without xvfb-run shows the program in a window of your own):
  $xvfb $tree/tools/simulator/tilso-speaker-sim --setup -- $tree/app/tilso
or render its screens along the setup to pictures in OUT_DIR:
  $xvfb $tree/tools/screenshots/tilso_screenshots OUT_DIR
HINT
  exit 1
fi
BUILD_TARGET="tilso tilsodrivers" "$root/tools/build.sh" "$build"
exec "$build/app/tilso" "$@"
