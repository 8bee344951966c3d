#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target ringlet
if [ -x build/release/src/host/ringlet-desktop ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/release/src/host/ringlet-desktop "$@"
fi
if [ -x build/release/src/host/ringlet-desktop ]; then
  echo "ringlet: no display here (DISPLAY is not set). To see the game without a screen, write"
  echo "screenshots:  xvfb-run -a build/release/src/host/ringlet-desktop --screenshot-at 3.5:shot.png --quit-after 4"
  echo "Starting the headless host instead."
fi
exec build/release/src/host/ringlet "$@"
