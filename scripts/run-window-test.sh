#!/usr/bin/env bash
# Runs one window test under a virtual display and a private session bus, with
# HOME and every XDG directory in a fresh temporary directory, so a test never
# sees or changes the user's desktop, settings or keychain.
# Usage: scripts/run-window-test.sh <program> [arguments...]
set -euo pipefail
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tilora-window-test.XXXXXX")
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/.cache" "$tmp/.config" "$tmp/.local/share" "$tmp/.local/state" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp" XDG_CACHE_HOME="$tmp/.cache" XDG_CONFIG_HOME="$tmp/.config" \
  XDG_DATA_HOME="$tmp/.local/share" XDG_STATE_HOME="$tmp/.local/state" XDG_RUNTIME_DIR="$tmp/runtime"
export QSG_RENDER_LOOP=basic LIBGL_ALWAYS_SOFTWARE=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# The server picks a free display number itself and writes it once it
# listens, so several window tests can start at the same moment (xvfb-run -a
# races for the number).
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [[ -s "$tmp/display" ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then cat "$tmp/xvfb.log" >&2; exit 1; fi
  sleep 0.05
done
[[ -s "$tmp/display" ]] || { echo "run-window-test: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
