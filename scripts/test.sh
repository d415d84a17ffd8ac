#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer in its own directory (./build-test, or
# $FIGURANTO_TEST_BUILD_DIR) and runs every test there. The program that
# scripts/run.sh starts stays the optimised build in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
build="${FIGURANTO_TEST_BUILD_DIR:-build-test}"
# Benchmarks measure the optimised build, not this one.
FIGURANTO_BUILD_DIR="$build" bash scripts/build.sh -DFIGURANTO_SANITIZE=ON -DFIGURANTO_BENCH=OFF
export QT_QPA_PLATFORM=offscreen
# Every report fails the test; leaks of Qt's and fontconfig's caches held
# until exit are the only ones forgiven (tests/sanitizers/lsan.supp).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
