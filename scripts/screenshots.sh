#!/usr/bin/env bash
# Writes docs/screenshots: the desktop window's (390x844 under Xvfb, a phone's notch and home
# bar simulated) and the browser's (headless Chromium, 390x844 at DPR 3, kept at half size).
# Needs the release build (build/release) and the shipped web build (build/web-ship).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/env.sh"
out="$root/docs/screenshots"
cd "$out"
# Every picture is written again: one left from a screen that no longer exists would mislead.
rm -f "$out"/*.png
for script in screenshots.script ads-screenshots.script; do
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/release/src/host/ringlet-desktop" \
    --fast --safe-area 47,0,34,0 --script "$root/tests/desktop/$script" | grep -v '^\['
done
cd "$root/web"
node screenshots.mjs --out "$out"
for f in "$out"/web-*.png; do mogrify -resize 50% "$f"; done
