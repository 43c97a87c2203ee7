#!/usr/bin/env bash
# Fails when a tracked C++ file is not as the repository's .clang-format lays it out; lists the
# lines. `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' | xargs -0 clang-format --dry-run -Werror
echo "check_format: every C++ file is formatted"
