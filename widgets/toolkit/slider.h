// Sliders: a value dragged between two bounds. A Ctrl+click makes one a
// text field, which would take any number typed into it: these keep every
// value, typed or dragged, within the bounds.
#pragma once

namespace Widget {

// ImGui's sliders with their bounds always kept. True when the value changed.
bool Slider(const char* label, float* value, float min, float max, const char* format = "%.3f");
bool Slider(const char* label, int* value, int min, int max, const char* format = "%d");

} // namespace Widget
