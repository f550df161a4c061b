// The mouse wheel turns only the list or number box the user is working in:
// one passing over another would change its value, and the image, unseen.
#pragma once

class QWidget;

namespace corvane::WheelGuard {

// Every drop-down list and spin box inside the window takes the focus by
// click or Tab but no longer by the wheel, and leaves the wheel to the window
// around it (which scrolls, where it can) while it does not have the focus.
// Controls made after the call are not covered.
void Protect(QWidget& window);
// The same for one list or number box made after the window's protection.
void ProtectControl(QWidget& control);

}  // namespace corvane::WheelGuard
