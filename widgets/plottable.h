#pragma once
// Plot panels and plot groups: the abstract plot state, the child region that
// draws one, and the tab bar that draws a group of them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/norv_descriptors.h"

namespace Widget {

class PlottableState {
public:
    virtual ~PlottableState() = default;
    virtual void plot() = 0;
    virtual void clearPlotData() = 0;

    // Data the plot needs; a field descriptor of 0 stands for any field of its set.
    std::vector<norv::CompositeDescriptor>& descriptors() { return descriptors_; }
    const std::vector<norv::CompositeDescriptor>& descriptors() const { return descriptors_; }
    void addDescriptor(norv::CompositeDescriptor d) { descriptors_.push_back(d); }

protected:
    std::vector<norv::CompositeDescriptor> descriptors_;
};

// Draws one plot state in a child region "Plottable Child" of the available size.
void Plottable(PlottableState* state);

struct PlottableGroupEntry {
    std::shared_ptr<PlottableState> plot;
    std::string name;  // tab label; a part from "##" on is not shown
};

struct PlottableGroupState {
    std::vector<PlottableGroupEntry> entries;
    std::string identifier;  // tab-bar identifier
    bool check = false;      // draw only for a current device, and only the plots it supports

    // First entry whose name equals name exactly, or null.
    PlottableGroupEntry* find(const std::string& name);
};

// What a checked group asks of the application about the current device.
// The application frame installs these; until then a checked group has no
// current device and draws nothing.
struct PlotDeviceHooks {
    std::function<bool()> has_current_device;
    std::function<bool(norv::CompositeDescriptor)> current_supports;
    // The data-stream check: true when the plot may be drawn (it draws its own offer otherwise).
    std::function<bool(const std::vector<norv::CompositeDescriptor>&)> data_stream_check;
};
PlotDeviceHooks& plotDeviceHooks();

void PlottableGroup(PlottableGroupState& group);

}  // namespace Widget
