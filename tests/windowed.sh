#!/usr/bin/env bash
# Runs a windowed test program on a display of its own: a virtual X server, started for this
# one run and stopped after it, on Mesa's software renderer. The server picks a free display
# number itself, so any number of these run side by side. It must not reset when the program
# closes its window, or the program's next window finds no display.
#   tests/windowed.sh PROGRAM [ARGUMENT...]
set -euo pipefail
folder="$(mktemp -d)"
server=""
finish() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 1024x1024x24 -noreset -nolisten tcp 3>"$folder/display" \
  2>"$folder/server.log" &
server=$!
for _ in $(seq 300); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$folder/server.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "windowed: no display after 30 s" >&2; exit 1; }
export DISPLAY=":$(head -1 "$folder/display")"
export LIBGL_ALWAYS_SOFTWARE=1
# A windowed run opens the audio device: SDL's dummy driver keeps it silent and independent of
# the host's sound.
export SDL_AUDIODRIVER=dummy
status=0
"$@" || status=$?
exit "$status"
