#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# The home and temporary folders every test runs with (see tests/CMakeLists.txt).
#   emptyhome.sh prepare HOME TMP [CACHE RUNTIME]
#                                   makes each, empty (TMP writable by all, as /tmp is; RUNTIME
#                                   the owner's alone, as a runtime folder must be)
#   emptyhome.sh check HOME TMP     fails, naming them, when the tests left anything in either;
#                                   Qt's own runtime folders (runtime-USER, made when no
#                                   XDG_RUNTIME_DIR is given) are not the tests' doing
set -u
mode=$1 home=$2 tmp=$3 cache=${4:-} runtime=${5:-}
case $mode in
prepare)
  for d in "$home" "$tmp" $cache $runtime; do
    if [ -e "$d" ]; then chmod -R u+w "$d" 2>/dev/null; rm -rf "$d"; fi
  done
  mkdir -p -m 0755 "$home" && mkdir -p "$tmp" && chmod 1777 "$tmp" || exit 1
  if [ -n "$cache" ]; then mkdir -p -m 0700 "$cache" || exit 1; fi
  if [ -n "$runtime" ]; then mkdir -p -m 0700 "$runtime" || exit 1; fi
  ;;
check)
  left=$( { find "$home" -mindepth 1 -maxdepth 3; find "$tmp" -mindepth 1 -maxdepth 3 -not -path "$tmp/runtime-*"; } 2>&1)
  if [ -n "$left" ]; then
    echo "the tests left these behind in their home or temporary folder:"
    echo "$left"
    exit 1
  fi
  echo "home and temporary folder are empty"
  ;;
*) echo "usage: emptyhome.sh prepare HOME TMP [CACHE RUNTIME] | check HOME TMP"; exit 2 ;;
esac
