#!/bin/sh
# Installs what is missing, builds the Debian package (and its -dbgsym
# package of debug symbols) in build-package/ from only the installed
# targets, and checks both with lintian when lintian is installed.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package --target coursebook coursebook-webengine coursebook-check ATest Zadan
(cd build-package && rm -f ./*.deb ./*.ddeb && cpack -G DEB)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning build-package/coursebook_*.deb build-package/coursebook-dbgsym_*.ddeb
fi
