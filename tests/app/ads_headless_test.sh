#!/usr/bin/env bash
# A fresh headless run that clicks the interstitial and the rewarded-video
# buttons: the configuration chain completes, the SDK starts, and every paid
# impression lands in analytics.jsonl with its six parameters in order.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/script.txt" <<'SCRIPT'
10 click AdsCanvas/InterstitialButton
18 click AdsCanvas/VideoButton
SCRIPT
log=$("$game" --headless --data-dir "$dir/data" --scene Demo --seconds 30 --script "$dir/script.txt" --set device.internet=true)
for line in localcomplete Accountcomplete "MAX SDK Initialized"; do
  grep -qE "^[0-9]+\.[0-9]{3} ${line}\$" <<<"$log" || { echo "missing log line: $line"; echo "$log"; exit 1; }
done
events="$dir/data/analytics.jsonl"
[[ -s "$events" ]] || { echo "no analytics file"; exit 1; }
python3 - "$events" <<'PY'
import json, sys
want = ["ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"]
formats = set()
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] != "ad_impression":
        continue
    keys = list(e["parameters"].keys())
    assert keys == want, f"parameters {keys}"
    formats.add(e["parameters"]["ad_format"])
assert {"INTER", "REWARDED"} <= formats, f"formats seen: {formats}"
print("ad_impression formats:", sorted(formats))
PY
