/*
 * Draws a modal pop-up from a record that its owner keeps between frames. OpenModalPopup and
 * CloseModalPopup just leave request flags in that record; the next ModalPopup call turns them
 * into ImGui calls. A visible frame then lays out title, scrolling content with checkboxes, and a
 * row of buttons along the bottom edge, and runs the owner's callbacks on the way. The record's
 * address and title form the ImGui ID, so both must stay the same while the pop-up is open.
 */
#include "widgets/toolkit/modal_popup.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace Widget {

namespace {

// Hovered and active are both derived from base, so assigning b.color alone later leaves the old
// hover and press shades in place.
void buttonColors(ButtonState& b, const ImVec4& base)
{
    b.color = base;
    b.hoveredColor = adjustColor_darker(base, 0.8f);
    b.activeColor = adjustColor_darker(base, 0.6f);
}

// Cuts at the first "##": "Save##7" gives "Save", and "##7" gives an empty string.
std::string beforeHashes(const std::string& text)
{
    const auto pos = text.find("##");
    return pos == std::string::npos ? text : text.substr(0, pos);
}

// The font is looked up once and kept in t.font, so size counts on the first call only, and a font
// set by the owner wins over it.
ImFont* fontFor(TextState& t, int size)
{
    if (!t.font)
        t.font = Application::FontManager::getFont(Application::FontManager::TEXT_FAMILY, static_cast<float>(size));
    return t.font;
}

void drawAlignedText(const TextState& t, float width)
{
    if (t.alignH == 0)
    {
        // The wrap position is a window x coordinate, not a width, hence the cursor position added
        // to it.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
        ImGui::TextColored(t.color, "%s", t.text.c_str());
        ImGui::PopTextWrapPos();
        return;
    }
    std::stringstream ss(t.text);
    std::string paragraph;
    // After each text item the cursor goes back to the window's line start, so every line is
    // placed from this remembered x.
    const float x0 = ImGui::GetCursorPosX();
    const ImFont* font = ImGui::GetFont();
    // The word-wrap call takes a factor relative to the font's own size: a font of size 24 drawn
    // at 12 gives 0.5.
    const float scale = ImGui::GetFontSize() / font->FontSize;
    const auto drawLine = [&](const char* begin, const char* end) {
        const float w = ImGui::CalcTextSize(begin, end).x;
        // In a width of 300 a line of 100 moves by 100 when centred and by 200 when right-aligned.
        // A line wider than the area stays at x0 instead of moving left of it.
        ImGui::SetCursorPosX(x0 + std::max(0.0f, t.alignH == 1 ? (width - w) * 0.5f : width - w));
        ImGui::PushStyleColor(ImGuiCol_Text, t.color);
        ImGui::TextUnformatted(begin, end);
        ImGui::PopStyleColor();
    };
    // Each paragraph is broken at word ends to fit the width, then aligned.
    while (std::getline(ss, paragraph))
    {
        const char* s = paragraph.c_str();
        const char* const end = s + paragraph.size();
        // An empty paragraph skips the loop below, so it is drawn here to keep the height of a
        // blank line.
        if (s == end)
            drawLine(s, end);
        while (s < end)
        {
            const char* wrap = font->CalcWordWrapPositionA(scale, s, end, width);
            if (wrap <= s)
                wrap = s + 1; // a word wider than the line still advances
            const char* lineEnd = wrap;
            // Trailing spaces would count in the measured width and push a centred or
            // right-aligned line off its place.
            while (lineEnd > s && lineEnd[-1] == ' ')
                --lineEnd;
            drawLine(s, lineEnd);
            s = wrap;
            // The spaces at the break belong to neither line; kept, they would indent the next
            // one.
            while (s < end && *s == ' ')
                ++s;
        }
    }
}

void drawCheckbox(CheckboxState& c, float width)
{
    // The box is as wide as a frame is high, and the label is measured without its "##" part. With
    // 30 + 6 + 100 = 136 in a width of 400, the centred offset is 132 and the right-aligned one
    // 264.
    const float boxWidth = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x
        + ImGui::CalcTextSize(c.label.text.c_str(), nullptr, true).x;
    const float x0 = ImGui::GetCursorPosX();
    if (c.placement == 1)
        ImGui::SetCursorPosX(x0 + std::max(0.0f, (width - boxWidth) * 0.5f));
    else if (c.placement != 0)
        ImGui::SetCursorPosX(x0 + std::max(0.0f, width - boxWidth));
    theme()[Application::Theme::CHECKBOX].push();
    ImGui::BeginDisabled(c.disabled);
    ImGui::PushStyleColor(ImGuiCol_Text, c.label.color);
    // ImGui has already written c.value when this returns true, so onChange finds the new state in
    // the record as well as in its argument.
    if (ImGui::Checkbox(c.label.text.c_str(), &c.value) && c.onChange)
        c.onChange(c.value);
    ImGui::PopStyleColor();
    ImGui::EndDisabled();
    theme()[Application::Theme::CHECKBOX].pop();
}

// Each axis is settled by itself: a positive size is taken as given, anything else is measured
// with the current font. A text 80 wide with padding 8 gives 96, or 120 with the room for the busy
// spinner.
ImVec2 buttonSize(const ButtonState& b)
{
    if (b.size.x > 0 && b.size.y > 0)
        return b.size;
    const ImVec2 text = ImGui::CalcTextSize(b.label.text.c_str(), nullptr, true);
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    return ImVec2(b.size.x > 0 ? b.size.x : text.x + pad.x * 2 + (b.busy ? 24.0f : 0.0f),
        b.size.y > 0 ? b.size.y : text.y + pad.y * 2);
}

// True when clicked.
bool drawButton(ButtonState& b, ImVec2 size)
{
    ImGui::PushStyleColor(ImGuiCol_Button, b.color);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, b.hoveredColor);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, b.activeColor);
    ImGui::PushStyleColor(ImGuiCol_Text, WHITE);
    // A busy button is disabled as well, so its action cannot be started again by a second click
    // while it runs.
    ImGui::BeginDisabled(b.disabled || b.busy);
    std::string label = b.label.text;
    if (b.busy)
        label = std::string(icon_spinner2) + " " + label;
    const bool clicked = ImGui::Button(label.c_str(), size);
    ImGui::EndDisabled();
    ImGui::PopStyleColor(4);
    // Asked for directly after the button, while that is still ImGui's last item.
    if (!b.tooltip.empty())
        SetItemTopMostTooltip("%s", b.tooltip.c_str());
    if (b.afterDraw)
        b.afterDraw();
    return clicked;
}

} // namespace

// Default texts for all parts, though the default flags show just buttons 1 and 2: buttonFlags is
// 3 and checkboxFlags is 0.
ModalPopupState::ModalPopupState()
{
    title.text = "Title";
    title.alignH = 1;
    content.text = "Content";
    content.alignH = 1;
    checkbox1.label.text = "Checkbox 1";
    checkbox1.label.alignV = 1;
    checkbox2.label.text = "Checkbox 2";
    checkbox2.label.alignV = 1;
    button1.label.text = "Continue";
    // Darkened so their white labels read (6.1:1 and 5.6:1; the plain colours give 3.4:1 and 3.9:1).
    buttonColors(button1, adjustColor_darker(LIGHT_BLUE, 0.7f));
    button2.label.text = "Cancel";
    buttonColors(button2, adjustColor_darker(RED, 0.8f));
    button3.label.text = "Critical";
    buttonColors(button3, adjustColor_darker(RED, 0.8f));
}

// Leaves the busy flags alone, so passing false does not free a button that is still busy.
void ModalPopupState::setButtonsDisabled(bool disabled)
{
    button1.disabled = button2.disabled = button3.disabled = disabled;
}

// ImGui hashes the whole string, title included. A title changed while the pop-up is open gives
// another ID, and ImGui no longer finds the pop-up among the open ones.
std::string ModalPopupState::popupId() const
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%s##%p", title.text.c_str(), static_cast<const void*>(this));
    return buffer;
}

// The later request wins: opening drops a pending close, and CloseModalPopup drops a pending open.
void OpenModalPopup(ModalPopupState& state)
{
    state.openRequested = true;
    state.closeRequested = false;
}

void CloseModalPopup(ModalPopupState& state)
{
    state.openRequested = false;
    state.closeRequested = true;
    // Cleared here so that the record does not come back with locked buttons when it is opened
    // again.
    state.button1.busy = state.button2.busy = state.button3.busy = false;
}

// Writes the values directly, so onChange is not called.
void resetCheckboxes(ModalPopupState& state)
{
    state.checkbox1.value = state.checkbox1.defaultValue;
    state.checkbox2.value = state.checkbox2.defaultValue;
}

// The frame in which a button or an outside click closes the pop-up is still drawn to the end, but
// already returns false.
bool ModalPopup(ModalPopupState& state, bool* open, bool center)
{
    if (center)
    {
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        // The pivot of 0.5 puts the window's middle, not its corner, on the viewport's centre.
        ImGui::SetNextWindowPos(viewport->GetCenter(), state.windowCondition, ImVec2(0.5f, 0.5f));
    }
    ImGui::SetNextWindowSize(state.windowSize, state.windowCondition);
    const std::string id = state.popupId();
    // Opened here rather than where it was asked for, so that the pop-up's
    // identity does not depend on the caller's ID stack.
    if (state.openRequested)
    {
        ImGui::OpenPopup(id.c_str());
        state.openRequested = false;
    }
    const bool visible = ImGui::BeginPopupModal(id.c_str(), open, state.windowFlags);
    if (!visible)
    {
        // A close request for a pop-up that is not showing is dropped, or it would shut the next
        // one opened from this record.
        state.closeRequested = false;
        return false;
    }
    if (state.closeRequested)
    {
        state.closeRequested = false;
        // CloseCurrentPopup acts on the pop-up being drawn, so it has to stand between Begin and
        // End, and this early return needs its own EndPopup.
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return false;
    }
    recordTopMostWindow();

    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float width = ImGui::GetContentRegionAvail().x;
    // With a title bar ImGui shows the title itself; without one it is drawn here as text.
    if (state.windowFlags & ImGuiWindowFlags_NoTitleBar)
    {
        Application::FontManager::Guard font(fontFor(state.title, 28));
        // The "##" part is cut from a copy, because popupId reads title.text and must give the
        // same ID next frame.
        TextState shown = state.title;
        shown.text = beforeHashes(state.title.text);
        drawAlignedText(shown, width);
        ImGui::Separator();
    }

    // Index i goes with bit i of buttonFlags: 3 shows buttons 1 and 2, 4 shows button 3 alone.
    ButtonState* buttons[3] = {&state.button1, &state.button2, &state.button3};
    float buttonHeight = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (state.buttonFlags & (1u << i))
            buttonHeight = std::max(buttonHeight, buttonSize(*buttons[i]).y);

    const float childHeight = ImGui::GetContentRegionAvail().y - buttonHeight - ImGui::GetStyle().ItemSpacing.y;
    // ImGui reads a child height of zero or less as "fill the rest", which would cover the button
    // row, so at least 1 is passed.
    if (ImGui::BeginChild((state.title.text + " Window").c_str(), ImVec2(width - pad.x * 2, std::max(1.0f, childHeight))))
    {
        Application::FontManager::Guard font(fontFor(state.content, 24));
        if (state.contentCallback)
            state.contentCallback();
        else
        {
            const float innerWidth = ImGui::GetContentRegionAvail().x;
            if (state.content.alignV != 0)
            {
                // Measured with the same wrap width as the drawing below. Text 80 high in 200
                // leaves 120, so centred text starts 60 down; text taller than the child starts at
                // the top.
                const float textHeight = ImGui::CalcTextSize(state.content.text.c_str(), nullptr, false, innerWidth).y;
                const float space = ImGui::GetContentRegionAvail().y - textHeight;
                ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0f, state.content.alignV == 1 ? space * 0.5f : space));
            }
            drawAlignedText(state.content, innerWidth);
        }
        auto checkboxFont = Application::FontManager::useSize(Application::FontManager::Size24);
        if (state.checkboxFlags & 1u)
            drawCheckbox(state.checkbox1, ImGui::GetContentRegionAvail().x);
        if (state.checkboxFlags & 2u)
            drawCheckbox(state.checkbox2, ImGui::GetContentRegionAvail().x);
    }
    // EndChild is due whether or not BeginChild returned true.
    ImGui::EndChild();

    // Buttons 1 and 2 from the bottom-right corner leftwards, button 3 at the
    // bottom-left; all as tall as the tallest.
    const ImVec2 windowMax = ImGui::GetWindowContentRegionMax();
    const float y = windowMax.y - buttonHeight;
    float right = windowMax.x;
    bool close = false;
    for (int i = 0; i < 3; ++i)
    {
        if (!(state.buttonFlags & (1u << i)))
            continue;
        ButtonState& b = *buttons[i];
        ImVec2 size = buttonSize(b);
        size.y = buttonHeight;
        if (i < 2)
        {
            // With a right edge of 592, spacing 8 and widths 100 and 90, button 1 starts at 492
            // and button 2 at 394. A hidden button takes no room, so button 2 alone sits in the
            // corner.
            right -= size.x;
            ImGui::SetCursorPos(ImVec2(right, y));
            right -= ImGui::GetStyle().ItemSpacing.x;
        }
        else
        {
            ImGui::SetCursorPos(ImVec2(ImGui::GetWindowContentRegionMin().x, y));
        }
        // The index keeps two buttons with the same label apart in ImGui's ID stack.
        ImGui::PushID(i);
        const bool clicked = drawButton(b, size);
        View::noteItem((beforeHashes(state.title.text) + "/" + b.label.text).c_str());
        if (clicked)
        {
            // Runs before closePopupOnClick is read, so the callback can still decide whether this
            // click closes the pop-up.
            if (b.onClick)
                b.onClick();
            // Only noted here; closing waits until the whole row is drawn.
            close = close || b.closePopupOnClick;
        }
        ImGui::PopID();
    }

    if (state.closeOnOutsideClick
        && (ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right)))
    {
        const ImVec2 mouse = ImGui::GetMousePos();
        const ImVec2 min = ImGui::GetWindowPos();
        const ImVec2 max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
        // The right and bottom edges count as outside: a window at x 100 and 600 wide holds 100 up
        // to, but not including, 700.
        if (mouse.x < min.x || mouse.y < min.y || mouse.x >= max.x || mouse.y >= max.y)
            close = true;
    }
    if (close)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return !close;
}

} // namespace Widget
