#!/usr/bin/env bash
# Frame times of a whole autoplayed level in the window backend (offscreen when there is no
# display) for 1, 2 and all rasteriser threads of the software renderer, beside the floor: the
# same frames drawn with every shading feature off (--render-floor). Prints per thread count
#   render threads=T median=<ms> p95=<ms> floor_median=<ms> ratio=<median / floor_median>
# Run it pinned to quiet cores, e.g. taskset -c 12-14 scripts/bench-render.sh.
#   PR_BENCH_FRAMES  frames timed per run (default 600)
#   PR_BENCH_SIZE    window size (default 540x960)
#   PR_BENCH_THREADS thread counts to run (default "1 2 <all cores>")
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/pipe-restore
[ -x "$bin" ] || { echo "bench-render: build the release preset first" >&2; exit 1; }
frames=${PR_BENCH_FRAMES:-600}
size=${PR_BENCH_SIZE:-540x960}
all=$(nproc)
threads=${PR_BENCH_THREADS:-"1 2 $all"}

# One run: prints "<median> <p95>" of its frame times.
run() {
  local t=$1; shift
  local line
  line=$(LP_NUM_THREADS=$t "$bin" --autoplay --mute --size "$size" --bench-frames "$frames" "$@" |
         grep '^frame-ms ') || { echo "bench-render: the run with $t threads failed" >&2; exit 1; }
  sed -E 's/^frame-ms median=([0-9.]+) p95=([0-9.]+).*/\1 \2/' <<<"$line"
}

for t in $threads; do
  read -r median p95 < <(run "$t")
  read -r floor _ < <(run "$t" --render-floor)
  ratio=$(awk -v a="$median" -v b="$floor" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  echo "render threads=$t median=$median p95=$p95 floor_median=$floor ratio=$ratio"
done
