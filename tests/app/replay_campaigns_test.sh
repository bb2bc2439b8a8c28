#!/bin/sh
# Records each campaign with one recording per level, then replays every
# recording headless with the autopilot and the level routes off: each must
# win the same level in the same number of frames with the same coins, so
# what wins a level is only the input a person could give.
# Usage: replay_campaigns_test.sh GAME MODE...
set -u
game=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
total=0 matched=0
for mode in "$@"; do
  if ! "$game" --headless --campaign "$mode" --data-dir "$dir/data-$mode" --record-dir "$dir/rec" > "$dir/$mode.log"; then
    grep -E '^(level|campaign)' "$dir/$mode.log"
    echo "campaign $mode: not every level was won while recording"
    exit 1
  fi
  for level in $(seq 0 19); do
    total=$((total + 1))
    file=$(printf '%s/rec/%s%02d.replay' "$dir" "$mode" "$level")
    coins=$(sed -n "s/^level $level: won, .*, coins \([0-9]*\), .*/\1/p" "$dir/$mode.log")
    frames=$(sed -n "s/^level $level: recorded \([0-9]*\) frames in \([0-9]*\) bytes$/\1/p" "$dir/$mode.log")
    out=$("$game" --headless --replay "$file" 2>&1 | tail -1)
    want="replay: $frames frames matched the recording: won level $level, coins $coins"
    if [ "$out" = "$want" ]; then
      matched=$((matched + 1))
    else
      echo "$mode level $level: $out"
      echo "  expected: $want"
    fi
  done
done
bytes=$(cat "$dir"/rec/*.replay | wc -c)
seconds=$(cat "$dir"/*.log | sed -n 's/^level [0-9]*: won, game \([0-9.]*\) s,.*/\1/p' | awk '{ s += $1 } END { printf "%d", s }')
perMinute=$((bytes * 60 / seconds))
echo "$matched of $total level recordings replayed to the same win, frames and coins"
echo "$bytes bytes for $seconds s of play: $perMinute bytes a minute"
[ "$perMinute" -le 10240 ] || { echo "more than 10 KB a minute"; exit 1; }
[ "$matched" -eq "$total" ]
