#!/usr/bin/env bash
# Fuzzes the readers that take outside input, one libFuzzer target each (tests/fuzz), in the
# checked build (build-asan/, clang with -fsanitize=fuzzer,address,undefined).
#   tools/fuzz.sh [seconds per target, default 60] [targets...]
# Targets run side by side, one process each. New inputs go to build-asan/fuzz/<target>/; a
# crash is saved as tests/fuzz/corpus/<target>/crash-* so that it becomes a regression case the
# corpus replay (tools/sanitize.sh, ctest) runs from then on. Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_scene fuzz_prefab fuzz_preferences fuzz_input fuzz_progress)
tools/setup.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRIGHTYARD_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "${BRIGHTYARD_JOBS:-4}" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=dummy
declare -A max_len=([fuzz_scene]=16384 [fuzz_prefab]=16384 [fuzz_preferences]=4096 [fuzz_input]=8192 [fuzz_progress]=16384)
pids=()
for target in "${targets[@]}"; do
  work="build-asan/fuzz/$target"
  mkdir -p "$work"
  build-asan/tests/fuzz/"$target" "$work" "tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len="${max_len[$target]:-8192}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="tests/fuzz/corpus/$target/" -print_final_stats=1 \
    >"build-asan/fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then result=clean; else result="FOUND A FAULT"; status=1; fi
  runs=$(grep -o "stat::number_of_executed_units: *[0-9]*" "build-asan/fuzz/${targets[$i]}.log" | grep -o "[0-9]*$" || echo "?")
  echo "fuzz: ${targets[$i]}: $result after $runs runs in $seconds s (log: build-asan/fuzz/${targets[$i]}.log)"
done
exit $status
