#!/usr/bin/env bash
# The QML lint: the interface passes it, and the faults it exists for fail it.
#
#     tst_qmllint.sh SOURCE_DIR
set -uo pipefail
src="$1"
fixtures="$src/tests/qml/lint"
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# The interface as shipped has no warning left.
if ! out="$(bash "$src/tools/qmllint.sh" 2>&1)"; then
    fail "the interface does not pass qmllint:"
    echo "$out"
else
    echo "PASS: the interface: ${out##*$'\n'}"
fi

# The two kinds of report the policy lets pass, and nothing else.
if ! out="$(bash "$src/tools/qmllint.sh" "$fixtures/Sound.qml" 2>&1)"; then
    fail "an id of the same file inside a component or a context property failed:"
    echo "$out"
else
    echo "PASS: ids of the same file and context properties pass"
fi

out="$(bash "$src/tools/qmllint.sh" "$fixtures/Faulty.qml" 2>&1)"
status=$?
[ $status -eq 1 ] || fail "a faulty file exited with $status, not 1"
for expected in \
    'Faulty.qml:3:1: Unused import' \
    'Faulty.qml:16:19: Unqualified access to "scren"' \
    'Faulty.qml:18:22: Unqualified access to "ui_Veiw"' \
    'Faulty.qml:23:' \
    'Faulty.qml:26:' \
    'Faulty.qml:28:13: Unqualified access to "row"' \
    'qmllint: 1 files, 6 warnings'; do
    if ! grep -qF "$expected" <<<"$out"; then
        fail "not reported: $expected"
    fi
done
[ $failed -eq 0 ] && echo "PASS: each fault of the faulty file is reported"
[ $failed -eq 0 ] || echo "$out"
exit $failed
