#!/usr/bin/env bash
# A level won by scripted input alone: the autopilot and the level route
# play it once headless while --write-script writes down every key they
# hold and every tap they give; a second run with the autopilot off plays
# that script and nothing else, and must win the level too (the store pays
# 150 coins for a win). So a person pressing those keys at those times wins.
# Usage: keyboard_levels_test.sh GAME SAVETOOL MODE SCENE LEVEL SECONDS
set -euo pipefail
game=$1 savetool=$2 mode=$3 scene=$4 level=$5 seconds=$6
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() { "$game" --headless --mode "$mode" --scene "$scene" --level "$level" --seconds "$seconds" "$@"; }
run --data-dir "$dir/driven" --write-script "$dir/keys.txt" > "$dir/driven.log" 2>&1
coins() { "$savetool" --data-dir "$1" get PlayerScore | cut -f3; }
[[ "$(coins "$dir/driven")" == "150" ]] || { echo "the autopilot did not win $mode level $level"; tail -20 "$dir/driven.log"; exit 1; }
grep -q " key down " "$dir/keys.txt" || { echo "no key was written"; exit 1; }
run --data-dir "$dir/keys" --set autopilot.enabled=false --script "$dir/keys.txt" > "$dir/keys.log" 2>&1
if grep -q "Autopilot:\|LevelRoute:" "$dir/keys.log"; then echo "the autopilot or a route played in the keyboard run"; exit 1; fi
[[ "$(coins "$dir/keys")" == "150" ]] || { echo "$mode level $level: the script alone did not win"; grep -v -i banner "$dir/keys.log" | tail -20; exit 1; }
echo "$mode level $level won by $(grep -c ' key ' "$dir/keys.txt") key lines and $(grep -c ' tap ' "$dir/keys.txt") taps"
