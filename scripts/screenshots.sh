#!/usr/bin/env bash
# Remakes the documentation's screenshots from the real windows, under a virtual X server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kp7z-screenshot
mkdir -p docs/screenshots
for shot in main-window editing reading; do
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/default/tools/kp7z-screenshot "$shot" "docs/screenshots/$shot.png"
done
