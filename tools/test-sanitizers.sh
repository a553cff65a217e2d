#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $ASAN_BUILD_DIR) and runs every test on that build. Extra
# arguments go to ctest (for example -L store).
#
# A finding fails the test it happens in. Leaks and reports that come from
# libraries the program uses rather than from its own code are suppressed in
# tools/sanitizers/, each with the reason; the program's own code has none.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ASAN_BUILD_DIR:-$root/build-asan}"

"$root/tools/deps.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O1 with line tables only: quick to build, still readable stack traces.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DQ718_SANITIZE=ON -DQ718_BENCHMARKS=OFF \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Programs the tests start (the program, q718ctl) see the same settings.
supp="$root/tools/sanitizers"
# Allocation stacks are unwound through the libraries, which are built
# without frame pointers: the suppressions match on their frames.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:fast_unwind_on_malloc=0:malloc_context_size=12"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
