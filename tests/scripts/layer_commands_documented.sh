#!/bin/sh
# The game layers' script commands and their section of docs/scripting.md agree: every command a
# layer adds (as `ringlet --commands` lists them) has a table row there, and every command named
# in that section's tables is one a layer adds.
#   tests/scripts/layer_commands_documented.sh RINGLET DOCS
set -eu
ringlet="$1"
docs="$2"
listed=$("$ringlet" --commands | awk '/^Commands of the game.s layers:/ {on = 1; next} on && /^  [^ ]/ {print $1}' | sort -u)
# The first word of the first command in each row of the section's "| Command |" tables (rows
# about the state dump name the runner's own `dump`).
documented=$(awk '/^## / {on = ($0 ~ /^## The game layers. commands/)}
    !/^\|/ {table = 0}
    on && /^\| Command \|/ {table = 1; next}
    on && table && /^\| `/ {
        cell = $0; sub(/^\| /, "", cell); sub(/ \|.*/, "", cell)
        if (match(cell, /`[^`]*`/)) { split(substr(cell, RSTART + 1, RLENGTH - 2), p, " "); print p[1] }
    }' "$docs" | grep -vx dump | sort -u)
[ -n "$listed" ] || { echo "no layer commands listed by $ringlet --commands" >&2; exit 1; }
status=0
for c in $listed; do
    echo "$documented" | grep -qx "$c" || { echo "not documented in the game layers' section of $docs: $c" >&2; status=1; }
done
for c in $documented; do
    echo "$listed" | grep -qx "$c" || { echo "documented in the game layers' section but no layer adds it: $c" >&2; status=1; }
done
[ $status -eq 0 ] && echo "layer commands documented: $(echo $listed)"
exit $status
