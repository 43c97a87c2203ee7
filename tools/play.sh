#!/usr/bin/env bash
# The play command: installs what is missing, builds, opens the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
exec build/app/brightyard "$@"
