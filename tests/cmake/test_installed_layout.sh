#!/bin/sh
# The installed layout as the package ships it: installs the build into a
# scratch prefix, then checks that the menu entry names the installed program
# by its absolute path and the course folder, and that coursebook-check, run
# from the installed bin folder, finds the whole sample course, the stand-in
# programs included (through the course folder's links into lib/), and that the
# engine modules and the display guardian are where the program looks for them.
#   test_installed_layout.sh BUILD_DIR
set -e
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
desktop="$prefix/share/applications/org.coursebook.CourseBook.desktop"
course="$prefix/share/coursebook/course"
grep -qx "Exec=$prefix/bin/coursebook" "$desktop" || fail "Exec in $desktop: $(grep ^Exec "$desktop")"
grep -qx "Path=$course" "$desktop" || fail "Path in $desktop: $(grep ^Path "$desktop")"
for program in Test/ATest Zadani/Zadan; do
  [ -L "$course/$program" ] || fail "$course/$program is not a link"
  case "$(readlink -f "$course/$program")" in
    "$prefix"/lib*/coursebook/"$program") ;;
    *) fail "$course/$program does not lead to lib/.../coursebook/$program" ;;
  esac
done
[ -z "$(find "$prefix/share" -type f -exec file {} + | grep ELF)" ] || fail "programs under share/"
# What the program loads or starts at run time, where it looks for it.
for part in coursebook-webengine.so coursebook-media.so coursebook-display-guard; do
  [ -n "$(find "$prefix"/lib* -path "*/coursebook/$part" -type f)" ] || fail "no lib/.../coursebook/$part"
done
[ -x "$(find "$prefix"/lib* -path '*/coursebook/coursebook-display-guard')" ] || fail "the display guardian cannot be run"
for page in coursebook coursebook-check; do
  [ -s "$prefix/share/man/man1/$page.1.gz" ] || fail "no manual page $page.1.gz"
done

out=$("$prefix/bin/coursebook-check" "$course") || { echo "$out"; fail "coursebook-check exit code $?"; }
echo "$out" | grep -qx "Test\\\\ATest *found ($course/Test/ATest)" || { echo "$out"; fail "ATest not found in the course"; }
echo "$out" | grep -qx "Zadani\\\\Zadan *found ($course/Zadani/Zadan)" || { echo "$out"; fail "Zadan not found in the course"; }
echo "$out" | tail -n 1 | grep -q ": 0 problems$" || { echo "$out"; fail "problems reported"; }
echo "installed layout in order"
