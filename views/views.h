// The built-in workspace tabs.
#pragma once

namespace View {

// Registers the built-in tabs with the backend, in their order on screen.
void registerBuiltInTabs();

} // namespace View
