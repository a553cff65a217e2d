#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build-fuzz/ (or $FUZZ_BUILD_DIR) and
# fuzzes each for the given number of seconds (30 unless told), one after the
# other:
#
#     bash tools/fuzz.sh [seconds-per-target] [target...]
#
# Each run starts from the target's seed corpus and regressions in
# tests/fuzz/; what it finds on the way is kept in build-fuzz/corpus/<target>/
# for the next run, the repository's folders are only read. An input that
# breaks something is saved under build-fuzz/failures/<target>/, and the
# script stops with status 1: fix the fault, then add the input to
# tests/fuzz/regressions/<target>/ so the normal tests replay it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
shift || true
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"

"$root/tools/deps.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O1 with line tables only: quick to build, still readable stack traces.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DQ718_FUZZ=ON -DQ718_BENCHMARKS=OFF \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target q718-fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$root"/tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

# Bounds on each input: a reader that takes longer or grows bigger than
# this is at fault.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
summary=()
for t in "${targets[@]}"; do
    binary="$build/tests/fuzz/$t"
    corpus="$build/corpus/$t"
    failures="$build/failures/$t"
    work="$build/tmp/$t"
    mkdir -p "$corpus" "$failures" "$work"
    echo "== $t: fuzzing for $seconds s"
    log="$build/$t.log"
    # The targets make their temporary program folder under $TMPDIR.
    if TMPDIR="$work" "$binary" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$failures/" "$corpus" "$root/tests/fuzz/corpus/$t" \
        "$root/tests/fuzz/regressions/$t" >"$log" 2>&1; then
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
        summary+=("$t: ${runs:-?} executions, no failure")
    else
        status=1
        tail -n 40 "$log"
        summary+=("$t: FAILED, input kept in $failures/ (log: $log)")
    fi
    rm -rf "$work"
done

echo "== Fuzzing, $seconds s per target:"
printf '   %s\n' "${summary[@]}"
exit "$status"
