#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOMIR_TESTS=ON
cmake --build build -j"$(nproc)"
cd build
export ALSOFT_DRIVERS=null
ctest --output-on-failure -j"$(nproc)" -LE display
# Display tests one at a time: they share one X server.
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -L display
