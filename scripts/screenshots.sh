#!/usr/bin/env bash
# Remakes the documentation's screenshots from the real windows, under a virtual X server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kp7z-screenshot
mkdir -p docs/screenshots
shoot() {
  xvfb-run -a -s "-screen 0 1280x1024x24" build/default/tools/kp7z-screenshot "$1" "$2"
}
for shot in main-window editing reading; do
  shoot "$shot" "docs/screenshots/$shot.png"
done
# The auxiliary windows, by the menu item that opens each.
shoot window:mnudtmf docs/screenshots/optional-functions.png
shoot window:Key_enactment docs/screenshots/key-settings.png
shoot window:mnusetin docs/screenshots/embedded-information.png
shoot window:mnutestfre docs/screenshots/test-frequencies.png
shoot window:mnudebug docs/screenshots/power-calibration.png
shoot window:mnuabout docs/screenshots/about.png
# The port window's connection check, against the demo radio.
shoot connection-check docs/screenshots/connection-check.png
shoot connection-check@en docs/screenshots/connection-check-en.png
# The main window and the optional functions window in the other two languages.
for language in en zh_TW; do
  shoot "main-window@$language" "docs/screenshots/main-window-$language.png"
  shoot "window:mnudtmf@$language" "docs/screenshots/optional-functions-$language.png"
done
