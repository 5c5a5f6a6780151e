#!/usr/bin/env bash
# Installs the Debian packages Velmora needs that are not there yet.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          fonts-liberation2 fonts-dejavu-core poppler-utils "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
