#!/usr/bin/env bash
# The web build: installs what it needs (Debian's emscripten and the host's header-only
# libraries), builds the wasm dependencies once into a cache outside the tree
# (tools/web_deps.sh), then the game and its page into build-web/ (the page: build-web/site/).
#
#   tools/web.sh                       build
#   tools/web.sh --serve [--port N]    build, then serve the page on http://127.0.0.1:N/ (8080)
#   tools/web.sh --serve --lan         ... on every address of this machine, to open on a phone
#   tools/web.sh --test                build, then run the browser and Node tests (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0 test=0 lan=0 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --test) test=1 ;;
    --lan) lan=1 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "usage: tools/web.sh [--serve [--lan] [--port N]] [--test]" >&2; exit 2 ;;
  esac
  shift
done
[[ "$port" =~ ^[0-9]{1,5}$ ]] || { echo "web: --port needs a number" >&2; exit 2; }

packages=(emscripten cmake ninja-build python3 dpkg-dev libglm-dev nlohmann-json3-dev
  rapidjson-dev libspdlog-dev libfmt-dev libstb-dev libtinygltf-dev fonts-dejavu-core)
[ "$test" -eq 1 ] && packages+=(chromium npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with Node from elsewhere; then Debian's npm is not needed.
if [ ${#missing[@]} -gt 0 ] && command -v npm >/dev/null; then
  missing=("${missing[@]/npm/}")
  read -r -a missing <<<"${missing[*]}"
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "web: missing packages: ${missing[*]}" >&2
    echo "web: run as root:  sudo sh -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
    exit 1
  fi
  echo "web: installing ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# Emscripten's JavaScript tools need acorn, which only Debian's own node finds by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
sysroot="$(tools/web_deps.sh | tail -1)"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIGHTYARD_WEB_SYSROOT="$sysroot" >/dev/null
cmake --build build-web --parallel "${BRIGHTYARD_JOBS:-6}"
echo "web: the page is in build-web/site/, the Node build is build-web/brightyard-node.js"

if [ "$test" -eq 1 ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
  node tests/web/run.mjs --build build-web
fi
if [ "$serve" -eq 1 ]; then
  host=127.0.0.1
  if [ "$lan" -eq 1 ]; then
    host=0.0.0.0
    echo "web: serving on every address; open http://<this machine's address>:$port/ on a phone"
    echo "web: (browsers keep the offline copy and home-screen install for https or localhost)"
  else
    echo "web: to open it on a phone on the same network: tools/web.sh --serve --lan"
  fi
  exec node web/serve.mjs build-web/site --host "$host" --port "$port"
fi
