#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; does nothing when all are there.
# Qt Print Support, which writes and prints the worksheet, comes with qt6-base-dev; the tests read
# the worksheet's PDF with poppler-utils.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format pkg-config dpkg-dev file git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n qt6-svg-dev
  poppler-utils
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils xauth locales fonts-wine fonts-dejavu-core libx11-dev libxcb1-dev xclip
  lintian desktop-file-utils appstream
  qt6-wayland weston dbus at-spi2-core python3-pyatspi qt6-gtk-platformtheme libxcb-damage0-dev openbox
)

# On x86-64, the 64-bit ARM build, run under qemu. Its libraries come from a sysroot of arm64
# packages (scripts/arm64-sysroot.sh), not from the build machine's dpkg.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  packages+=(g++-aarch64-linux-gnu qemu-user-static debootstrap debian-archive-keyring fontconfig)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Waits for another apt run instead of failing on its lock.
  apt=(apt-get -o DPkg::Lock::Timeout=600)
  "${sudo[@]}" "${apt[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The conversions are tested once more under a German C-library locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
