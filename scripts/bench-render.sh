#!/usr/bin/env bash
# Frame times of a whole autoplayed level in the window backend (offscreen when there is no
# display) for 1, 2 and all rasteriser threads of the software renderer, beside the floor: the
# same frames drawn with every shading feature off (--render-floor). Prints per thread count
#   render threads=T median=<ms> p95=<ms> floor_median=<ms> ratio=<median / floor_median>
# then the phone-size rows: a 390x844 phone at device pixel ratio 2, two rasteriser threads, at
# a fixed render scale of 1 and with dynamic resolution (the scale it ended at in brackets):
#   render size=780x1688 threads=2 scale=1 median=<ms> p95=<ms>
#   render size=780x1688 threads=2 scale=auto(0.75) median=<ms> p95=<ms>
# With PR_BENCH_CORES the phone rows are the frame budget's instead, each pinned to its cores
# and judged against it (a p95 of at most 16.7 ms; with auto, a scale of 0.75 or more):
#   render size=780x1688 threads=2 cores=2,3 scale=auto(0.80) median=<ms> p95=<ms> budget=met
#   render size=780x1688 threads=2 cores=2,3 scale=1 median=<ms> p95=<ms> budget=missed
#   render size=780x1688 threads=2 cores=2-4 scale=1 median=<ms> p95=<ms> budget=met
# Run it pinned to quiet cores, e.g. taskset -c 12-14 scripts/bench-render.sh, and with a
# display for the window's own figures (xvfb-run -a -s "-screen 0 800x1700x24" ...; without
# one the frames are drawn offscreen).
#   PR_BENCH_FRAMES  frames timed per run (default 600)
#   PR_BENCH_SIZE    window size (default 540x960)
#   PR_BENCH_THREADS thread counts to run (default "1 2 <all cores>"; "none": only the phone rows)
#   PR_BENCH_PHONE   the phone rows' size (default 780x1688; "none" leaves them out)
#   PR_BENCH_CORES   "TWO THREE": the two cores and the three cores of the budget's rows, as
#                    taskset takes them, e.g. "2,3 2-4"
#   PR_BENCH_SMOOTH  "on": every run with smooth edges (default "off", as a player's window
#                    draws; an autoplayed level would smooth them unasked)
#   PR_BENCH_DOF     "on": the level with its volume's depth of field turned on (a copy of its
#                    scene; default "off", the level as it ships), the rows marked dof=on
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/pipe-restore
[ -x "$bin" ] || { echo "bench-render: build the release preset first" >&2; exit 1; }
frames=${PR_BENCH_FRAMES:-600}
size=${PR_BENCH_SIZE:-540x960}
all=$(nproc)
threads=${PR_BENCH_THREADS:-"1 2 $all"}
[ "$threads" = none ] && threads=""
phone=${PR_BENCH_PHONE:-780x1688}
smooth=${PR_BENCH_SMOOTH:-off}
case "$smooth" in on|off) ;; *) echo "bench-render: PR_BENCH_SMOOTH is on or off" >&2; exit 2 ;; esac
dof=${PR_BENCH_DOF:-off}
case "$dof" in on|off) ;; *) echo "bench-render: PR_BENCH_DOF is on or off" >&2; exit 2 ;; esac
# Each run a data folder of its own: an autoplayed level counts up the level number a player
# keeps (and its paint colour), so every run plays the same first level.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
scene=()  # the level's own scene, or a copy of it with depth of field
mark=""
if [ "$dof" = on ]; then
  sed 's/"depthOfField": false,/"depthOfField": true,/' assets/scenes/game.json >"$data/game-dof.json"
  grep -q '"depthOfField": true' "$data/game-dof.json" ||
    { echo "bench-render: no depth-of-field setting to turn on in game.json" >&2; exit 1; }
  scene=(--scene "$data/game-dof.json")
  mark=" dof=on"
fi

# One run at SIZE with T threads: prints "<median> <p95> <scale>" of its frame times, the scale
# as the frame-ms line ends with it: "1.00", or "auto 0.70" (dynamic resolution, where it ended).
run_at() {
  local at=$1 t=$2; shift 2
  local line dir
  dir=$(mktemp -d "$data/run.XXXXXX")
  line=$(LP_NUM_THREADS=$t "${pin[@]}" "$bin" --autoplay --mute --size "$at" --bench-frames "$frames" \
           --smooth-edges "$smooth" --data-dir "$dir" "${scene[@]}" "$@" |
         grep '^frame-ms ') || { echo "bench-render: the run with $t threads failed" >&2; exit 1; }
  sed -E 's/^frame-ms median=([0-9.]+) p95=([0-9.]+).*render scale ((auto )?[0-9.]+).*/\1 \2 \3/' \
    <<<"$line"
}
run() { run_at "$size" "$@"; }
pin=()  # the command a run starts under: taskset for the budget's rows

for t in $threads; do
  read -r median p95 _ < <(run "$t")
  read -r floor _ < <(run "$t" --render-floor)
  ratio=$(awk -v a="$median" -v b="$floor" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  echo "render threads=$t median=$median p95=$p95 floor_median=$floor ratio=$ratio"
done

# The frame budget at a phone's resolution: auto on two cores alone, scale 1 on two and on three.
if [ "$phone" != none ] && [ -n "${PR_BENCH_CORES:-}" ]; then
  read -r two three <<<"$PR_BENCH_CORES"
  [ -n "$two" ] && [ -n "$three" ] || { echo "bench-render: PR_BENCH_CORES needs two core lists" >&2; exit 2; }
  for row in "$two auto" "$two 1" "$three 1"; do
    read -r cores scale <<<"$row"
    pin=(taskset -c "$cores")
    read -r median p95 mode settled < <(run_at "$phone" 2 --render-scale "$scale")
    shown=$scale verdict=met
    awk -v p="$p95" 'BEGIN { exit !(p > 16.7) }' && verdict=missed
    if [ "$mode" = auto ]; then
      shown="auto($settled)"
      awk -v s="$settled" 'BEGIN { exit !(s < 0.75) }' && verdict=missed
    fi
    echo "render size=$phone threads=2 cores=$cores scale=$shown$mark median=$median p95=$p95 budget=$verdict"
  done
  exit 0
fi

if [ "$phone" != none ]; then
  for scale in 1 auto; do
    read -r median p95 mode settled < <(run_at "$phone" 2 --render-scale "$scale")
    shown=$scale
    [ "$mode" = auto ] && shown="auto($settled)"
    echo "render size=$phone threads=2 scale=$shown$mark median=$median p95=$p95"
  done
fi
