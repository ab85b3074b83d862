#!/bin/bash
# The README's package lists are the ones tools/install-deps.sh installs: each
# set (run, package, test, trial) has a row in the README's table of sets that
# names, in backquotes, the sets it builds on and the packages it adds. On a
# difference it says what to add to or take out of which row.
# Usage: readme_lists.sh SOURCE_DIR
set -u
src=$1
sets="run package test trial"
status=0
list() { sh "$src/tools/install-deps.sh" "$1" --list | sort -u; }
for set in $sets; do
    row=$(grep -m 1 "^| \`$set\` |" "$src/README.md") \
        || { echo "FAIL: README.md has no row | \`$set\` | in its table of package sets" >&2; status=1; continue; }
    builds_on=
    adds=
    for word in $(echo "$row" | cut -d '|' -f 3 | grep -o '`[^`]*`' | tr -d '`'); do
        case " $sets " in
            *" $word "*) builds_on="$builds_on $word" ;;
            *) adds="$adds $word" ;;
        esac
    done
    # What the script installs for this set beyond the sets the row builds on.
    expected=$(comm -23 <(list "$set") <(for base in $builds_on; do list "$base"; done | sort -u))
    # shellcheck disable=SC2086
    listed=$(printf '%s\n' $adds | sort -u)
    missing=$(comm -23 <(echo "$expected") <(echo "$listed") | grep . | tr '\n' ' ')
    extra=$(comm -13 <(echo "$expected") <(echo "$listed") | grep . | tr '\n' ' ')
    [ -z "$missing" ] || { echo "FAIL: README.md, row \`$set\`: add $missing" >&2; status=1; }
    [ -z "$extra" ] || { echo "FAIL: README.md, row \`$set\`: take out $extra(not installed by this set," \
        "or already by the sets the row builds on)" >&2; status=1; }
done
[ $status = 0 ] && echo "PASS: the README lists the packages tools/install-deps.sh installs"
exit $status
