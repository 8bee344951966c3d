#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: native (ASan + UBSan), native again
# in the release build, then the same tests compiled to WebAssembly under node, then the
# browser and window tests when their hosts are built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/env.sh"
cd "$root"

echo "== formatting (Debian's clang-format 14; scripts/format.sh formats the tree)"
"$root/scripts/format.sh" --check

echo "== layers (the include arrows between the folders of src/ point one way)"
python3 "$root/scripts/check-layers.py"

echo "== native tests (ASan + UBSan)"
cmake --preset dev >/dev/null
cmake --build build/dev -j"$jobs"
ctest --test-dir build/dev --output-on-failure -j"$jobs"

echo "== native tests (release: the allocator and optimiser players get)"
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs"
# The window tests run once, in test-extra.sh.
ctest --test-dir build/release --output-on-failure -j"$jobs" -LE desktop

echo "== WebAssembly tests (node)"
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs"
ctest --test-dir build/web --output-on-failure -j"$jobs"

if [ -x "$root/scripts/test-extra.sh" ]; then
  "$root/scripts/test-extra.sh"
fi
