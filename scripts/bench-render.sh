#!/usr/bin/env bash
# Frame times of a whole autoplayed level in the window backend (offscreen when there is no
# display) for 1, 2 and all rasteriser threads of the software renderer, beside the floor: the
# same frames drawn with every shading feature off (--render-floor). Prints per thread count
#   render threads=T median=<ms> p95=<ms> floor_median=<ms> ratio=<median / floor_median>
# then the phone-size rows: a 390x844 phone at device pixel ratio 2, two rasteriser threads, at
# a fixed render scale of 1 and with dynamic resolution (the scale it ended at in brackets):
#   render size=780x1688 threads=2 scale=1 median=<ms> p95=<ms>
#   render size=780x1688 threads=2 scale=auto(0.75) median=<ms> p95=<ms>
# Run it pinned to quiet cores, e.g. taskset -c 12-14 scripts/bench-render.sh.
#   PR_BENCH_FRAMES  frames timed per run (default 600)
#   PR_BENCH_SIZE    window size (default 540x960)
#   PR_BENCH_THREADS thread counts to run (default "1 2 <all cores>")
#   PR_BENCH_PHONE   the phone rows' size (default 780x1688; "none" leaves them out)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/pipe-restore
[ -x "$bin" ] || { echo "bench-render: build the release preset first" >&2; exit 1; }
frames=${PR_BENCH_FRAMES:-600}
size=${PR_BENCH_SIZE:-540x960}
all=$(nproc)
threads=${PR_BENCH_THREADS:-"1 2 $all"}
phone=${PR_BENCH_PHONE:-780x1688}
# Each run a data folder of its own: an autoplayed level counts up the level number a player
# keeps (and its paint colour), so every run plays the same first level.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One run at SIZE with T threads: prints "<median> <p95> <scale>" of its frame times, the scale
# as the frame-ms line ends with it: "1.00", or "auto 0.70" (dynamic resolution, where it ended).
run_at() {
  local at=$1 t=$2; shift 2
  local line dir
  dir=$(mktemp -d "$data/run.XXXXXX")
  line=$(LP_NUM_THREADS=$t "$bin" --autoplay --mute --size "$at" --bench-frames "$frames" \
           --data-dir "$dir" "$@" |
         grep '^frame-ms ') || { echo "bench-render: the run with $t threads failed" >&2; exit 1; }
  sed -E 's/^frame-ms median=([0-9.]+) p95=([0-9.]+).*render scale ((auto )?[0-9.]+).*/\1 \2 \3/' \
    <<<"$line"
}
run() { run_at "$size" "$@"; }

for t in $threads; do
  read -r median p95 _ < <(run "$t")
  read -r floor _ < <(run "$t" --render-floor)
  ratio=$(awk -v a="$median" -v b="$floor" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  echo "render threads=$t median=$median p95=$p95 floor_median=$floor ratio=$ratio"
done

if [ "$phone" != none ]; then
  for scale in 1 auto; do
    read -r median p95 mode settled < <(run_at "$phone" 2 --render-scale "$scale")
    shown=$scale
    [ "$mode" = auto ] && shown="auto($settled)"
    echo "render size=$phone threads=2 scale=$shown median=$median p95=$p95"
  done
fi
