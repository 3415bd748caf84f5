#!/usr/bin/env bash
# Checks that every C++ file under src/, tests/ and bench/ is formatted by the repository's
# .clang-format (clang-format 14). Prints each file that is not, with the first differences;
# exit status 1 if any. To format a file: clang-format-14 -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$tool" ]; then
    echo "check-format: clang-format-14 not found (scripts/setup.sh installs it)" >&2
    exit 2
fi
version=$("$tool" --version)
case "$version" in
    *"version 14."*) ;;
    *) echo "check-format: wanted clang-format 14, found: $version" >&2; exit 2 ;;
esac

mapfile -t files < <(find src tests bench -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
                         -o -name '*.inl' \) | sort)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$tool" --style=file --dry-run -Werror "${files[@]}" 2>"$report"; then
    grep -E '^[^ ].*: error:' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    head -n 40 "$report" >&2
    echo "check-format: run clang-format-14 -i on the files above" >&2
    exit 1
fi
echo "check-format: ok (${#files[@]} files)"
