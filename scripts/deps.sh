#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Installs the Debian packages the editor needs to build and run ("run") or also to test
# ("test"), when any is missing. Uses sudo when not root.
set -euo pipefail
what=${1:-run}
pkgs=(build-essential cmake qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins libgl-dev libtidy-dev fonts-dejavu-core fonts-liberation)
if [ "$what" = test ]; then
  pkgs+=(xvfb xdotool xclip openbox x11-utils dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
         imagemagick util-linux clang libclang-rt-14-dev libbenchmark-dev
         dpkg-dev appstream desktop-file-utils librsvg2-bin groff-base binutils lintian)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
