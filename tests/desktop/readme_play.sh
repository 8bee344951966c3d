#!/usr/bin/env bash
# Runs the README's first command as a new user would, under a virtual display, with a
# screenshot and a quit time, and checks that the window opened and drew the game: the
# picture exists, has the window's size and is no blank or single-colour frame.
#   tests/desktop/readme_play.sh [out-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/build/readme-play}"
mkdir -p "$out"
cd "$root"

# The first line of the README's command block, without its comment.
cmd="$(sed -n '/^```sh/{n;p;q}' README.md | sed 's/[[:space:]]*#.*$//')"
[ -n "$cmd" ] || { echo "readme-play: no command found in README.md" >&2; exit 1; }
shot="$out/shot.png"
rm -f "$shot"
echo "== the README's first command in a window: xvfb-run -a $cmd --screenshot-at 3:$shot --quit-after 3.5"
# Its own preference file, so the check neither reads nor changes a player's progress.
RINGLET_PREFS_FILE="$out/prefs.txt" ALSOFT_DRIVERS=null \
  xvfb-run -a $cmd --screenshot-at "3:$shot" --quit-after 3.5 >"$out/log.txt" 2>&1 || {
  echo "readme-play: the command failed; its log:" >&2
  tail -20 "$out/log.txt" >&2
  exit 1
}
[ -s "$shot" ] || { echo "readme-play: no screenshot was written (did the window open?); log: $out/log.txt" >&2; tail -20 "$out/log.txt" >&2; exit 1; }
read -r w h colours < <(identify -format '%w %h %k\n' "$shot")
if [ "$w" -lt 200 ] || [ "$h" -lt 300 ] || [ "$colours" -lt 64 ]; then
  echo "readme-play: the screenshot ($w x $h, $colours colours) does not show the game: $shot" >&2
  exit 1
fi
echo "readme-play: the window drew the game ($w x $h, $colours colours): $shot"
