#!/usr/bin/env bash
# Builds the shipped web version (-Oz -flto, build/web-ship) and serves it on
# http://127.0.0.1:PORT/ (default 8080). Only this machine can reach it; to try it on a phone,
# forward the port (e.g. `adb reverse tcp:PORT tcp:PORT`) rather than binding other addresses.
#   scripts/serve-web.sh [PORT]
#   scripts/serve-web.sh --build-only      builds it and stops
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_only=false
if [ "${1:-}" = --build-only ]; then
  build_only=true
  shift
fi
port="${1:-8080}"
if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || ((port < 1 || port > 65535)); then
  echo "serve-web: the port must be a number from 1 to 65535 (got '$port')" >&2
  exit 2
fi
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"

build=build/web-ship
cmake --preset web-ship >/dev/null
cmake --build "$build" -j"$jobs" --target ringlet_web_site
site="$build/src/host/web/site"
if $build_only; then
  echo "serve-web: built $site"
  exit 0
fi
echo "serve-web: http://127.0.0.1:$port/  (a level directly: http://127.0.0.1:$port/?level=1; Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
