#!/usr/bin/env bash
# Installs the Debian 12 packages Tindral builds, runs and tests with, when any of them is missing.
# install-deps.sh --tests: also what only the tests need.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    # The dev preset links its hundred debug programs with lld, in a third of the time GNU ld takes.
    lld
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # Asking an X server whether it answers before Qt connects; Qt's Wayland platform, where a session has no
    # X server.
    libxcb1-dev qt6-wayland
    libplist-dev libbenchmark-dev
    # Sounds: libcanberra and its PulseAudio backend (PipeWire's PulseAudio service serves it too), and the
    # freedesktop sound theme whose sounds it plays by name.
    libcanberra-dev libcanberra-pulse sound-theme-freedesktop
    # The translations: lupdate and lrelease, and Qt's own translations of its standard dialogs.
    qt6-l10n-tools qt6-translations-l10n
    dbus xvfb xauth x11-utils fonts-dejavu-core
    # The desktop's own clock settings (GNOME's), which ClockSwitches reads through GIO's GSettings and its
    # tests change through dconf on their private bus (their schemas compiled by glib-compile-schemas).
    libglib2.0-dev libglib2.0-bin gsettings-desktop-schemas dconf-gsettings-backend dconf-service
    # The install checks: the validators of the desktop entry and the AppStream file, the manual pages'
    # reader, readelf, and the completion's framework.
    desktop-file-utils appstream man-db binutils bash-completion
    # The windows' tests read them as a screen reader does, over AT-SPI, and photograph the X server's screen.
    at-spi2-core python3 python3-pyatspi imagemagick
    # The timer windows' menu is opened by a right click, as a person makes it; bench/wakeups turns the main
    # window's panes with the keyboard.
    xdotool
)

# Where no desktop session runs (CI, a container), a notification daemon of the kind desktops install: each
# test's bus must never start it. Installed, a test that reaches the machine's services fails here at once,
# rather than on a contributor's XFCE or MATE desktop.
if [ "${1:-}" = --tests ] && { [ -n "${CI:-}" ] || { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; }; then
    packages+=(dunst)
fi

# The sound tests: a PulseAudio server of each test's own and its recorder. PulseAudio's server cannot stand
# beside PipeWire's audio packages, which a desktop that runs PipeWire has; there it is left out, and those
# tests say what is missing and are skipped, rather than the desktop's sound being taken away.
if [ "${1:-}" = --tests ]; then
    packages+=(pulseaudio-utils)
    if dpkg-query -W -f='${Status}' pipewire-audio pipewire-alsa 2>/dev/null | grep -q 'install ok installed'; then
        dpkg-query -W -f='${Status}' pulseaudio 2>/dev/null | grep -q 'install ok installed' ||
            echo "PipeWire's audio packages are installed: the sound tests are skipped without PulseAudio's server." >&2
    else
        packages+=(pulseaudio)
    fi
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
