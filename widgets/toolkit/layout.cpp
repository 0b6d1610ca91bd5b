/*
 * Divides a region into weighted cells and draws a panel in each. Layout::draw() measures the
 * region, has arrange() compute the cells, then opens a child window per visible cell and calls
 * its element's draw(). The heading's button flips `expanded`, which arrange() reads when the next
 * frame is laid out. The two table helpers rely on widths ImGui kept from an earlier frame.
 */
#include "widgets/toolkit/layout.h"

#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui_internal.h>

#include <algorithm>
#include <string>

namespace Widget {

ImVec2 fittedTableSize(const char* id)
{
    // The id is hashed with the current ID stack, so this must run in the same window and ID scope
    // as the table. A table not drawn yet is not found and gets the default size.
    const ImGuiTable* table = ImGui::TableFindByID(ImGui::GetID(id));
    if (!table || table->ColumnsAutoFitWidth <= ImGui::GetContentRegionAvail().x)
        return ImVec2(0, 0);
    return ImVec2(table->ColumnsAutoFitWidth, 0);
}

// Example: a table needs 500 and the room is 400, so 500 is stored and the answer is true. The
// narrower form may then need only 300, but the stored 500 still decides until the room reaches
// 500.
bool narrowerThanTable(const char* id)
{
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID key = ImGui::GetID((std::string(id) + " wide width").c_str());
    float wide = storage->GetFloat(key, 0.0f);
    const float room = ImGui::GetContentRegionAvail().x;
    if (wide > 0 && wide <= room)
        wide = 0;
    else if (wide == 0)
        wide = fittedTableSize(id).x; // 0 while it fits
    storage->SetFloat(key, wide);
    return wide > 0;
}

//============================================================================
// LayoutElement
//============================================================================

void LayoutElement::draw()
{
    if (showHeading)
    {
        const ImVec2 start = ImGui::GetCursorPos();
        const float right = ImGui::GetContentRegionMax().x;
        SectionHeading(title.c_str(), "");
        if (showExpandButton)
        {
            const ImVec2 after = ImGui::GetCursorPos();
            ImGui::SetCursorPos(ImVec2(right - 30.0f, start.y + 6.0f));
            {
                Icon icon(20);
                ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
                if (ImGui::SmallButton(expanded ? icon_square_down_left : icon_square_up_right))
                    expanded = !expanded;
                ImGui::PopStyleColor();
            }
            SetItemTopMostTooltip("%s", expanded ? "Collapse" : "Expand");
            // The button was placed over the heading's right end; going back lets the body start
            // below the heading.
            ImGui::SetCursorPos(after);
        }
    }
    if (body)
        body(*this);
    else
        draw_contents();
}

//============================================================================
// Layout
//============================================================================

size_t Layout::addRow()
{
    m_rows.emplace_back();
    return m_rows.size() - 1;
}

// Rows are not created here: addRow() must have returned the index first.
bool Layout::addElement(std::shared_ptr<LayoutElement> element, size_t row)
{
    if (!element || row >= m_rows.size())
        return false;
    m_rows[row].push_back(std::move(element));
    return true;
}

std::vector<Layout::Cell> Layout::arrange(ImVec2 size, ImVec2 spacing) const
{
    std::vector<Cell> cells;
    // The first expanded element that is not hidden wins. A hidden one cannot take over the
    // region, even if its flag is set.
    for (const Row& row : m_rows)
        for (const auto& element : row)
            if (element->expanded && !element->hidden)
            {
                cells.push_back({element.get(), ImVec2(0, 0), size});
                return cells;
            }

    // Widths are shares of the widest row's weight sum, heights shares of
    // the sum of each row's tallest weight: rows line up on one grid.
    float widestSum = 0.0f;
    float heightSum = 0.0f;
    size_t rowCount = 0;
    for (const Row& row : m_rows)
    {
        // An empty row takes neither height nor spacing.
        if (row.empty())
            continue;
        float widthSum = 0.0f;
        float tallest = 0.0f;
        for (const auto& element : row)
        {
            widthSum += element->widthWeight;
            tallest = std::max(tallest, element->heightWeight);
        }
        widestSum = std::max(widestSum, widthSum);
        heightSum += tallest;
        ++rowCount;
    }
    // Nothing to place, or weights that would make the divisions below divide by zero.
    if (rowCount == 0 || widestSum <= 0.0f || heightSum <= 0.0f)
        return cells;

    const float usableHeight = std::max(0.0f, size.y - spacing.y * static_cast<float>(rowCount - 1));
    float y = 0.0f;
    for (const Row& row : m_rows)
    {
        if (row.empty())
            continue;
        // Gaps are taken off before sharing. With width 210, spacing 10 and a widest sum of 2,
        // weights 1 and 1 give two cells of 100 at x 0 and 110, while a single element of weight 2
        // gets all 210.
        const float usableWidth = std::max(0.0f, size.x - spacing.x * static_cast<float>(row.size() - 1));
        float x = 0.0f;
        float tallest = 0.0f;
        for (const auto& element : row)
        {
            const ImVec2 cellSize(usableWidth * element->widthWeight / widestSum,
                                  usableHeight * element->heightWeight / heightSum);
            cells.push_back({element.get(), ImVec2(x, y), cellSize});
            x += cellSize.x + spacing.x;
            tallest = std::max(tallest, element->heightWeight);
        }
        // The tallest element sets the row's height; lower ones leave space beneath them.
        y += usableHeight * tallest / heightSum + spacing.y;
    }
    return cells;
}

void Layout::draw(ImVec2 size)
{
    if (ImGui::BeginChild("##Layout", size, false))
    {
        const ImVec2 origin = ImGui::GetCursorPos();
        const ImVec2 region = ImGui::GetContentRegionAvail();
        const std::vector<Cell> cells = arrange(region, ImGui::GetStyle().ItemSpacing);
        for (const Cell& cell : cells)
        {
            if (cell.element->hidden)
                continue;
            ImGui::SetCursorPos(ImVec2(origin.x + cell.pos.x, origin.y + cell.pos.y));
            // Panels may share a title; the element's address keeps their child windows apart.
            ImGui::PushID(cell.element);
            if (ImGui::BeginChild(cell.element->title.c_str(), cell.size, cell.element->border,
                                  cell.element->scrollX ? ImGuiWindowFlags_HorizontalScrollbar : 0))
                cell.element->draw();
            // ImGui requires EndChild() even when BeginChild() returned false.
            ImGui::EndChild();
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
}

RealTimePlotState* Layout::getPlotStateDataPtr(void* userData, int i, std::optional<DataPoint>* out,
                                               double* timestampMs)
{
    // The qualification is needed: the plain name would find this member and call it again without
    // end.
    if (!Widget::getPlotStateDataPtr(userData, i, out, timestampMs))
        return nullptr;
    return static_cast<RealTimePlotState*>(userData);
}

} // namespace Widget
