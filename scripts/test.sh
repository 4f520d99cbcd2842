#!/usr/bin/env bash
# Installs what is missing, builds KP-7Z and runs every test. With --sanitize it does the same
# in the AddressSanitizer and UndefinedBehaviorSanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=asan-ubsan
fi
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
