#!/usr/bin/env bash
# The desktop window's checks, which the ASan and WebAssembly builds leave out: a Release build
# of ringlet-desktop and its tests under a virtual display (xvfb-run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/env.sh"
cd "$root"
dir="${RINGLET_DESKTOP_BUILD:-build/desktop}"

echo "== desktop window tests (Release, Xvfb)"
if command -v xvfb-run >/dev/null 2>&1; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DRINGLET_DESKTOP=ON >/dev/null
  cmake --build "$dir" -j"$jobs" --target ringlet-desktop desktop_window_test desktop_options_test
  ALSOFT_DRIVERS=null ctest --test-dir "$dir" -L desktop --output-on-failure
  echo "desktop screenshots: $dir/tests/desktop/shots/"
  "$root/tests/desktop/readme_play.sh"
else
  echo "test-extra: xvfb-run is missing; the window tests are skipped"
fi

# The browser tests (chromium, phone-sized, touch); the web host's script builds what it needs.
"$root/scripts/test-web.sh"
