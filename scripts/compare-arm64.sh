#!/usr/bin/env bash
# Compares an x86-64 build with an aarch64 build (whose programs are
# launchers that run them under qemu-aarch64, see cmake/game_module.cmake):
#  - the configuration cipher: the shipped configuration files decrypt to the
#    same text on both, and a file encrypted on aarch64 decrypts on x86-64;
#  - physics: seeded autopilot runs of the test course end in the same state
#    (bit for bit, or the distance apart is printed), and seeded headless
#    campaigns of the four modes (every level, played by its route) end each
#    level the same way; a level won on one processor must be won on the
#    other.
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
          f"velocities {speed:.6g} m/s apart, {' vs '.join(r.get('frames', ['?'])[0] for r in (a, b))} frames, "
          f"won {' vs '.join(r.get('won', ['?'])[0] for r in (a, b))}")
    if a.get("won") != b.get("won"):
        print(f"compare-arm64: seed {seed} is won on one processor only ({a.get('won')} vs {b.get('won')})",
              file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY

# --- seeded campaigns: every level of every mode, played by its route ---
modes=(CarT_Mode_ BikeT_Mode_ CarP_Mode_ BikeP_Mode_)
for mode in "${modes[@]}"; do
  for cpu in x86 arm; do
    game="$native/app/game"
    [[ $cpu == arm ]] && game="$arm/app/game"
    # The exit status says whether every level was won; the lines say which.
    "$game" --headless --seed 7 --campaign "$mode" --data-dir "$work/$cpu-$mode" > "$work/$cpu-$mode.log" || true
  done
done
python3 - "$work" "${modes[@]}" <<'PY' || status=1
import re, sys

work, modes = sys.argv[1], sys.argv[2:]
line = re.compile(r'^level (\d+): (\S+(?: out)?), game ([\d.]+) s, wall \d+ ms, coins (\d+), reached "([^"]*)"(?:, .*)?$')
ok = True
for mode in modes:
    levels = {}
    for cpu in ("x86", "arm"):
        levels[cpu] = [m.groups() for m in map(line.match, open(f"{work}/{cpu}-{mode}.log")) if m]
    x86, arm = levels["x86"], levels["arm"]
    won = {cpu: sum(1 for l in levels[cpu] if l[1] == "won") for cpu in levels}
    differ = [(a, b) for a, b in zip(x86, arm) if (a[1], a[3], a[4]) != (b[1], b[3], b[4])]
    apart = max((abs(float(a[2]) - float(b[2])) for a, b in zip(x86, arm)), default=0)
    print(f"compare-arm64: campaign {mode}: {won['x86']} of {len(x86)} levels won on x86-64, "
          f"{won['arm']} of {len(arm)} on aarch64; level times up to {apart:.1f} s apart; "
          + ("the same outcomes, coins and objectives" if not differ and len(x86) == len(arm)
             else f"{len(differ)} levels end differently"))
    for a, b in differ:
        print(f"compare-arm64:   level {a[0]}: {a[1]}, coins {a[3]}, \"{a[4]}\" vs {b[1]}, coins {b[3]}, \"{b[4]}\"")
        if (a[1] == "won") != (b[1] == "won"):
            print(f"compare-arm64: {mode} level {a[0]} is won on one processor only", file=sys.stderr)
            ok = False
    if not x86 or len(x86) != len(arm):
        print(f"compare-arm64: campaign {mode} did not run on both", file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY
exit $status
