// What the receiver, sensor and system builders share. They show what a unit
// recorded, so they take only recordings read from a file, each once (a
// simulation result shows its input recording's data), and the member plots
// of a block hold one runtime list between them.
#pragma once

#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace View::RecordingPlots {

using Widget::DataPlotState;
using Widget::MultiDataPlotState;
using Widget::SeriesValues;

// NORV_Data::origin of a recording read from a file (2: a simulation output).
constexpr uint8_t FROM_FILE = 1;

// The hidden part of a title after "##": the object's address.
inline std::string identifier(const void* object)
{
    std::ostringstream text;
    text << object;
    return text.str();
}

// Runtime of an element: false before the time base (or not a time at all).
inline bool runtime(double time, double timeBase, double& x)
{
    x = time - timeBase;
    return x >= 0.0 && std::isfinite(x);
}

// Calls body(model, i) for each recording of the entry once, at its first
// place i in the list.
template<class Body>
void eachDistinct(const Analysis::NorvAnalysisData& entry, Body body)
{
    std::vector<const NORV_Data*> taken;
    for (size_t i = 0; i < entry.data.size(); ++i)
    {
        const std::shared_ptr<NORV_Data>& model = entry.data[i];
        if (!model || std::find(taken.begin(), taken.end(), model.get()) != taken.end())
            continue;
        taken.push_back(model.get());
        body(model, i);
    }
}

// As eachDistinct, for the recordings read from a file for which has(model) holds.
template<class Has, class Body>
void eachLoaded(const Analysis::NorvAnalysisData& entry, Has has, Body body)
{
    eachDistinct(entry, [&](const std::shared_ptr<NORV_Data>& model, size_t i) {
        if (model->origin == FROM_FILE && has(*model))
            body(*model, i);
    });
}

// A new series of `plot` coloured with palette entry `colour` (modulo its
// size); its x list is `x` when given, else its own. Returns its y list.
inline SeriesValues addSeries(DataPlotState& plot, std::string label, size_t colour,
                              const SeriesValues* x = nullptr, float weight = 1.0f)
{
    DataPlotState::AxisSetup s;
    s.label = std::move(label);
    s.color = Analysis::PLOT_COLORS[colour % std::size(Analysis::PLOT_COLORS)];
    s.weight = weight;
    if (x)
        s.xValues = *x;
    plot.axisSetups.push_back(s);
    return s.yValues;
}

struct Member
{
    const char* title; // literal ending in "##"
    const char* yLabel;
};

// Titles and labels the member plots and appends them under `name`: a plot
// `alone` as itself, otherwise all of them in one multi plot.
inline void appendBlock(Widget::PlottableGroupState& group, const std::string& name,
                        std::vector<DataPlotState>& plots, const Member* members, const std::string& id,
                        bool alone, const char* xLabel = "Runtime (s)")
{
    for (size_t m = 0; m < plots.size(); ++m)
    {
        plots[m].title = members[m].title + id;
        plots[m].xLabel = xLabel;
        plots[m].yLabel = members[m].yLabel;
    }
    if (alone)
    {
        group.entries.push_back({std::make_shared<DataPlotState>(std::move(plots[0])), name});
        return;
    }
    auto multi = std::make_shared<MultiDataPlotState>();
    multi->plots = std::move(plots);
    group.entries.push_back({multi, name});
}

} // namespace View::RecordingPlots
