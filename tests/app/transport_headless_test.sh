#!/usr/bin/env bash
# The transport level scene headless: the autopilot plays level 0 to its win.
# A fresh data folder ends with 150 coins and level 1 unlocked; a second run of
# level 0 pays again and unlocks nothing more. Both transport modes.
set -uo pipefail
game=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
expect() {  # data folder, key, value
  local got
  got=$("$savetool" --data-dir "$1" get "$2")
  if [[ "$got" != "$3" ]]; then echo "FAIL: $2 is '$got', expected $3"; failed=1; else echo "ok: $2 $got"; fi
}
for mode in CarT_Mode_:CurrLevelIndex BikeT_Mode_:CurrLevelIndexBike; do
  name=${mode%%:*}
  key=${mode##*:}
  data="$dir/$name"
  for run in 1 2; do
    if ! "$game" --headless --mode "$name" --scene 2 --level 0 --data-dir "$data" --seconds 120 >"$dir/log" 2>&1; then
      echo "FAIL: $name run $run ended with an error"; cat "$dir/log"; failed=1
    fi
  done
  expect "$data" PlayerScore 300
  expect "$data" "$key" 1
  expect "$data" Mode "$name"
done
# One run on a fresh folder.
"$game" --headless --mode CarT_Mode_ --scene 2 --level 0 --data-dir "$dir/once" --seconds 120 >/dev/null 2>&1
expect "$dir/once" PlayerScore 150
expect "$dir/once" CurrLevelIndex 1
exit $failed
