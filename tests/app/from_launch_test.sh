#!/usr/bin/env bash
# The game from launch, headless, with nothing loaded by hand: start-up,
# welcome reward, main menu, car transport, the first car, level 1 on the
# grid, the level played by the autopilot to its win, next level on the
# completion panel, the pause menu's way back to the main menu, exit. The
# run must end by itself with status 0; the log and the store show each step.
set -euo pipefail
game=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
log="$dir/log.txt"
status=0
"$game" --headless --data-dir "$dir/data" --seconds 900 --script assets/scripts/from_launch_car_transport.txt \
  --set console.verbose=true \
  > "$log" 2>&1 || status=$?
fail() { echo "from launch: $1"; tail -40 "$log"; exit 1; }
[[ $status -eq 0 ]] || fail "the game ended with status $status"
for line in "current:0" "level click" "global Value0" "text"; do
  grep -qE "^[0-9]+\.[0-9]{3} ${line}\$" "$log" || fail "missing log line: $line"
done
get() { "$savetool" --data-dir "$dir/data" get "$1" | cut -f3; }
[[ "$(get Mode)" == "CarT_Mode_" ]] || fail "Mode is $(get Mode)"
[[ "$(get CurrLevelIndex)" == "1" ]] || fail "CurrLevelIndex is $(get CurrLevelIndex)"
[[ "$(get welcomereward)" == "1" ]] || fail "the welcome reward was not claimed"
# 200 from the welcome reward, 150 for the won level.
[[ "$(get PlayerScore)" == "350" ]] || fail "PlayerScore is $(get PlayerScore)"
last=$(grep -E '^[0-9]+\.[0-9]{3} ' "$log" | tail -1 | cut -d' ' -f1)
awk -v t="$last" 'BEGIN { exit !(t < 890) }' || fail "the time limit ended the run, not the exit button"
echo "from launch to exit in $last s of simulated time"
