#!/usr/bin/env bash
# A short fuzz run (libFuzzer, clang, with ASan and UBSan) over the table loader, the remote
# configuration document and the driver's script reader, seeded from tests/fuzz/corpus.
# New inputs go to a scratch folder, so the corpus in the repository changes only by hand:
#   tools/fuzz.sh [SECONDS_PER_TARGET]      (default 10)
# A crash leaves its input as build-fuzz/crash-* and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
BUILD=${FUZZ_BUILD:-build-fuzz}
CXX_FUZZ=${CXX_FUZZ:-clang++-14}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX_FUZZ" \
  -DIRONPULSE_FUZZ=ON -DIRONPULSE_TESTS=OFF -DIRONPULSE_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target fuzz_tables fuzz_remote_document fuzz_script
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in tables remote_document script; do
  scratch=$(mktemp -d)
  echo "== fuzz_$target for ${SECONDS_EACH} s"
  (cd "$BUILD" && "./fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
     -max_len=65536 -print_final_stats=1 "$scratch" "../tests/fuzz/corpus/$target" 2>&1 | tail -12)
  rm -rf "$scratch"
done
