#!/usr/bin/env bash
# Runs a program in a mount namespace of its own in which the driver bundles of a folder lie in the system's
# driver folder, so that the program finds its driver installed and goes on without installing it; nothing
# is written into the machine's folders:
#   with-drivers-installed.sh DRIVERS_FOLDER PROGRAM [ARGUMENTS...]
set -euo pipefail
drivers="$(cd "$1" && pwd)"
shift
exec unshare --map-root-user --mount --propagation private sh -c '
  mount -t tmpfs tmpfs /usr/local/lib &&
  mkdir -p /usr/local/lib/tilso/extensions &&
  cp -R "$0"/. /usr/local/lib/tilso/extensions/ &&
  exec "$@"' "$drivers" "$@"
