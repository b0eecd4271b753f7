#!/usr/bin/env bash
# Sets up this machine, builds Tolvaro and runs every test: a build with
# warnings as errors, the formatting check, clang-tidy, and a second build of
# the tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Build (warnings are errors)"
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARO_WERROR=ON
echo "== Formatting"
cmake --build build --target check-format
echo "== clang-tidy"
bash scripts/tidy.sh build
echo "== Tests"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== Sanitizer build (ASan + UBSan)"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVARO_WERROR=ON \
  -DTOLVARO_SANITIZE=ON -DTOLVARO_BENCH=OFF
echo "== Tests under the sanitizers"
# The tests carry their sanitizer options (leak suppressions for system
# libraries) themselves.
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
