#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application (arguments are passed on, e.g. -pelk).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build"
if [ ! -x "$root/build/app/tilso" ]; then
  echo "The application is not built yet: only its libraries and tests exist so far." >&2
  exit 1
fi
exec "$root/build/app/tilso" "$@"
