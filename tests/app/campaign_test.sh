#!/bin/sh
# Plays a campaign on a fresh store: each of the 20 levels must be won once,
# in order, and the summary must say so; the mode's progress key must end at
# PROGRESS (19 for transport; a parking mode ends one
# past its last level) and the coins at 20 x 150 less whole refuels of 62.
# With --from-launch the campaign starts at build index 0 and goes through
# the menus, which add the 200 coins of the welcome reward.
# Usage: campaign_test.sh GAME SAVETOOL MODE PROGRESS_KEY [PROGRESS] [--from-launch]
set -eu
game=$1 savetool=$2 mode=$3 key=$4 expected=${5:-19} from=${6:-}
base=3000
[ "$from" = "--from-launch" ] && base=3200
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --campaign "$mode" $from --data-dir "$data" > "$data/campaign.log" || {
  grep -E '^(level|campaign)' "$data/campaign.log"; echo "campaign $mode: not every level was won"; exit 1; }
grep -E '^(level|campaign)' "$data/campaign.log"
# The transport progress key stops at 19, so it cannot tell a lost last
# level: the level lines and the summary are checked too.
won=$(sed -n 's/^level \([0-9]*\): won,.*/\1/p' "$data/campaign.log" | tr '\n' ' ')
[ "$won" = "$(seq -s ' ' 0 19) " ] || { echo "campaign $mode: levels won in order were: $won"; exit 1; }
grep -q "^campaign $mode: 20 of 20 won" "$data/campaign.log" || { echo "campaign $mode: the summary does not read 20 of 20 won"; exit 1; }
progress=$("$savetool" --data-dir "$data" get "$key" | cut -f3)
coins=$("$savetool" --data-dir "$data" get PlayerScore | cut -f3)
[ "$progress" = "$expected" ] || { echo "$key is $progress, not $expected"; exit 1; }
spent=$((base - coins))
[ "$spent" -ge 0 ] && [ $((spent % 62)) -eq 0 ] || { echo "PlayerScore $coins is not $base less whole refuels"; exit 1; }
echo "campaign $mode: $key $progress, PlayerScore $coins ($((spent / 62)) refuels)"
