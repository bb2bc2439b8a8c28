#!/usr/bin/env bash
# Checks that every source file of the build compiles with clang as well as
# GCC: runs clang++ -fsyntax-only with each file's flags from the build's
# compile_commands.json (run ./scripts/setup.sh first). Prints each failing
# file with clang's errors and exits 1 when any fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
python3 - "$build/compile_commands.json" "${JOBS:-$(nproc)}" <<'PY'
import json, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

entries = json.load(open(sys.argv[1]))

def check(entry):
    args = shlex.split(entry["command"])
    out = ["clang++" if entry["file"].endswith((".cpp", ".cc")) else "clang", "-fsyntax-only"]
    after = ["-Wno-error"]  # GCC's build treats its own warnings as errors; clang's differ
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c":
            out.append(a)
    out += after
    r = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], r.returncode, r.stderr

failed = 0
with ThreadPoolExecutor(int(sys.argv[2])) as pool:
    for file, code, err in pool.map(check, entries):
        if code != 0:
            failed += 1
            print(f"clang-check: {file} does not compile with clang:\n{err}")
print(f"clang-check: {len(entries) - failed} of {len(entries)} files compile with clang")
sys.exit(1 if failed else 0)
PY
