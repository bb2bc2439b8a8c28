#!/usr/bin/env bash
# Two headless runs on one fresh data folder with the shipped configuration:
# the first stores every shipped house-ad picture under its cache name, the
# second finds them all stored and downloads nothing.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() { "$game" --headless --data-dir "$dir/data" --seconds 5 --set device.internet=true; }
fail() { echo "$1"; echo "$2"; exit 1; }

first=$(run)
grep -qE '^[0-9.]+ Icon pictures: 5 downloaded, 0 already stored$' <<<"$first" || fail "first run: icons not downloaded" "$first"
grep -qE '^[0-9.]+ Full-screen pictures: 3 downloaded, 0 already stored$' <<<"$first" ||
  fail "first run: full-screen pictures not downloaded" "$first"
for package in racer bikestunts citybus fueltanker carwash; do
  cmp -s "assets/StreamingAssets/houseads/icon/com.studio.$package.png" "$dir/data/com.studio.$package#icon.png" ||
    fail "icon of $package not stored as shipped" "$(ls "$dir/data")"
done
for package in racer fueltanker citybus; do
  cmp -s "assets/StreamingAssets/houseads/full/com.studio.$package.jpg" "$dir/data/com.studio.$package%fulladd.png" ||
    fail "full-screen picture of $package not stored as shipped" "$(ls "$dir/data")"
done
if ls "$dir/data" | grep -q '\.part$'; then fail "a temporary file was left" "$(ls "$dir/data")"; fi

second=$(run)
grep -qE '^[0-9.]+ Icon pictures: 0 downloaded, 5 already stored$' <<<"$second" || fail "second run downloaded icons" "$second"
grep -qE '^[0-9.]+ Full-screen pictures: 0 downloaded, 3 already stored$' <<<"$second" ||
  fail "second run downloaded full-screen pictures" "$second"
if grep -q 'not find' <<<"$first$second"; then fail "a download failed" "$first$second"; fi
echo "house-ad cache: 8 pictures stored by the first run, none downloaded by the second"
