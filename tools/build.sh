#!/bin/sh
# Configures and builds the course book in build/ (Release with debug info).
#
#   sh tools/build.sh           everything: programs, tests, benchmarks
#   sh tools/build.sh run       only what running needs: the course book, its
#                               web engine module and the stand-in test and
#                               assignments programs
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
case "${1:-all}" in
  run) cmake --build build --target coursebook coursebook-webengine ATest Zadan ;;
  all) cmake --build build ;;
  *) echo "usage: sh tools/build.sh [run|all]" >&2; exit 2 ;;
esac
