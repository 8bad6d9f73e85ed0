#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application (arguments are passed on, e.g. -pelk).
# TILSO_BUILD_DIR chooses the build tree (default: build/ in the source tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TILSO_BUILD_DIR:-$root/build}"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$build"
# Without a display Qt would abort in its platform plug-in; a platform chosen by hand is left to the user.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Tilso needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set); without one, run it on a" \
    "virtual display against the simulated speaker with" \
    "'xvfb-run -a -s \"-screen 0 1280x1024x24\" $build/tools/simulator/tilso-speaker-sim -- $build/app/tilso'" \
    "or render its screens to pictures with" \
    "'xvfb-run -a -s \"-screen 0 1280x1024x24\" $build/tools/screenshots/tilso_screenshots OUT_DIR'." >&2
  exit 1
fi
exec "$build/app/tilso" "$@"
