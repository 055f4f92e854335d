#!/usr/bin/env bash
# Builds the command-loop fuzz target with clang and libFuzzer and runs it for about
# a minute from the seed corpus. Fails when the fuzzer reports a crash, a leak, a
# sanitizer error, a time-out or running out of memory.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${BRENIX_FUZZ_DIR:-build-fuzz}
seconds=${BRENIX_FUZZ_SECONDS:-60}
cxx=${CXX_FUZZ:-}
if [ -z "$cxx" ]; then
  for c in clang++ clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then cxx=$c; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz/run.sh: clang++ not found" >&2
  exit 1
fi

mkdir -p "$out/corpus" "$out/artifacts"
sources=$(ls board/*.cpp eval/*.cpp search/*.cpp interface/*.cpp | grep -v -e '^interface/main.cpp$' -e '^search/hash_storage.cpp$')
flags=(-std=c++20 -O1 -g -Wall -Wextra -I. -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

"$cxx" "${flags[@]}" -DBRENIX_HASH_MB=1 $sources search/hash_storage.cpp \
  fuzz/command_loop_fuzz.cpp -o "$out/command_loop_fuzz"

# New inputs go to the working corpus in the build folder; the seeds stay as they are.
set +e
"$out/command_loop_fuzz" "$out/corpus" fuzz/corpus \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$out/artifacts/" 2>"$out/fuzz.log"
status=$?
set -e
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY)' "$out/fuzz.log" || true
if [ $status -ne 0 ]; then
  tail -n 60 "$out/fuzz.log" >&2
  echo "fuzz/run.sh: the fuzzer found a fault (exit $status); see $out/artifacts/" >&2
  exit 1
fi
