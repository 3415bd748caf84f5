#!/usr/bin/env bash
# Include direction between the layers of src/, checked on every #include line:
#   app > shell > game > controllers > util > tween > platform
# A layer includes only itself and the layers below it. Within platform, only platform/backend
# includes SDL or OpenGL headers, and the engine core never includes platform/backend (the app
# picks a backend and hands it in). A layer's detail/ headers are its own: only that layer and its
# tests include them. Tests and benchmarks may include any layer's public headers, but SDL and GL
# headers only in tests/platform/backend.
#
# Inside src/platform, the folders keep the same rule, bottom first:
#   core < services < world < components < render < scene < engine < backend
# a folder includes only itself and the folders before it. And no two modules anywhere in src/
# (a header and its source with the same name are one module) include each other, however
# indirectly.
#
# Inside the engine a folder's detail/ headers are its own in the same way, and only
# engine/facades.cpp reads World::Current() (the engine's other code is handed its world).
#
# Prints FILE:LINE: what is wrong, and each include cycle; exit status 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."

# FILE<tab>LINE<tab>HEADER for each include whose opening matches $1 in the folders that follow.
includes() {
    local opening=$1
    shift
    grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$opening" "$@" \
        --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' |
        sed -E 's/^([^:]*):([0-9]+):[[:blank:]]*#[[:blank:]]*include[[:blank:]]*[<"]([^>"]*).*$/\1\t\2\t\3/'
}

status=0
includes '[<"]' src tests bench |
    awk -F '\t' '
    BEGIN {
        split("platform tween util controllers game shell app", order, " ")
        for (i in order) rank[order[i]] = i
        faults = 0
    }
    {
        file = $1; line = $2; header = $3
        where = file ":" line

        if (header ~ /^(SDL|SDL2\/|GL\/|GLES|EGL\/|KHR\/|glad\/)/) {
            if (file !~ /^(src|tests)\/platform\/backend\//) {
                print where ": includes <" header ">: only platform/backend touches SDL or GL"
                faults++
            }
            next
        }
        split(file, parts, "/")
        layer = parts[2]
        target = header; sub(/\/.*/, "", target)
        if (header ~ /(^|\/)detail\// && (target in rank) && target != layer &&
            (parts[1] == "src" || parts[1] == "tests" || parts[1] == "bench")) {
            print where ": includes " header ", an internal header of " target
            faults++
            next
        }
        # Inside the engine a folder'"'"'s detail/ is its own too (its tests may include it).
        if (target == "platform" && header ~ /^platform\/[^\/]+\/detail\//) {
            split(header, hp, "/")
            if (!(parts[2] == "platform" && parts[3] == hp[2])) {
                print where ": includes " header ", an internal header of platform/" hp[2]
                faults++
                next
            }
        }
        if (parts[1] != "src") next
        if (target == header || !(target in rank) || !(layer in rank)) next
        if (rank[target] > rank[layer]) {
            print where ": " layer " includes " header ", a layer above it"
            faults++
        } else if (layer == "platform" && header ~ /^platform\/backend\// &&
                   file !~ /^src\/platform\/backend\//) {
            print where ": the engine core includes " header ": backends are chosen by the app"
            faults++
        }
    }
    END {
        if (faults > 0) {
            print "check-layers: " faults " include(s) against the layer order"
            exit 1
        }
        print "check-layers: ok"
    }' || status=1

includes '"' src |
    awk -F '\t' '
    BEGIN {
        split("core services world components render scene engine backend", order, " ")
        for (i in order) rank[order[i]] = i
        faults = 0
        n = 0
    }
    function module(path) {
        sub(/\.(h|hpp|cpp|inl)$/, "", path)
        return path
    }
    function node(m) {
        if (!(m in id)) {
            id[m] = ++n
            name[n] = m
        }
        return id[m]
    }
    {
        file = $1; line = $2; header = $3
        from = file; sub(/^src\//, "", from)
        split(from, f, "/")
        split(header, h, "/")
        if (f[1] == "platform" && h[1] == "platform" && (f[2] in rank) && (h[2] in rank) &&
            rank[h[2]] > rank[f[2]]) {
            print file ":" line ": platform/" f[2] " includes " header ", of platform/" h[2] \
                  " after it"
            faults++
        }
        a = node(module(from))
        b = node(module(header))
        if (a != b) reach[a, b] = 1
    }
    END {
        # Transitive closure: a few hundred modules, so the cube is still cheap.
        for (k = 1; k <= n; k++)
            for (i = 1; i <= n; i++)
                if ((i, k) in reach)
                    for (j = 1; j <= n; j++)
                        if ((k, j) in reach) reach[i, j] = 1
        # Modules sorted by name, so that each cycle prints in one order.
        for (i = 1; i <= n; i++) sorted[i] = name[i]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
            }
        for (i = 1; i <= n; i++) {
            a = id[sorted[i]]
            if (a in seen || !((a, a) in reach)) continue
            cycle = sorted[i]
            for (j = i + 1; j <= n; j++) {
                b = id[sorted[j]]
                if (((a, b) in reach) && ((b, a) in reach)) {
                    cycle = cycle " " sorted[j]
                    seen[b] = 1
                }
            }
            print "include cycle among: " cycle
            faults++
        }
        if (faults > 0) {
            print "check-layers: " faults " fault(s): the order inside src/platform, or a cycle"
            exit 1
        }
        print "check-layers: ok inside src/platform, and no include cycle in src/"
    }' || status=1
# The engine reads the current world in one place, engine/facades.cpp; everything else in it
# takes its world (or its registry, or its host) from what it is handed.
grep -rnE 'World::Current\(' src/platform --include='*.h' --include='*.cpp' |
    grep -v '^src/platform/engine/facades\.cpp:' |
    sed -E 's/^([^:]*:[0-9]+):.*$/\1: reads World::Current() outside engine\/facades.cpp/' |
    grep . && status=1
exit "$status"
