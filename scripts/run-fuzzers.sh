#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a short time each, seeded
# from fuzz/corpus/<target>/. New inputs go to a scratch corpus under the
# build directory, so the committed seeds stay as they are; an input that
# crashes a target is kept as <build>/fuzz-findings/<target>-crash-... .
#   scripts/run-fuzzers.sh [build dir, default build/fuzz] [seconds per target, default 20]
set -u
build="${1:-build/fuzz}"
seconds="${2:-${FUZZ_SECONDS:-20}}"
root="$(cd "$(dirname "$0")/.." && pwd)"
findings="$build/fuzz-findings"
scratch="$build/fuzz-corpus"
mkdir -p "$findings" "$scratch"

failed=()
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name="$(basename "$target" _fuzz)"
  seeds="$root/fuzz/corpus/$name"
  mkdir -p "$scratch/$name"
  echo "== $name (${seconds}s)"
  if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$findings/$name-" -print_final_stats=1 \
      "$scratch/$name" "$seeds" >"$build/fuzz-$name.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^#[0-9]+ +DONE" "$build/fuzz-$name.log" | tail -1
  else
    failed+=("$name")
    echo "   FOUND A FAULT: see $build/fuzz-$name.log and $findings/$name-*"
    grep -E "ERROR: |fuzz check failed|runtime error|terminate called|what\(\)" "$build/fuzz-$name.log" | head -5
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Targets with findings: ${failed[*]}"
  exit 1
fi
echo "No findings."
