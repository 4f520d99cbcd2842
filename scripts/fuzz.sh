#!/usr/bin/env bash
# Builds the sanitizer preset and fuzzes the channel data file reader for a bounded time
# (seconds, default 60), starting from the test fixtures. A crash fails the run and leaves the
# input that caused it in the printed folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
scripts/install-deps.sh
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan --target fuzz_channel_file
corpus="$(mktemp -d)"
cp tests/data/*.DAT "$corpus/"
echo "fuzzing channel data files for ${seconds} s (corpus and any crash input: $corpus)"
ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0 build/asan-ubsan/fuzz/fuzz_channel_file \
  -max_total_time="$seconds" -max_len=900 -print_final_stats=1 \
  -artifact_prefix="$corpus/" "$corpus"
