#!/bin/sh
# Installs what running needs, builds only the course book, its web engine
# module and the stand-in programs, and starts the course book on the bundled
# sample course (the content folder is the current directory).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
sh "$root/tools/install-deps.sh" run
sh "$root/tools/build.sh" run
cd "$root/sample"
exec "$root/build/coursebook"
