#!/usr/bin/env bash
# The play command: installs what is missing, builds, opens the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a display: say so now, not after minutes of building, and say what to run.
windowed=1
for arg in "$@"; do
  case "$arg" in --headless | --help | -h) windowed=0 ;; esac
done
if [ "$windowed" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'MESSAGE'
play: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.
play: to play without a window:    tools/play.sh --headless --autoplay --seconds 60
play: to see it on a virtual one:  tools/build.sh && xvfb-run -a -s "-screen 0 1024x1024x24" \
        env LIBGL_ALWAYS_SOFTWARE=1 build/app/brightyard --autoplay --seconds 30 --screenshot shot.png
MESSAGE
  exit 1
fi

tools/setup.sh
tools/build.sh
exec build/app/brightyard "$@"
