#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Installs the build into a scratch prefix as an administrator would: nobody but its owner may
# write it, and its program folder is read-only even to the owner, the way a normal user finds
# /usr/local. A settings file left there by the administrator goes beside the program.
# Usage: install_copy.sh BUILD_DIR PREFIX
set -eu
build=$1 prefix=$2
if [ -d "$prefix" ]; then chmod -R u+w "$prefix"; rm -rf "$prefix"; fi
cmake --install "$build" --prefix "$prefix" >/dev/null
printf '; Left here by the administrator: the starting settings of every new user.\r\n[Main]\r\nText Bold=1\r\n' \
  >"$prefix/bin/quillet.ini"
chmod -R go-w,a+rX "$prefix"
chmod a-w "$prefix/bin" "$prefix/bin/quillet.ini"
echo "installed into $prefix"
