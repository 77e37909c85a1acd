#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Builds the Debian package: configures a build of the programs alone as the package installs
# them (settings in the user's folder only), with Debian's hardening flags, into
# build-package/ (or $QUILLET_PACKAGE_BUILD_DIR), and writes quillet_<version>_<arch>.deb
# into the folder given (default: that build folder).  Usage: package.sh [OUT_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_PACKAGE_BUILD_DIR:-$top/build-package}
out=${1:-$build}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLET_SYSTEM_PACKAGE=ON \
  -DQUILLET_TESTS=OFF -DQUILLET_BENCH=OFF -DQUILLET_E2E=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
ls "$out"/quillet_*.deb
