#!/usr/bin/env bash
# Builds the optimised program without tests or benchmarks into
# ./build-package (or $FIGURANTO_PACKAGE_BUILD_DIR) and makes the Debian
# package there with cpack. Install it with
#   sudo apt install ./build-package/figuranto_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${FIGURANTO_PACKAGE_BUILD_DIR:-build-package}"
FIGURANTO_BUILD_DIR="$build" bash scripts/build.sh -DCMAKE_BUILD_TYPE=Release \
    -DFIGURANTO_TESTS=OFF -DFIGURANTO_BENCH=OFF -DFIGURANTO_SANITIZE=OFF
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build" >/dev/null
ls "$build"/figuranto_*.deb
