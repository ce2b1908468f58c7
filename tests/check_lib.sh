# shellcheck shell=bash
# The frame of the shell tests, sourced by manpage_lib.sh and
# completion_lib.sh: fail counts a failed check and says which it was,
# verdict ends the test; $top is a scratch folder, removed on exit.

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

top=$(mktemp -d) || exit 1
trap 'rm -rf "$top"' EXIT

# verdict WHAT: ends the test, with status 1 when any of its checks (checks
# of WHAT) failed.
verdict() {
    if ((failures)); then
        echo "$failures $1 check(s) failed" >&2
        exit 1
    fi
    echo "$1 checks passed"
}
