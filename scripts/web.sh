#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ (a folder of static files: index.html, the
# .js, the .wasm and the packed assets).
#
#   scripts/web.sh            install what is missing, build the libraries once, build the game
#   scripts/web.sh --serve    the same, then serve build/web/ on 127.0.0.1 and print the address
#                             (compressed copies with Content-Encoding: web/serve.py)
#   scripts/web.sh --deps     only the libraries
#   scripts/web.sh --test     the same build plus the tests: the unit tests and play scripts under
#                             node, then the browser smoke test in headless Chromium, with the
#                             page's audit (the auditor pinned in tests/web/audit/, from npm)
#
# Needs: Debian's emscripten package, and SDL2, freetype and SDL2_ttf compiled for the web. Those
# three are built once from Debian's own source packages into a cache folder outside the source
# tree ($PR_WEB_CACHE, by default ~/.cache/pipe-restore-web) and reused by later runs.
#
# Exit status 3: what the web build needs could not be installed or fetched here.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
deps_only=0
run_tests=0
port=${PR_WEB_PORT:-8017}
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --deps) deps_only=1 ;;
    --test) run_tests=1 ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $arg (try --help)" >&2; exit 2 ;;
  esac
done

cache=${PR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pipe-restore-web}
prefix=$cache/prefix
jobs=${PR_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
# Debian's emscripten finds its node modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
source scripts/preset-build.sh

# Source packages come from the same archive as the binary ones: one deb-src entry beside the
# system's own, added once.
ensure_sources() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1 && \
     [ -n "$(apt-get source --print-uris libsdl2 2>/dev/null | grep -F .dsc)" ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "web.sh: no deb-src entry for the Debian archive; add one (as root) and run apt-get update" >&2
    exit 1
  fi
  local list=/etc/apt/sources.list.d/pipe-restore-web-src.sources
  local base=/etc/apt/sources.list.d/debian.sources
  if [ -f "$base" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$base" >"$list"
  else
    local line
    line=$(grep -E '^deb [^ ]*debian' /etc/apt/sources.list | head -n1 || true)
    [ -n "$line" ] || { echo "web.sh: no Debian archive in the apt sources" >&2; exit 1; }
    echo "deb-src ${line#deb }" >"$list"
  fi
  apt-get -o DPkg::Lock::Timeout=300 update -qq || { echo "web.sh: apt-get update failed" >&2; exit 3; }
}

# Unpacks one source package into $cache/src/NAME (once) and prints the folder.
fetch_source() {
  local name=$1
  local dir=$cache/src/$name
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$name" >/dev/null) || {
      echo "web.sh: the source package $name could not be fetched" >&2
      exit 3
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 \( -type d -o -type l \) | head -n1
}

build_lib() {
  local name=$1; shift
  local stamp=$prefix/.built-$name
  [ -f "$stamp" ] && return 0
  local src
  src=$(fetch_source "$name")
  echo "web.sh: building $name for the web ($src)"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$name.log" 2>&1 \
    || { tail -n 30 "$cache/build-$name.log" >&2; exit 1; }
  cmake --build "$cache/build/$name" -j"$jobs" >>"$cache/build-$name.log" 2>&1 \
    && cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 \
    || { tail -n 30 "$cache/build-$name.log" >&2; exit 1; }
  touch "$stamp"
}

# The header-only libraries are the system's own: their headers are linked into the prefix (the
# web build must not see /usr/include, whose C library is the host's) and their package files
# copied beside them, where they find the headers relative to themselves.
link_headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  for h in nlohmann glm stb; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
  for c in nlohmann_json glm; do
    rm -rf "$prefix/share/cmake/$c"
    cp -r "/usr/share/cmake/$c" "$prefix/share/cmake/$c"
  done
}

build_deps() {
  need_packages web.sh emscripten dpkg-dev cmake make fonts-dejavu-core libglm-dev \
    nlohmann-json3-dev libstb-dev libgtest-dev python3 brotli fonttools
  ensure_sources
  mkdir -p "$prefix"
  build_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  build_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_INSTALL=ON
  link_headers
  # The unit tests' framework, from the sources Debian ships with it.
  if [ ! -f "$prefix/.built-googletest" ]; then
    mkdir -p "$cache/src/googletest"
    ln -sfn /usr/src/googletest "$cache/src/googletest/googletest"
    touch "$cache/src/googletest/.unpacked"
  fi
  build_lib googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
}

# The auditor the smoke test holds the page to, at the versions tests/web/audit/ pins, installed
# once into the cache (again when the pinned versions change); without npm the audit is skipped.
install_audit() {
  local dir=$cache/audit
  local bin=$dir/node_modules/.bin/lighthouse
  mkdir -p "$cache"
  (
    flock 9  # two test runs at once install it once
    if [ ! -x "$bin" ] || ! cmp -s tests/web/audit/package-lock.json "$dir/package-lock.json"; then
      if command -v npm >/dev/null; then
        rm -rf "$dir" && mkdir -p "$dir" &&
          cp tests/web/audit/package.json tests/web/audit/package-lock.json "$dir/" &&
          (cd "$dir" && npm ci --no-audit --no-fund --silent) ||
          { echo "web.sh: the page's auditor could not be installed"; rm -rf "$dir"; }
      fi
    fi
  ) 9>"$cache/audit.lock"
  [ -x "$bin" ] && export PR_WEB_AUDIT=$bin
  return 0
}

build_deps
[ "$deps_only" -eq 1 ] && exit 0

if [ "$run_tests" -eq 1 ]; then
  PR_WEB_PREFIX=$prefix preset_build web "$jobs"
else
  PR_WEB_PREFIX=$prefix preset_build web "$jobs" pipe-restore-site
fi
echo "web.sh: built $root/build/web/ ($(gzip -9 -c build/web/pipe-restore.wasm | wc -c) bytes of wasm, gzipped)"

if [ "$run_tests" -eq 1 ]; then
  ctest --preset web -j"$jobs"
  # The smoke test skips by itself when no browser starts; a failed install only means that.
  dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || \
    ( [ "$(id -u)" -eq 0 ] && DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
        install -y -qq --no-install-recommends chromium ) || \
    echo "web.sh: chromium could not be installed"
  install_audit
  python3 tests/web/smoke.py build/web
fi

if [ "$serve" -eq 1 ]; then
  echo "web.sh: serving at http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 web/serve.py "$root/build/web" "$port"
fi
