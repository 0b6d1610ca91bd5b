#include "app/ui-style/theme.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"

namespace Application {

namespace {

using E = StyleClass::Element;

StyleClass buttonClass(const char* name, ImVec4 base)
{
    return StyleClass(name, {
        E::color(ImGuiCol_Button, base),
        E::color(ImGuiCol_ButtonHovered, adjustColor_lighter(base, 0.8f)),
        E::color(ImGuiCol_ButtonActive, adjustColor_lighter(base, 0.6f)),
        E::color(ImGuiCol_Text, WHITE),
        E::var(ImGuiStyleVar_FrameRounding, 4.0f),
        E::var(ImGuiStyleVar_FramePadding, ImVec2(10.0f, 5.0f)),
    });
}

} // namespace

Theme Theme::light()
{
    Theme t;
    t.m_classes[BUTTON] = buttonClass("Button", DARK_BLUE);
    // Built on the standard button so it keeps its shape.
    t.m_classes[BUTTON_RED] = t.m_classes[BUTTON];
    // Button faces dark enough for their white text (4.5:1 and more).
    const ImVec4 buttonRed = rgba255(192, 48, 48);
    t.m_classes[BUTTON_RED].addStyle(StyleClass("Red Button", {
        E::color(ImGuiCol_Button, buttonRed),
        E::color(ImGuiCol_ButtonHovered, adjustColor_lighter(buttonRed, 0.8f)),
        E::color(ImGuiCol_ButtonActive, adjustColor_lighter(buttonRed, 0.6f)),
    }), true);
    t.m_classes[BUTTON_SMALL] = buttonClass("Small Button", rgba255(48, 118, 145));
    t.m_classes[BUTTON_SMALL].add(E::var(ImGuiStyleVar_FramePadding, ImVec2(6.0f, 2.0f)));
    t.m_classes[BUTTON_APPLY] = buttonClass("Apply Button", adjustColor_darker(GREEN, 0.85f));
    t.m_classes[BUTTON_PLAIN] = StyleClass("Plain Button", {
        E::color(ImGuiCol_Button, LIGHT_GREY),
        E::color(ImGuiCol_ButtonHovered, MID_GREY),
        E::color(ImGuiCol_ButtonActive, adjustColor_darker(MID_GREY, 0.8f)),
        E::color(ImGuiCol_Text, BLACK),
    });
    t.m_classes[INPUT_FRAME] = StyleClass("Input Frame", {
        E::color(ImGuiCol_FrameBg, WHITE),
        E::var(ImGuiStyleVar_FrameBorderSize, 1.0f),
    });
    t.m_classes[TAB_BAR] = StyleClass("Tab Bar", {
        E::color(ImGuiCol_Tab, LIGHT_GREY),
        E::color(ImGuiCol_TabHovered, adjustColor_lighter(LIGHT_BLUE, 1.2f)),
        E::color(ImGuiCol_TabActive, LIGHT_BLUE),
        E::color(ImGuiCol_Text, BLACK),
        E::var(ImGuiStyleVar_TabRounding, 2.0f),
    });
    t.m_classes[PANEL] = StyleClass("Panel", {
        E::color(ImGuiCol_ChildBg, WHITE),
        E::var(ImGuiStyleVar_ChildRounding, 4.0f),
    });
    t.m_classes[HEADING] = StyleClass("Heading", {
        E::color(ImGuiCol_Text, DARK_BLUE),
    });
    t.m_classes[HEADING].setFont(FontManager::TEXT_FAMILY, FontManager::Size20, FontManager::Medium);
    t.m_classes[TREE_NODE] = StyleClass("Tree Node", {
        E::color(ImGuiCol_Header, PLACEHOLDER_COLOR),
        E::color(ImGuiCol_HeaderHovered, MID_GREY),
        E::color(ImGuiCol_HeaderActive, LIGHT_BLUE),
    });
    // Darker than ORANGE, which reads at only 2.2:1 on the light panels (5.4:1).
    t.m_classes[WARNING_TEXT] = StyleClass("Warning Text", {E::color(ImGuiCol_Text, rgba255(160, 78, 16))});
    t.m_classes[TOOLTIP] = StyleClass("Tooltip", {
        E::color(ImGuiCol_PopupBg, WHITE),
        E::color(ImGuiCol_Text, BLACK),
        E::color(ImGuiCol_Border, MID_GREY),
        E::color(ImGuiCol_Button, rgba255(0, 0, 0, 0)),
        E::color(ImGuiCol_ButtonHovered, MID_GREY),
        E::var(ImGuiStyleVar_WindowPadding, ImVec2(8.0f, 6.0f)),
    });
    t.m_classes[ERROR_TEXT] = StyleClass("Error Text", {E::color(ImGuiCol_Text, COLOR_ERROR)});
    t.m_classes[CHECKBOX] = StyleClass("Checkbox", {
        E::color(ImGuiCol_FrameBg, WHITE),
        E::color(ImGuiCol_FrameBgHovered, LIGHT_GREY),
        E::color(ImGuiCol_FrameBgActive, MID_GREY),
        E::color(ImGuiCol_CheckMark, LIGHT_BLUE),
        E::var(ImGuiStyleVar_FrameBorderSize, 1.0f),
        E::var(ImGuiStyleVar_FrameRounding, 3.0f),
    });
    t.m_classes[COLLAPSING_HEADER] = StyleClass("Collapsing Header", {
        E::color(ImGuiCol_Header, LIGHT_GREY),
        E::color(ImGuiCol_HeaderHovered, MID_GREY),
        E::color(ImGuiCol_HeaderActive, adjustColor_darker(MID_GREY, 0.9f)),
    });

    t.m_extra[TabSelectedOverline] = LIGHT_BLUE;
    t.m_extra[TabDimmed] = LIGHT_GREY;
    t.m_extra[TabDimmedSelected] = WHITE;
    t.m_extra[TabDimmedSelectedOverline] = MID_GREY;
    return t;
}

void Theme::applyBaseStyle(ImGuiStyle& style) const
{
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = 0.0f;
    style.FrameRounding = 3.0f;
    style.GrabRounding = 3.0f;
    style.TabRounding = 3.0f;
    style.WindowPadding = ImVec2(8.0f, 8.0f);
    style.FramePadding = ImVec2(6.0f, 4.0f);
    style.ItemSpacing = ImVec2(8.0f, 6.0f);
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = LIGHT_GREY;
    c[ImGuiCol_ChildBg] = rgba255(0, 0, 0, 0);
    c[ImGuiCol_PopupBg] = WHITE;
    c[ImGuiCol_Text] = BLACK;
    // Greyed text is still read: ImGui's light grey gives 2.8:1 on white.
    c[ImGuiCol_TextDisabled] = DARK_GREY;
    c[ImGuiCol_Button] = adjustColor_darker(LIGHT_GREY, 0.92f);
    c[ImGuiCol_Tab] = m_extra[TabDimmed];
    c[ImGuiCol_TabActive] = WHITE;
    c[ImGuiCol_TabHovered] = MID_GREY;
    c[ImGuiCol_TabUnfocused] = m_extra[TabDimmed];
    c[ImGuiCol_TabUnfocusedActive] = m_extra[TabDimmedSelected];
    c[ImGuiCol_TitleBgActive] = DARK_BLUE;
    c[ImGuiCol_CheckMark] = LIGHT_BLUE;
    // Row backgrounds (selected, hovered, pressed, a header row) light
    // enough for the marked values' grey and red text (4.5:1) and an unlit
    // lamp (3:1) on them; ImGui's own blues leave them at 2:1.
    c[ImGuiCol_Header] = rgba255(222, 222, 222);
    c[ImGuiCol_HeaderHovered] = rgba255(204, 225, 247);
    c[ImGuiCol_HeaderActive] = rgba255(214, 232, 250);
    c[ImGuiCol_TableHeaderBg] = rgba255(206, 226, 250);
    c[ImGuiCol_ModalWindowDimBg] = rgba255(0, 0, 0, 90);
}

} // namespace Application

Application::Theme& theme()
{
    static Application::Theme current = Application::Theme::light();
    return current;
}
