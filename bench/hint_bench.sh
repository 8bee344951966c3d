#!/usr/bin/env bash
# The hint benchmark twice: the optimised native build, then the same program as WebAssembly
# under node (the figure the hint and the verdict are held to). Arguments go to both runs, e.g.
#   bench/hint_bench.sh --boards 300
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target hint_bench
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs" --target hint_bench
build/release/bench/hint_bench "$@"
node --no-experimental-fetch build/web/bench/hint_bench.js "$@"
