#!/bin/sh
# Configures and builds the course book in build/ (Release with debug info).
#
#   sh tools/build.sh           everything: programs, tests, benchmarks and the
#                               generators of the pictures, album and video
#   sh tools/build.sh test      what the tests run: the programs and the tests
#   sh tools/build.sh run       only what running needs: the course book, its
#                               web engine module and the stand-in test and
#                               assignments programs
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
case "${1:-all}" in
  run) cmake --build build --target coursebook coursebook-webengine ATest Zadan ;;
  test) cmake --build build ;;
  all) cmake --build build --target all benchmarks generators ;;
  *) echo "usage: sh tools/build.sh [run|test|all]" >&2; exit 2 ;;
esac
