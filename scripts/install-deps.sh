#!/usr/bin/env bash
# Installs the Debian packages Velmora needs that are not there yet.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

# libqpdf-dev: the build adds the bookmarks and contents links to the PDF manual with qpdf.
# libpq-dev: the archives on a PostgreSQL server.
packages=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          fonts-liberation2 fonts-dejavu-core poppler-utils libqpdf-dev libpq-dev "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
# Only what the packages depend on: none of their recommended companions is needed to build,
# test or run Velmora (for xdg-utils they are about 50 packages, perl and a terminal among
# them, which xdg-open uses only to tell file types apart, as `file` does too).
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
