// Panel layouts of the Monitor sections: rows of titled panels whose widths
// and heights follow their weights, any of which can be expanded over the
// whole region or hidden while keeping its place.
#pragma once

#include "widgets/real_time_plot.h"

#include <imgui.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Widget {

class LayoutElement
{
public:
    using Body = std::function<void(LayoutElement&)>;

    explicit LayoutElement(std::string title_, float widthWeight_ = 1.0f, float heightWeight_ = 1.0f)
        : title(std::move(title_)), widthWeight(widthWeight_), heightWeight(heightWeight_)
    {
    }
    virtual ~LayoutElement() = default;

    // The heading (with the expand button) and the body, or draw_contents()
    // when there is no body. Call inside the element's region.
    void draw();
    virtual void draw_contents() {}

    std::string title;
    Body        body;
    float       widthWeight;
    float       heightWeight;
    bool        hidden = false;
    bool        showHeading = true;
    bool        showExpandButton = true; // only with the heading
    bool        expanded = false;
    bool        border = true;
    bool        scrollX = false; // value tables fit their text and scroll sideways when the cell is narrower
};

// The outer size for a fixed-fit table in a cell that scrolls sideways: as
// wide as its columns' text was last frame when that is more than the room
// left, so the columns keep their width (ImGui would shrink them and cut
// their text) and the cell scrolls; else the room left.
ImVec2 fittedTableSize(const char* id);

// Whether the room left is narrower than the table `id` was when last drawn
// in its wide form. Kept from a frame that drew it so, until the room is
// enough again, or a narrower form chosen for it would flip back once it fits.
bool narrowerThanTable(const char* id);

class Layout
{
public:
    using Row = std::vector<std::shared_ptr<LayoutElement>>;

    // Where an element goes, relative to the region's top-left corner.
    struct Cell
    {
        LayoutElement* element;
        ImVec2         pos;
        ImVec2         size;
    };

    virtual ~Layout() = default;

    // Appends an empty row; its index.
    size_t addRow();
    // False for a row past the last or a null element.
    bool addElement(std::shared_ptr<LayoutElement> element, size_t row);

    // The rows in a child region of that size.
    virtual void draw(ImVec2 size);

    // The cells of a region of that size with that item spacing: an
    // expanded element alone over all of it, else every element by its
    // weights (hidden ones included: they keep their place).
    std::vector<Cell> arrange(ImVec2 size, ImVec2 spacing) const;

    // For data-access callbacks of the real-time plots (user pointer: the
    // plot): point i of the plot's first bound buffer and its time stamp in
    // ms. Null when the pointer is null or no buffer is bound; else the plot.
    static RealTimePlotState* getPlotStateDataPtr(void* userData, int i, std::optional<DataPoint>* out,
                                                  double* timestampMs);

    const std::vector<Row>& rows() const { return m_rows; }

protected:
    std::vector<Row> m_rows;
};

} // namespace Widget
