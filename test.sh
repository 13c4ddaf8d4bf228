#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOMIR_TESTS=ON -DPELLOMIR_WERROR=ON
cmake --build build -j"$(nproc)"
# The code also stays warning-free under clang.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPELLOMIR_TESTS=ON -DPELLOMIR_WERROR=ON
cmake --build build-clang -j"$(nproc)"
cd build
export ALSOFT_DRIVERS=null
ctest --output-on-failure -j"$(nproc)" -LE display
# Display tests one at a time: they share one X server. -noreset keeps the
# server up between two programs: by default it resets when its last client
# leaves and refuses whoever connects during the reset.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -L display
