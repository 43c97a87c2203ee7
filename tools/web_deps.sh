#!/usr/bin/env bash
# Builds the static wasm libraries the web build links (SDL2, Bullet, Recast/Detour/DetourCrowd,
# meshoptimizer) from Debian 12's source packages with Debian's emscripten, once, into a cache
# folder outside the source tree, and prints that folder's sysroot on its last line.
#
#   tools/web_deps.sh [--cold]
#
# The cache is ${BRIGHTYARD_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/brightyard/web}, one folder per
# emscripten version. A prebuilt copy of the same folder, ../shared/web/wasm-deps-sysroot.tgz
# beside the checkout, is unpacked instead of building when its SHA-256 matches both the file
# beside it and the one pinned here (BRIGHTYARD_WEB_PREBUILT names another place for it); --cold
# ignores it. The header-only libraries (glm,
# rapidjson, nlohmann-json, stb, spdlog and fmt) come from Debian's -dev packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cold=0
[ "${1:-}" = "--cold" ] && cold=1

# The prebuilt copy known to hold what this script builds.
readonly kPrebuiltSha256="db4fda64cb0e14206ad54a6e1c2092ba2ccd7340d353bfe4d2576f8bb4f875e3"
readonly kJobs="${BRIGHTYARD_JOBS:-6}"

log() { echo "web-deps: $*" >&2; }

emver="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$emver" ] || { log "cannot read emscripten's version"; exit 1; }
cache="${BRIGHTYARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brightyard/web}"
deps="$cache/deps-emscripten-$emver"
sysroot="$deps/sysroot"
stamp="$sysroot/.complete"
if [ -f "$stamp" ]; then
  echo "$sysroot"
  exit 0
fi
mkdir -p "$deps"

# Emscripten's JavaScript tools need acorn, which Debian's node finds on its own path only.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prebuilt="${BRIGHTYARD_WEB_PREBUILT:-$root/../shared/web/wasm-deps-sysroot.tgz}"
if [ "$cold" -eq 0 ] && [ -f "$prebuilt" ] && [ -f "$prebuilt.sha256" ]; then
  actual="$(sha256sum "$prebuilt" | cut -d' ' -f1)"
  listed="$(cut -d' ' -f1 "$prebuilt.sha256")"
  if [ "$actual" = "$listed" ] && [ "$actual" = "$kPrebuiltSha256" ]; then
    log "unpacking the prebuilt copy $prebuilt"
    rm -rf "$sysroot" "$deps/unpack"
    mkdir -p "$deps/unpack"
    tar -xzf "$prebuilt" -C "$deps/unpack" --no-same-owner --no-same-permissions
    mv "$deps/unpack/sysroot" "$sysroot"
    rm -rf "$deps/unpack"
    chmod -R u+w "$sysroot"
    touch "$stamp"
    echo "$sysroot"
    exit 0
  fi
  log "the prebuilt copy's SHA-256 does not match; building from source"
fi

# The source packages come through apt, from the same Debian archive the machine installs from.
if ! apt-get source --print-uris libsdl2 2>/dev/null | grep -q "\.dsc"; then
  if [ "$(id -u)" -ne 0 ]; then
    log "apt has no source packages: add a deb-src line for bookworm main and run apt-get update"
    exit 1
  fi
  log "adding Debian's source packages for bookworm main to apt"
  cat >/etc/apt/sources.list.d/brightyard-deb-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update >&2
fi

src="$deps/src"
rm -rf "$src" "$sysroot"
mkdir -p "$src" "$sysroot"
cd "$src"
log "fetching the source packages into $src"
apt-get source libsdl2 bullet recastnavigation meshoptimizer >"$src/apt-source.log" 2>&1 ||
  { cat "$src/apt-source.log" >&2; exit 1; }

# One static Release build and install of the unpacked source folder matching $1.
build() {
  local name="$1"
  shift
  local folder
  folder="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -1)"
  [ -n "$folder" ] || { log "no unpacked source for $name"; exit 1; }
  log "building $(basename "$folder")"
  emcmake cmake -S "$folder" -B "$src/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/$name.log" 2>&1 ||
    { tail -40 "$src/$name.log" >&2; exit 1; }
  cmake --build "$src/build-$name" --parallel "$kJobs" >>"$src/$name.log" 2>&1 &&
    cmake --install "$src/build-$name" >>"$src/$name.log" 2>&1 ||
    { tail -40 "$src/$name.log" >&2; exit 1; }
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build bullet -DBUILD_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
build recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
build meshoptimizer -DMESHOPT_BUILD_DEMO=OFF -DMESHOPT_BUILD_GLTFPACK=OFF \
  -DMESHOPT_BUILD_SHARED_LIBS=OFF

for lib in SDL2 BulletDynamics BulletCollision BulletSoftBody LinearMath Recast Detour \
  DetourCrowd meshoptimizer; do
  [ -f "$sysroot/lib/lib$lib.a" ] || { log "the build left no lib$lib.a"; exit 1; }
done
rm -rf "$src"
touch "$stamp"
log "built into $sysroot"
echo "$sysroot"
