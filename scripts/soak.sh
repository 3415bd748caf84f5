#!/usr/bin/env bash
# Long play: the game plays LEVELS levels by itself (default 1000), first in the ASan/UBSan build,
# which must finish with no sanitizer report, then in the release build, which prints its peak
# memory (maximum resident set size) at 100 levels and at LEVELS and their ratio. Fails when a
# run fails, a sanitizer reports, or the peak at LEVELS exceeds the one at 100 by more than 5 %.
# Not part of CI (the sanitizer run takes minutes).
#
#   scripts/soak.sh [LEVELS]
#   SOAK_SKIP_ASAN=1 scripts/soak.sh    # the memory figures only
set -euo pipefail
cd "$(dirname "$0")/.."

levels=${1:-1000}
if ! [[ "$levels" =~ ^[0-9]+$ ]] || [ "$levels" -lt 100 ]; then
    echo "usage: scripts/soak.sh [LEVELS]  (a whole number >= 100)" >&2
    exit 2
fi
jobs=${JOBS:-4}

source scripts/preset-build.sh
preset_setup soak time

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

if [ "${SOAK_SKIP_ASAN:-0}" != 1 ]; then
    preset_build asan "$jobs" pipe-restore
    echo "soak: $levels levels under ASan and UBSan"
    log="$data/asan.log"
    status=0
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        build/asan/pipe-restore --headless --autoplay --levels "$levels" --data-dir "$data/asan" \
        >"$log" 2>&1 || status=$?
    tail -n 3 "$log"
    if [ "$status" -ne 0 ] || grep -qE 'Sanitizer|runtime error' "$log"; then
        grep -m 20 -E 'Sanitizer|runtime error|^ +#[0-9]+ ' "$log" || true
        echo "soak: the sanitizer run failed (status $status); the whole log: $log" >&2
        trap - EXIT
        exit 1
    fi
fi

preset_build release "$jobs" pipe-restore

# Peak memory in kB of one release run of N levels.
peak() {
    local n=$1
    local report="$data/time-$n.txt"
    /usr/bin/time -v build/release/pipe-restore --headless --autoplay --levels "$n" \
        --data-dir "$data/release-$n" >"$data/release-$n.log" 2>"$report" || {
        cat "$report" >&2
        echo "soak: the release run of $n levels failed" >&2
        exit 1
    }
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$report"
}

small=$(peak 100)
large=$(peak "$levels")
echo "soak: peak memory (max RSS) 100 levels: $small kB, $levels levels: $large kB"
awk -v a="$small" -v b="$large" -v n="$levels" 'BEGIN {
    r = b / a
    printf "soak: ratio %d/100 levels: %.4f (%+.2f %%, the goal is within 5 %%)\n", n, r, (r - 1) * 100
    exit (r > 1.05) ? 1 : 0
}'
