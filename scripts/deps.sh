#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent; silent when all are present.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  libfmt-dev libspdlog-dev libbullet-dev libtweeny-dev
  libsdl2-dev libepoxy-dev libfreetype-dev fonts-dejavu-core libtinygltf-dev
  libopenal-dev libsndfile1-dev libimgui-dev libtinyobjloader-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libegl-dev libegl-mesa0 libgl1-mesa-dri
  clang-14 libclang-rt-14-dev xvfb ccache
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
