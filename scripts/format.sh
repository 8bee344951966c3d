#!/usr/bin/env bash
# Formats the C++ sources with the repo's .clang-format, using Debian 12's clang-format (14,
# which scripts/setup.sh installs), so every machine formats alike.
#   scripts/format.sh           formats the tree in place
#   scripts/format.sh --check   lists the files that differ and fails if there are any
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tool="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$tool" ]; then
  echo "format: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
if [ "${1:-}" = --check ]; then
  # One run over every file; it names each place that differs.
  if out="$("$tool" --dry-run --Werror "${files[@]}" 2>&1)"; then bad=(); else
    mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" |
      awk '!seen[$0]++')
    if ((${#bad[@]} == 0)); then
      printf '%s\n' "$out" >&2
      echo "format: clang-format failed" >&2
      exit 2
    fi
  fi
  if ((${#bad[@]})); then
    echo "format: ${#bad[@]} file(s) differ from .clang-format (scripts/format.sh formats them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files match .clang-format"
else
  "$tool" -i "${files[@]}"
fi
