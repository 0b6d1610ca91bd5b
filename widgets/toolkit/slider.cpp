#include "widgets/toolkit/slider.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace Widget {

bool Slider(const char* label, float* value, float min, float max, const char* format)
{
    // A bound that is no number leaves nothing to drag between.
    if (!std::isfinite(min) || !std::isfinite(max))
        min = max = 0.0f;
    max = std::max(min, max);
    if (!std::isfinite(*value))
        *value = min;
    return ImGui::SliderFloat(label, value, min, max, format, ImGuiSliderFlags_AlwaysClamp);
}

bool Slider(const char* label, int* value, int min, int max, const char* format)
{
    max = std::max(min, max);
    return ImGui::SliderInt(label, value, min, max, format, ImGuiSliderFlags_AlwaysClamp);
}

} // namespace Widget
