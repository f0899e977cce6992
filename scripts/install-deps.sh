#!/usr/bin/env bash
# Installs the Debian packages needed to build and test Tilora.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed only when something has to be installed.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build make pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libboost1.81-dev libssl-dev libicu-dev
  # The desktop application: Qt 6.4 and the QML runtime modules by name
  # (Debian's QML modules do not pull each other in).
  qt6-base-dev qt6-declarative-dev qt6-quick3d-dev qt6-shadertools-dev qt6-positioning-dev
  qt6-multimedia-dev qt6-5compat-dev libqt6positioning6-plugins qtkeychain-qt6-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtqml-workerscript qml6-module-qtpositioning qml6-module-qtmultimedia
  qml6-module-qt5compat-graphicaleffects qml6-module-qtcore qml6-module-quick3d
  # The map's shorelines, rivers and borders (GSHHG, full resolution) and the
  # netCDF library that reads them.
  gmt-gshhg-full libnetcdf-dev libhdf5-dev
  # Fonts: the UI faces (tabular digits) and colour emoji.
  fonts-inter fonts-comfortaa fonts-jetbrains-mono fonts-dejavu-core fonts-noto-color-emoji
  # Window tests: a virtual display with Mesa's software GL, a session bus,
  # the secret service and audio, and screenshots. No dbus-x11: it would
  # autolaunch a bus daemon that outlives the test.
  # The QML lint: qmllint, the QtQml module descriptions it reads (the runtime
  # has them built in) and Python for the check around it.
  qt6-declarative-dev-tools qml6-module-qtqml qml6-module-qtqml-models python3
  qml6-module-qttest xvfb xauth libgl1-mesa-dri libegl1 imagemagick dbus-daemon
  gnome-keyring libsecret-tools pulseaudio pulseaudio-utils
  # The decoders' tests read replies from a throw-away Postgres 15 cluster
  # (initdb, the server and psql; setpriv of util-linux runs it as the
  # package's "postgres" user when the tests run as root).
  postgresql-15 postgresql-client-15 util-linux
  # A benchmark's baseline only (the snapshot decode against simdjson's
  # parse); nothing that is built for the game links it.
  libsimdjson-dev
)
# `install-deps.sh clang` adds what the clang and fuzz presets need (clang 14
# and its libFuzzer and sanitizer runtimes); CI does not use them.
if [[ "${1:-}" == "clang" ]]; then
  PACKAGES+=(clang-14 libclang-rt-14-dev)
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: this script needs a Debian-based system (dpkg/apt-get not found)." >&2
  exit 1
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: all packages present."
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root or install sudo to let it install them." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
