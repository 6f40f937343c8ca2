#!/usr/bin/env bash
# Builds the Debian package and its debug package from a build directory and checks them as
# Debian's tools do: any error or warning of lintian (on both), desktop-file-validate or
# appstreamcli fails, and so do a missing dependency, command, hardening flag or debug file.
# Usage: check_package.sh <build directory>
set -uo pipefail
build=$1
out=$build/package-check
rm -rf "$out" && mkdir -p "$out" || exit 1

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
}
deb=$(echo "$out"/rekursion_*.deb)
ddeb=$(echo "$out"/rekursion-dbgsym_*.ddeb)
[ -f "$deb" ] && [ -f "$ddeb" ] || { echo "FAIL: no package and debug package in $out" >&2; exit 1; }
root=$out/root
dpkg-deb -x "$deb" "$root"

# lintian's remark about running as root is no finding.
lintian --fail-on error,warning "$deb" "$ddeb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian"

for entry in "$root"/usr/share/applications/*.desktop; do
  findings=$(desktop-file-validate "$entry" 2>&1)
  echo -n "$findings"
  ! grep -qE '(error|warning):' <<<"$findings" || fail "desktop-file-validate $(basename "$entry")"
done

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metainfo"
# Checks each metainfo file as `validate --pedantic` does, and that the desktop entry its
# launchable names is installed.
findings=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1)
code=$?
echo "$findings"
[ $code -eq 0 ] && ! grep -qE '^\s*[EW]:' <<<"$findings" || fail "appstreamcli validate-tree"

depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-wayland qt6-translations-l10n libqt6printsupport6; do
  grep -qE "(^|, )$package(,|\$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

binary=$root/usr/bin/Rekursion
# The lower-case command resolves inside the package, not to a path of the build machine.
command=$root/usr/bin/rekursion
[ -L "$command" ] && [ "$(realpath "$command")" = "$(realpath "$binary")" ] ||
  fail "rekursion is no link to Rekursion"
# Read whole before grep: an early grep -q would break readelf's pipe.
grep -q 'BIND_NOW' <<<"$(LC_ALL=C readelf -d "$binary")" || fail "not linked with -z now"
grep -q 'GNU_RELRO' <<<"$(LC_ALL=C readelf -lW "$binary")" || fail "not linked with -z relro"
# Fortified functions are lintian's to check: it knows the unfortified ones.
grep -q '__stack_chk_fail' <<<"$(LC_ALL=C readelf --dyn-syms -W "$binary")" ||
  fail "no stack protector"

# The debug information lies in the debug package under the binary's build id.
id=$(LC_ALL=C readelf -n "$binary" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
[ -n "$id" ] || fail "no build id"
grep -q "usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug$" <<<"$(dpkg-deb -c "$ddeb")" ||
  fail "the debug package lacks ${id:0:2}/${id:2}.debug"

[ $status -eq 0 ] && echo "PASS: $(basename "$deb") and $(basename "$ddeb")"
exit $status
