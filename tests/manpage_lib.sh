# shellcheck shell=bash
# What the checks of the two manual pages share, sourced by
# manpage_test.sh and rigtool_manpage_test.sh. A page's example is a line
# "$ command" followed by the command's output (both streams) and an empty
# line; each is run in a copy of the sample installation and its output
# compared with the lines that follow it in the rendered page.
#
#   source manpage_lib.sh PROGRAM MANPAGE
#
# PROGRAM is the name of the program that MANPAGE describes. Sourcing it
# skips the test (status 77) where groff is not installed, checks that groff
# finds nothing to warn about, makes the folder $top (removed on exit) and
# renders the page into $top/page. The test puts the program on $top/bin
# (link_program) and the installation in $top/install, then checks each
# example (check_example) and ends with finish.

program=$1
page=$2
# shellcheck source-path=SCRIPTDIR source=check_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_lib.sh"

command -v groff >/dev/null || { echo "groff is not installed: skipped" >&2; exit 77; }

lint=$(groff -ww -man -z "$page" 2>&1)
[[ -z $lint ]] || fail "groff warns about $page:"$'\n'"$lint"

# link_program BINARY: puts BINARY on $top/bin as $program.
link_program() {
    mkdir -p "$top/bin"
    ln -s "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" "$top/bin/$program"
}

# As a UTF-8 terminal shows it, blanks at line ends dropped.
LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$page" 2>/dev/null |
    sed 's/[[:space:]]*$//' >"$top/page"

# The examples that check_example has seen, as "$ command".
known=()

# check_example COMMAND ORDER: runs COMMAND through sh in $top/install with
# $top/bin first on PATH and compares what it writes with the page's example
# "$ COMMAND". ORDER "sorted" compares the lines in any order, for a command
# whose lines come in the order in which the file system lists entries,
# which differs between machines.
check_example() {
    local cmd=$1 order=$2 lines at
    known+=("\$ $cmd")
    (cd "$top/install" && PATH=$top/bin:$PATH sh -c "$cmd" 2>&1) |
        sed 's/[[:space:]]*$//' >"$top/want"
    lines=$(wc -l <"$top/want")
    at=$(grep -n -x -F -- "\$ $cmd" "$top/page" | head -n 1 | cut -d: -f1)
    if [[ -z $at ]]; then
        fail "the page has no example '\$ $cmd'"
        return
    fi
    # The example's lines, then the empty line that ends it; an example
    # that writes nothing shows one empty line.
    if ((lines == 0)); then
        [[ $(sed -n "$((at + 1))p" "$top/page") == "" ]] ||
            fail "the example '\$ $cmd' shows output where $program writes none"
        return
    fi
    tail -n +"$((at + 1))" "$top/page" | head -n "$((lines + 1))" >"$top/got"
    if [[ $(tail -n 1 "$top/got") != "" ]]; then
        fail "the example '\$ $cmd' does not end after the $lines lines that $program writes"
        return
    fi
    sed -i '$d' "$top/got"
    if [[ $order == sorted ]]; then
        sort -o "$top/want" "$top/want"
        sort -o "$top/got" "$top/got"
    fi
    if ! diff -u "$top/want" "$top/got" >"$top/diff"; then
        fail "the example '\$ $cmd' differs from what $program writes:"$'\n'"$(cat "$top/diff")"
    fi
}

# finish: fails the examples of the page that check_example has not seen,
# then ends the test.
finish() {
    local line
    while IFS= read -r line; do
        printf '%s\n' "${known[@]}" | grep -q -x -F -- "$line" ||
            fail "the example '$line' is not checked"
    done < <(grep '^\$ ' "$top/page")
    verdict "manual page"
}
