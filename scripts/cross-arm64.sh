#!/usr/bin/env bash
# Builds the whole tree for 64-bit Arm (aarch64) with the cross toolchain and
# runs the test suite under qemu user-mode emulation, then compares the arm64
# build with the native one (scripts/compare-arm64.sh): the configuration
# cipher on the shipped files, the end state of seeded autopilot course runs
# and the outcome of every level in seeded campaigns of the four modes.
# Prints how long the cross build and the emulated test run took.
#
#   scripts/cross-arm64.sh            # everything the emulator can run
#   scripts/cross-arm64.sh -R Reader  # extra arguments go to ctest
#
# Installs what is missing from Debian (as root or with sudo): the arm64
# cross toolchain, qemu-user and, through multiarch, the arm64 twin of every
# -dev package in scripts/packages.txt. Builds into build-arm64/ (or
# $BUILD_DIR); the native build for the comparison is build/ (or
# $NATIVE_BUILD_DIR), brought up to date first. JOBS limits the parallel
# jobs (default: the number of processors).
#
# Tests that need a display or a GPU are skipped under emulation (which and
# why: kDisplayTests below).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build-arm64}"
native="${NATIVE_BUILD_DIR:-$root/build}"
extra="$build/arm64-root"  # arm64 packages unpacked by hand
jobs="${JOBS:-$(nproc)}"

# Tests that open a window (Xvfb and OpenGL) are skipped: an emulated Mesa
# renderer is too slow to be of use, and the window layer is the same code on
# both processors. By the tree's convention their suites carry "Window" in
# the name (GameWindow, WindowTest, AdOverlayWindowTest, HouseAdsWindow,
# TransportLevelsWindow: screenshots, frames, presses on the ad screens);
# game.WindowLayerOnlyForAWindow also opens a window, and its copy of the game
# without the window module beside it is a copy of the launcher, not of the
# program.
kDisplayTests='^[A-Za-z]*Window[A-Za-z]*\.|^game\.WindowLayer'

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
apt() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
field() { apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n "s/^$2: //p" | head -1; }

# --- packages --------------------------------------------------------------
start=$SECONDS
BUILD_DIR="$native" "$root/scripts/setup.sh" > /dev/null  # the native tools, and the build to compare with

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  apt update -qq
fi

# The arm64 twins of the -dev packages. Architecture "all" packages serve
# both; packages Debian cannot install beside their x86-64 twin (no
# "Multi-Arch: same") are unpacked into $extra with their library packages.
host_tools=(crossbuild-essential-arm64 qemu-user)
twins=()
# SDL_mixer needs one of two jack libraries; take the twin of the host's, as
# the two conflict.
for jack in libjack-dev libjack-jackd2-dev; do installed "$jack" && twins+=("$jack:arm64"); done
unpack=()
while read -r pkg; do
  [[ "$pkg" == *-dev ]] || continue
  [[ $(field "$pkg" Architecture) == all ]] && continue
  if [[ $(field "$pkg" Multi-Arch) == same ]]; then
    twins+=("$pkg:arm64")
  else
    unpack+=("$pkg")
  fi
done < <(grep -v '^#' "$root/scripts/packages.txt")

missing=()
for pkg in "${host_tools[@]}" "${twins[@]}"; do installed "$pkg" || missing+=("$pkg"); done
if (( ${#missing[@]} )); then
  echo "cross-arm64: installing ${missing[*]}"
  apt update -qq
  # Never let the arm64 packages take an x86-64 package away.
  if apt install -s --no-install-recommends "${missing[@]}" | grep '^Remv'; then
    echo "cross-arm64: installing these would remove the packages above; stopping" >&2
    exit 1
  fi
  apt install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi

if (( ${#unpack[@]} )); then
  mkdir -p "$build/debs" "$extra"
  for pkg in "${unpack[@]}"; do
    libs=$(apt-cache depends --no-recommends --no-suggests "$pkg:arm64" | sed -n 's/^ *Depends: \(lib[^ <>]*\).*/\1/p' \
             | sed 's/:arm64$//' | sort -u)
    for p in "$pkg" $libs; do
      if [[ "$p" != "$pkg" && $(field "$p" Multi-Arch) == same ]]; then
        installed "$p:arm64" || { apt install -y -qq --no-install-recommends "$p:arm64" > /dev/null; }
        continue
      fi
      if ! ls "$build/debs/${p}_"*_arm64.deb > /dev/null 2>&1; then
        (cd "$build/debs" && apt-get download -qq "$p:arm64")
      fi
      dpkg-deb -x "$build/debs/${p}_"*_arm64.deb "$extra"
    done
  done
fi
echo "cross-arm64: packages ready in $((SECONDS - start)) s"

# --- build -----------------------------------------------------------------
start=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DGAME_ARM64_EXTRA_ROOT="$extra" > /dev/null
cmake --build "$build" -- -j"$jobs"
echo "cross-arm64: cross build took $((SECONDS - start)) s"

# --- tests under emulation -------------------------------------------------
start=$SECONDS
status=0
(cd "$build" && ctest --output-on-failure -j"$jobs" -E "$kDisplayTests" "$@") || status=1
echo "cross-arm64: emulated test run took $((SECONDS - start)) s (display tests skipped: $kDisplayTests)"

# --- the same results on both processors -----------------------------------
"$root/scripts/compare-arm64.sh" "$native" "$build" || status=1
exit $status
