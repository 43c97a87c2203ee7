#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info); run after setup.sh. Under CI=true
# every compiler warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIGHTYARD_WERROR="$werror" >/dev/null
cmake --build build --parallel "$(nproc)"
