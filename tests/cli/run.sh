#!/usr/bin/env bash
# Feeds a script to the engine and compares its output with the expected text.
# Only what truly varies from run to run is masked: elapsed seconds and rates.
set -u
bin=$1 input=$2 expected=$3
here=$(cd "$(dirname "$0")" && pwd)
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$bin" < "$input" | sed -E -f "$here/mask.sed" > "$actual"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "engine exited with status $status"
  exit 1
fi
diff -u "$expected" "$actual"
