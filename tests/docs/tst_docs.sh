#!/usr/bin/env bash
# The README and docs/ name files, folders, programs and options; each of
# them must exist as named, so that a newcomer who follows the docs never
# meets a path or a command that is not there.
#   - every relative Markdown link points at a file of the repository;
#   - every path in `code` under a top folder of the repository exists (in
#     the source tree, or for build/... in the build tree); <placeholders>,
#     NNN and * stand for any name, {a,b} for each of a and b;
#   - every benchmark named exists in the build tree;
#   - every q718ctl and q718-config command line in the docs uses options
#     and verbs the program's own --help lists.
#
# Usage: tst_docs.sh <source dir> <build dir>
set -uo pipefail

src=$1
build=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

docs=("$src/README.md" "$src"/docs/*.md)
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# Markdown links: [text](target) where target is no web address.
for doc in "${docs[@]}"; do
    dir=$(dirname "$doc")
    while IFS= read -r target; do
        target=${target%%#*}
        [ -z "$target" ] && continue
        [ -e "$dir/$target" ] || fail "$(basename "$doc") links to $target, which does not exist"
    done < <(grep -oE '\]\([^)]+\)' "$doc" | sed -E 's/^\]\(//; s/\)$//' | grep -vE '^(https?|mailto):')
done

# Paths in `code` that start with a top folder of the repository.
top='(app|device|store|bridge|keys|platform|modules|tests|bench|tools|docs|build)/'
checked=0
while IFS= read -r path; do
    path=${path%% *}
    root=$src
    if [[ $path == build/* ]]; then
        root=$build
        path=${path#build/}
    fi
    pattern=$(sed -E 's/<[^>]*>/*/g; s/NNN/*/g' <<<"$path")
    # Only names, slashes, globs and braces: safe to expand.
    if ! [[ $pattern =~ ^[][A-Za-z0-9_.@*/{},+-]*$ ]]; then
        fail "cannot read the path $path"
        continue
    fi
    expanded=$(set -f; eval "printf '%s\n' $pattern")
    while IFS= read -r one; do
        checked=$((checked + 1))
        compgen -G "$root/$one" >/dev/null || fail "the docs name $one, which does not exist under $root"
    done <<<"$expanded"
done < <(grep -ohE '`[^`]+`' "${docs[@]}" | tr -d '`' | grep -E "^$top" | sort -u)
[ "$checked" -gt 20 ] || fail "only $checked paths found in the docs: is the pattern still right?"

# Benchmarks named anywhere.
for bench in $(grep -ohE '\bbench_[a-z_]+' "${docs[@]}" | sort -u); do
    [ -x "$build/bench/$bench" ] || fail "the docs name the benchmark $bench, which is not built"
done

# Command lines: the options and verbs must be ones the program lists.
ctl_help=$("$build/q718ctl" --help 2>/dev/null)
config_help=$("$build/q718-config" --help 2>/dev/null)
[ -n "$ctl_help" ] && [ -n "$config_help" ] || fail "the programs gave no --help"
lines=0
while IFS= read -r line; do
    lines=$((lines + 1))
    line=${line%%#*}
    read -ra words <<<"$line"
    program=$(basename "${words[0]}")
    if [ "$program" = q718-config ]; then
        help=$config_help
    else
        help=$ctl_help
        # The verb is the first word that is no option nor an option's value.
        for ((i = 1; i < ${#words[@]}; i++)); do
            w=${words[i]}
            case $w in
            --trace | --root | --file | --wait) i=$((i + 1)) ;;
            -*) ;;
            *)
                verb_help=$("$build/q718ctl" "$w" --help 2>/dev/null) ||
                    fail "q718ctl does not know the verb '$w' of: $line"
                help="$help$verb_help"
                break
                ;;
            esac
        done
    fi
    for w in "${words[@]}"; do
        [[ $w == --* ]] || continue
        w=${w%%=*}
        grep -qE -- "(^|[ ,])$w([ ,=]|$)" <<<"$help" || fail "$program --help does not list $w, used in: $line"
    done
done < <(grep -hE '^\s+(build/)?(q718ctl|q718-config)( |$)' "${docs[@]}" | sort -u)
[ "$lines" -gt 3 ] || fail "only $lines command lines found in the docs"

[ "$failures" -eq 0 ] || exit 1
echo "docs OK: $checked paths, $lines command lines"
