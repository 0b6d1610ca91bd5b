// Recordings and entries made in memory for the plot builders' tests.
#pragma once

#include "plugins/analysis/Analysis.h"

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

} // namespace plottest
