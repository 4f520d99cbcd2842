#!/usr/bin/env bash
# Installs what is missing, builds KP-7Z and starts it. Extra arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kp7z
exec build/default/src/gui/kp7z "$@"
