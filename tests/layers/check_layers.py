"""Holds the sources to the layer order of the README's "Repository" section.

Usage: check_layers.py [ROOT]   (ROOT: the top of the tree, default: here)

The order is the first fenced block after the heading "## Repository": one
line per layer, top first, each naming one or more folders; folders on one
line are peers. A file of a listed folder may include files of its own
folder and of the folders on lower lines, never of a higher line nor of a
peer. A file belongs to the longest listed folder its path starts with, and
every folder under a listed one that holds sources must be listed itself.
Each listed folder that holds sources has one target: its CMakeLists.txt
makes exactly one library or executable.

Prints one line for each breach and exits 1; exits 0 when there is none.
"""
import os
import re
import sys

SOURCE = re.compile(r"\.(cpp|h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TARGET = re.compile(r"^\s*add_(library|executable)\s*\(", re.MULTILINE)


def read_layers(root):
    """The folders in order, each with its line's number (0 at the top)."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = text.split("\n## Repository\n", 1)
    block = re.search(r"^```[^\n]*\n(.*?)^```", section[1], re.MULTILINE | re.DOTALL) if len(section) > 1 else None
    if not block:
        sys.exit("check_layers.py: README.md has no block of layers under \"## Repository\"")
    layers = {}
    for level, line in enumerate(l for l in block.group(1).splitlines() if l.strip()):
        for folder in line.split():
            layers[folder.strip("/")] = level
    return layers


def folder_of(path, layers):
    """The longest listed folder that holds `path`, or None."""
    best = None
    for folder in layers:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    layers = read_layers(root)
    breaches = []
    sources = {}  # folder -> its source files
    for top in sorted({folder.split("/")[0] for folder in layers}):
        for current, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            relative = os.path.relpath(current, root)
            for name in sorted(files):
                if SOURCE.search(name):
                    sources.setdefault(relative, []).append(os.path.join(relative, name))

    for folder in sorted(sources):
        if folder not in layers:
            breaches.append(f"{folder}/ holds sources but is in no layer of the README")
            continue
        cmake = os.path.join(root, folder, "CMakeLists.txt")
        targets = len(TARGET.findall(open(cmake, encoding="utf-8").read())) if os.path.exists(cmake) else 0
        if targets != 1:
            breaches.append(f"{folder}/ makes {targets} targets, not one")

        for path in sources[folder]:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = os.path.normpath(match.group(1))
                    if not os.path.exists(os.path.join(root, included)):
                        included = os.path.normpath(os.path.join(folder, match.group(1)))
                        if not os.path.exists(os.path.join(root, included)):
                            continue  # not a file of the tree: generated (a .moc)
                    there = folder_of(included, layers)
                    where = f"{path}:{number}: includes {match.group(1)}"
                    if there is None:
                        breaches.append(f"{where}, which is in no layer")
                    elif there != folder and layers[there] == layers[folder]:
                        breaches.append(f"{where}, of its peer {there}/")
                    elif layers[there] < layers[folder]:
                        breaches.append(f"{where}, of {there}/, a layer above {folder}/")

    for breach in breaches:
        print(breach)
    if breaches:
        return 1
    print(f"PASS: the includes of {len(sources)} folders keep the README's layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
