#!/usr/bin/env bash
# The daily puzzle's bench in WebAssembly under node (the web build's daily_bench.js), then
# natively when the release build has it. Arguments: [FIRST-DATE [DAYS]] (default a year from
# 2027-01-01).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/env.sh"
cd "$root"
[ -f build/web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build build/web -j4 --target daily_bench >/dev/null
echo "== WebAssembly (node)"
node build/web/bench/daily/daily_bench.js "$@"
if [ -f build/release/CMakeCache.txt ]; then
  cmake --build build/release -j4 --target daily_bench >/dev/null
  echo "== native (release)"
  build/release/bench/daily/daily_bench "$@"
fi
