#!/bin/bash
# Checks rigtool's manual page: groff finds nothing to warn about, and every
# example in it shows what rigtool really writes. Each example is a line
# "$ command" followed by the command's output (both streams) and an empty
# line; the command is run in a fresh copy of the sample installation and
# its output compared with the lines that follow it in the rendered page.
#
#   rigtool_manpage_test.sh MANPAGE RIGTOOL EXAMPLES
#
# RIGTOOL is the program to run as "rigtool"; EXAMPLES the sample
# installation (the folder holding TRACKS). An example that pipes into jq
# is passed over where jq is not installed.
set -u
page=$1
rigtool=$2
examples=$3
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

command -v groff >/dev/null || { echo "groff is not installed: skipped" >&2; exit 77; }

lint=$(groff -ww -man -z "$page" 2>&1)
[[ -z $lint ]] || fail "groff warns about $page:"$'\n'"$lint"

top=$(mktemp -d) || exit 1
trap 'rm -rf "$top"' EXIT
mkdir "$top/bin"
ln -s "$(cd "$(dirname "$rigtool")" && pwd)/$(basename "$rigtool")" \
    "$top/bin/rigtool"

# As a UTF-8 terminal shows it, blanks at line ends dropped.
LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$page" 2>/dev/null |
    sed 's/[[:space:]]*$//' >"$top/page"

# The examples, each with "sorted" when the order of its lines is the order
# in which the file system lists entries, which differs between machines.
examples_in_page=(
    "rigtool list|sorted"
    "rigtool list --format csv MI | cut -d, -f1-3|sorted"
    "rigtool export --format csv AT/ALL | cut -d, -f4-9|sorted"
    "rigtool export ZZ/ACE >/dev/null; echo \$?|"
    "rigtool lsit; echo \$?|"
    "rigtool export MI/ALL | jq -r '.[] | \"\\(.setup) \\(.fields.fuel)\"'|sorted"
    "rigtool export --format csv -o setups.csv MI/ALL AT/ALL|"
    "rigtool diff MI/ACE MI/QUALIFY | head -n 7|"
    "rigtool diff MI/ACE tracks/michigan/ace; echo \$?|"
    "rigtool diff --format json MI/ACE MI/QUALIFY | jq -r '.fields[] | \"\\(.key) \\(.change)\"' | head -n 5|"
    "rigtool copy MI/ACE NA|"
    "rigtool copy AT/ACE TA/DRAFT|"
    "rigtool copy --force AT/ACE TA/DRAFT|"
    "rigtool copy --dry-run MI/ALL NA|sorted"
    "rigtool copy --force AT/ACE TA/DRAFT >/dev/null; rigtool restore TA/DRAFT|"
)

known=()
for example in "${examples_in_page[@]}"; do
    cmd=${example%|*}
    order=${example##*|}
    known+=("\$ $cmd")
    if [[ $cmd == *"| jq "* ]] && ! command -v jq >/dev/null; then
        echo "jq is not installed: '\$ $cmd' passed over" >&2
        continue
    fi
    rm -rf "$top/install"
    cp -R "$examples" "$top/install"
    (cd "$top/install" && PATH=$top/bin:$PATH sh -c "$cmd" 2>&1) |
        sed 's/[[:space:]]*$//' >"$top/want"
    lines=$(wc -l <"$top/want")
    at=$(grep -n -x -F -- "\$ $cmd" "$top/page" | head -n 1 | cut -d: -f1)
    if [[ -z $at ]]; then
        fail "the page has no example '\$ $cmd'"
        continue
    fi
    # The example's lines, then the empty line that ends it; an example
    # that writes nothing shows one empty line.
    if ((lines == 0)); then
        [[ $(sed -n "$((at + 1))p" "$top/page") == "" ]] ||
            fail "the example '\$ $cmd' shows output where rigtool writes none"
        continue
    fi
    tail -n +"$((at + 1))" "$top/page" | head -n "$((lines + 1))" >"$top/got"
    if [[ $(tail -n 1 "$top/got") != "" ]]; then
        fail "the example '\$ $cmd' does not end after the $lines lines that rigtool writes"
        continue
    fi
    sed -i '$d' "$top/got"
    if [[ $order == sorted ]]; then
        sort -o "$top/want" "$top/want"
        sort -o "$top/got" "$top/got"
    fi
    if ! diff -u "$top/want" "$top/got" >"$top/diff"; then
        fail "the example '\$ $cmd' differs from what rigtool writes:"$'\n'"$(cat "$top/diff")"
    fi
done

# The file the -o example writes holds both tracks' setups.
rm -rf "$top/install"
cp -R "$examples" "$top/install"
(cd "$top/install" && "$top/bin/rigtool" export --format csv -o setups.csv \
    MI/ALL AT/ALL) || fail "the -o example failed"
[[ $(grep -c ',indycar,\|,nascar,' "$top/install/setups.csv" 2>/dev/null) == 4 ]] ||
    fail "the -o example does not write four setups to setups.csv"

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
