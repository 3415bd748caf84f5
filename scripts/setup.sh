#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. As root it runs apt-get
# itself; otherwise it prints the one line to run and stops. Nothing is downloaded at build time.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libglm-dev nlohmann-json3-dev libstb-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang-format-14
  xvfb xauth  # a real window for the tests that compare its pictures with the offscreen ones
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || echo "setup: apt-get update failed; trying with the lists at hand" >&2
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: these packages are missing; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
