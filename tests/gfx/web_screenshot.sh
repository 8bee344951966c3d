#!/bin/sh
# Draws the renderer's demo screens in headless Chromium (WebGL 1 on SwiftShader, stricter
# than Mesa) and saves a PNG of each, to look at and to prove the shaders compile there.
#   tests/gfx/web_screenshot.sh <web build dir> [out-dir]
#   (the web build dir is the emcmake build; gfx_demo.js/.wasm/.html live in src/platform/gfx;
#   --no-sandbox because these machines run as root)
set -e
build="$1"
out="$(realpath -m "${2:-.}")"
page="$build/src/platform/gfx"
[ -f "$page/gfx_demo.js" ] || { echo "usage: $0 <web build dir> [out-dir]  (build gfx_demo first)" >&2; exit 2; }
mkdir -p "$out"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$page" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
server=$!
profile=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$profile"' EXIT
sleep 1
for case in board:6 board:14 pause:6 win:6 celebration:6 palette:6; do
    screen=${case%:*}
    poles=${case#*:}
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --enable-unsafe-swiftshader --user-data-dir="$profile" --window-size=540,960 \
        --virtual-time-budget=15000 --screenshot="$out/web-$screen-$poles.png" \
        "http://127.0.0.1:$port/gfx_demo.html?screen=$screen&poles=$poles" >/dev/null 2>&1
    echo "wrote $out/web-$screen-$poles.png"
done
