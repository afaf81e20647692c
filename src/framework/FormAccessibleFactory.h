#pragma once

// Makes a Form known to assistive tools as a window named by its caption,
// which a plain widget is not.
namespace FormAccessibleFactory {

// Registers the interface; once is enough.
void install();

} // namespace FormAccessibleFactory
