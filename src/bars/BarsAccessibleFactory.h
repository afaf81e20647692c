#pragma once

// Makes the hand-drawn bars known to assistive tools: the menu bar, its
// items and drop-downs, the toolbar and its buttons.
namespace BarsAccessibleFactory {

// Registers the bars' accessible interfaces; once is enough.
void install();

} // namespace BarsAccessibleFactory
