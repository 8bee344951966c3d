#!/usr/bin/env bash
# Installs what the build and tests need and is not there yet: Debian packages, then the
# npm packages of web/ from its lock file. Safe to run again; it does nothing when all is in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake git python3
  clang-format-14 libgtest-dev googletest libbenchmark-dev valgrind nlohmann-json3-dev libstb-dev
  libglfw3-dev libgles-dev libopenal-dev fonts-dejavu-core fonts-comfortaa
  emscripten xvfb xauth chromium imagemagick)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere than Debian (its npm then comes with it): look for the commands.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' playwright-core (pinned in web/package-lock.json) runs on Node.js 18 or
# newer; Debian 12's own is 18.
node_major="$(node -p 'process.versions.node.split(".")[0]')"
if [ "$node_major" -lt 18 ]; then
  echo "setup: Node.js $(node --version) is too old: the browser tests need Node.js 18 or newer" >&2
  echo "setup: (Debian 12's nodejs package is 18; remove an older node from PATH or upgrade it)" >&2
  exit 1
fi

# google-closure-compiler-linux is the closure compiler as a native program (no Java): the
# shipped web build runs it on ringlet.js.
if [ ! -d "$root/web/node_modules/acorn" ] || [ ! -d "$root/web/node_modules/playwright-core" ] \
   || [ ! -x "$root/web/node_modules/google-closure-compiler-linux/compiler" ] \
   || [ "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
  echo "setup: npm ci in web/"
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
