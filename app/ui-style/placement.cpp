#include "app/ui-style/placement.h"

#include <algorithm>

void setCursorToCenterItemX(float itemWidth, float availableWidth)
{
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (availableWidth - itemWidth) * 0.5f));
}

void setCursorToCenterItemY(float itemHeight, float availableHeight)
{
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0f, (availableHeight - itemHeight) * 0.5f));
}

void setCursorToCenterItem(ImVec2 item, ImVec2 area)
{
    const ImVec2 pos = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(pos.x + std::max(0.0f, (area.x - item.x) * 0.5f),
        pos.y + std::max(0.0f, (area.y - item.y) * 0.5f)));
}

void setCursorToCenterTextX(const char* text, float width, bool truncate)
{
    float textWidth = ImGui::CalcTextSize(text, nullptr, true).x;
    float offset = (width - textWidth) * 0.5f;
    if (truncate)
        offset = std::max(0.0f, offset);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + offset);
}

void setCursorToCenterTextY(const char* sampleText, float rowHeight)
{
    float textHeight = ImGui::CalcTextSize(sampleText, nullptr, true).y;
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0f, (rowHeight - textHeight) * 0.5f));
}

void setCursorToCenterText(const char* text, ImVec2 region, bool truncate)
{
    const ImVec2 size = ImGui::CalcTextSize(text, nullptr, true);
    ImVec2 offset((region.x - size.x) * 0.5f, (region.y - size.y) * 0.5f);
    if (truncate)
        offset = ImVec2(std::max(0.0f, offset.x), std::max(0.0f, offset.y));
    const ImVec2 pos = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(pos.x + offset.x, pos.y + offset.y));
}

std::string truncateWithEllipsis(const std::string& text, float width)
{
    if (ImGui::CalcTextSize(text.c_str()).x <= width)
        return text;
    static const char* ELLIPSIS = "...";
    const float ellipsisWidth = ImGui::CalcTextSize(ELLIPSIS).x;
    // Cut at UTF-8 character boundaries only.
    size_t keep = text.size();
    while (keep > 0)
    {
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
            --keep;
        if (ImGui::CalcTextSize(text.c_str(), text.c_str() + keep).x + ellipsisWidth <= width)
            break;
    }
    return text.substr(0, keep) + ELLIPSIS;
}
