# Sourced, not run: what scripts/fuzz.sh, scripts/soak.sh and scripts/web.sh do before they run
# what they built.
#
#   source scripts/preset-build.sh
#   need_packages TAG PACKAGE...         these Debian packages, installed when missing
#   preset_setup TAG [PACKAGE...]        the build's packages (scripts/setup.sh), then these
#   preset_build PRESET JOBS [TARGET...] configure and build one CMake preset
#
# TAG starts the lines they print. A missing package is installed when running as root; anyone
# else gets the line to run, and the script stops with status 1. When apt-get cannot install them
# the script stops with status 3 (what the build needs cannot be had on this machine).

need_packages() {
    local tag=$1
    shift
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "$tag: missing ${missing[*]}; install them with: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "$tag: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=300 update -qq ||
        echo "$tag: apt-get update failed; trying with the lists at hand" >&2
    apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}" || {
        echo "$tag: ${missing[*]} could not be installed" >&2
        exit 3
    }
}

preset_setup() {
    local tag=$1
    shift
    scripts/setup.sh
    need_packages "$tag" "$@"
}

preset_build() {
    local preset=$1 jobs=$2
    shift 2
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs" "${targets[@]}"
}
