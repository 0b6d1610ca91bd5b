/*
 * Draws a round lamp with a text beside it, the colour chosen by ioIndicatorColor() from two
 * values that may each be unknown.
 */
#include "widgets/toolkit/io_indicator.h"

#include "app/ui-style/colors.h"

namespace Widget {

namespace {
const ImVec4 NEUTRAL = MID_GREY;
const ImVec4 UNKNOWN = DARK_GREY;
const ImVec4 INPUT_HIGH = GREEN;
const ImVec4 INPUT_LOW = rgba255(34, 84, 42);
const ImVec4 OUTPUT_HIGH = BLUE;
const ImVec4 OUTPUT_LOW = DARK_BLUE;
} // namespace

ImVec4 ioIndicatorColor(std::optional<bool> output, std::optional<bool> level)
{
    // Tested first: without a level the direction does not matter.
    if (!level)
        return NEUTRAL;
    if (!output)
        return *level ? INPUT_HIGH : UNKNOWN;
    if (*output)
        return *level ? OUTPUT_HIGH : OUTPUT_LOW;
    return *level ? INPUT_HIGH : INPUT_LOW;
}

void IoIndicator(const char* label, std::optional<bool> output, std::optional<bool> level)
{
    const float size = ImGui::GetTextLineHeight();
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    // Leaves a margin in the square: at a line height of 20 the radius is 8, with 2 to spare on
    // each side.
    const float radius = size * 0.4f;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 centre(pos.x + size * 0.5f, pos.y + size * 0.5f);
    dl->AddCircleFilled(centre, radius, ImGui::GetColorU32(ioIndicatorColor(output, level)));
    dl->AddCircle(centre, radius, ImGui::GetColorU32(DARK_GREY), 0, 1.0f);
    // Draw list shapes take no layout space; this reserves the square so the label starts beside
    // the lamp.
    ImGui::Dummy(ImVec2(size, size));
    ImGui::SameLine();
    ImGui::TextUnformatted(label ? label : "");
}

} // namespace Widget
