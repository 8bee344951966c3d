# Sourced by the build scripts: the environment Debian's emscripten needs offline.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export NODE_PATH="$root/web/node_modules"
export EMSDK_PYTHON=/usr/bin/python3
jobs="${RINGLET_JOBS:-$(nproc)}"
