#!/usr/bin/env bash
# Builds libpng and libjpeg-turbo from their Debian source packages with
# clang, ASan, UBSan and the fuzzer's coverage, as static libraries under
# PREFIX, for the fuzz build only (the game keeps the system libraries).
# Prints PREFIX when the libraries are there, and nothing (status 1, with a
# note on standard error) when the sources cannot be had.
#   scripts/fuzz-decoders.sh PREFIX
# The sources come through apt with a private list of deb-src entries, so the
# machine's own apt set-up is left as it is. A PREFIX already built is reused.
set -euo pipefail
prefix=$1
jobs=${JOBS:-$(nproc)}
stamp=$prefix/built-from
want="libpng1.6 $(dpkg-query -W -f='${Version}' libpng-dev 2>/dev/null) libjpeg-turbo $(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev 2>/dev/null)"
if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
  echo "$prefix"
  exit 0
fi

note() { echo "fuzz-decoders: $*" >&2; }
work=$prefix/work
rm -rf "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts" "$work/src"

# The suites the machine's own sources name, as deb-src entries.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat > "$work/apt/parts/deb-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/apt/parts"
          -o "Dir::State::Lists=$work/apt/lists" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
if ! apt-get "${apt_opts[@]}" -qq update >"$work/apt.log" 2>&1 ||
   ! (cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --download-only libpng1.6 libjpeg-turbo) \
       >>"$work/apt.log" 2>&1; then
  note "cannot fetch the Debian sources of libpng1.6 and libjpeg-turbo (see $work/apt.log);" \
       "the image target decodes with the system libraries, which have no coverage"
  exit 1
fi
(cd "$work/src" && for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)

cd "$work"
flags="-O1 -g -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_C_FLAGS_RELEASE="$flags"
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

png=$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -1)
cmake -S "$png" -B "$work/build-png" "${common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF >"$work/png.log" 2>&1
cmake --build "$work/build-png" --target install -- -j"$jobs" >>"$work/png.log" 2>&1

jpeg=$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -1)
cmake -S "$jpeg" -B "$work/build-jpeg" "${common[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" \
  >"$work/jpeg.log" 2>&1
cmake --build "$work/build-jpeg" --target install -- -j"$jobs" >>"$work/jpeg.log" 2>&1

[[ -f $prefix/lib/libpng16.a && -f $prefix/lib/libjpeg.a ]] || { note "the build left no libraries in $prefix/lib"; exit 1; }
echo "$want" > "$stamp"
rm -rf "$work"
echo "$prefix"
