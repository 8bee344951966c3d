#!/usr/bin/env bash
# The desktop window's checks, which the ASan and WebAssembly builds leave out: ringlet-desktop
# and its tests in the optimised build (build/release, the one the play command uses) under a
# virtual display (xvfb-run), then the README's first command in a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/env.sh"
cd "$root"
dir=build/release

echo "== desktop window tests (Release, Xvfb)"
if command -v xvfb-run >/dev/null 2>&1; then
  cmake --preset release >/dev/null
  cmake --build "$dir" -j"$jobs" --target ringlet-desktop desktop_window_test desktop_options_test
  ALSOFT_DRIVERS=null ctest --test-dir "$dir" -L desktop --output-on-failure
  echo "desktop screenshots: $dir/tests/desktop/shots/"
  "$root/tests/desktop/readme_play.sh"
elif [ "${CI:-}" = true ]; then
  # A CI machine without it would pass without ever opening a window.
  echo "test-extra: xvfb-run is missing, so the window tests cannot run (scripts/setup.sh installs it)" >&2
  exit 1
else
  echo "test-extra: xvfb-run is missing; the window tests are skipped"
fi

# The browser tests (chromium, phone-sized, touch); the web host's script builds what it needs.
"$root/scripts/test-web.sh"
