#!/bin/bash
# Drives the bash completion of rigprint against sample installations and
# checks the candidates it offers, as readline gets them: written for the
# shell, for words typed bare, quoted or with backslashes.
#
#   completion_test.sh COMPLETION-FILE RIGPRINT
#
# RIGPRINT is the program itself: where a typed track begins several
# entries of TRACKS, the completion must pick the track that rigprint
# picks, which depends on the order in which the file system lists them.
set -u
completion=$1
rigprint=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
# shellcheck source-path=SCRIPTDIR source=completion_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/completion_lib.sh" rigprint "$completion"

# An upper-case installation with lower-case and mixed-case names in it,
# entries that are no tracks or no setups, and several tracks beginning MI.
root=$top/upper
mkdir -p "$root"/TRACKS/{MICHIGAN/OLD.STG,MILWAUKEE,milan} "$root"/SUB.STG
printf 'FNAME Michigan Speedway\n' >"$root"/TRACKS/MICHIGAN/MICHIGAN.TXT
printf 'FNAME The Milwaukee Mile\n' >"$root"/TRACKS/MILWAUKEE/MILWAUKEE.TXT
touch "$root"/TRACKS/MICHIGAN/{ACE.STG,qualify.stg,ace.stg.bak,NOTES.TXT} \
      "$root"/TRACKS/MILWAUKEE/RACE.STG "$root"/TRACKS/milan/sprint.Stg \
      "$root"/TRACKS/{README.TXT,MIDOHIO,LOOSE.STG} \
      "$root"/{ACE.STG,draft.stg,notes.txt}

# First argument: track directories and the setup files of the current
# directory, matched without regard to case, offered as stored.
expect "$root" "ACE.STG MICHIGAN MILWAUKEE draft.stg milan" ""
expect "$root" "MICHIGAN" mic
expect "$root" "MILWAUKEE milan" MIL
expect "$root" "MICHIGAN MILWAUKEE milan" Mi
expect "$root" "ACE.STG" a
expect "$root" "draft.stg" D
expect "$root" "" x
expect "$root" "" README
expect "$root" "" SUB

# Second argument: the setups of the track, without .STG, and ALL; not
# directories, not names that merely contain .STG.
expect "$root" "ACE ALL qualify" mic ""
expect "$root" "ACE ALL qualify" MICHIGAN ""
expect "$root" "qualify" mich Q
expect "$root" "ACE ALL" mic a
expect "$root" "ALL" michigan aL
expect "$root" "" michigan x
expect "$root" "RACE" milw R
expect "$root" "ALL sprint" mila ""
expect "$root" "" zz ""
expect "$root" "" michiganx ""

# Third argument: nothing.
expect "$root" "" mic ace ""

# A path is left to file name completion; nothing else is.
expect "$root" "" tracks/
expect_compopt "$root" "-o default" tracks/
expect_compopt "$root" "-o default" ./A
expect_compopt "$root" "" A
expect_compopt "$root" "" mic tracks/

# Typed tracks that begin several entries: the completion offers the setups
# of the track that rigprint resolves, in whatever order the file system
# lists the entries. rigprint names the track it chose in its listing.
declare -A setups_of=(
    ["Michigan Speedway"]="ACE ALL qualify"
    ["The Milwaukee Mile"]="ALL RACE"
    [MILAN]="ALL sprint"
    [MIDOHIO]=""           # plain files: no directory to complete in
    [README.TXT]=""
    [LOOSE.STG]=""
    [.]="ALL LOOSE"        # TRACKS itself
    [..]="ACE ALL draft"   # the installation's root
)
for typed in "" m MI mi MIL; do
    title=$(cd "$root" && "$rigprint" "$typed" 2>&1 >/dev/null |
            sed -n 's/^Available setups for //p')
    if [[ -z ${setups_of[$title]+set} ]]; then
        fail "rigprint '$typed' lists the setups of '$title', a track this test does not know"
        continue
    fi
    expect "$root" "${setups_of[$title]}" "$typed" ""
done

# A lower-case installation: TRACKS itself is found without regard to case.
root=$top/lower
mkdir -p "$root"/tracks/michigan
printf 'FNAME Michigan Speedway\n' >"$root"/tracks/michigan/michigan.txt
touch "$root"/tracks/michigan/{ace.stg,race.stg}
expect "$root" "michigan" M
expect "$root" "ALL ace race" MI ""
expect "$root" "race" MI r

# TRACKS beside other spellings of it: the name of exactly that spelling
# wins, as in rigprint's lookup, wherever the file system lists it.
root=$top/both
mkdir -p "$root"/TRACKS/ATLANTA "$root"/tracks/atlanta \
         "$root"/Tracks/DAYTONA "$root"/TrackS/MARTINSV
touch "$root"/TRACKS/ATLANTA/ACE.STG "$root"/tracks/atlanta/race.stg
expect "$root" "ATLANTA" ""
expect "$root" "ACE ALL" a ""

# Names with blanks and shell characters are offered written for the shell:
# escaped, or after an opening quote as that quote needs them (readline
# completes what follows the quote and closes it). Words typed with quotes
# or backslashes are taken as the shell will pass them.
root=$top/quoted
mkdir -p "$root/TRACKS/LE MANS" "$root/TRACKS/it's" "$root/TRACKS/A&B" \
         "$root/TRACKS/\$X"
touch "$root/TRACKS/LE MANS/"{"FAST LAP.STG",ACE.STG} \
      "$root/TRACKS/it's/x.stg" "$root/my lap.stg"
# shellcheck disable=SC1003,SC2016 # the words as the shell shows them
expect "$root" 'A\&B LE\ MANS \$X it\'"'"'s my\ lap.stg' ""
expect "$root" 'LE\ MANS' L
expect "$root" 'LE\ MANS' 'le\ m'
expect "$root" 'LE MANS' '"L'
expect "$root" 'LE MANS' "'l"
expect "$root" 'MANS' 'LE\ "M'
expect "$root" "it\\'s" it
expect "$root" "it'\\''s" "'it"
expect "$root" "it's" '"it'
expect "$root" 'A\&B' a
# shellcheck disable=SC2016 # the words as the shell shows them
expect "$root" '\$X' '$'
# shellcheck disable=SC2016 # the words as the shell shows them
expect "$root" '\$X' '"$'
expect "$root" 'my\ lap.stg' 'my\ '
expect "$root" 'ACE ALL FAST\ LAP' '"LE MANS"' ""
expect "$root" 'ACE ALL FAST\ LAP' "'le mans'" ""
expect "$root" 'FAST\ LAP' 'LE\ MANS' F
expect "$root" 'FAST LAP' 'L"E M"' '"f'
expect "$root" 'ALL x' "it\\'s" ""
expect "$root" 'ALL x' '"it'"'"'s"' ""
# shellcheck disable=SC2016 # the words as the shell shows them
expect "$root" 'ALL' '\$X' ""

# Names holding @, = or :, which bash also splits COMP_WORDS at (the
# characters of COMP_WORDBREAKS that are no shell syntax): @ is allowed in a
# DOS name, = and : in a Linux one. Each case gives the line typed after
# "rigprint " and the words after "rigprint" as bash puts them in COMP_WORDS.
# A typed word is the whole word between blanks, whatever bash split off;
# a name is offered with those characters escaped, so that the word it
# makes stays whole; after one typed bare, only what follows it is offered,
# as readline completes only that (an @ with it).
root=$top/breaks
mkdir -p "$root/TRACKS/X@Y" "$root/TRACKS/K=V" "$root/TRACKS/P:Q"
touch "$root/TRACKS/X@Y/"{ONE.STG,TWO.STG} "$root/TRACKS/K=V/ONE.STG" \
      "$root/TRACKS/P:Q/ONE.STG"
expect_split() {
    local dir=$1 want=$2 line=$3 got
    shift 3
    got=$(complete_line "$dir" "$line" "$@")
    [[ $got == "$want" ]] ||
        fail "in ${dir##*/}, rigprint $line<TAB>: got '$got', want '$want'"
}
expect_split "$root" 'K\=V P\:Q X\@Y' '' ''
expect_split "$root" 'X\@Y' 'x' x
expect_split "$root" 'ALL ONE TWO' 'X@Y ' X @ Y ''
expect_split "$root" 'ONE' 'X@Y o' X @ Y o
expect_split "$root" 'ALL ONE TWO' 'X\@Y ' 'X\@Y' ''
expect_split "$root" '\@Y' 'x@' x @
expect_split "$root" 'V' 'K=' K =
expect_split "$root" 'ALL ONE' 'K=V ' K = V ''
expect_split "$root" 'ALL ONE' 'p:q ' p : q ''
expect_split "$root" 'X@Y' '"X' '"X'
expect_split "$root" 'ALL ONE TWO' '"X@Y" ' '"X@Y"' ''
expect_split "$root" 'ALL' 'K=V a' K = V a

# The help form is offered quoted, typed bare or after an opening quote.
expect "$root" "'/?'" '/?'
expect "$root" '/?' "'/"
expect "$root" '/?' '"/?'
expect_compopt "$root" "-o default" /

# No installation at all: nothing for either argument.
root=$top/empty
mkdir -p "$root"
expect "$root" "" ""
expect "$root" "" mi ""

verdict completion
