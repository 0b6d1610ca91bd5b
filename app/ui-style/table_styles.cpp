#include "app/ui-style/table_styles.h"

// White header text reads on it at 5.8:1 (the lighter series blue gave 3.6:1).
const ImVec4 TableStyle::HeaderRowColor = rgba255(25, 105, 170);

void TableStyle::addStyles()
{
    cellPadding = ImVec2(5, 3);
    m_colors[ImGuiCol_Text] = BLACK;
    m_colors[ImGuiCol_TableHeaderBg] = HeaderRowColor;
    m_colors[ImGuiCol_HeaderHovered] = HeaderRowColor;
    m_colors[ImGuiCol_HeaderActive] = HeaderRowColor;
    m_colors[ImGuiCol_TableRowBg] = WHITE;
    m_colors[ImGuiCol_TableRowBgAlt] = LIGHT_GREY;
    m_colors[ImGuiCol_FrameBgHovered] = adjustColor_lighter(TEAL, 0.6f);
    m_colors[ImGuiCol_FrameBgActive] = adjustColor_lighter(TEAL, 0.8f);
    m_vec2Vars[ImGuiStyleVar_CellPadding] = cellPadding;
}

void TableHeader::addStyles()
{
    m_colors[ImGuiCol_Text] = WHITE;
    const ImU32 header = ImGui::GetColorU32(TableStyle::HeaderRowColor);
    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, header);
    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg1, header);
}

void ForceTextColor::addStyles()
{
    if (!isPlaceholderColor(color))
        m_colors[ImGuiCol_Text] = color;
}
