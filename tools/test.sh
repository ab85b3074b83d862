#!/bin/sh
# Installs what is missing, checks the sources' layout (clang-format), builds
# what the tests run (the programs and the tests, not the benchmarks), and
# runs every test: the picture decoders and the AVI header reader first under
# AddressSanitizer, then the whole suite — widget logic on Qt's offscreen
# platform, the web engine and video under Xvfb, display modes on an Xorg
# server with the dummy driver.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
sh tools/install-deps.sh test

# Every source keeps the layout of .clang-format.
find app assets bench content display screens tests toolkit tools -name '*.cpp' -o -name '*.h' |
  xargs clang-format --dry-run -Werror

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOURSEBOOK_ASAN=ON >/dev/null
cmake --build build-asan --target test_bmp_decoder test_picture_file test_bmp_conformance test_picture_cache \
  test_avi_streams
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure \
  -R '^test_(bmp_decoder|picture_file|bmp_conformance|picture_cache|avi_streams)$')

# Warnings are errors here, so a new warning fails the suite.
cmake -S . -B build -G Ninja -DCOURSEBOOK_WERROR=ON >/dev/null
sh tools/build.sh test
cd build && ctest --output-on-failure -j 4
