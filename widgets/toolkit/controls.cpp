/*
 * Wraps ImGui widgets in the program's theme, icons and tooltips, and paints text itself where it
 * must appear exactly as given. The combos build their rows from Selectable(), while
 * SelectableText() and BeginTitled() let ImGui handle a widget under an id and then lay the text
 * over it with drawTextAsIs(). The headings end in a help icon that passes its link to one shared
 * handler. Everything that draws must run inside an ImGui frame.
 */
#include "widgets/toolkit/controls.h"

#include "app/text_format.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "widgets/toolkit/top_most.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Widget {

namespace {
// While this is null, the help icons are drawn but a click does nothing. The link is only lent for
// the call, since norvCommandSectionHeading() passes a temporary string: a handler that needs it
// later has to copy it.
ManualLinkHandler g_manualHandler = nullptr;

void helpIcon(const char* link)
{
    if (!link || !*link)
        return;
    ImGui::SameLine();
    {
        Icon icon(20);
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        if (ImGui::SmallButton(icon_question4) && g_manualHandler)
            g_manualHandler(link);
        ImGui::PopStyleColor();
    }
    SetItemTopMostTooltip("Open the manual page");
}
} // namespace

void setManualLinkHandler(ManualLinkHandler handler)
{
    g_manualHandler = handler;
}

// "Port##cfg" gives "cfg", "Port" gives itself and null gives "". Otherwise the result points into
// the label and lives no longer than it.
const char* skipImguiDisplayName(const char* label)
{
    if (!label)
        return "";
    const char* hashes = std::strstr(label, "#");
    if (!hashes)
        return label;
    while (*hashes == '#')
        ++hashes;
    return hashes;
}

bool checkbox(const char* label, bool* value, const char* tooltip)
{
    const std::string name = Utility::prettyName(label);
    theme()[Application::Theme::CHECKBOX].push();
    // The label's hidden part keeps the identity; only the shown part is pretty.
    const char* hidden = std::strstr(label ? label : "", "##");
    const std::string id = hidden ? Utility::prettyName(std::string(label, hidden).c_str()) + hidden : name;
    const bool clicked = ImGui::Checkbox(id.c_str(), value);
    theme()[Application::Theme::CHECKBOX].pop();
    if (tooltip && *tooltip)
        SetItemTopMostTooltip("%s", tooltip);
    return clicked;
}

bool CheckboxFlags(const char* label, uint32_t* flags, uint32_t mask, bool enabled)
{
    if (!flags)
        return false;
    // A disabled option also loses its bits, whenever it is drawn; the result reports only a
    // click, not this.
    if (!enabled)
        *flags &= ~mask;
    // Checked only when the whole mask is set: with mask 6 and flags 2 it shows unchecked, and a
    // click makes the flags 6. An empty mask would match any flags, so it is ruled out.
    bool on = (*flags & mask) == mask && mask != 0;
    theme()[Application::Theme::CHECKBOX].push();
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Checkbox(label, &on);
    ImGui::EndDisabled();
    theme()[Application::Theme::CHECKBOX].pop();
    if (clicked)
        *flags = on ? (*flags | mask) : (*flags & ~mask);
    return clicked;
}

bool DeviceStateCheckbox(const char* label, std::optional<bool>& value)
{
    // Without a value the box is drawn as mixed but starts from false, so the first click sets
    // true.
    bool shown = value.value_or(false);
    theme()[Application::Theme::CHECKBOX].push();
    if (!value)
        ImGui::PushItemFlag(ImGuiItemFlags_MixedValue, true);
    const bool clicked = ImGui::Checkbox(label, &shown);
    // Has to come before value is assigned below: once it holds a value, this test would skip the
    // pop and leave the flag pushed.
    if (!value)
        ImGui::PopItemFlag();
    theme()[Application::Theme::CHECKBOX].pop();
    if (clicked)
        value = shown;
    return clicked;
}

bool Selectable(const char* label, bool selected, ImGuiSelectableFlags flags, ImVec2 size)
{
    const bool clicked = ImGui::Selectable(label, selected, flags, size);
    if (selected)
        ImGui::SetItemDefaultFocus();
    return clicked;
}

void drawTextAsIs(ImDrawList* list, ImVec2 pos, const std::string& text, ImU32 color, const ImVec4& clip)
{
    const char* const begin = text.c_str();
    const char* const end = begin + text.size();
    // The false keeps "##" and what follows it in the measured width, since AddText draws them
    // too.
    const ImVec2 size = ImGui::CalcTextSize(begin, end, false);
    // A clip rectangle trims glyphs rising above the line: only when it must.
    const bool overflows = pos.x + size.x >= clip.z || pos.y + size.y >= clip.w || pos.x < clip.x || pos.y < clip.y;
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos, color, begin, end, 0.0f, overflows ? &clip : nullptr);
    // Text put straight into a draw list bypasses ImGui's text logging, so it is handed over here.
    if (GImGui->LogEnabled)
        ImGui::LogRenderedText(&pos, begin, end);
}

// Shortens from the left, keeping a leading "name: " and as much of the end as fits. With
// characters one unit wide and a width of 14, "Log: abcdefghijk" has the head "Log: ..." (8 units)
// and room for 6 more, giving "Log: ...fghijk". If not even one character fits, the head is
// returned alone and may be wider than the width.
std::string fitToWidth(const std::string& text, float width)
{
    if (ImGui::CalcTextSize(text.c_str()).x <= width)
        return text;
    const size_t colon = text.find(": ");
    const std::string head = (colon == std::string::npos ? std::string() : text.substr(0, colon + 2)) + "...";
    const float room = width - ImGui::CalcTextSize(head.c_str()).x;
    size_t from = text.size();
    const size_t limit = colon == std::string::npos ? 0 : colon + 2;
    while (from > limit)
    {
        size_t previous = from - 1;
        while (previous > limit && (static_cast<unsigned char>(text[previous]) & 0xC0) == 0x80)
            --previous; // whole UTF-8 characters only
        if (ImGui::CalcTextSize(text.c_str() + previous, text.c_str() + text.size()).x > room)
            break;
        from = previous;
    }
    return head + text.substr(from);
}

// The id carries the identity, so the text may change or contain "##" freely. ImGui still draws
// whatever the id holds before "##", so an id should start with it.
bool SelectableText(const char* id, const std::string& text, bool selected, ImGuiSelectableFlags flags, ImVec2 size)
{
    // The position is read first because Selectable() moves the cursor.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Where ImGui puts a selectable's label.
    const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
    const bool clicked = Selectable(id, selected, flags, size);
    if (window->SkipItems)
        return clicked;
    const float width = ImGui::CalcTextSize(text.c_str(), text.c_str() + text.size(), false).x;
    // The row is as wide as its text for scrolling, as with a label.
    if (size.x == 0.0f)
        window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, at.x + width);
    if (ImGui::IsItemVisible())
    {
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        const ImGuiCol col = (flags & ImGuiSelectableFlags_Disabled) ? ImGuiCol_TextDisabled : ImGuiCol_Text;
        drawTextAsIs(window->DrawList, at, text, ImGui::GetColorU32(col), ImVec4(min.x, min.y, max.x, max.y));
    }
    return clicked;
}

namespace {

// The title bar of the focused window is dark: its title is white there.
ImU32 titleColor(const ImGuiWindow* window)
{
    const ImGuiWindow* focused = GImGui->NavWindow;
    const bool highlighted = window && focused
        && focused->RootWindowForTitleBarHighlight == window->RootWindowForTitleBarHighlight;
    const ImVec4 bg = ImGui::GetStyleColorVec4(window && window->Collapsed ? ImGuiCol_TitleBgCollapsed
                                               : highlighted                ? ImGuiCol_TitleBgActive
                                                                            : ImGuiCol_TitleBg);
    // Weighted by how bright each channel looks: (0.1, 0.3, 0.6) gives about 0.28, dark enough for
    // white text.
    const float luminance = 0.2126f * bg.x + 0.7152f * bg.y + 0.0722f * bg.z;
    return luminance < 0.4f ? IM_COL32_WHITE : ImGui::GetColorU32(ImGuiCol_Text);
}

} // namespace

ImGuiWindowFlags flagsBesideModals(ImGuiWindowFlags flags)
{
    // ImGui 1.86 asserts when a window outside an open modal's stack appears
    // wanting focus in the modal's first frame; behind a modal none may have it.
    if (ImGui::GetTopMostPopupModal())
        flags |= ImGuiWindowFlags_NoFocusOnAppearing;
    return flags;
}

// The window is looked up before Begin(), so the colour follows the state left by the last frame;
// a window not yet created counts as unfocused. As with ImGui::Begin(), the caller must end the
// window whatever the result.
bool BeginWindow(const char* name, bool* open, ImGuiWindowFlags flags)
{
    // ImGui draws the title inside Begin, in the text colour of that moment.
    ImGui::PushStyleColor(ImGuiCol_Text, titleColor(ImGui::FindWindowByName(name)));
    const bool visible = ImGui::Begin(name, open, flagsBesideModals(flags));
    ImGui::PopStyleColor();
    return visible;
}

// Keeps one window while its title changes: ImGui knows the window by id alone, and the title is
// painted onto the bar afterwards, also when the window is collapsed. The id should begin with
// "##", or ImGui draws a title of its own beneath.
bool BeginTitled(const std::string& title, const char* id, bool* open, ImGuiWindowFlags flags)
{
    const bool visible = ImGui::Begin(id, open, flagsBesideModals(flags));
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (flags & ImGuiWindowFlags_NoTitleBar)
        return visible;
    // Where ImGui puts a title: after the collapse arrow, before the close button.
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect bar = window->TitleBarRect();
    const float button = ImGui::GetFontSize();
    // With padding 4, font size 16 and inner spacing 4, a left arrow and a close button take 24 on
    // each side. A bar 300 wide leaves 252, and a title of 100 centred in it starts 76 further in.
    float left = style.FramePadding.x, right = style.FramePadding.x;
    if (open)
        right += button + style.ItemInnerSpacing.x;
    if (!(flags & ImGuiWindowFlags_NoCollapse) && style.WindowMenuButtonPosition == ImGuiDir_Left)
        left += button + style.ItemInnerSpacing.x;
    else if (!(flags & ImGuiWindowFlags_NoCollapse) && style.WindowMenuButtonPosition == ImGuiDir_Right)
        right += button + style.ItemInnerSpacing.x;
    const ImVec2 size = ImGui::CalcTextSize(title.c_str(), title.c_str() + title.size(), false);
    const float room = bar.GetWidth() - left - right;
    // The lower bound of zero keeps an overlong title at the left, cut on the right.
    const float x = bar.Min.x + left + std::max(0.0f, (room - size.x) * style.WindowTitleAlign.x);
    const ImVec2 pos(x, bar.Min.y + std::max(0.0f, (bar.GetHeight() - size.y) * style.WindowTitleAlign.y));
    const ImVec4 clip(bar.Min.x + left, bar.Min.y, std::min(bar.Max.x - right + style.ItemInnerSpacing.x, bar.Max.x),
                      bar.Max.y);
    // After Begin() the clip rectangle covers the contents only, so it is replaced, not
    // intersected (false), to reach the title bar.
    window->DrawList->PushClipRect(bar.Min, bar.Max, false);
    drawTextAsIs(window->DrawList, pos, title, titleColor(window), clip);
    window->DrawList->PopClipRect();
    return visible;
}

bool EnumCombo(const char* label, unsigned* index, const char* const* items, size_t count, ImGuiComboFlags flags)
{
    if (!index)
        return false;
    // A value out of range or without a name shows as "?" and is left alone until a row is chosen.
    // Null names are gaps in the list and get no row.
    const char* preview = (items && *index < count && items[*index]) ? items[*index] : "?";
    if (!BeginTopMostCombo(label, preview, flags))
        return false;
    bool changed = false;
    for (size_t i = 0; items && i < count; ++i)
    {
        if (!items[i])
            continue;
        ImGui::PushID(static_cast<int>(i));
        if (Selectable(items[i], i == *index))
        {
            *index = static_cast<unsigned>(i);
            // Picking the row already chosen counts as a change too.
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

bool IntCombo(const char* label, unsigned* value, unsigned lo, unsigned hi, ImGuiComboFlags flags)
{
    if (!value)
        return false;
    char preview[16];
    std::snprintf(preview, sizeof(preview), "%u", *value);
    if (!BeginTopMostCombo(label, preview, flags))
        return false;
    bool changed = false;
    // hi is excluded: 1 and 4 offer 1, 2 and 3. A value outside the range still shows in the
    // preview, with no row selected.
    for (unsigned v = lo; v < hi; ++v)
    {
        char item[16];
        std::snprintf(item, sizeof(item), "%u", v);
        if (Selectable(item, v == *value))
        {
            *value = v;
            changed = true;
        }
    }
    ImGui::EndCombo();
    return changed;
}

namespace {
bool iconButton(const char* id, const char* glyph)
{
    // Buttons with the same glyph would share an ImGui id, so the caller's id tells them apart.
    ImGui::PushID(id);
    Icon icon(16);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
    const bool clicked = ImGui::SmallButton(glyph);
    ImGui::PopStyleColor();
    ImGui::PopID();
    return clicked;
}
} // namespace

bool x_button(const char* id)
{
    return iconButton(id, icon_cross);
}

bool plus_button(const char* id)
{
    return iconButton(id, icon_plus);
}

void IconWarning(bool show, const char* tooltip)
{
    if (!show)
        return;
    {
        Icon icon(20);
        ImGui::TextColored(COLOR_WARNING, "%s", icon_warning2);
    }
    if (tooltip && *tooltip)
        SetItemTopMostTooltip("%s", tooltip);
}

void IconError(bool first, const char* tooltip)
{
    {
        Icon icon(20);
        ImGui::TextColored(COLOR_ERROR, "%s", first ? icon_warning2 : icon_warning3);
    }
    if (tooltip && *tooltip)
        SetItemTopMostTooltip("%s", tooltip);
}

void verticalSeparator(float thickness, float x)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float top = window->DC.CursorPos.y;
    const float bottom = window->ContentRegionRect.Max.y;
    // x counts from the window's left edge, and the line is centred on it: thickness 2 at 100
    // covers 99 to 101.
    const float sx = window->Pos.x + x;
    const ImRect rect(ImVec2(sx - thickness * 0.5f, top), ImVec2(sx + thickness * 0.5f, bottom));
    window->DrawList->AddRectFilled(rect.Min, rect.Max, ImGui::GetColorU32(ImGuiCol_Separator));
    ImGui::ItemSize(ImVec2(0, 0));
    // Makes the line the last item, so hover tests after the call refer to it.
    ImGui::ItemAdd(rect, ImGui::GetID("##vsep"));
}

float getContentRegionMaxX()
{
    return ImGui::GetWindowContentRegionMax().x;
}

bool SpinnerButton(const char* label, bool busy, bool disabled, ImVec2 size)
{
    // Disabled while busy, so the button cannot be clicked again meanwhile. The spinner comes
    // after EndDisabled() and so is not dimmed.
    ImGui::BeginDisabled(disabled || busy);
    const bool clicked = ImGui::Button(label, size);
    ImGui::EndDisabled();
    if (busy)
    {
        ImGui::SameLine();
        RotatoPotato spin(ImGui::GetFrameCount(), -0.1f, 20);
        ImGui::TextUnformatted(icon_spinner2);
    }
    return clicked && !busy && !disabled;
}

void drawTabOverline(float thickness)
{
    // Works on the last item, so the call has to follow the tab directly.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const bool focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    const ImVec4 color = theme().extraColor(focused ? Application::Theme::TabSelectedOverline
                                                    : Application::Theme::TabDimmedSelectedOverline);
    const float inset = ImGui::GetStyle().TabRounding * 0.5f;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(min.x + inset, min.y), ImVec2(max.x - inset, min.y + thickness),
                                              ImGui::GetColorU32(color));
}

void SectionHeading(const char* text, const char* link)
{
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float height = 36.0f;
    dl->AddRectFilled(pos, ImVec2(pos.x + ImGui::GetContentRegionAvail().x, pos.y + height),
        ImGui::GetColorU32(LIGHT_GREY));
    dl->AddLine(ImVec2(pos.x, pos.y + height), ImVec2(pos.x + ImGui::GetContentRegionAvail().x, pos.y + height),
        ImGui::GetColorU32(LIGHT_BLUE), 2.0f);
    // A title too long for the heading with its help icon takes the
    // smaller sizes rather than pushing the icon past the edge.
    const ImGuiStyle& style = ImGui::GetStyle();
    // Has to match what helpIcon() adds: the SameLine() gap, the glyph at the same icon size and
    // the button's padding on both sides.
    float iconWidth = 0.0f;
    if (link && *link)
    {
        Icon icon(20);
        iconWidth = style.ItemSpacing.x + ImGui::CalcTextSize(icon_question4).x + 2 * style.FramePadding.x;
    }
    auto size = Application::FontManager::Size24;
    // Tries 24, then 20; when neither fits, 16 is taken without measuring. The 6 is the left
    // margin given to the title below.
    for (auto smaller : {Application::FontManager::Size20, Application::FontManager::Size16})
    {
        auto font = Application::FontManager::useSize(size, Application::FontManager::Medium);
        if (6.0f + ImGui::CalcTextSize(text ? text : "").x + iconWidth <= ImGui::GetContentRegionAvail().x)
            break;
        size = smaller;
    }
    {
        auto font = Application::FontManager::useSize(size, Application::FontManager::Medium);
        ImGui::SetCursorScreenPos(ImVec2(pos.x + 6.0f, pos.y + (height - ImGui::GetFontSize()) * 0.5f));
        ImGui::TextColored(DARK_BLUE, "%s", text ? text : "");
    }
    helpIcon(link);
    // Places the cursor by the band, 42 below its top, whatever heights the title and icon had.
    ImGui::SetCursorScreenPos(ImVec2(pos.x, pos.y + height + 6.0f));
}

void SubSectionHeading(const char* text, const char* link)
{
    {
        auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
        ImGui::TextUnformatted(text ? text : "");
        Application::FontManager::underline();
    }
    helpIcon(link);
}

std::string norvCommandManualLink(uint8_t descriptorSet, uint8_t fieldDescriptor)
{
    // Set 12 and field 143 end the link in "0x0c/data/0x8f.htm". Both are bytes, so two digits are
    // enough and the length stays at 48, well inside the buffer.
    char link[96];
    std::snprintf(link, sizeof(link), "external_content/dcp/Commands/0x%02x/data/0x%02x.htm", descriptorSet,
        fieldDescriptor);
    return link;
}

void norvCommandSectionHeading(const char* title, uint8_t descriptorSet, uint8_t fieldDescriptor)
{
    SectionHeading(title, norvCommandManualLink(descriptorSet, fieldDescriptor).c_str());
}

} // namespace Widget
