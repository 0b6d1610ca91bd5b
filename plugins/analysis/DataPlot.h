// The two plot panels of the Analyze tab: one plot of time series, and a
// column of such plots drawn as one subplot grid in which any single plot can
// be expanded to fill the panel. Builders fill them once, hand them to a plot
// group and never change them again; drawing only reads them.
#pragma once

#include "widgets/plottable.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Widget {

// The step between two time stamps in seconds, to the nanosecond, the finest
// the records' stamps resolve: a time of week near 6e5 s carries about 1e-10 s
// of rounding, which a plot of steps would draw as a band ten digits wide.
inline double stampStep(double before_s, double after_s)
{
    return std::round((after_s - before_s) * 1e9) / 1e9;
}

// The values of one series. Copies share the list, so the member plots of a
// block can hold one x list between them; only builders append, before the
// plot is handed to a group.
class SeriesValues
{
public:
    SeriesValues() : m_values(std::make_shared<std::vector<double>>()) {}
    SeriesValues(std::initializer_list<double> values) : m_values(std::make_shared<std::vector<double>>(values)) {}
    explicit SeriesValues(std::vector<double>&& values)
        : m_values(std::make_shared<std::vector<double>>(std::move(values))) {}

    void          push_back(double v) { m_values->push_back(v); }
    // Long lists ask for huge pages: a first touch of hundreds of megabytes
    // in 4 KiB pages costs more than building the plots themselves.
    void          reserve(size_t n);
    size_t        size() const { return m_values->size(); }
    bool          empty() const { return m_values->empty(); }
    const double* data() const { return m_values->data(); }
    double        operator[](size_t i) const { return (*m_values)[i]; }
    auto          begin() const { return m_values->cbegin(); }
    auto          end() const { return m_values->cend(); }
    const std::vector<double>& values() const { return *m_values; }
    // The same list object (not merely equal values).
    bool sharedWith(const SeriesValues& other) const { return m_values == other.m_values; }

private:
    std::shared_ptr<std::vector<double>> m_values;
};

// An axis range that several plots show: each takes it at the start of its
// frame and writes back its own after pan, zoom or fit. NaN until one has.
struct SharedRange
{
    double min = std::numeric_limits<double>::quiet_NaN();
    double max = std::numeric_limits<double>::quiet_NaN();
};

class DataPlotState : public PlottableState
{
public:
    enum PlotType : int16_t { Line = 0, Scatter = 1 };

    // One plotted series.
    struct AxisSetup
    {
        std::string  label;
        ImVec4       color{0, 0, 0, 1};
        float        weight = 1.0f; // recorded only: lines are drawn with weight 1
        SeriesValues xValues;       // runtime in seconds
        SeriesValues yValues;

        // Neither list empty and both of one length.
        bool drawable() const { return !xValues.empty() && xValues.size() == yValues.size(); }
    };

    ~DataPlotState() override = default;
    void plot() override;
    void clearPlotData() override {}

    bool                   showLegend = true;
    std::string            title;
    std::string            xLabel = "Time (s)";
    std::string            yLabel;
    std::vector<AxisSetup> axisSetups;
    float                  width = 0.0f;
    float                  height = 0.0f;
    int16_t                plotType = Line;
    int32_t                legendFlags = 0;
    bool                   equalAspect = false; // one scale on x and y, for positions in a plane
    std::function<void(DataPlotState&)> setupCallback;
    std::function<void(DataPlotState&)> overlayCallback;
    // Drawn on the plot when no series has a point to show: why it is empty.
    std::string emptyReason = "No data: the recording holds no samples for this plot.";
    // The x range shared with the other plots of a stack; null when alone.
    // Held, not pointed into, so a stack rebuilt meanwhile frees nothing in use.
    std::shared_ptr<SharedRange> linkedX;

    // The X range the plot applies once: [min, max] of the finite x values of
    // every drawable series. False when no series gives one.
    bool automaticXRange(double& min, double& max) const;
    // Works out now what the first draw would (the X range, the coarser
    // copies of long series): builders call it on their worker, so that no
    // frame scans a long series.
    void prepareDrawing();
    // Nothing left for a first draw to work out for the series held now.
    bool drawingPrepared() const;

    // Coarser copies of a long series with ascending x: per bucket its lowest
    // and highest point, so a frame reads about as many points as the plot
    // has pixels. Built for the series they were made from, by
    // prepareDrawing or else on first draw.
    struct Reduced
    {
        const double*                    source = nullptr;
        size_t                           size = 0;
        bool                             ascending = false;
        double                           xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        std::vector<std::vector<double>> x, y; // coarser per level
        std::vector<std::vector<size_t>> breaks; // per level: where a hole in the data breaks the line
    };
    // Where a series' line breaks: before each index whose step in x is more
    // than a few sample intervals (samples missing there).
    struct Breaks
    {
        const double*       source = nullptr;
        size_t              size = 0;
        double              interval = 0; // the typical step in x
        std::vector<size_t> at;
    };

private:
    friend class MultiDataPlotState;
    std::vector<Reduced> m_reduced; // one per series, as drawn last
    std::vector<Breaks>  m_breaks;  // one per series, as drawn last
    // The automatic X range, kept for the series it was taken from.
    struct XRange
    {
        const double* source = nullptr;
        size_t        size = 0;
        bool          found = false;
        double        min = 0, max = 0;
    } m_xRange;
    // What the kept X range was taken from; another key means other series.
    std::pair<const double*, size_t> xRangeKey() const;
    const XRange& cachedXRange();
    void drawSeries(size_t index, const AxisSetup& s);
    // Long enough to be drawn from coarser copies.
    bool reducible(const AxisSetup& s) const;
};

void DataPlot(DataPlotState& state);

class MultiDataPlotState : public PlottableState
{
public:
    ~MultiDataPlotState() override = default;
    void plot() override;
    void clearPlotData() override {}
    // The expand/collapse button of member `index`; drawn from inside that
    // member's plot as the overlay plot() installs.
    void expandButton(int32_t index);
    void prepareDrawing();

    std::vector<DataPlotState> plots;
    std::string                title;
    float                      width = 0.0f;
    float                      height = 0.0f;
    int32_t                    expandedIndex = -1;

private:
    // The x range of every member, expanded or not (copies of a stack share it).
    std::shared_ptr<SharedRange> m_sharedX = std::make_shared<SharedRange>();
};

void MultiDataPlot(MultiDataPlotState& state);

} // namespace Widget
