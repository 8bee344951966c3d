#!/usr/bin/env bash
# Instructions per frame of the tap frame and of the draw walk on the largest level, counted by
# callgrind over N of each (default 40). Goals: tap frame < 50,000; draw walk < 150,000.
# Last measured (Debian 12, GCC 12, release build): tap frame 38,125; draw walk 102,856.
#   bench/frame_cost.sh [build dir (default build/release)] [N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
n="${2:-40}"
bin="$build/bench/frame_cost"
for what in tap draw; do
  out="$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null \
         "$bin" "$what" "$n" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')"
  echo "$what: $((out / n)) instructions a frame (callgrind, $n frames)"
done
