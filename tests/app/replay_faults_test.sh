#!/bin/sh
# A recording of level 0 driven by the autopilot: recorded twice it is the
# same file byte for byte, and it replays to its end (exit 0). With one key
# press taken out the replay stops at the first frame where it can tell
# (the next checkpoint, or the key's release that then changes nothing) and
# says what differed (exit 3). Another version or build, a changed byte, a
# file that is not a recording: one line and exit 2 before anything plays;
# a truncated file plays up to where it stops and says so (exit 2).
# Usage: replay_faults_test.sh GAME
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
record() {
  "$game" --headless --mode CarT_Mode_ --scene 2 --level 0 --seconds 30 --set replay.checkpointFrames=60 \
    --data-dir "$dir/data-$1" --record "$dir/$1.replay" > "$dir/$1.log" || fail "recording $1 failed"
}
record a
record b
cmp -s "$dir/a.replay" "$dir/b.replay" || fail "two recordings of the same run differ"
bytes=$(wc -c < "$dir/a.replay")
out=$("$game" --headless --replay "$dir/a.replay" 2>&1 | tail -1)
[ "$out" = "replay: 1800 frames matched the recording: playing level 0, coins 0" ] || fail "replay: $out"

# Take out the tenth gas press (its frames move on to the next line) and
# sign the file again, as if the player had not pressed then.
python3 - "$dir/a.replay" "$dir/cut.replay" > "$dir/cut.frames" <<'PY'
import json, sys
lines = open(sys.argv[1]).read().split("\n")[:-1]
out, frame, presses, removed, carry, expected = [lines[0]], 0, 0, None, 0, None
for line in lines[1:-1]:
    words = line.split(" ")
    frame += int(words[0])
    if removed is None and words[2:4] == ["d", "up"]:
        presses += 1
        if presses == 10:
            removed, carry = frame, int(words[0])
            continue
    if carry:
        words[0], carry = str(int(words[0]) + carry), 0
    out.append(" ".join(words))
    if removed is not None and expected is None and (words[1] == "=" and frame > removed or words[2:4] == ["u", "up"]):
        expected = frame
h = 1469598103934665603
for c in ("\n".join(out) + "\n").encode():
    h = ((h ^ c) * 1099511628211) % (1 << 64)
end = lines[-1].split(" ", 2)
body = json.loads(end[2])
body["checksum"] = "%016x" % h
out.append(end[0] + " end " + json.dumps(body, separators=(",", ":"), sort_keys=True))
open(sys.argv[2], "w").write("\n".join(out) + "\n")
print(removed, expected)
PY
read -r removed expected < "$dir/cut.frames"
"$game" --headless --replay "$dir/cut.replay" > "$dir/cut.log" 2>&1
status=$?
line=$(tail -1 "$dir/cut.log")
[ $status -eq 3 ] || fail "the replay without the press at frame $removed ended with $status: $line"
case "$line" in
  "replay: frame $expected differs from the recording: "*) ;;
  *) fail "without the press at frame $removed the replay should stop at frame $expected: $line" ;;
esac
echo "a press taken out at frame $removed: $line"

# One line and status 2, before anything plays.
refused() {
  name=$1 want=$2
  "$game" --headless --replay "$dir/$name" > "$dir/$name.out" 2> "$dir/$name.err"
  status=$?
  [ $status -eq 2 ] || fail "$name: status $status, not 2"
  [ "$(wc -l < "$dir/$name.err")" -eq 1 ] || fail "$name: not one line: $(cat "$dir/$name.err")"
  grep -q "$want" "$dir/$name.err" || fail "$name: $(cat "$dir/$name.err") does not say: $want"
  ! grep -q "^replay:" "$dir/$name.out" || fail "$name: it played"
}
sed '1s/"game":"[^"]*"/"game":"0.9.0"/' "$dir/a.replay" > "$dir/version.replay"
refused version.replay "recorded by version 0.9.0, this is version"
sed '1s/"build":"[^"]*"/"build":"0123abcd"/' "$dir/a.replay" > "$dir/build.replay"
refused build.replay "recorded by build 0123abcd, this is build"
sed '0,/ 1 d up$/s// 2 d up/' "$dir/a.replay" > "$dir/damaged.replay"
refused damaged.replay "the checksum does not match: the file is damaged"
printf 'PK\003\004 not a recording\n' > "$dir/zip.replay"
refused zip.replay "line 1: "
refused missing.replay "cannot read"

# Cut short: it plays what is there, then says where it stopped.
head -c $((bytes / 2)) "$dir/a.replay" > "$dir/short.replay"
"$game" --headless --replay "$dir/short.replay" > "$dir/short.log" 2>&1
status=$?
line=$(tail -1 "$dir/short.log")
[ $status -eq 2 ] || fail "a truncated recording ended with $status: $line"
case "$line" in
  "replay: the recording stops at frame "*" without its end line; played up to frame "*", every checkpoint on the way matched") ;;
  *) fail "a truncated recording: $line" ;;
esac
echo "cut short: $line"
