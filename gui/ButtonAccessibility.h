#pragma once
// Buttons, check boxes and tool buttons as assistive technology and automation see them: their
// press and toggle actions are a click, so that every handler a click runs also runs when a
// screen reader or a test tool activates the control (Qt's own interface toggles a checkable
// button without the click its handler listens to, and presses with a delay). The click follows
// as soon as the event loop runs, after the action call has returned to its caller.

namespace zr90 {

// Installs the interface for every button of the application; call once after QApplication.
void installButtonAccessibility();

} // namespace zr90
