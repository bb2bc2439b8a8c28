#!/usr/bin/env bash
# Start-up refusals: a bad option, setting, settings file, script, scene,
# data folder or a missing assets folder ends the game before it starts with
# exactly one line on standard error, status 2, and nothing written (no data
# folder, no store, nothing in the folder the game runs in).
set -uo pipefail
game=$1
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/files"
f=$dir/files
echo '{ broken' > "$f/broken.json"
echo '[1, 2]' > "$f/array.json"
: > "$f/empty.json"
touch "$f/afile"
printf '1 key down\n' > "$f/nokey.txt"
python3 -c 'print("{\"a\": " + "[" * 50000 + "]" * 50000 + "}")' > "$f/deep.json"
echo '{"web": {"timeoutSeconds": 20, "timeoutSecnods": 5}}' > "$f/typo.json"
deep=$(python3 -c 'print("[" * 65000 + "]" * 65000)')
mkdir "$f/noassets"
echo '{"fatigue": {"quitChance": 2}}' > "$f/model.json"

# Each row: the arguments (read as shell words) and the whole expected line
# (a shell pattern: * stands for any text).
cases=(
  "--settings $f|game: --settings \"$f\": is a folder, not a file"
  "--settings $f/missing.json|game: --settings \"$f/missing.json\": cannot read: No such file or directory"
  "--settings $f/broken.json|game: --settings \"$f/broken.json\": is not valid JSON (line 1, column 3)"
  "--settings $f/array.json|game: --settings \"$f/array.json\": is not a JSON object*"
  "--settings $f/empty.json|game: --settings \"$f/empty.json\": is not valid JSON (line 1, column 1)"
  "--settings $f/deep.json|game: --settings \"$f/deep.json\": nests arrays and objects deeper than 100 levels"
  "--settings $f/typo.json|game: --settings \"$f/typo.json\": unknown setting \"web.timeoutSecnods\" (--help-settings lists the settings)"
  "--settings /proc/self/mem|game: --settings \"/proc/self/mem\": cannot read: Input/output error"
  "--set device.installedApps=$deep|game: --set \"device.installedApps=*\"...: the value of \"device.installedApps\" nests arrays and objects deeper than 100 levels"
  "--set a=$deep|game: --set \"a=*\"...: unknown setting \"a\" (--help-settings lists the settings)"
  "--set media.maxImageWidth=1e300|game: --set \"media.maxImageWidth=1e300\": media.maxImageWidth must be a whole number from 1 to 16384, got 1e+300"
  "--set media.maxImageWidth=4294967297|game: --set \"media.maxImageWidth=4294967297\": media.maxImageWidth must be a whole number from 1 to 16384, got 4294967297"
  "--set media.maxImageWidth=-5|game: --set \"media.maxImageWidth=-5\": media.maxImageWidth must be a whole number from 1 to 16384, got -5"
  "--set a=$'\377'|game: --set \"a=\\\\xff\": the value of \"a\" is not valid UTF-8"
  "--set app.accountName=$'\377'|game: --set \"app.accountName=\\\\xff\": the value of \"app.accountName\" is not valid UTF-8"
  "--set no.such.key=1|game: --set \"no.such.key=1\": unknown setting \"no.such.key\" (--help-settings lists the settings)"
  "--set sdk.mediation.fillRate=NaN|game: --set \"sdk.mediation.fillRate=NaN\": sdk.mediation.fillRate must be a number from 0 to 1, got \"NaN\""
  "--set web.timeoutSeconds=-1|game: --set \"web.timeoutSeconds=-1\": web.timeoutSeconds must be a number from 0.1 to 3600, got -1"
  "--set web.timeoutSeconds=1e308|game: --set \"web.timeoutSeconds=1e308\": web.timeoutSeconds must be a number from 0.1 to 3600, got 1e+308"
  "--set window.width=99999999999|game: --set \"window.width=99999999999\": window.width must be a whole number from 320 to 7680, got 99999999999"
  "--set novalue|game: --set expects key=value, got 'novalue' (--help lists the options)"
  "--script /proc/self/mem|game: --script \"/proc/self/mem\": cannot read: Input/output error"
  "--script $f/nokey.txt|game: --script \"$f/nokey.txt\": script line 1: *"
  "--scene 99|game: --scene \"99\" is not a scene of the game: give an index from 0 to * or one of Startup, MainMenu, *"
  "--scene -1|game: --scene \"-1\" is not a scene of the game: *"
  "--scene Bogus|game: --scene \"Bogus\" is not a scene of the game: *"
  "--scene ../../etc/passwd|game: --scene \"../../etc/passwd\" is not a scene of the game: *"
  "--data-dir $f/afile|game: --data-dir: \"$f/afile\" is a file, not a folder"
  "--data-dir $f/afile/sub|game: --data-dir: \"$f/afile/sub\" cannot be made: \"$f/afile\" is a file, not a folder"
  "--data-dir ''|game: --data-dir needs a value that is not empty (--help lists the options)"
  "--seconds nan|game: --seconds expects a finite number of seconds, not negative, got 'nan' (--help lists the options)"
  "--seconds inf|game: --seconds expects a finite number*"
  "--seconds 5x|game: --seconds expects a finite number*"
  "--seed -1|game: --seed expects a whole number from 0 to 18446744073709551615, got '-1' (--help lists the options)"
  "--frobnicate|game: unknown option '--frobnicate' (--help lists the options)"
  "--mode CarT|game: --mode expects one of CarP_Mode_, CarT_Mode_, BikeP_Mode_, BikeT_Mode_, got 'CarT'*"
  "--level 20|game: --level 20 is outside the transport levels 0 to 19*"
  "--mode BikeT_Mode_ --level 20|game: --level 20 is outside the transport levels 0 to 19*"
  "--level 3 --mode Bike|game: --mode expects one of *"
  "--campaign CarT|game: --campaign expects one of *"
  "--campaign CarT_Mode_ --level 3|game: --campaign picks its own mode and levels; leave out --mode, --level and --script"
  "--session $f/missing.json|game: --session \"$f/missing.json\": cannot read: No such file or directory"
  "--session $f/broken.json|game: --session \"$f/broken.json\": not valid JSON"
  "--session $f/typo.json|game: --session \"$f/typo.json\": unknown field \"web\" (assets/sessions/README.md lists them)"
  "--session $f/model.json|game: --session \"$f/model.json\": fatigue .quitChance expects a number from 0 to 1"
  "--session $f/empty.json --mode CarT_Mode_|game: --session plays from launch as its player model says; leave out *"
  "--set 'sdk.mediation.formats.rewarded.networkEcpm=[\"Unity Ads\"]'|game: sdk.mediation.formats.rewarded.networkEcpm: \"Unity Ads\" is not NETWORK=ECPM*"
  "--set device.streamingAssets=$f/afile|game: device.streamingAssets: \"$f/afile\" is not a folder"
  "@noassets|game: no game assets in \"assets\" (run the game from the folder that holds assets/)"
)

# Every file and folder under dir, with its size.
listing() { (cd "$dir" && find . -printf '%p %s\n' | sort); }

failed=0
for row in "${cases[@]}"; do
  argtext=${row%%|*}
  expected=${row#*|}
  where=$PWD
  if [[ $argtext == @noassets ]]; then
    where=$f/noassets
    args=()
  else
    eval "args=($argtext)"
  fi
  before=$(listing)
  # The default data folder goes under dir, where the listing sees it.
  (cd "$where" && XDG_DATA_HOME="$dir/xdg" HOME="$dir/home" timeout 60 "$game" --headless "${args[@]}") \
    >"$dir.out" 2>"$dir.err" </dev/null
  status=$?
  lines=$(wc -l <"$dir.err")
  line=$(head -c 1000 "$dir.err" | head -1)
  shown=${argtext:0:80}
  if [[ $status -ne 2 || $lines -ne 1 ]]; then
    echo "FAIL: game $shown: status $status, $lines lines on standard error:"; head -c 2000 "$dir.err"; failed=1
  elif [[ $line != $expected ]]; then
    echo "FAIL: game $shown:"; echo "  said:     $line"; echo "  expected: $expected"; failed=1
  elif [[ -s $dir.out ]]; then
    echo "FAIL: game $shown: printed on standard output:"; head -5 "$dir.out"; failed=1
  elif [[ $(listing) != "$before" ]]; then
    echo "FAIL: game $shown: wrote to disk:"; diff <(echo "$before") <(listing); failed=1
  else
    echo "ok: game $shown: ${line:0:160}"
  fi
done
rm -f "$dir.out" "$dir.err"
exit $failed
