#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Builds the Debian package from this build directory, unpacks it into a scratch root with
# dpkg -x, checks what it holds, and runs the unpacked programs: --version without a display,
# then a real window in a private X display, where F1 starts the unpacked help viewer on the
# unpacked help file.  Usage: test_deb.sh BUILD_DIR   (ARTIFACTS set by CTest)
set -u
build=$1
here=$(dirname "$(readlink -f "$0")")
source "$here/../e2e/atspi_session.sh" || exit 1
failures=0
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then ok "$what"; else fail "$what"; fi; }

scratch=$_WORKDIR/package
mkdir -p "$scratch/out" "$scratch/root" "$scratch/home"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
unset QUILLET_HELP_VIEWER

# The package's own build (settings in the user's folder only, Debian's hardening flags), kept
# beside this build so that a second run builds only what changed.
if ! QUILLET_PACKAGE_BUILD_DIR=$build/package-build "$here/../../scripts/package.sh" "$scratch/out" \
     >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"; echo "FAIL: scripts/package.sh"; exit 1
fi
debs=("$scratch"/out/quillet_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no quillet_*.deb written"; exit 1; }
deb=${debs[0]}
ok "cpack -G DEB wrote $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
check "Section is editors" test "$(field Section)" = editors
check "the dependencies come from the shared libraries ($(field Depends))" \
  bash -c '[[ "$1" == *libqt6widgets6* && "$1" == *libc6* ]]' _ "$(field Depends)"
check "it has a description" test -n "$(field Description)"
check "the maintainer has an address ($(field Maintainer))" bash -c '[[ "$1" == *"<"*@*">" ]]' _ "$(field Maintainer)"
# Errors and warnings fail; lintian's informational tags (a fortify check that finds no
# fortifiable call, the spelling of the settings error message) do not.
lintian_out=$(lintian --no-cfg "$deb" 2>&1 | grep -E '^[EW]: ')
check "lintian finds no error or warning${lintian_out:+:
$lintian_out}" test -z "$lintian_out"

dpkg -x "$deb" "$scratch/root"
root=$scratch/root
for f in usr/bin/quillet usr/bin/quillet-help usr/share/quillet/quillet.hlp \
         usr/share/applications/quillet.desktop usr/share/metainfo/org.quillet.quillet.metainfo.xml \
         usr/share/man/man1/quillet.1.gz usr/share/man/man1/quillet-help.1.gz \
         usr/share/doc/quillet/copyright usr/share/icons/hicolor/scalable/apps/quillet.svg \
         usr/share/icons/hicolor/16x16/apps/quillet.png usr/share/icons/hicolor/32x32/apps/quillet.png \
         usr/share/icons/hicolor/48x48/apps/quillet.png usr/share/icons/hicolor/256x256/apps/quillet.png; do
  check "the package holds /$f" test -s "$root/$f"
done
check "the copyright file is machine-readable" bash -c 'head -1 "$1" | grep -q "^Format: .*copyright-format/1.0/"' _ "$root/usr/share/doc/quillet/copyright"
check "the copyright file carries the licence" grep -q "Permission is hereby granted" "$root/usr/share/doc/quillet/copyright"
check "the changelog is the project's, compressed" bash -c 'zcat "$1" | head -1 | grep -q "^quillet (4.0) "' _ "$root/usr/share/doc/quillet/changelog.gz"
check "the AppStream file has the changelog's release" grep -q '<release version="4.0" date="2026-12-24"/>' "$root/usr/share/metainfo/org.quillet.quillet.metainfo.xml"
for prog in quillet quillet-help; do
  check "$prog is linked with immediate binding" bash -c 'readelf -d "$1" | grep -q "BIND_NOW\|FLAGS.*NOW"' _ "$root/usr/bin/$prog"
done
for prog in quillet quillet-help; do
  sections=$(readelf -S --wide "$root/usr/bin/$prog" 2>/dev/null)
  check "$prog is stripped" bash -c '! grep -qE "\.symtab|\.debug_info" <<<"$1"' _ "$sections"
done
check "the unpacked desktop entry is valid" desktop-file-validate "$root/usr/share/applications/quillet.desktop"
check "the unpacked AppStream file is valid" \
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillet.quillet.metainfo.xml"
check "the unpacked manual page reads" bash -c 'zcat "$1" | groff -man -ww -z 2>&1 | (! grep .)' _ "$root/usr/share/man/man1/quillet.1.gz"

# Without a display, as in a terminal.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/quillet" --version 2>&1)
check "quillet --version answers without a display ($version)" test "$version" = "quillet 4.0"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/quillet-help" --version 2>&1)
check "quillet-help --version answers without a display ($version)" test "$version" = "quillet-help 4.0"

# A real window from the unpacked program.
wait_window() {  # wait_window TITLE_REGEX: the X window's id, within 20 s
  local i w
  for i in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
# An administrator's settings file in the system's configuration folders starts the user's own;
# nothing is written beside the program.
mkdir -p "$scratch/xdg/quillet"
printf '[Main]\r\nStatus Bar=1\r\n' >"$scratch/xdg/quillet/quillet.ini"
bin_before=$(ls -A "$root/usr/bin")
XDG_CONFIG_DIRS=$scratch/xdg start_app "$root/usr/bin/quillet"
main=$(wait_window '^HTML Quillet$')
check "the unpacked quillet opens its main window" test -n "$main"
check "the administrator's file started the user's settings" cmp -s "$scratch/xdg/quillet/quillet.ini" "$HOME/.config/quillet/quillet.ini"
if [ -n "$main" ]; then
  # A choice the user makes is written to the user's file: line numbers in a new document.
  sleep 0.5
  xdotool windowactivate --sync "$main" >/dev/null 2>&1
  xdotool key --clearmodifiers ctrl+n
  sleep 0.5
  xdotool key --clearmodifiers ctrl+shift+l
  for i in $(seq 1 50); do grep -q 'Line Numbers' "$HOME/.config/quillet/quillet.ini" 2>/dev/null && break; sleep 0.1; done
  check "a choice is written to the user's settings" grep -q 'Line Numbers=' "$HOME/.config/quillet/quillet.ini"
  xdotool key --clearmodifiers ctrl+shift+l
fi
check "nothing was written beside the program" test "$(ls -A "$root/usr/bin")" = "$bin_before"
if [ -n "$main" ]; then
  sleep 0.5
  xdotool windowactivate --sync "$main" >/dev/null 2>&1
  xdotool key --clearmodifiers F1
  viewer=$(wait_window '^HTML Quillet Help$')
  check "F1 opens the help viewer" test -n "$viewer"
  if [ -n "$viewer" ]; then
    vpid=$(xdotool getwindowpid "$viewer")
    sleep 0.5
    mkdir -p "${ARTIFACTS:-$scratch}"
    import -window root "${ARTIFACTS:-$scratch}/package-start.png" 2>/dev/null
    check "the viewer is the unpacked quillet-help" test "$(readlink -f /proc/$vpid/exe)" = "$(readlink -f "$root/usr/bin/quillet-help")"
    args=$(tr '\0' '\n' </proc/$vpid/cmdline | tail -n +2)
    check "the viewer shows the unpacked help file ($args)" test "$args" = "$root/usr/bin/../share/quillet/quillet.hlp" -o "$args" = "$root/usr/share/quillet/quillet.hlp"
    kill "$vpid" 2>/dev/null
  fi
fi
check "the unpacked quillet still runs" kill -0 "$APP_PID"

echo "$failures failed"
[ "$failures" -eq 0 ]
