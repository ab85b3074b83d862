"""Reads the running course book's tree as a screen reader does, over AT-SPI.

Usage: atspi_tree.py COURSEBOOK CONTENT_FOLDER   (under tests/with-xvfb.sh and
tests/with-atspi.sh, with Debian's python3; keys are sent with xdotool).
Exits 77 (skipped) without python3-pyatspi.

Checks the title screen's window name and the names and roles of its
controls, that the focus starts on the first hot spot, then opens that
page by keyboard and reads the page's own text from the web engine's
document, and leaves it with Escape.
"""
import os
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("atspi_tree.py: python3-pyatspi is not installed; skipped", file=sys.stderr)
    sys.exit(77)

TITLE = "География туризма — титульный экран"
PAGE = "География туризма — страница курса"
TITLE_CONTROLS = {
    ("О курсе", "link"),
    ("Цели и задачи", "link"),
    ("Приобретаемые навыки", "link"),
    ("Использованные литературы", "link"),
    ("Выход", "push button"),
    ("Далее", "push button"),
    ("Фотоальбом", "push button"),
    ("Видео", "push button"),
    ("Видео с кнопками проигрывателя", "push button"),
}
# Words of the sample course's first introduction page.
PAGE_TEXT = "Электронный учебник «География туризма» предназначен для студентов"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def wait_for(what, find, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        try:
            found = find()
        except Exception:  # the tree changes under us while the program starts
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "coursebook":
            return app
    return None


def window(name):
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        frame = app.getChildAtIndex(i)
        if frame is not None and frame.name == name and showing(frame):
            return frame
    return None


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def main():
    program, content = os.path.abspath(sys.argv[1]), sys.argv[2]
    course = subprocess.Popen([program], cwd=content, stderr=subprocess.DEVNULL)
    try:
        title = wait_for("title screen window named " + TITLE, lambda: window(TITLE))
        controls = {(n.name, n.getRoleName()) for n in walk(title) if n is not title}
        missing = TITLE_CONTROLS - controls
        if missing:
            fail("title screen lacks %s; has %s" % (sorted(missing), sorted(controls)))
        focused = [n.name for n in walk(title) if n.getState().contains(pyatspi.STATE_FOCUSED)]
        if focused != ["О курсе"]:
            fail("focus on the title screen: %s" % focused)

        key("Return")
        page = wait_for("page window named " + PAGE, lambda: window(PAGE))

        def document_text():
            for node in walk(page):
                if node.getRoleName() == "document web" and node.name == "О курсе":
                    return " ".join(n.name for n in walk(node))
            return None

        text = wait_for("text of the page «О курсе»", lambda: PAGE_TEXT in (document_text() or "") and document_text())
        print("page text: %d characters" % len(text))

        key("Escape")
        wait_for("title screen again", lambda: window(PAGE) is None and window(TITLE))
    finally:
        course.kill()
        course.wait()


if __name__ == "__main__":
    main()
