# shellcheck shell=bash
# What the tests of the two bash completions share, sourced by
# completion_test.sh and rigtool_completion_test.sh. The completion is
# driven as bash drives it: COMP_WORDS, COMP_CWORD, COMP_LINE and
# COMP_POINT set, the registered function called, COMPREPLY read back.
#
#   source completion_lib.sh PROGRAM COMPLETION-FILE
#
# PROGRAM is the command that COMPLETION-FILE completes. Sourcing it reads
# the completion file and finds the function registered for PROGRAM
# ($function); the test ends with "verdict completion" (check_lib.sh).

program=$1
completion=$2
# shellcheck source-path=SCRIPTDIR source=check_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/check_lib.sh"

# shellcheck source=/dev/null
source "$completion" || { echo "cannot read $completion" >&2; exit 1; }
function=$(complete -p "$program" 2>/dev/null |
           sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[[ $function ]] || { echo "no completion registered for $program" >&2; exit 1; }

# compopt works only while readline completes; record what is asked.
compopt() { echo "$*" >"$top/compopt"; }

# complete_line DIR LINE WORD...: the candidates for completing the last
# WORD, run in DIR, sorted and on one line, where LINE is what is typed
# after "$program " and the WORDs are the words after "$program" as bash
# puts them in COMP_WORDS.
complete_line() {
    local dir=$1 line=$2
    shift 2
    (
        cd "$dir" || exit 1
        COMP_WORDS=("$program" "$@")
        COMP_CWORD=$#
        COMP_LINE="$program $line"
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        "$function" "$program" "${COMP_WORDS[COMP_CWORD]}" \
            "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
    )
}

# candidates DIR WORD...: complete_line for the WORDs typed one after
# another with a blank between them. An empty word before the last stands
# for "", as it has to be typed.
candidates() {
    local dir=$1 word
    local -a words=()
    shift
    for word in "${@:1:$# - 1}"; do words+=("${word:-\"\"}"); done
    set -- "${words[@]}" "${@:$#}"
    complete_line "$dir" "$*" "$@"
}

# expect DIR WANT WORD...: the candidates are WANT.
expect() {
    local dir=$1 want=$2 got
    shift 2
    got=$(candidates "$dir" "$@")
    [[ $got == "$want" ]] ||
        fail "in ${dir##*/}, $program $* <TAB>: got '$got', want '$want'"
}

# expect_compopt DIR WANT WORD...: the completion asks compopt for WANT
# (empty: it does not call compopt).
expect_compopt() {
    local dir=$1 want=$2 got
    shift 2
    rm -f "$top/compopt"
    candidates "$dir" "$@" >/dev/null
    got=$(cat "$top/compopt" 2>/dev/null)
    [[ $got == "$want" ]] ||
        fail "$program $* <TAB>: asked compopt for '$got', want '$want'"
}
