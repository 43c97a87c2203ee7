#!/usr/bin/env bash
# A clip of the level-completed moment: a numbered PNG every 0.1 s of game time, from a little
# before the bot completes level 1 until the next level has begun, drawn by the windowed game
# on Mesa's software renderer under Xvfb with a fixed frame time (the same frames on any
# machine). Level 1 is played in debug mode, every machine built, so that a worker of each of
# the four bicycle stations rides off too. A headless run of the same seed finds the moment.
#   tools/shoot_clip.sh [OUT_DIR] [BUILD_DIR]     (defaults: /tmp/brightyard-clip, build)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-/tmp/brightyard-clip}"
build="${2:-build}"
game="$build/app/brightyard"
before=1.5  # seconds of play before the completion
after=12    # seconds after it: the whole ride and the next level's first moments
seed=7

if [ ! -x "$game" ]; then
  echo "shoot_clip: no game at $game; build it first (tools/build.sh)" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || { echo "shoot_clip: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# "Level 1 [leaves]: completed in 139.7 s of game time, ..."
report="$("$game" --headless --autoplay --levels 1 --debug-level 1 --seed "$seed" \
  --data-dir "$data/headless" 2>"$data/headless.log")"
completed="$(sed -n 's/^Level 1 .*completed in \([0-9.]*\) s of game time.*/\1/p' <<<"$report")"
if [ -z "$completed" ]; then
  echo "shoot_clip: the bot did not complete level 1:" >&2
  echo "$report" >&2
  exit 1
fi
from="$(awk -v t="$completed" -v b="$before" 'BEGIN { v = t - b; print (v < 0 ? 0 : v) }')"
until="$(awk -v t="$completed" -v a="$after" 'BEGIN { print t + a }')"

rm -rf "$out"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  "$game" --autoplay --debug-level 1 --fixed-frame-time --no-vsync --seed "$seed" \
  --data-dir "$data/windowed" --window 540x960 --seconds "$until" --clip "$out" \
  --clip-from "$from" >"$data/windowed.log" 2>&1 || {
  echo "shoot_clip: the windowed run failed:" >&2
  tail -20 "$data/windowed.log" >&2
  exit 1
}
count="$(find "$out" -name 'frame_*.png' | wc -l)"
echo "shoot_clip: level 1 completed at ${completed} s; ${count} frames from ${from} s in $out"
