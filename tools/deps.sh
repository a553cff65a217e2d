#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, but only those
# that are missing, so a machine that has them all is left alone.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    qt6-base-dev qt6-declarative-dev libqt6quickwidgets6
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
    qml6-module-qttest qml6-module-qtquick-controls qml6-module-qtquick-templates
    libgl-dev libhidapi-dev libudev-dev libx11-dev libxi-dev
    libxcb1-dev libxcb-res0-dev # the focused window, for the automatic profile
    xvfb xauth xdotool
    linux-libc-dev x11proto-dev # key capture: input key names, XInput2 headers
    libglib2.0-bin libglib2.0-dev gsettings-desktop-schemas
    # the other desktops' pointer settings in the tests: Cinnamon's and MATE's
    # mouse schemas, Xfce's settings daemon and reader, KDE's reader and writer
    cinnamon-desktop-data mate-settings-daemon-common xfconf libxfconf-0-3 libkf5config-bin dbus-daemon
    librsvg2-bin # rsvg-convert renders the interface images at build time
    help2man lintian # the manual pages of the package, and Debian's check of it
    desktop-file-utils appstream # validators of the desktop entry and the metainfo
    dpkg-dev file # cpack's .deb: dpkg-shlibdeps computes its dependencies, file finds the programs
    fonts-wqy-microhei # the interface's Chinese texts; without a CJK font they show as boxes
    clang libclang-rt-14-dev # the fuzz build: the compiler, libFuzzer and its sanitizer runtimes
    clang-format qt6-declarative-dev-tools # the format check of the C++ and QML sources
    # the type descriptions of Timer, Binding, Connections and ListModel: the
    # program has them built in, qmllint reads them from these modules
    qml6-module-qtqml qml6-module-qtqml-models
    python3 # reads qmllint's report for the lint's policy
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
