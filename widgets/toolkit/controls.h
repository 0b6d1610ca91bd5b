// Small controls: themed checkboxes, combos over names or integers, icon
// buttons, headings and helpers shared by the views.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Widget {

// The part of a label after its first run of '#', or the whole label.
const char* skipImguiDisplayName(const char* label);

// A themed checkbox labelled with the display name of `label`.
bool checkbox(const char* label, bool* value, const char* tooltip = "");
bool CheckboxFlags(const char* label, uint32_t* flags, uint32_t mask, bool enabled = true);
// An optional value: absent shows as indeterminate; a click stores a value.
bool DeviceStateCheckbox(const char* label, std::optional<bool>& value);

// Preview: the name at the index, "?" outside; items: the non-null names.
bool EnumCombo(const char* label, unsigned* index, const char* const* items, size_t count, ImGuiComboFlags flags = 0);
// The integers lo .. hi-1.
bool IntCombo(const char* label, unsigned* value, unsigned lo, unsigned hi, ImGuiComboFlags flags = 0);
bool Selectable(const char* label, bool selected, ImGuiSelectableFlags flags = 0, ImVec2 size = ImVec2(0, 0));

// `text` shortened in its middle to fit `width` pixels: its head up to ": "
// (a row's name) and as much of its end (a file's name) as fits, whole
// characters only; `text` itself when it fits. Show the whole in a tooltip.
std::string fitToWidth(const std::string& text, float width);

// Outside text (file, recording and configuration names, what a device
// reports) is never a label: ImGui hides what follows "##" in a label and
// hashes it into the id. These draw such text as it is beside an id of ours.
// A selectable row showing `text` in the text colour, with the id `id`.
bool SelectableText(const char* id, const std::string& text, bool selected, ImGuiSelectableFlags flags = 0,
                    ImVec2 size = ImVec2(0, 0));
// `text` at `pos` in `list`, clipped to `clip` only when it
// overflows it (as ImGui clips its labels), and captured by ImGui's text log.
void drawTextAsIs(ImDrawList* list, ImVec2 pos, const std::string& text, ImU32 color, const ImVec4& clip);
// Every window the program begins goes through these two: one that appears
// while a modal pop-up is open never takes the focus from it.
ImGuiWindowFlags flagsBesideModals(ImGuiWindowFlags flags);
// Begins a window titled `title` whose id is `id` (a "###" name).
bool BeginTitled(const std::string& title, const char* id, bool* open = nullptr, ImGuiWindowFlags flags = 0);
// ImGui::Begin with a title that reads on its bar (white on the focused one).
bool BeginWindow(const char* name, bool* open = nullptr, ImGuiWindowFlags flags = 0);

bool x_button(const char* id = "##x");
bool plus_button(const char* id = "##plus");
void IconWarning(bool show = true, const char* tooltip = nullptr);
void IconError(bool first, const char* tooltip = nullptr);
void verticalSeparator(float thickness, float x);
float getContentRegionMaxX();
bool SpinnerButton(const char* label, bool busy, bool disabled = false, ImVec2 size = ImVec2(0, 0));

// The selected tab's overline (ImGui 1.86 draws none): call right after a
// BeginTabItem that returned true. Uses the theme's dimmed colour while the
// window is not focused.
void drawTabOverline(float thickness = 2.0f);

// Full-width heading bar, with a help icon for a manual link.
void SectionHeading(const char* text, const char* link = "");
void SubSectionHeading(const char* text, const char* link = "");
// The manual page of a command: "external_content/dcp/Commands/0x%02x/data/0x%02x.htm".
std::string norvCommandManualLink(uint8_t descriptorSet, uint8_t fieldDescriptor);
void norvCommandSectionHeading(const char* title, uint8_t descriptorSet, uint8_t fieldDescriptor);

// Opening a manual page: the web views install it; null shows nothing.
using ManualLinkHandler = void (*)(const char* link);
void setManualLinkHandler(ManualLinkHandler handler);

} // namespace Widget
