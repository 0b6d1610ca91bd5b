// "Top-most" pop-ups, combos, menus and tooltips. ImGui 1.86 has no
// multi-viewport, so these are ordinary ImGui windows; what makes them top-most
// here is that their rectangles are recorded each frame, and the native web
// views hide themselves while one of them overlaps their region.
#pragma once

#include <imgui.h>

#include <vector>

namespace Widget {

// Flags of our own for the "top-most flags" arguments (ImGui 1.86 lacks them).
enum TopMostFlags : int {
    TopMostFlags_None = 0,
    TopMostFlags_NoRecord = 1 << 0, // draw as usual but do not record the rectangle
};

// Called by the backend at the start of each frame: forgets the rectangles.
void beginTopMostFrame();
// Rectangles (min, max in screen pixels) of the top-most windows drawn in
// the frame so far and in the previous frame.
const std::vector<ImVec4>& topMostRects();
// Whether a screen rectangle overlaps any of them.
bool overlapsTopMost(ImVec2 min, ImVec2 max);
// Records the current window (call between Begin and End).
void recordTopMostWindow();

// ImGui 1.86 has no hover delays: the last item has been hovered (also when
// disabled) for at least `seconds` without a break.
constexpr float HOVER_DELAY_NORMAL = 0.40f;
bool isItemHoveredFor(float seconds);

bool BeginTopMostCombo(const char* label, const char* preview, ImGuiComboFlags flags = 0, int topMostFlags = 0);
// A combo whose list begins with a text input editing `buffer` (focused when
// the list opens), followed by a scrolling region for the caller's items.
// `entered` (may be null) is set when Enter was pressed in the input. End it
// with EndComboInputText().
bool BeginTopMostComboInputText(const char* label, const char* hint, char* buffer, size_t bufferSize,
    bool* entered = nullptr, ImGuiComboFlags comboFlags = 0, ImGuiInputTextFlags inputFlags = 0,
    ImGuiInputTextCallback callback = nullptr, void* userData = nullptr, int topMostFlags = 0);
void EndComboInputText();
bool BeginTopMostPopup(const char* id, ImGuiWindowFlags flags = 0);
bool BeginTopMostMenu(const char* label, bool enabled = true, int topMostFlags = 0);
bool BeginTopMostTooltip(int flags = 0);
// A tooltip with printf-style text, replacing one already set this frame.
void SetTopMostTooltip(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same while the last item is hovered (also when it is disabled).
void SetItemTopMostTooltip(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace Widget

namespace ImGui {
// Ends BeginTopMostComboInputText (the name callers use).
inline void EndComboInputText() { Widget::EndComboInputText(); }
}
