#!/bin/sh
# Turns a freshly linked aarch64 program PROGRAM.arm64 into something the
# x86-64 host can start by its usual name: PROGRAM becomes a launcher that
# runs it under qemu-aarch64. Tests, test scripts and popen() then start
# arm64 programs the same way as native ones.
#   aarch64-run-launcher.sh PROGRAM
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
printf '#!/bin/sh\nexec qemu-aarch64 "%s.arm64" "$@"\n' "$program" > "$program"
chmod +x "$program"
