#!/bin/bash
# Drives the bash completion of rigtool against sample installations and
# checks the candidates it offers, as readline gets them: subcommands,
# options and formats, tracks, and setup references written for the shell.
#
#   rigtool_completion_test.sh COMPLETION-FILE RIGTOOL
#
# The completion file is taken with rigprint's beside it, whose helpers it
# uses. RIGTOOL is the program, put first on PATH, from whose help the
# completion reads the subcommands and options: they must be the ones the
# help shows (every one of them), and where a typed track
# begins several entries of TRACKS, the completion must pick the track that
# rigtool picks.
set -u
completion=$1
rigtool=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
# shellcheck source-path=SCRIPTDIR source=completion_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/completion_lib.sh" rigtool "$completion"

# The completion reads rigtool's help from the rigtool on PATH: this one.
mkdir "$top/bin"
ln -s "$rigtool" "$top/bin/rigtool"
PATH=$top/bin:$PATH

# The subcommands and options are those rigtool's help shows.
want_commands=$("$rigtool" --help | sed -n '/^Subcommands:/,/^$/p' |
                awk 'NR > 1 && NF { print $1 }' | LC_ALL=C sort | paste -sd ' ')
expect "$top" "$want_commands" ""
for command in $want_commands; do
    want_options=$("$rigtool" "$command" --help |
                   sed -n '/^Options:/,/^$/p' | grep -oE -- '(^| |,)-{1,2}[a-z][a-z-]*' |
                   tr -d ' ,' | LC_ALL=C sort -u | paste -sd ' ')
    expect "$top" "$want_options" "$command" -
done
expect "$top" "--help --version -h" -
expect "$top" "export" ex

root=$top/upper
mkdir -p "$root"/TRACKS/{MICHIGAN/OLD.STG,MILWAUKEE,milan} "$root"/SUB.STG
touch "$root"/TRACKS/MICHIGAN/{ACE.STG,qualify.stg,ace.stg.bak,NOTES.TXT} \
      "$root"/TRACKS/MILWAUKEE/RACE.STG "$root"/TRACKS/milan/sprint.Stg \
      "$root"/TRACKS/{README.TXT,LOOSE.STG} "$root"/{ACE.STG,draft.stg}

# Formats, and a file after -o.
expect "$root" "csv json text" list --format ""
expect "$root" "csv json" export --format ""
expect "$root" "json" export --format j
expect_compopt "$root" "-o default" export -o ""
expect_compopt "$root" "-o default" export --output se

# list: the track directories.
expect "$root" "MICHIGAN MILWAUKEE milan" list ""
expect "$root" "MILWAUKEE milan" list --format csv mil

# export: a track and "/", or a setup file of this folder; then the setups
# of the track as rigtool resolves it, and ALL.
expect "$root" "ACE.STG MICHIGAN/ MILWAUKEE/ draft.stg milan/" export ""
expect_compopt "$root" "-o nospace" export mi
expect "$root" "mic/ACE mic/ALL mic/qualify" export mic/
expect "$root" "MICHIGAN/qualify" export MICHIGAN/Q
expect "$root" "mila/ALL mila/sprint" export MI/ACE mila/
expect "$root" "" export zz/
expect_compopt "$root" "-o default" export zz/
expect_compopt "$root" "-o default" export ./A
expect_compopt "$root" "-o default" export tracks/michigan/

# The other subcommands take setup references alike, after flags too; ALL
# only where several setups may be named: not for diff and restore, which
# take one each, nor for copy's destination.
for command in $want_commands; do
    [[ $command == list || $command == export || $command == restore ||
       $command == diff || $command == import ]] && continue
    expect "$root" "mic/ACE mic/ALL mic/qualify" "$command" mic/
done
if [[ " $want_commands " == *" copy "* ]]; then
    expect "$root" "ACE.STG MICHIGAN/ MILWAUKEE/ draft.stg milan/" copy --force ""
    expect "$root" "mic/ACE mic/qualify" copy --force mic/ALL mic/
    expect "$root" "MICHIGAN/ MILWAUKEE/ milan/" copy MI/ACE mi
fi
if [[ " $want_commands " == *" diff "* ]]; then
    expect "$root" "mic/ACE mic/qualify" diff mic/
    expect "$root" "mila/sprint" diff --all MI/ACE mila/
    expect "$root" "always auto never" diff --color ""
    expect "$root" "always auto" diff --format text --color a
    expect "$root" "json text" diff --format ""
fi
# import: a file of records, then a destination as copy's.
if [[ " $want_commands " == *" import "* ]]; then
    expect_compopt "$root" "-o default" import ""
    expect_compopt "$root" "-o default" import --force se
    expect "$root" "csv json" import --format ""
    expect_compopt "$root" "-o default" import --format csv ""
    expect "$root" "MICHIGAN/ MILWAUKEE/ milan/" import --format csv in.csv mi
    expect "$root" "MICHIGAN/ MILWAUKEE/ milan/" import setups.json mi
    expect "$root" "mic/ACE mic/qualify" import --dry-run setups.json mic/
fi
if [[ " $want_commands " == *" restore "* ]]; then
    expect "$root" "mic/ACE mic/qualify" restore --dry-run mic/
fi
# sheet: its units and papers, a file after -o, setups after them.
if [[ " $want_commands " == *" sheet "* ]]; then
    expect "$root" "metric us" sheet --units ""
    expect "$root" "a4 letter" sheet --paper ""
    expect_compopt "$root" "-o default" sheet -o ""
    expect "$root" "mic/ACE mic/ALL mic/qualify" sheet --units metric mic/
fi

# set: after the setup reference, the keys of its setups' simulation, each
# with its "=" (an empty setup is IndyCar, one of 128 zero bytes NASCAR);
# the weight shares, which set refuses, are not offered. Bash splits
# KEY=VALUE at "=": within the value nothing is offered.
if [[ " $want_commands " == *" set "* ]]; then
    sims=$top/sims
    mkdir -p "$sims/TRACKS/OVAL"
    : >"$sims/TRACKS/OVAL/INDY.STG"
    head -c 128 /dev/zero >"$sims/TRACKS/OVAL/CUP.STG"
    expect "$sims" "front_wing= fuel=" set OV/INDY f
    expect "$sims" "fuel=" set OV/CUP f
    expect "$sims" "anti_roll_front= anti_roll_rear=" set OV/INDY a
    expect "$sims" "left_bias=" set OV/CUP left
    expect "$sims" "air_dam= anti_roll_front= anti_roll_rear=" set --dry-run OV/ALL a
    expect "$sims" "lf_camber= lf_pressure= lf_shocks=" set OV/CUP fuel=40 lf
    expect_compopt "$sims" "-o nospace" set OV/CUP f
    expect "$sims" "" set OV/CUP fuel = ""
    expect "$sims" "" set OV/CUP fuel = 4
    expect "$sims" "" set ZZ/X f
    expect "$sims" "OV/ALL OV/CUP OV/INDY" set OV/
fi

# Where MI begins several tracks: the setups of the one rigtool takes.
first=$(cd "$root" && "$rigtool" list --format csv MI 2>/dev/null |
        sed -n '2s/.*,\(TRACKS\/[^/]*\)\/.*/\1/p')
case $first in
    TRACKS/MICHIGAN) expect "$root" "MI/ACE MI/ALL MI/qualify" export MI/ ;;
    TRACKS/MILWAUKEE) expect "$root" "MI/ALL MI/RACE" export MI/ ;;
    TRACKS/milan) expect "$root" "MI/ALL MI/sprint" export MI/ ;;
    *) fail "rigtool list MI lists no track this test knows ($first)" ;;
esac

# Names with blanks and shell characters, written for the shell.
root=$top/quoted
mkdir -p "$root/TRACKS/LE MANS" "$root/TRACKS/it's"
touch "$root/TRACKS/LE MANS/"{"FAST LAP.STG",ACE.STG} "$root/TRACKS/it's/x.stg"
# shellcheck disable=SC1003 # the words as the shell shows them
expect "$root" 'LE\ MANS/ it\'"'"'s/' export ""
expect "$root" 'LE\ MANS/ACE LE\ MANS/ALL LE\ MANS/FAST\ LAP' export 'LE\ MANS/'
expect "$root" 'le\ m/FAST\ LAP' export 'le\ m/f'
expect "$root" 'LE MANS/FAST LAP' export '"LE MANS/F'
expect "$root" 'LE\ MANS' list L

verdict completion
