#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer for a given time:
#   bash scripts/fuzz.sh TARGET SECONDS
# TARGET is one of drawing_read, pose_roundtrip, body_mesh, data_text,
# settings. The targets are built with clang, ASan and UBSan into
# ./build-fuzz (or $FIGURANTO_FUZZ_BUILD_DIR). New inputs collect in
# build-fuzz/corpus/TARGET beside the committed fuzz/corpus/TARGET; a crash
# is written to build-fuzz/crashes/TARGET/. Minimise it there
# (-minimize_crash=1) and commit it to fuzz/corpus/TARGET with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -lt 1 ]; then
    echo "usage: $0 TARGET [SECONDS]" >&2
    exit 2
fi
target=$1
seconds=${2:-600}
build="${FIGURANTO_FUZZ_BUILD_DIR:-build-fuzz}"
if [ ! -d "fuzz/corpus/$target" ]; then
    echo "fuzz: no target '$target' (see fuzz/corpus/)" >&2
    exit 2
fi
bash scripts/setup.sh fuzz
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DFIGURANTO_FUZZ=ON -DFIGURANTO_GUI=OFF \
    -DFIGURANTO_TESTS=OFF -DFIGURANTO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target "fuzz_$target"
mkdir -p "$build/corpus/$target" "$build/crashes/$target"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" "$build/corpus/$target" "fuzz/corpus/$target"
