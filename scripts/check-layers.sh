#!/usr/bin/env bash
# Include direction between the layers of src/, checked on every #include line:
#   app > shell > game > controllers > util > tween > platform
# A layer includes only itself and the layers below it. Within platform, only platform/backend
# includes SDL or OpenGL headers, and the engine core never includes platform/backend (the app
# picks a backend and hands it in). A layer's detail/ headers are its own: only that layer and its
# tests include them. Tests and benchmarks may include any layer's public headers, but SDL and GL
# headers only in tests/platform/backend. Prints FILE:LINE: what is wrong; exit status 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src tests bench \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' |
    awk '
    BEGIN {
        split("platform tween util controllers game shell app", order, " ")
        for (i in order) rank[order[i]] = i
        faults = 0
    }
    {
        # FILE:LINE:TEXT; file names hold no colon in this tree.
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        header = text
        sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", header)
        sub(/[>"].*$/, "", header)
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
    }'
