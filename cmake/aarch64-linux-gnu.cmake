# Cross-compiling for 64-bit Arm Linux (aarch64) on a Debian x86-64 host with
# the GNU cross toolchain, the arm64 libraries of Debian's multiarch and qemu
# user-mode emulation (scripts/cross-arm64.sh installs them).
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#
# GAME_ARM64_EXTRA_ROOT names a folder with arm64 packages unpacked by hand
# (those Debian cannot install beside their x86-64 twins); it is searched
# like /usr.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Passed on to try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GAME_ARM64_EXTRA_ROOT)

# Target headers and libraries come from the multiarch folders under / (and
# the extra root); programs run during the build are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
if(GAME_ARM64_EXTRA_ROOT)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${GAME_ARM64_EXTRA_ROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the target's .pc files.
set(_pc /usr/lib/aarch64-linux-gnu/pkgconfig /usr/share/pkgconfig)
if(GAME_ARM64_EXTRA_ROOT)
  list(PREPEND _pc ${GAME_ARM64_EXTRA_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig)
endif()
list(JOIN _pc ":" _pc)
set(ENV{PKG_CONFIG_LIBDIR} "${_pc}")
set(ENV{PKG_CONFIG_PATH} "")

# Programs are started through launchers that run them under qemu-aarch64
# (GAME_PROGRAM_LAUNCHER, see cmake/game_module.cmake); the arm64 dynamic
# loader and libraries are the multiarch ones on the host.
find_program(GAME_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(GAME_PROGRAM_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/aarch64-run-launcher.sh)
