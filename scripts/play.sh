#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"
cmake --preset release >/dev/null
desktop=build/release/src/host/ringlet-desktop
# The window when this machine can build it (GLFW, GLES2 and OpenAL found), else only the
# headless host.
# (The list is read whole before it is searched: a grep that stops at its first match would
# break the pipe under pipefail and the window would never be built.)
targets="$(cmake --build build/release --target help)"
if grep -q ringlet-desktop <<<"$targets"; then
  cmake --build build/release -j"$jobs" --target ringlet ringlet-desktop
else
  cmake --build build/release -j"$jobs" --target ringlet
fi
if [ -x "$desktop" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$desktop" "$@"
fi
if [ -x "$desktop" ]; then
  echo "ringlet: no display here (DISPLAY is not set), so the window cannot open. To see the game"
  echo "without a screen, write screenshots under a virtual display:"
  echo "  xvfb-run -a $desktop --level data/levels/level-003.json --fixed-step --screenshot-at 2:shot.png --quit-after 2.1"
  echo "Starting the headless host instead (the log of the boot scene and the menu)."
fi
exec build/release/src/host/ringlet "$@"
