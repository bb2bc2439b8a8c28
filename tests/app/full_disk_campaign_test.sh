#!/usr/bin/env bash
# A campaign on a disk where no file may grow (as on a full disk): the store
# opens read-only, the campaign is still won, the log has at most one
# failure line per key and for flushing plus one line with the counts, and
# the data folder is left exactly as it was (no log or index files made).
set -uo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seconds 1 --data-dir "$dir/data" >/dev/null || { echo "FAIL: the first run"; exit 1; }
snapshot() { (cd "$dir/data" && find . -type f -printf '%p %s\n' -exec md5sum {} \; | sort); }
before=$(snapshot)
# The limit holds for the game only; its log goes through a pipe, which the limit does not cover.
( trap '' XFSZ; ulimit -f 0; exec "$game" --headless --campaign CarT_Mode_ --data-dir "$dir/data" ) </dev/null |
  cat >"$dir/log"
status=${PIPESTATUS[0]}
failed=0
fail() { echo "FAIL: $*"; failed=1; }
(( status == 0 )) || fail "the campaign ended with status $status: $(tail -1 "$dir/log")"
grep -q 'opened it read-only: saved values are shown, nothing will be saved' "$dir/log" || fail "the store did not open read-only"
repeated=$(grep -o 'prefs: cannot save "[^"]*"' "$dir/log" | sort | uniq -d)
[[ -z $repeated ]] || fail "a key's failure was logged more than once: $repeated"
(( $(grep -c 'prefs: cannot flush' "$dir/log") <= 1 )) || fail "more than one flush failure was logged"
(( $(grep -cE 'prefs: [0-9]+ saves of [0-9]+ keys and [0-9]+ flushes failed' "$dir/log") == 1 )) ||
  fail "no single line with the counts"
[[ $(snapshot) == "$before" ]] || { fail "the data folder changed:"; diff <(echo "$before") <(snapshot); }
grep 'prefs:' "$dir/log" | cut -c1-200
exit $failed
