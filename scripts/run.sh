#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder build/Velmora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh xdg-utils
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --build build
exec build/Velmora/Velmora
