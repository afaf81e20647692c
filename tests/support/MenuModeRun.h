#pragma once

#include <functional>

class TActionMainMenuBar;

// Runs checks inside the menu mode of a menu bar. The mode runs its own
// event loop: what starts it returns only once it is over.
namespace MenuModeRun {

// Presses top-level item `index` of `bar` and runs `inside` in the menu mode
// that follows; the mode is ended after `inside` if `inside` did not end it,
// also when a check in it failed. Then checks that `inside` ran to its end
// and that the mode is over, and releases the button.
void byClick(TActionMainMenuBar &bar, int index, const std::function<void()> &inside);

} // namespace MenuModeRun
