#!/bin/sh
# Installs what is missing, builds, and starts the course book on the bundled
# sample course (the content folder is the current directory).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
sh "$root/tools/install-deps.sh"
sh "$root/tools/build.sh"
cd "$root/sample"
exec "$root/build/coursebook"
