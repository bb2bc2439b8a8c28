#!/usr/bin/env bash
# Runs the headless game twice on one data folder; the second run's log must
# show the demo's saved counter one higher than the first.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
first=$("$game" --headless --data-dir "$dir" --scene Demo --seconds 5)
second=$("$game" --headless --data-dir "$dir" --scene Demo --seconds 5)
a=$(grep -o 'run counter [0-9]*' <<<"$first" | awk '{print $3}')
b=$(grep -o 'run counter [0-9]*' <<<"$second" | awk '{print $3}')
echo "first run: $a, second run: $b"
[[ -n "$a" && -n "$b" && $b -eq $((a + 1)) ]]
# Every line is "<seconds with three decimals> <text>".
if grep -vqE '^[0-9]+\.[0-9]{3} ' <<<"$first"; then
  echo "a log line without the time prefix:"; grep -vE '^[0-9]+\.[0-9]{3} ' <<<"$first"; exit 1
fi
