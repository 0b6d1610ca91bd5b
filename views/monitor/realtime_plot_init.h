// Plot initialisers of the filter data records: one rolling plot per record,
// named after the record's display name and added as a tab to a plot group.
// None binds data; the owning section binds its plots whenever the current
// device changes.
#pragma once

#include "app/text_format.h"
#include "protocol/data_filter.h"
#include "protocol/generated/data_filter_metadata.h"
#include "widgets/plottable.h"
#include "widgets/real_time_plot.h"
#include "protocol/generated/set_numbers.h"

#include <memory>
#include <string>

namespace View::Tab {

template<class T>
void initializeRealtimePlot(Widget::PlottableGroupState& group, std::shared_ptr<Widget::RealTimePlotState>& plot,
                            const char* yLabel, const std::string& suffix)
{
    plot = std::make_shared<Widget::RealTimePlotState>();
    plot->addDescriptor(norv::CompositeDescriptor{norv::sets::DATA_FILTER, T::FIELD_DESCRIPTOR});
    // Some records are titled by their identifier ("velocity_ned"): a tab reads "Velocity NED".
    std::string title = Utility::prettyName(norv::metadata::MetadataFor<T>::value.title);
    if (!suffix.empty())
        title += " " + suffix;
    plot->setPlotTitle(title);
    plot->setAxisLabelY(yLabel ? yLabel : "");
    group.entries.push_back({plot, title});
}

template<class T>
void initializeNedRealtimePlot(Widget::PlottableGroupState& group, std::shared_ptr<Widget::RealTimePlotState>& plot,
                               const char* yLabel)
{
    initializeRealtimePlot<T>(group, plot, yLabel, "");
    plot->setPlotAxisLabel(0, "North");
    plot->setPlotAxisLabel(1, "East");
    plot->setPlotAxisLabel(2, "Down");
}

template<class T>
void initializeRollPitchYawRealtimePlot(Widget::PlottableGroupState& group,
                                        std::shared_ptr<Widget::RealTimePlotState>& plot, const char* yLabel)
{
    initializeRealtimePlot<T>(group, plot, yLabel, "");
    plot->setPlotAxisLabel(0, "Roll");
    plot->setPlotAxisLabel(1, "Pitch");
    plot->setPlotAxisLabel(2, "Yaw");
}

} // namespace View::Tab
