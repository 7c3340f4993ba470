#!/usr/bin/env bash
# Installs with apt-get what Byteloom needs to build, test and run, and only
# what is missing; does nothing when everything is there. Given package
# names, installs those instead (scripts/arm64-check.sh does).
set -euo pipefail

packages=("$@")
[[ ${#packages[@]} -gt 0 ]] || packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev zlib1g-dev libxxhash-dev libisal-dev
  xxhash python3
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils fonts-dejavu-core
  dpkg-dev lintian desktop-file-utils
  imagemagick
  clang libclang-rt-14-dev
)

# A package installed for this machine's architecture (or for all) counts;
# one installed only for another (the arm64 check's) does not. A name that
# names its architecture ("zlib1g-dev:arm64") is looked up as it is.
native=$(dpkg --print-architecture)
missing=()
for package in "${packages[@]}"; do
  installed=$(dpkg-query -W -f='${Architecture} ${Status}\n' "$package" 2>/dev/null || true)
  if [[ "$package" == *:* ]]; then
    grep -q ' install ok installed$' <<<"$installed" || missing+=("$package")
  else
    grep -Eq "^($native|all) install ok installed$" <<<"$installed" || missing+=("$package")
  fi
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
