#!/usr/bin/env bash
# Lints the interface's QML with Qt's qmllint and fails on any warning, with
# two kinds of report that this Qt (6.4) gives in error and lets pass:
#
#   - unqualified access to an id of the same file from inside a Component,
#     a delegate or an inline component that the id's own component holds:
#     the id resolves at run time, but qmllint 6.4 stops at the Component's
#     edge (Qt 6.5 binds such ids with "pragma ComponentBehavior: Bound",
#     which 6.4 does not have). An id declared inside a delegate and named
#     outside it still fails;
#   - unqualified access to a name the program publishes to its QML with
#     setContextProperty (ui_View, hid, ui_Ctl, autoProfile): qmllint never
#     sees context properties. The names are read from the program's C++ so
#     a misspelt or retired one still fails.
#
# Everything else qmllint warns about fails: an unknown name, a property that
# does not exist, a type that does not fit, a missing import, and of its
# notes an import that nothing uses.
#
#     bash tools/qmllint.sh                 lint modules/qml
#     bash tools/qmllint.sh FILE.qml...     lint the given files instead
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
qmllint=/usr/lib/qt6/bin/qmllint
if [ ! -x "$qmllint" ] || ! command -v python3 >/dev/null; then
    "$root/tools/deps.sh"
fi

if [ $# -gt 0 ]; then
    files=("$@")
else
    cd "$root"
    mapfile -t files < <(git ls-files 'modules/qml/*.qml')
fi

report="$(mktemp)"
trap 'rm -f "$report"' EXIT
# qmllint's own exit code is not used: the policy below decides.
"$qmllint" --json "$report" "${files[@]}" >/dev/null 2>&1 || true
python3 "$root/tools/qmllint_policy.py" "$report" "$root/app" "${#files[@]}"
