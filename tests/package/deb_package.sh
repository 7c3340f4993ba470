#!/usr/bin/env bash
# `cpack -G DEB` makes a Debian package named for the version, holding the
# program, its desktop entry and icons, with the run-time dependencies
# dpkg-shlibdeps computed, and lintian finds no error in it.
# Usage: deb_package.sh BUILD_FOLDER VERSION
set -euo pipefail
build=${1:?usage: deb_package.sh BUILD_FOLDER VERSION}
version=${2:?usage: deb_package.sh BUILD_FOLDER VERSION}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

Fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  Fail "cpack failed"
}
deb="$out/byteloom_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || Fail "no $(basename "$deb"); made: $(ls "$out")"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
echo "$contents"
for path in ./usr/bin/byteloom ./usr/share/applications/byteloom.desktop \
  ./usr/share/icons/hicolor/scalable/apps/byteloom.svg ./usr/share/doc/byteloom/copyright \
  ./usr/share/doc/byteloom/changelog.gz ./usr/share/man/man1/byteloom.1.gz; do
  grep -qxF "$path" <<<"$contents" || Fail "the package lacks $path"
done
for size in 16 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/byteloom.png" <<<"$contents" ||
    Fail "the package lacks the ${size} px icon"
done

Field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(Field Package)" == "byteloom" ]] || Fail "package name $(Field Package)"
[[ "$(Field Version)" == "$version" ]] || Fail "version $(Field Version)"
[[ "$(Field Section)" == "editors" ]] || Fail "section $(Field Section)"
[[ "$(Field Maintainer)" == *@* ]] || Fail "maintainer without an address: $(Field Maintainer)"
[[ -n "$(Field Description)" ]] || Fail "no description"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  [[ "$(Field Depends)" == *"$library "* ]] || Fail "Depends lacks $library: $(Field Depends)"
done

# Run as root lintian adds a warning of its own; its tags are what counts.
status=0
lintian --fail-on error --info "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$out/lintian.log" || true
[[ $status -eq 0 ]] || Fail "lintian reports errors (exit status $status)"
echo "PASS"
