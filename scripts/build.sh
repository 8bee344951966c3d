#!/usr/bin/env bash
# Builds targets of the optimised native build (build/release), configuring it when needed:
#   scripts/build.sh autoplay ringlet_solve ...     (no target: all of it)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"
cmake --preset release >/dev/null
if (($#)); then
  cmake --build build/release -j"$jobs" --target "$@"
else
  cmake --build build/release -j"$jobs"
fi
