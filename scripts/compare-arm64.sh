#!/usr/bin/env bash
# Compares an x86-64 build with an aarch64 build (whose programs are
# launchers that run them under qemu-aarch64, see cmake/game_module.cmake):
#  - the configuration cipher: the shipped configuration files decrypt to the
#    same text on both, and a file encrypted on aarch64 decrypts on x86-64;
#  - physics: seeded autopilot runs of the test course end in the same state
#    (bit for bit, or the distance apart is printed), and seeded headless
#    level runs log the same lines at the same times and save the same
#    progress; a run won on one processor must be won on the other.
#
#   scripts/compare-arm64.sh NATIVE_BUILD_DIR ARM64_BUILD_DIR
# scripts/cross-arm64.sh runs it after the emulated tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:?native build folder}
arm=${2:?arm64 build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
status=0

# --- the configuration cipher ---
for file in assets/StreamingAssets/Data.xml assets/StreamingAssets/remote/account.xml \
            assets/StreamingAssets/remote/global.xml; do
  "$native/tools/adconfig/adconfig" decrypt "$file" > "$work/x86.xml"
  "$arm/tools/adconfig/adconfig" decrypt "$file" > "$work/arm.xml"
  if cmp -s "$work/x86.xml" "$work/arm.xml"; then
    echo "compare-arm64: $file decrypts identically ($(sha256sum < "$work/x86.xml" | cut -c1-16))"
  else
    echo "compare-arm64: $file decrypts differently on aarch64" >&2
    status=1
  fi
done
"$native/tools/adconfig/adconfig" decrypt assets/StreamingAssets/Data.xml > "$work/plain.xml"
"$arm/tools/adconfig/adconfig" encrypt "$work/plain.xml" "$work/arm-encrypted.xml"
if "$native/tools/adconfig/adconfig" decrypt "$work/arm-encrypted.xml" | cmp -s - "$work/plain.xml"; then
  echo "compare-arm64: a file encrypted on aarch64 decrypts on x86-64"
else
  echo "compare-arm64: a file encrypted on aarch64 does not decrypt on x86-64" >&2
  status=1
fi

# --- physics determinism ---
"$native/tests/platform/vehicles/course_state" 7 42 > "$work/x86.txt"
"$arm/tests/platform/vehicles/course_state" 7 42 > "$work/arm.txt"
python3 - "$work/x86.txt" "$work/arm.txt" <<'PY' || status=1
import math, sys

def runs(path):
    out, run = [], None
    for line in open(path):
        key, *rest = line.split(" | ")[0].split()
        if key == "seed":
            run = {"seed": rest[0]}
            out.append(run)
        else:
            run[key] = rest
    return out

x86, arm = runs(sys.argv[1]), runs(sys.argv[2])
ok = len(x86) == len(arm)
for a, b in zip(x86, arm):
    seed = a["seed"]
    if a == b:
        print(f"compare-arm64: course run, seed {seed}: the same end state bit for bit "
              f"(won {a['won'][0]}, {a['frames'][0]} frames)")
        continue
    vec = lambda r, k: [float.fromhex(v) for v in r.get(k, [])]
    apart = math.dist(vec(a, "position"), vec(b, "position")) if "position" in a and "position" in b else float("nan")
    speed = math.dist(vec(a, "velocity"), vec(b, "velocity")) if "velocity" in a and "velocity" in b else float("nan")
    print(f"compare-arm64: course run, seed {seed}: end states differ: positions {apart:.6g} m apart, "
          f"velocities {speed:.6g} m/s apart, frames {a.get('frames')} vs {b.get('frames')}")
    if a.get("won") != b.get("won"):
        print(f"compare-arm64: seed {seed} is won on one processor only ({a.get('won')} vs {b.get('won')})",
              file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY

# --- seeded level runs: the game's log and the saved progress ---
levels=("CarT_Mode_ 0" "CarT_Mode_ 6" "CarT_Mode_ 11" "CarT_Mode_ 19" "BikeT_Mode_ 5")
for run in "${levels[@]}"; do
  read -r mode level <<<"$run"
  for cpu in x86 arm; do
    mkdir -p "$work/$cpu-$mode$level"
    game=("$native/app/game")
    [[ $cpu == arm ]] && game=("$arm/app/game")
    "${game[@]}" --headless --seed 7 --mode "$mode" --scene 2 --level "$level" --seconds 150 \
      --data-dir "$work/$cpu-$mode$level" > "$work/$cpu-$mode$level.log"
    "$native/tools/savetool/savetool" --data-dir "$work/$cpu-$mode$level" dump > "$work/$cpu-$mode$level.saved"
  done
done
python3 - "$work" "${levels[@]}" <<'PY' || status=1
import sys

work, runs = sys.argv[1], sys.argv[2:]
ok = True
for run in runs:
    mode, level = run.split()
    name = f"{mode} level {level}"
    logs, saved = {}, {}
    for cpu in ("x86", "arm"):
        base = f"{work}/{cpu}-{mode}{level}"
        logs[cpu] = [line.rstrip("\n").split(" ", 1) for line in open(base + ".log")]
        saved[cpu] = open(base + ".saved").read()
    won = {cpu: any(len(l) == 2 and l[1] == "LevelRoute: route complete" for l in logs[cpu]) for cpu in logs}
    texts = {cpu: [l[-1] for l in logs[cpu]] for cpu in logs}
    if logs["x86"] == logs["arm"]:
        verdict = "the same log lines at the same times"
    elif texts["x86"] == texts["arm"]:
        offset = max(abs(float(a[0]) - float(b[0])) for a, b in zip(logs["x86"], logs["arm"]))
        verdict = f"the same log lines, times up to {offset:.3f} s apart"
    else:
        first = next(i for i, (a, b) in enumerate(zip(texts["x86"] + [""], texts["arm"] + [""])) if a != b)
        verdict = f"logs part at line {first + 1} ({len(texts['x86'])} vs {len(texts['arm'])} lines)"
    progress = "the same saved progress" if saved["x86"] == saved["arm"] else "different saved progress"
    print(f"compare-arm64: {name}: won {int(won['x86'])} vs {int(won['arm'])}; {verdict}; {progress}")
    if won["x86"] != won["arm"]:
        print(f"compare-arm64: {name} is won on one processor only", file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY
exit $status
