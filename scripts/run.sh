#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder build/Velmora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

# xdg-utils opens the manual, the exports, e-mail and web addresses in the user's programs;
# on a desktop without its own opener it tells file types apart with `file`.
bash scripts/install-deps.sh xdg-utils file
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --build build
exec build/Velmora/Velmora
