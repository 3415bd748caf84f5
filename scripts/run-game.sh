#!/usr/bin/env bash
# Runs the built game. With a display it opens the window; without one it plays a whole level
# by itself offscreen and writes a screenshot of each phase to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/pipe-restore
[ -x "$bin" ] || { echo "run-game: build first (cmake --preset release && cmake --build --preset release --target pipe-restore)" >&2; exit 1; }
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
mkdir -p out
echo "run-game: no display found; playing one level offscreen, screenshots go to $(pwd)/out/"
exec "$bin" --autoplay --phase-shots out "$@"
