#!/bin/bash
# Checks the manual page: groff finds nothing to warn about, and every
# example in it shows what rigprint really prints. Each example is a line
# "$ command" followed by the command's output (both streams); the command
# is run in a copy of the sample installation and its output compared with
# the lines that follow it in the rendered page.
#
#   manpage_test.sh MANPAGE RIGPRINT EXAMPLES
#
# RIGPRINT is the program to run as "rigprint"; EXAMPLES the sample
# installation (the folder holding TRACKS).
set -u
page=$1
rigprint=$2
examples=$3
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

command -v groff >/dev/null || { echo "groff is not installed: skipped" >&2; exit 77; }

lint=$(groff -ww -man -z "$page" 2>&1)
[[ -z $lint ]] || fail "groff warns about $page:"$'\n'"$lint"

# The message for standard output that cannot be written stands whole on
# one line with its quotes, unbroken and unhyphenated, at the widths of
# common terminals: as man shows it, and as groff lays it out at those
# line lengths.
message="“rigprint: cannot write standard output”"
for width in 72 80; do
    if command -v man >/dev/null; then
        LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$page" 2>/dev/null |
            grep -q -F -- "$message" ||
            fail "man at $width columns breaks the message $message"
    fi
    LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -rLL="${width}n" "$page" \
        2>/dev/null | grep -q -F -- "$message" ||
        fail "groff at $width columns breaks the message $message"
done

top=$(mktemp -d) || exit 1
trap 'rm -rf "$top"' EXIT
mkdir "$top/bin" "$top/install"
ln -s "$(cd "$(dirname "$rigprint")" && pwd)/$(basename "$rigprint")" \
    "$top/bin/rigprint"
cp -R "$examples"/. "$top/install"

# As a UTF-8 terminal shows it, blanks at line ends dropped.
LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$page" 2>/dev/null |
    sed 's/[[:space:]]*$//' >"$top/page"

# The examples, each with "sorted" when the order of its lines is the order
# in which the file system lists entries, which differs between machines.
examples_in_page=(
    "rigprint|sorted"
    "rigprint '/?'|"
    "rigprint tracks/atlanta/ace.stg 2>/dev/null|"
    "rigprint NA|"
    "rigprint MI ACE 2>/dev/null|"
    "rigprint NA QUALIFY|"
    "rigprint AT ALL 2>/dev/null | grep Setup|sorted"
    "rigprint MI ACE X 2>/dev/null; echo \$?|"
)

known=()
for example in "${examples_in_page[@]}"; do
    cmd=${example%|*}
    order=${example##*|}
    known+=("\$ $cmd")
    (cd "$top/install" && PATH=$top/bin:$PATH sh -c "$cmd" 2>&1) |
        sed 's/[[:space:]]*$//' >"$top/want"
    lines=$(wc -l <"$top/want")
    at=$(grep -n -x -F -- "\$ $cmd" "$top/page" | head -n 1 | cut -d: -f1)
    if [[ -z $at ]]; then
        fail "the page has no example '\$ $cmd'"
        continue
    fi
    # The example's lines, then the empty line that ends it.
    tail -n +"$((at + 1))" "$top/page" | head -n "$((lines + 1))" >"$top/got"
    if [[ $(tail -n 1 "$top/got") != "" ]]; then
        fail "the example '\$ $cmd' does not end after the $lines lines that rigprint prints"
        continue
    fi
    sed -i '$d' "$top/got"
    if [[ $order == sorted ]]; then
        sort -o "$top/want" "$top/want"
        sort -o "$top/got" "$top/got"
    fi
    if ! diff -u "$top/want" "$top/got" >"$top/diff"; then
        fail "the example '\$ $cmd' differs from what rigprint prints:"$'\n'"$(cat "$top/diff")"
    fi
done

# Every example of the page is one of those checked above.
while IFS= read -r line; do
    printf '%s\n' "${known[@]}" | grep -q -x -F -- "$line" ||
        fail "the example '$line' is not checked"
done < <(grep '^\$ ' "$top/page")

if ((failures)); then
    echo "$failures manual page check(s) failed" >&2
    exit 1
fi
echo "manual page checks passed"
