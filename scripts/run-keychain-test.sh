#!/usr/bin/env bash
# Runs a test program against a Secret Service of its own: a private session
# bus and an unlocked gnome-keyring, with HOME and every XDG directory in a
# fresh temporary directory, so the user's keychain is never touched. Where
# gnome-keyring is not installed the program runs on the private bus alone
# (and keychain tests skip).
# Usage: scripts/run-keychain-test.sh <program> [arguments...]
set -euo pipefail
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tilora-keychain-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/.cache" "$tmp/.config" "$tmp/.local/share" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp" XDG_CACHE_HOME="$tmp/.cache" XDG_CONFIG_HOME="$tmp/.config" \
  XDG_DATA_HOME="$tmp/.local/share" XDG_RUNTIME_DIR="$tmp/runtime"
unset DISPLAY WAYLAND_DISPLAY
# The keychain tests run only on this private bus.
export TILORA_PRIVATE_KEYCHAIN=1
exec dbus-run-session -- bash -c '
  if command -v gnome-keyring-daemon >/dev/null; then
    printf "tilora-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  fi
  exec "$@"' keychain-test "$@"
