#!/usr/bin/env bash
# Builds kp7z and the start-up benchmark, then compares kp7z's launch-to-first-paint time and
# peak memory with a minimal Qt window. Extra arguments go to the driver, e.g. --runs 9.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"

cd "$root"
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset default
fi
cmake --build --preset default --target kp7z bench-minimal-window bench-startup

command=("$build/bench/bench-startup" "$@" "$build/src/gui/kp7z" "$build/bench/bench-minimal-window")
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "${command[@]}"
fi
exec "${command[@]}"
