#!/usr/bin/env bash
# Instruction counts of the hot paths under callgrind, on the release build:
#   instructions per perft move   (perft 5 from the start position, all levels)
#   instructions per eval() call  (test position 4)
#   instructions per search node  (the depth-7 first think from the start position)
# Each figure is the difference of two runs of bench/brenix_count that differ only
# in the number of repetitions, so the start-up cost cancels out.
#
# Usage: bench/instructions.sh [BUILD_DIR]   (default: build; configured with
# -DCMAKE_BUILD_TYPE=Release and BRENIX_BENCH=ON, and built)
set -euo pipefail

build=${1:-build}
count=$build/bench/brenix_count
if [[ ! -x $count ]]; then
    echo "instructions.sh: $count not found; build with BRENIX_BENCH=ON first" >&2
    exit 1
fi
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# instructions MODE N: total instructions of one run; the run's output goes to $tmp/out.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$count" "$1" "$2" \
        >"$tmp/out" 2>"$tmp/log"
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$tmp/cg.out"
}

# figure MODE N1 N2 LABEL...: for each LABEL, a divisor printed by the run with N2
# repetitions (fields in order), prints (I(N2) - I(N1)) / (divisor * (N2 - N1)).
figure() {
    local mode=$1 n1=$2 n2=$3
    shift 3
    local i1 i2 field=1
    i1=$(instructions "$mode" "$n1")
    i2=$(instructions "$mode" "$n2")
    for label in "$@"; do
        awk -v a="$i1" -v b="$i2" -v f=$field -v k=$((n2 - n1)) -v l="$label" \
            '{ printf "%-40s %8.1f\n", l, (b - a) / ($f * k) }' "$tmp/out"
        field=$((field + 1))
    done
}

figure perft 0 1 "instructions per perft move (all levels)" "instructions per perft leaf (last level)"
figure eval 100000 200000 "instructions per eval() call"
figure think 0 1 "instructions per search node"
