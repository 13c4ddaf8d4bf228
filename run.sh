#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOMIR_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build/game
exec ./pellomir "$@"
