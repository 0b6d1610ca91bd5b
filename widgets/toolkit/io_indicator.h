// A lamp and a label showing a digital line: its direction (input or
// output, may be unknown) and level (may be unknown).
#pragma once

#include <imgui.h>

#include <optional>

namespace Widget {

// The lamp's colour: no level neutral grey; with a direction the input or
// output colour for high and low; without one, low is "unknown" and high
// the input-high colour.
ImVec4 ioIndicatorColor(std::optional<bool> output, std::optional<bool> level);

void IoIndicator(const char* label, std::optional<bool> output, std::optional<bool> level);

} // namespace Widget
