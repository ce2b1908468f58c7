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
# shellcheck source-path=SCRIPTDIR source=manpage_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/manpage_lib.sh" rigprint "$page"

# The message for standard output that cannot be written stands whole on
# one line with its quotes, unbroken and unhyphenated, at the widths of
# common terminals: as man shows it, and as groff lays it out at those
# line lengths.
message='“rigprint: cannot write standard output”'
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

link_program "$rigprint"
mkdir "$top/install"
cp -R "$examples"/. "$top/install"

# The examples, each with "sorted" when the order of its lines is the order
# in which the file system lists entries. rigprint changes nothing, so all
# run in one copy of the installation.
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
for example in "${examples_in_page[@]}"; do
    check_example "${example%|*}" "${example##*|}"
done
finish
