#!/usr/bin/env bash
# The browser tests: builds the shipped web site (build/web-ship, -Oz -flto: what players get),
# then drives the page in Debian's chromium through playwright-core (web/tests/*.test.mjs),
# phone-sized with touch. Screenshots land in build/web-ship/screenshots. RINGLET_WEB_SITE=<folder>
# tests another build of the site instead (e.g. the test build's: build/web/src/host/web/site).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"

if [ -z "${RINGLET_WEB_SITE:-}" ]; then
  cmake --preset web-ship >/dev/null
  cmake --build build/web-ship -j"$jobs" --target ringlet_web_site
fi

echo "== browser tests on the shipped build (chromium, 390x844 at DPR 3, touch)"
cd web
# Each test file runs its own browser; two at a time keeps a 2-core machine responsive (node
# 18, Debian 12's, has no such switch and runs one file per core but one).
concurrency=()
node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a === 20 && b >= 10) ? 0 : 1)' \
  && concurrency=(--test-concurrency=2)
exec node --test "${concurrency[@]}" tests/*.test.mjs
