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
# shellcheck source-path=SCRIPTDIR source=manpage_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/manpage_lib.sh" rigtool "$page"

link_program "$rigtool"

# A fresh copy of the sample installation in $top/install.
fresh_installation() {
    rm -rf "$top/install"
    cp -R "$examples" "$top/install"
}

# The examples, each with "sorted" when the order of its lines is the order
# in which the file system lists entries. Each runs in a fresh copy of the
# installation, as some of them change it.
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
    "rigtool set MI/ACE fuel=40 rf_pressure+=1|"
    "rigtool set MI/ACE fuel=35.555 left_bias=1700; echo \$?|"
    "rigtool set MI/ACE fuel=40 >/dev/null; rigtool restore MI/ACE|"
    "rigtool set AT/ACE fuel=22.00|"
    "rigtool set --dry-run AT/ALL fuel+=2|sorted"
    "rigtool export MI/ACE AT/ACE | rigtool import -|"
    "rigtool export AT/ACE | rigtool import - NA|"
    "rigtool export MI/ACE | jq '.[0].fields.fuel = 40' | rigtool import --force -|"
    "rigtool export --format csv MI/ACE | sed s/,35.75,/,35.755,/ | rigtool import --force -|"
    "rigtool sheet -o pit.html MI/ALL AT/ALL|"
)
for example in "${examples_in_page[@]}"; do
    cmd=${example%|*}
    if [[ $cmd == *"| jq "* ]] && ! command -v jq >/dev/null; then
        known+=("\$ $cmd")
        echo "jq is not installed: '\$ $cmd' passed over" >&2
        continue
    fi
    fresh_installation
    check_example "$cmd" "${example##*|}"
done

# The file the -o example writes holds both tracks' setups.
fresh_installation
(cd "$top/install" && "$top/bin/rigtool" export --format csv -o setups.csv \
    MI/ALL AT/ALL) || fail "the -o example failed"
[[ $(grep -c ',indycar,\|,nascar,' "$top/install/setups.csv" 2>/dev/null) == 4 ]] ||
    fail "the -o example does not write four setups to setups.csv"

# The sheet of the -o example has a page for each of the four setups.
fresh_installation
(cd "$top/install" && "$top/bin/rigtool" sheet -o pit.html MI/ALL AT/ALL) ||
    fail "the sheet example failed"
[[ $(grep -c '<section class="sheet">' "$top/install/pit.html" 2>/dev/null) == 4 ]] ||
    fail "the sheet example does not write four pages to pit.html"

finish
