#!/usr/bin/env bash
# Formats every C++ and QML source the repository tracks: C++ with
# clang-format and the repository's .clang-format, QML with Qt's qmlformat.
#
#     bash tools/format.sh           rewrite what is not formatted
#     bash tools/format.sh --check   change nothing; list what is not
#                                    formatted and fail (run before a commit;
#                                    CI runs it too)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
fi
"$root/tools/deps.sh"
cd "$root"
qmlformat=/usr/lib/qt6/bin/qmlformat

mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
mapfile -t qml < <(git ls-files '*.qml')

unformatted=()
for f in "${cxx[@]}"; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        unformatted+=("$f")
    fi
done
for f in "${qml[@]}"; do
    # qmlformat refuses to write a file whose meaning its output would
    # change; that counts as not formatted too.
    if ! formatted="$("$qmlformat" "$f" 2>/dev/null)" || [ "$formatted" != "$(cat "$f")" ]; then
        unformatted+=("$f")
    fi
done

if [ ${#unformatted[@]} -eq 0 ]; then
    echo "format: ${#cxx[@]} C++ and ${#qml[@]} QML files formatted"
    exit 0
fi
if $check; then
    echo "format: not formatted (bash tools/format.sh rewrites them):"
    printf '    %s\n' "${unformatted[@]}"
    exit 1
fi
for f in "${unformatted[@]}"; do
    case "$f" in
    *.qml)
        "$qmlformat" -i "$f"
        rm -f "$f~"
        ;;
    *) clang-format -i "$f" ;;
    esac
    echo "format: rewrote $f"
done
