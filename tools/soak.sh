#!/usr/bin/env bash
# Soak: the bot plays LEVELS levels in a row headless (default 30) from a fresh data folder, and
# the resident memory of the game is logged after each level, so growth from level to level
# (a leak across the scene reloads) shows. Uses an existing build (tools/build.sh).
# Usage: tools/soak.sh [LEVELS] [LOG]   (LOG defaults to soak.log in the temp folder)
set -euo pipefail
cd "$(dirname "$0")/.."

levels="${1:-30}"
log="${2:-${TMPDIR:-/tmp}/brightyard-soak.log}"
game=build/app/brightyard
[ -x "$game" ] || { echo "soak: $game is missing; run tools/build.sh first" >&2; exit 2; }
data="$(mktemp -d "${TMPDIR:-/tmp}/brightyard-soak-XXXXXX")"
trap 'rm -rf "$data"' EXIT

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

: >"$log"
exec 3< <(exec "$game" --headless --autoplay --levels "$levels" --seed 7 --data-dir "$data" \
  2>/dev/null)
pid=$!
first=""
while IFS= read -r line <&3; do
  case "$line" in
    Level\ *)
      rss="$(rss_kib "$pid")"
      first="${first:-$rss}"
      printf '%s | %s KiB resident (%+d KiB since level 1)\n' "$line" "$rss" \
        "$((rss - first))" | tee -a "$log"
      ;;
  esac
done
status=0
wait "$pid" || status=$?
echo "soak: $levels levels, exit $status, log in $log"
exit "$status"
