#!/usr/bin/env bash
# Bad command lines, settings files and data folders: each ends the game
# before it starts with exactly one line on standard error and status 2.
set -uo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo '{ broken' > "$dir/broken.json"
touch "$dir/afile"
printf '1 key down\n' > "$dir/nokey.txt"
cases=(
  "--settings $dir"
  "--settings $dir/missing.json"
  "--settings $dir/broken.json"
  "--data-dir $dir/afile"
  "--seconds nan"
  "--seconds inf"
  "--seconds 5x"
  "--seed -1"
  "--set novalue"
  "--script $dir/nokey.txt"
  "--frobnicate"
  "--mode CarT"
  "--level 20"
  "--mode BikeT_Mode_ --level 20"
  "--campaign CarT"
  "--headless --campaign CarT_Mode_ --level 3"
)
failed=0
# The default data folder goes under the temporary folder.
for c in "${cases[@]}"; do
  # shellcheck disable=SC2086
  XDG_DATA_HOME="$dir/xdg" timeout 20 "$game" --headless $c >/dev/null 2>"$dir/err" </dev/null
  status=$?
  lines=$(wc -l <"$dir/err")
  if [[ $status -ne 2 || $lines -ne 1 ]]; then
    echo "FAIL: game $c: status $status, $lines error lines:"; cat "$dir/err"; failed=1
  else
    echo "ok: game $c: $(cat "$dir/err")"
  fi
done
# An empty data folder name is refused the same way.
timeout 20 "$game" --headless --data-dir "" >/dev/null 2>"$dir/err"
status=$?
[[ $status -eq 2 && $(wc -l <"$dir/err") -eq 1 ]] || { echo "FAIL: --data-dir '': status $status"; cat "$dir/err"; failed=1; }
# A refused mode or level writes nothing to the store.
timeout 20 "$game" --headless --data-dir "$dir/fresh" --level 3 --mode Bike >/dev/null 2>"$dir/err"
status=$?
[[ $status -eq 2 && ! -e "$dir/fresh/prefs.db" ]] || { echo "FAIL: --mode Bike: status $status, store written"; failed=1; }
exit $failed
