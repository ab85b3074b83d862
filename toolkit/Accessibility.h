#pragma once
// What assistive technology (a screen reader, over AT-SPI on Linux) is told
// about the screens' own controls, which paint themselves:
// - a control (TControl): its name (the accessible name its screen gives,
//   else the caption it draws), its role (TControl::AccessibleRole, else a
//   push button when it takes clicks), its description, its states
//   (focusable, focused, pressed, checked) and a press action that clicks it;
// - decorative captions and tool bars: their text and role;
// - the standard error box: an alert whose name is its text.
// A screen's window is named by its accessible name; its caption stays the
// window title.
class QWidget;

namespace tk {

// Installs the descriptions above; TApplication::Initialize calls it.
void InstallAccessibility();

// Tells assistive technology that a control's checked state has changed.
void AccessibleStateChanged(QWidget *control);

} // namespace tk
