// The theme: the base ImGui style of the light look and fifteen style classes,
// one per kind of widget, addressed by position (see Theme::Slot).
#pragma once

#include "app/ui-style/style_class.h"

#include <array>

namespace Application {

class Theme
{
public:
    // Positions the views push by number.
    enum Slot : int {
        BUTTON = 0,            // standard and task buttons
        BUTTON_RED = 1,        // "Reboot", highlighted list buttons
        BUTTON_SMALL = 2,      // small action buttons of menu panels and tools
        BUTTON_APPLY = 3,      // "Apply" of the developer tools
        BUTTON_PLAIN = 4,      // flat list buttons
        INPUT_FRAME = 5,       // combos and inputs inside panels
        TAB_BAR = 6,           // tab bars inside panels
        PANEL = 7,             // child panels
        HEADING = 8,           // headings around a group of controls
        TREE_NODE = 9,         // selection-tree labels
        WARNING_TEXT = 10,     // orange warning text
        TOOLTIP = 11,          // tooltips and pane-hiding arrow buttons
        ERROR_TEXT = 12,       // red error text
        CHECKBOX = 13,         // checkboxes and radio buttons
        COLLAPSING_HEADER = 14 // menu-panel headers
    };
    static constexpr int SLOT_COUNT = 15;

    // Colours of the newer tab styling that ImGui 1.86 lacks; the tab bars of
    // the main window read them from here.
    enum ExtraColor : int { TabSelectedOverline = 0, TabDimmed, TabDimmedSelected, TabDimmedSelectedOverline };
    static constexpr int EXTRA_COLOR_COUNT = 4;

    static Theme light();

    const StyleClass& operator[](int position) const { return m_classes.at(static_cast<size_t>(position)); }
    StyleClass& operator[](int position) { return m_classes.at(static_cast<size_t>(position)); }
    const ImVec4& extraColor(ExtraColor c) const { return m_extra[static_cast<size_t>(c)]; }

    // Writes the base colours and sizes into an ImGui style.
    void applyBaseStyle(ImGuiStyle& style) const;

private:
    std::array<StyleClass, SLOT_COUNT> m_classes;
    std::array<ImVec4, EXTRA_COLOR_COUNT> m_extra{};
};

} // namespace Application

// The current theme (the light one).
Application::Theme& theme();
