#!/bin/sh
# Draws the renderer's demo screens under Xvfb, checks known pixels (the background, the top
# ring of every pole) and keeps the screenshots to look at.
#   tests/gfx/pixel_check.sh <gfx_demo> [out-dir] [screen poles]...   (default: every screen)
set -e
demo="$1"
out="${2:-.}"
[ -x "$demo" ] || { echo "usage: $0 <gfx_demo> [out-dir]" >&2; exit 2; }
mkdir -p "$out"
shift; [ $# -gt 0 ] && shift
cases="$*"
[ -n "$cases" ] || cases="board:6 board:14 pause:6 win:6 celebration:6 palette:6"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" # Mesa's own allocations are not ours
status=0
for case in $cases; do
    set -- $(echo "$case" | tr ':' ' ')
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$demo" --screen "$1" --poles "$2" --check \
        --screenshot "$out/gfx-$1-$2.png"; then
        echo "FAILED: $1 ($2 poles)"
        status=1
    fi
done
exit $status
