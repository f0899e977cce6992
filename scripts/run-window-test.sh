#!/usr/bin/env bash
# Runs one window test under a virtual display and a private session bus, with
# HOME and every XDG directory in a fresh temporary directory, so a test never
# sees or changes the user's desktop, settings or keychain.
# Usage: scripts/run-window-test.sh <program> [arguments...]
set -euo pipefail
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tilora-window-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/.cache" "$tmp/.config" "$tmp/.local/share" "$tmp/.local/state" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp" XDG_CACHE_HOME="$tmp/.cache" XDG_CONFIG_HOME="$tmp/.config" \
  XDG_DATA_HOME="$tmp/.local/share" XDG_STATE_HOME="$tmp/.local/state" XDG_RUNTIME_DIR="$tmp/runtime"
export QSG_RENDER_LOOP=basic LIBGL_ALWAYS_SOFTWARE=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$@"
