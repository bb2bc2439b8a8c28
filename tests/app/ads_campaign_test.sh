#!/usr/bin/env bash
# A whole campaign from launch, headless, as an ad manager reads it: every
# analytics record has its session, UTC time and (for ads) placement; no
# app-open ad follows an interstitial that set "Check_FocusAd"; every level
# load shows the MRec (filled every time, so each load has one) with its
# impression in the analytics; and the ad
# report's figures match a count by hand from the same file.
set -euo pipefail
game=$1
adreport=$2
mode=${3:-CarP_Mode_}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --campaign "$mode" --from-launch --data-dir "$dir/data" --set sdk.mediation.formats.mrec.fillRate=1 > "$dir/log.txt" 2>&1 ||
  { echo "the campaign failed"; tail -30 "$dir/log.txt"; exit 1; }
"$adreport" --json --out "$dir/report.json" "$dir/data" 2> "$dir/adreport.err" ||
  { echo "adreport failed"; cat "$dir/adreport.err"; exit 1; }
"$adreport" --out "$dir/report.html" "$dir/data"
python3 - "$dir" <<'PY'
import html, json, re, sys
d = sys.argv[1]
records = [json.loads(l) for l in open(f"{d}/data/analytics.jsonl")]
utc = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$")
own = {"hs_session_end"}
for r in records:
    assert re.fullmatch(r"[0-9a-f]{32}", r["session"]), r
    assert utc.match(r["utc"]), r
    if r["event"] not in own:
        assert r.get("placement"), f"no placement: {r}"
assert len({r["session"] for r in records}) == 1, "one launch, one session"

# The focus rule, from the log in order: the return from an interstitial
# that set the flag shows no app-open ad (one shown within a second of that
# interstitial's dismissal is the fault).
flagged, returns, app_opens = False, [], []
for l in open(f"{d}/log.txt"):
    m = re.match(r"^(\d+\.\d{3}) (.*)$", l.rstrip("\n"))
    if not m:
        continue
    t, line = float(m.group(1)), m.group(2)
    if line == "Check_FocusAd = true":
        flagged = True
    elif line == "Interstitial dismissed":
        if flagged:
            returns.append(t)
        flagged = False
    elif line == "OpenNHe hUa APPOPEN":
        app_opens.append(t)
assert returns, "no interstitial set the flag"
for t in app_opens:
    assert not any(0 <= t - r < 1 for r in returns), f"an app-open ad at {t} s right after a flagged interstitial"

# The MRec on every level load, and its impressions in the analytics.
impressions = [r for r in records if r["event"] == "ad_impression"]
mrec = [r for r in impressions if r["parameters"]["ad_format"] == "MREC"]
levels = sum(1 for l in open(f"{d}/log.txt") if re.match(r"^level \d+: ", l))
assert levels >= 20 and len(mrec) >= levels, f"{len(mrec)} MRec impressions for {levels} level loads"
assert all("Native" in r["placement"] for r in mrec), {r["placement"] for r in mrec}

# The report against a count by hand.
report = json.load(open(f"{d}/report.json"))["sets"][0]
house = [r for r in records if r["event"] == "hs_house_ad_impression"]
by_format, by_placement = {}, {}
for r in impressions + house:
    p = r["parameters"]
    for table, key in ((by_format, p["ad_format"]), (by_placement, r["placement"])):
        n, v = table.get(key, (0, 0.0))
        table[key] = (n + 1, v + p.get("value", 0.0))
assert report["total"]["impressions"] == len(impressions) + len(house), report["total"]
assert abs(report["total"]["revenue"] - sum(r["parameters"]["value"] for r in impressions)) < 1e-9
for key, (n, v) in by_format.items():
    assert report["byFormat"][key]["impressions"] == n, key
    assert abs(report["byFormat"][key]["revenue"] - v) < 1e-9, key
for key, (n, v) in by_placement.items():
    assert report["byPlacement"][key]["impressions"] == n, key
closed = [r for r in records if r["event"] == "hs_fullscreen_closed"]
assert report["fullscreenAds"] == len(closed)
assert abs(report["fullscreenSeconds"] - sum(r["parameters"]["seconds"] for r in closed)) < 1e-6
page = open(f"{d}/report.html").read()
total = sum(r["parameters"]["value"] for r in impressions)
assert f"<td>revenue</td><td>${total:.4f}</td>" in page, "the page's total"
for key, (n, v) in by_format.items():
    assert f"<td>{html.escape(key)}</td><td>{n}</td><td>${v:.4f}</td>" in page, key
print(f"{len(records)} records, {len(impressions)} paid impressions ({len(mrec)} MRec), "
      f"{len(closed)} full-screen ads, revenue ${total:.4f}")
PY
