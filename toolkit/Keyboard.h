#pragma once
// Keyboard use of the screens.
//
// Focus marks stay hidden until a key is first pressed in the program (the
// keyboard cues), so a mouse user never sees one. The first Tab pressed
// while a control already holds the focus only shows that control's mark:
// the student starts from the control the screen gave the focus.
//
// A focused control shows what hovering it shows: moving the focus onto a
// control by the keyboard runs its mouse-move handler, and moving it off
// runs what a mouse move over the screen's bare background runs. A control
// that hides itself while it has the focus (a hot spot that gives way to its
// highlighted picture) hands the focus to the control that took its place;
// that hand-over runs no handler.
class QWidget;

namespace tk {

// Watches the keyboard for the cues, which start off; TApplication::Initialize
// calls it.
void InstallKeyboardAccess();

bool KeyboardCues();
// Tests set the cues as a step of a walk.
void SetKeyboardCues(bool on);

// Escape pressed anywhere inside `container` (an embedded page, which keeps
// that key to itself) goes to the container's screen, as a key no control
// takes does. Popups of the page keep their Escape.
void PassEscapeFrom(QWidget *container);

// Gives `control` the focus without running any handler.
void HandOverFocus(QWidget *control);

} // namespace tk
