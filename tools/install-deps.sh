#!/usr/bin/env bash
# Installs the Debian packages Ironpulse builds and tests with, when any is missing.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev libsqlite3-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
          libepoxy-dev libglm-dev libbullet-dev libgl1 libgl1-mesa-dri libegl1 libegl-mesa0 libgles2)
# The fuzz run (make fuzz, CI) needs clang and its libFuzzer runtime as well.
if [ "${1:-}" = "--with-fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# The browser build (make web, make test-web): emscripten, the tools that unpack Debian's sources
# of its libraries, and headless Chromium for its tests (puppeteer-core comes from npm).
if [ "${1:-}" = "--with-web" ]; then
  packages+=(emscripten dpkg-dev chromium-headless-shell)
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "error: these packages are missing and installing them needs root: ${missing[*]}" >&2
  echo "       run: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
