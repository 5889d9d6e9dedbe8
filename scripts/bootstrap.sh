#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; skips what is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev
  nlohmann-json3-dev libsimdjson-dev libcpp-httplib-dev libsimpleini-dev
  qtkeychain-qt6-dev libfreexl-dev libxlsxwriter-dev libminizip-dev libspreadsheet-writeexcel-perl
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libcurl4-openssl-dev zlib1g-dev libqrencode-dev python3-openpyxl
  openssl zbar-tools fonts-wqy-microhei poppler-utils qt6-translations-l10n libxcb1-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
