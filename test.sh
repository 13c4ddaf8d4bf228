#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOMIR_TESTS=ON -DPELLOMIR_WERROR=ON
cmake --build build -j"$(nproc)"
# The code also stays warning-free under clang. That build has a folder of its
# own and AddressSanitizer and UndefinedBehaviorSanitizer in it: all the tests
# run in it again below. It takes the sounds the first build synthesised.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOMIR_TESTS=ON \
      -DPELLOMIR_WERROR=ON -DPELLOMIR_SANITIZE=ON -DPELLOMIR_HEADER_CHECK=OFF -DPELLOMIR_SOUNDS_FROM="$PWD/build"
cmake --build build-clang -j"$(nproc)"

export ALSOFT_DRIVERS=null
# In the sanitizer build a memory error, a leak or undefined behaviour fails
# the test that made it. That covers every recorded solution's replay, the
# hostile levels, the kill -9 test and the fuzz regression corpora. Leaks of
# the GL driver, X, fontconfig and OpenAL are named in
# tests/sanitizer/lsan.supp. The plain build ignores these settings.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1

# Tests that need no display run several at a time (-j). Display tests run one
# at a time: they share one X server. -noreset keeps the server up between two
# programs: by default it resets when its last client leaves and refuses
# whoever connects during the reset.
tests_without_display() { (cd "$1" && ctest --output-on-failure -j"$(nproc)" -LE display); }
tests_on_display() { (cd "$1" && xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -L display); }
# The GL driver is unloaded before the leak check runs, so its leaks cannot be
# named: the sanitizer build's display tests run without the leak check, with
# every other check.
sanitizer_tests_on_display() { ASAN_OPTIONS=detect_leaks=0 tests_on_display build-clang; }

# A display test mostly waits for the X server and leaves a core idle, so one
# build's display tests run beside the other build's other tests (a build
# folder holds one test run at a time). The display tests' report follows.
beside() {  # beside "DISPLAY RUN" "OTHER RUN": both at once; fails if either failed
  local log status=0 display
  log=$(mktemp)
  $1 >"$log" 2>&1 &
  display=$!
  $2 || status=$?
  wait "$display" || status=$?
  cat "$log"
  rm -f "$log"
  return "$status"
}
beside sanitizer_tests_on_display "tests_without_display build"
beside "tests_on_display build" "tests_without_display build-clang"
