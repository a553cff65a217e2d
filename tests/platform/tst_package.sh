#!/usr/bin/env bash
# The Debian package, as a user gets it: built by cpack from the build tree,
# unpacked into a temporary root, checked for its files and its computed
# dependencies, and run from there on the virtual mouse with a home of its
# own. The shipped data is made read-only, as a package manager leaves it;
# the programs must work on a per-user copy and never write the shipped one
# (which, as root, the permission bits alone would not prevent: the test
# compares it before and after).
#
# Usage: tst_package.sh <build dir> <project version>
set -euo pipefail

build=$1
version=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tst_package.XXXXXX")
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    chmod -R u+w "$tmp" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Build the package into a folder of its own, so the test neither uses nor
# leaves a package in the build tree.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack could not build the package"; }
shopt -s nullglob
debs=("$tmp/out"/q718-config_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one q718-config_*.deb, found: ${debs[*]:-none}"
deb=${debs[0]}
echo "built $(basename "$deb")"

# The control fields: name, version, and dependencies that dpkg-shlibdeps
# computed (the Qt libraries) besides the QML modules named by hand.
[ "$(dpkg-deb -f "$deb" Package)" = q718-config ] || fail "wrong package name"
case "$(dpkg-deb -f "$deb" Version)" in
"$version" | "$version"-*) ;;
*) fail "version $(dpkg-deb -f "$deb" Version) is not the project's $version" ;;
esac
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libqt6core6 libqt6gui6 libqt6qml6 libhidapi-hidraw0 libudev1; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib (dpkg-shlibdeps did not run?)"
done

# Debian's own checker accepts the package: no error and no warning. (An
# override would be shipped in the package, each with its reason.)
lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 ||
    { cat "$tmp/lintian.log" >&2; fail "lintian found errors or warnings"; }
echo "lintian: no error, no warning"

# The files a user needs, at the places the system looks for them.
root=$tmp/root
dpkg-deb -x "$deb" "$root"
data=usr/share/q718-config/modules
for f in usr/bin/q718-config usr/bin/q718ctl; do
    [ -f "$root/$f" ] && [ -x "$root/$f" ] || fail "$f missing or not executable"
done
for f in $data/setting/apConfig.bin $data/setting/apConfigD.bin $data/setting/pD.bin \
    $data/setting/p1.bin $data/setting/p10.bin $data/setting/name.bin $data/gun/gunData.bin \
    $data/i18n/English.ini $data/i18n/ChineseSimplified.ini $data/img/logo.ico \
    usr/share/applications/q718-config.desktop \
    usr/share/metainfo/example.talvern_kessra.q718config.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/q718-config.svg \
    usr/share/icons/hicolor/48x48/apps/q718-config.png \
    usr/lib/udev/rules.d/70-q718-config.rules \
    usr/share/doc/q718-config/copyright usr/share/doc/q718-config/changelog.Debian.gz \
    usr/share/man/man1/q718-config.1.gz usr/share/man/man1/q718ctl.1.gz; do
    [ -s "$root/$f" ] || fail "$f missing or empty"
done
grep -q 'TAG+="uaccess"' "$root/usr/lib/udev/rules.d/70-q718-config.rules" ||
    fail "the udev rules give no access to the user at the seat"
# The changelog's newest entry is this version; each manual page documents
# its program's options.
zcat "$root/usr/share/doc/q718-config/changelog.Debian.gz" | head -n 1 |
    grep -q "^q718-config ($version-1) " || fail "the changelog does not start with $version-1"
zcat "$root/usr/share/man/man1/q718ctl.1.gz" | grep -q 'wait' ||
    fail "the manual page of q718ctl lacks its options"
zcat "$root/usr/share/man/man1/q718-config.1.gz" | grep -q -- 'demo' ||
    fail "the manual page of q718-config lacks its options"

# The interface is compiled into the program; its sources are not shipped.
[ ! -e "$root/$data/qml" ] || fail "QML sources were installed"
# The script that applies the rules at installation is valid shell.
dpkg-deb -e "$deb" "$tmp/control"
sh -n "$tmp/control/postinst" || fail "postinst does not parse"

# Run from the unpacked root, with a home and a runtime folder of its own.
chmod -R a-w "$root/usr/share"
(cd "$root/usr/share" && find . -type f -exec sha256sum {} + | sort) >"$tmp/share.before"
mkdir -p "$tmp/home" "$tmp/config" && mkdir -m 700 "$tmp/run"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
export QT_QPA_PLATFORM=offscreen
user=$XDG_CONFIG_HOME/q718-config/modules

out=$("$root/usr/bin/q718-config" --version) || fail "q718-config --version failed"
[ "$out" = "q718-config $version" ] || fail "q718-config --version said: $out"

# q718ctl on the virtual mouse: it connects through the device table of the
# per-user copy and stores what it sends there.
printf '%s\n' 'ui_View.getGlobalData ["mouse/icType"]' 'ui_View.mouseSetReportRate [1]' \
    'ui_View.setData ["mouse/reportRate", 1]' |
    "$root/usr/bin/q718ctl" --demo --trace "$tmp/trace.txt" >"$tmp/ctl.out" 2>"$tmp/ctl.err" ||
    { cat "$tmp/ctl.out" "$tmp/ctl.err" >&2; fail "q718ctl --demo failed"; }
cat "$tmp/ctl.out"
[ "$(grep -c '^=> ' "$tmp/ctl.out")" -eq 3 ] || fail "q718ctl did not answer every call"
grep -q ' > feature ' "$tmp/trace.txt" || fail "q718ctl sent nothing to the virtual mouse"

# The per-user copy was made: every shipped file is there, private.
(cd "$root/$data" && find . -type f) | while read -r f; do
    [ -f "$user/$f" ] || fail "the per-user copy lacks $f"
    [ "$(stat -c %a "$user/$f")" = 600 ] || fail "$user/$f is not private"
done
[ "$(stat -c %a "$XDG_CONFIG_HOME/q718-config")" = 700 ] || fail "the per-user folder is not private"
grep -qx 'reportRate=1' "$user/setting/p1.bin" ||
    fail "the report rate q718ctl set was not stored in the per-user copy"

# The program itself starts, finds the virtual mouse and loads its
# interface. The QML modules it loads from the system must be among the
# package's dependencies: dpkg-shlibdeps cannot see them.
QML_IMPORT_TRACE=1 "$root/usr/bin/q718-config" --demo </dev/null >"$tmp/program.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    grep -q "Device Connect" "$tmp/program.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
sleep 1 # the interface loads right after the connection
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
grep -q "Device Connect" "$tmp/program.log" ||
    { tail -n 40 "$tmp/program.log" >&2; fail "the installed program did not connect to the virtual mouse"; }
qmldirs=$(grep -o 'qmldir found at "/[^"]*"' "$tmp/program.log" | cut -d'"' -f2 | sort -u)
[ -n "$qmldirs" ] || fail "the program loaded no QML module from the system"
for qmldir in $qmldirs; do
    owner=$(dpkg -S "$qmldir" | cut -d: -f1)
    grep -Eq "(^|, )$owner( |,|$)" <<<"$depends" ||
        fail "the program loads $qmldir of $owner, which is not in Depends"
    echo "QML module $qmldir: $owner is a dependency"
done

(cd "$root/usr/share" && find . -type f -exec sha256sum {} + | sort) >"$tmp/share.after"
cmp -s "$tmp/share.before" "$tmp/share.after" || fail "the shipped data was changed"
echo "package OK"
