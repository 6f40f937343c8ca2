#!/usr/bin/env bash
# Makes a sysroot of Debian 12's arm64 packages for the cross build and prints its path. No
# arm64 code runs and the build machine's dpkg is left alone: debootstrap only downloads, and
# every package is unpacked as files. The sysroot lives outside the clone, named by a hash of
# this script (which holds the package list), so a second run reuses it and a changed list
# makes a new one.
set -euo pipefail

suite=bookworm
# What the cross build links and what its tests read at run time: Qt's platform plugins and
# German translations, the fonts of the window tests and the German locale's sources. Qt Print
# Support (with its CUPS plugin) writes and prints the worksheet.
packages=(
  libc6-dev libstdc++-12-dev libicu-dev libgtest-dev libgmock-dev libx11-dev libxcb1-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6svg6 qt6-svg-dev libqt6printsupport6
  fontconfig-config fonts-dejavu-core fonts-wine locales
)
# Mesa's OpenGL drivers and the compiler they bring (some 170 MB): the build links the GL
# dispatch libraries only, and no test creates an OpenGL context.
excluded=(libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libllvm15 libz3-4)

cache=/var/cache/rekursion-sysroot
root=$cache/$(sha256sum "$0" | cut -c1-16)
if [ -d "$root" ]; then
  echo "$root"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

# The Debian mirror the machine's apt sources name for the suite, one-line or deb822 form.
mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    awk -v suite="$suite" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == suite) { print $i; exit }
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk -v suite="$suite" '
      BEGIN { RS = ""; FS = "\n" }
      {
        types = suites = uris = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[ \t]*#/ || !(n = index($i, ":"))) continue
          key = tolower(substr($i, 1, n - 1)); value = " " substr($i, n + 1) " "
          gsub(/[ \t]+/, " ", value)
          if (key == "types") types = value
          else if (key == "suites") suites = value
          else if (key == "uris") uris = value
          else if (key == "enabled") enabled = value
        }
        if (types ~ / deb / && index(suites, " " suite " ") && enabled !~ /no/) {
          split(uris, u, " "); print u[1]; exit
        }
      }' "$f"
  done
}

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [ -d "$root" ]; then
  echo "$root"
  exit 0
fi

source=$(mirror | head -n 1)
if [ -z "$source" ]; then
  echo "arm64-sysroot: no '$suite' in the apt sources; no mirror to take the arm64 packages from" >&2
  exit 1
fi

echo "arm64-sysroot: making $root from $source" >&2
work=$(mktemp -d "$cache/.making.XXXXXX")
trap 'rm -rf "$work"' EXIT
debootstrap --foreign --variant=minbase --arch=arm64 --include="$(IFS=,; echo "${packages[*]}")" \
  "$suite" "$work" "$source" >"$work.log" 2>&1 || {
  tail -n 20 "$work.log" >&2
  rm -f "$work.log"
  exit 1
}
rm -f "$work.log"

for deb in "$work"/var/cache/apt/archives/*.deb; do
  [[ " ${excluded[*]} " != *" $(dpkg-deb -f "$deb" Package) "* ]] || continue
  dpkg-deb --fsys-tarfile "$deb" |
    tar -x --keep-directory-symlink -C "$work" \
      --exclude='./usr/share/doc/*' --exclude='./usr/share/man/*' --exclude='./usr/share/info/*'
done

# What the packages' configuration scripts would make: fontconfig-config's links for its
# default answers and its local font folder, the user database of base-passwd, libc-bin's
# name service switch, tzdata's default time zone.
for conf in 10-hinting-slight 70-no-bitmaps; do
  ln -sfn "/usr/share/fontconfig/conf.avail/$conf.conf" "$work/etc/fonts/conf.d/$conf.conf"
done
mkdir -p "$work/usr/local/share/fonts"
cp "$work/usr/share/base-passwd/passwd.master" "$work/etc/passwd"
cp "$work/usr/share/base-passwd/group.master" "$work/etc/group"
cp "$work/usr/share/libc-bin/nsswitch.conf" "$work/etc/nsswitch.conf"
ln -sfn /usr/share/zoneinfo/Etc/UTC "$work/etc/localtime"

# Links that name a file from the root would leave the sysroot for the build machine's own.
find "$work" -path "$work/dev" -prune -o -path "$work/proc" -prune -o \
  -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  ln -sfn "$(realpath -ms --relative-to="$(dirname "$link")" "$work$(readlink "$link")")" "$link"
done

# The sysroot's own loader cache, locale archive and font cache, made by the build machine's
# tools: the formats are the same on x86-64 and arm64. This ldconfig does not read arm64
# libraries, so its cache is empty and the loader searches its default folders, never the
# build machine's cache. The German locale is compiled from the sysroot's sources.
ldconfig -X -r "$work"
I18NPATH=$work/usr/share/i18n localedef --prefix="$work" -i de_DE -f UTF-8 de_DE.UTF-8
fc-cache --sysroot="$work" -f >/dev/null
fc-cache --sysroot="$work" -f /usr/share/wine/fonts >/dev/null

rm -rf "$work"/var/cache/apt/archives/*.deb "$work"/debootstrap
chmod 755 "$work"
mv "$work" "$root"
trap - EXIT
echo "$root"
