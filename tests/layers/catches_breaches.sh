#!/bin/sh
# The layer check finds each kind of breach in its fixture, and no more: an
# include from a layer up, one between peers, a folder in no layer, a folder
# with two targets (fixture/breaches.txt).
# Usage: catches_breaches.sh PYTHON CHECK_LAYERS FIXTURE
set -u
found=$("$1" "$2" "$3")
status=$?
if [ "$status" = 1 ] && [ "$found" = "$(cat "$3/breaches.txt")" ]; then
    echo "PASS: the layer check finds the fixture's breaches"
    exit 0
fi
echo "FAIL: the layer check exited $status on the fixture and found:" >&2
echo "$found" >&2
exit 1
