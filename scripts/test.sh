#!/usr/bin/env bash
# Checks that every include in src/ points down the layers, installs what is missing, builds
# everything and runs the whole test suite headless, then replays each fuzz target's corpus
# once, input by input (a clang build of its own). Any failure fails the command.
set -euo pipefail
cd "$(dirname "$0")/.."

# First, as it takes a second: an include that points up fails the command at once.
bash scripts/check-layers.sh

# postgresql: the tests run the server store against a private server of their own;
# openssl makes its TLS certificates.
bash scripts/install-deps.sh clang libclang-rt-14-dev postgresql openssl
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build-tests
# CTest starts and stops the private server; should ctest itself be killed, it stops here.
trap 'bash scripts/test-server.sh stop build-tests/test-server' EXIT
(cd build-tests && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
bash scripts/test-server.sh stop build-tests/test-server
trap - EXIT

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
    -DVELMORA_BUILD_MANUAL=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --build build-fuzz --target velmora_fuzzers
cd build-fuzz
ctest --output-on-failure -j2
