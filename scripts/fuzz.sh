#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan, UBSan) and runs each for SECONDS
# (default 30) from its seed corpus in tests/fuzz/corpus/<target>/. Fails when a target crashes,
# leaks, hangs or trips a sanitizer, and prints the reproducer and how to replay it.
#
#   scripts/fuzz.sh [SECONDS]
#   FUZZ_TARGETS="scene_file options" scripts/fuzz.sh 300   # some targets only
#   FUZZ_SEED=7 FUZZ_JOBS=3 scripts/fuzz.sh                 # another seed, three at a time
#
# The seed is fixed (FUZZ_SEED, default 1) so that a run is as repeatable as a timed run can be.
# New inputs a run finds go to build/fuzz/corpus/<target>/, never into the seed corpus; a crash
# found once is kept as a regression case by copying its reproducer into the seed corpus. A new
# reader gets its target as tests/fuzz/NAME_fuzz.cpp and its seeds in tests/fuzz/corpus/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds >= 1)" >&2
    exit 2
fi
seed=${FUZZ_SEED:-1}
jobs=${FUZZ_JOBS:-$(nproc)}
# One target for each tests/fuzz/NAME_fuzz.cpp.
all_targets=$(cd tests/fuzz && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//' | tr '\n' ' ')
targets=${FUZZ_TARGETS:-$all_targets}

source scripts/preset-build.sh
preset_setup fuzz clang-14 libclang-rt-14-dev
preset_build fuzz "$jobs" fuzz_all

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"
# The targets' scratch files, on a memory file system when there is one; gone when this ends.
PR_FUZZ_SCRATCH=$(mktemp -d /dev/shm/pr-fuzz-run-XXXXXX 2>/dev/null || mktemp -d)
export PR_FUZZ_SCRATCH
trap 'rm -rf "$PR_FUZZ_SCRATCH"' EXIT

run_one() {
    local t=$1
    local exe=build/fuzz/tests/fuzz/fuzz_$t
    local work=build/fuzz/corpus/$t
    mkdir -p "$work" "$out/$t"
    # -timeout: an input that takes this long is a hang; -rss_limit_mb: one that takes this much
    # memory is a fault too (the readers cap what they take in).
    if "$exe" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$out/$t/" "$work" "tests/fuzz/corpus/$t" \
        >"$out/$t.log" 2>&1; then
        echo "fuzz: $t ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" |
            grep -o '[0-9]*$') runs)"
        return 0
    fi
    local repro
    repro=$(ls -t "$out/$t/"* 2>/dev/null | head -n 1 || true)
    echo "fuzz: $t FAILED; reproducer: ${repro:-none written (see $out/$t.log)}"
    grep -m1 -E '^==[0-9]+==(ERROR|WARNING)|runtime error|deadly signal|ERROR: libFuzzer' \
        "$out/$t.log" || true
    grep -m8 -E '^ +#[0-9]+ ' "$out/$t.log" || true
    echo "fuzz: replay with $exe ${repro:-<file>}; the whole log is $out/$t.log"
    return 1
}

status=0
pids=()
names=()
for t in $targets; do
    if [[ " $all_targets " != *" $t "* ]]; then
        echo "fuzz: no target \"$t\" (the targets are: $all_targets)" >&2
        exit 2
    fi
    run_one "$t" &
    pids+=($!)
    names+=("$t")
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
        names=("${names[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit "$status"
