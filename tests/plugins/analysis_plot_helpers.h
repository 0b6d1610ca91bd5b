// Recordings and entries made in memory for the plot builders' tests.
#pragma once

#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace plottest {

constexpr double T0 = 1000000.0; // time of week 395,200 s
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A recording labelled `label`; origin 1 is a file, 2 a simulation output.
inline std::shared_ptr<NORV_Data> model(const std::string& label, uint8_t origin = 1)
{
    auto m = std::make_shared<NORV_Data>();
    m->display_name = label;
    m->origin = origin;
    return m;
}

// An entry of these recordings whose time base is T0.
inline View::Analysis::Entry entryOf(std::vector<std::shared_ptr<NORV_Data>> models)
{
    using View::Analysis;
    auto e = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done, Analysis::EntryKind::Recording);
    e->data = std::move(models);
    e->validTimeStart = T0;
    return e;
}

// The group's entry names as shown (the part before "##").
inline std::vector<std::string> names(const Widget::PlottableGroupState& group)
{
    std::vector<std::string> out;
    for (const auto& e : group.entries)
        out.push_back(e.name.substr(0, e.name.find("##")));
    return out;
}

// Member `plot` of the entry `name` (a plot alone counts as member 0).
inline const Widget::DataPlotState* plotOf(const Widget::PlottableGroupState& group, const std::string& name, size_t plot = 0)
{
    for (const auto& e : group.entries)
        if (e.name.substr(0, e.name.find("##")) == name)
        {
            if (auto* multi = dynamic_cast<const Widget::MultiDataPlotState*>(e.plot.get()))
                return plot < multi->plots.size() ? &multi->plots[plot] : nullptr;
            return plot == 0 ? dynamic_cast<const Widget::DataPlotState*>(e.plot.get()) : nullptr;
        }
    return nullptr;
}

// One plotted point: member `plot` of entry `entry`, series, index, x and y
// (a NaN y is a gap).
struct Point
{
    const char* entry;
    size_t      plot;
    size_t      series;
    size_t      index;
    double      x;
    double      y;
};

inline void expectPoints(const Widget::PlottableGroupState& group, const std::vector<Point>& cases)
{
    for (const Point& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + " plot " + std::to_string(c.plot) + " series " + std::to_string(c.series) +
                     " point " + std::to_string(c.index));
        const Widget::DataPlotState* plot = plotOf(group, c.entry, c.plot);
        ASSERT_TRUE(plot);
        ASSERT_LT(c.series, plot->axisSetups.size());
        const auto& s = plot->axisSetups[c.series];
        ASSERT_LT(c.index, s.xValues.size());
        ASSERT_EQ(s.xValues.size(), s.yValues.size());
        EXPECT_DOUBLE_EQ(s.xValues[c.index], c.x);
        if (std::isnan(c.y))
            EXPECT_TRUE(std::isnan(s.yValues[c.index]));
        else
            EXPECT_DOUBLE_EQ(s.yValues[c.index], c.y);
    }
}

} // namespace plottest
