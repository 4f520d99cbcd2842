#!/usr/bin/env bash
# Builds the Debian package: a Release build in build/package without tests or benchmarks,
# installed under /usr by CPack into build/package/kp7z_<version>_<arch>.deb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
build=build/package
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DKP7Z_BUILD_TESTS=OFF \
  -DKP7Z_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/kp7z_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/kp7z_*.deb
