#!/usr/bin/env bash
# The checked build: clang with AddressSanitizer and UndefinedBehaviorSanitizer (every finding
# fatal) in build-sanitize/, then every test, the fuzz corpora replayed and a short autoplay.
# It replays the corpora without the coverage instrumentation that fuzzing needs, so its build
# is not tools/fuzz.sh's (build-asan/).
# The two windowed test programs run without leak checking: their leaks sit in the system's GL
# and D-Bus libraries, built without frame pointers, so the fast unwinder cannot name them and
# the slow one (ASAN_OPTIONS=fast_unwind_on_malloc=0, which tools/lsan.supp is for) takes
# minutes. Everything else runs with leak checking on.
#   tools/sanitize.sh [autoplay seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${BRIGHTYARD_JOBS:-4}"
tools/setup.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
werror=OFF
[ "${CI:-}" = true ] && werror=ON
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRIGHTYARD_SANITIZE=ON -DBRIGHTYARD_WERROR="$werror" "${launcher[@]}" >/dev/null
cmake --build build-sanitize --parallel "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --label-exclude windowed
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --label-regex windowed

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo "sanitize: autoplay for $seconds s of game time"
build-sanitize/app/brightyard --headless --autoplay --seconds "$seconds" --data-dir "$data" >"$data/out.txt" 2>&1 ||
  { tail -40 "$data/out.txt"; echo "sanitize: the autoplay failed" >&2; exit 1; }
grep -q "Headless run ended" "$data/out.txt" || { tail -40 "$data/out.txt"; exit 1; }
echo "sanitize: clean"
