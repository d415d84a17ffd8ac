#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build="${FIGURANTO_BUILD_DIR:-build}"
# Without a file of its own the program opens the sample drawing the build makes.
if [ "$#" -eq 0 ] && [ -f "$build/src/samples/three-figures.fgp" ]; then
    set -- "$build/src/samples/three-figures.fgp"
fi
exec "$build/src/figuranto" "$@"
