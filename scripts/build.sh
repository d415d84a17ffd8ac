#!/usr/bin/env bash
# Configures and builds FigurantoPRO into ./build (or $FIGURANTO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FIGURANTO_BUILD_DIR:-build}
werror=OFF
# CI treats warnings as errors; local builds only show them.
if [ -n "${CI:-}" ]; then werror=ON; fi
cmake -S . -B "$build_dir" -G Ninja -DFIGURANTO_WERROR=$werror "$@" >/dev/null
cmake --build "$build_dir"
