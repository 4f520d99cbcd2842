#!/usr/bin/env bash
# Builds the radio simulator and the session benchmark, then times a read and a write through
# the serial port code against the least time their bytes need at 9600 baud. No display needed.
# Extra arguments go to the benchmark, e.g. --runs 9 or --in-process.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"

cd "$root"
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset default
fi
cmake --build --preset default --target kp7z-radio-sim bench-session

exec "$build/bench/bench-session" "$@"
