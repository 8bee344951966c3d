#!/usr/bin/env bash
# The solver benchmark twice: the optimised native build, then the same program as WebAssembly
# under node (the figure the phone budget is held to). Arguments go to both runs, e.g.
#   bench/solver_bench.sh --boards 100 --budget tool
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target solver_bench
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs" --target solver_bench
build/release/bench/solver_bench "$@"
node --no-experimental-fetch build/web/bench/solver_bench.js "$@"
