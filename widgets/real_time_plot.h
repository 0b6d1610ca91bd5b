#pragma once
// Rolling live plot of one device data field: up to three series over the
// last plotting-duration seconds, with its own clear / pause / time-reference
// menu. The buffers belong to the device's data store; the plot only refers
// to them.

#include <imgui.h>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/norv_descriptors.h"
#include "widgets/plot/plot.h"
#include "widgets/plottable.h"

namespace Widget {

// What a plot needs of a rolling plot buffer. Each entry is a std::any that
// holds std::pair<std::any, double> (record, time stamp in ms); entry 0 is
// the oldest. Every call takes the buffer's own lock.
class PlotBuffer {
public:
    virtual ~PlotBuffer() = default;
    virtual uint32_t count() const = 0;
    virtual std::optional<std::any> getEntry(size_t i) const = 0;
    virtual void clear() = 0;
    virtual void setPaused(bool paused) = 0;
};

// What a plot needs of a device data store: the buffer of a data key, or null.
class PlotBufferStore {
public:
    virtual ~PlotBufferStore() = default;
    virtual PlotBuffer* getBuffer(norv::DescriptorId key) = 0;
};

using DataPoint = std::pair<std::any, double>;  // record, time stamp (ms)

class RealTimePlotState : public PlottableState {
public:
    class AxisSettings {
    public:
        AxisSettings(std::string label, ImColor color, bool disabled = false)
            : label_(std::move(label)), color_(color), disabled_(disabled)
        {}
        const std::string& label() const { return label_; }
        const ImColor& color() const { return color_; }
        bool disabled() const { return disabled_; }
        void setLabel(std::string label) { label_ = std::move(label); }
        void disable(bool disabled) { disabled_ = disabled; }

    private:
        std::string label_;
        ImColor color_;
        bool disabled_;
    };

    // (point index, user pointer = this plot) -> (time stamp in ms, value)
    using DataAccessCallback = std::function<Plot::Point(int, void*)>;
    using PlotSetupCallback = std::function<void()>;

    static const ImColor RED, GREEN, BLUE;

    // Shared by every real-time plot: the X origin (0 = not yet set) and the
    // time stamp of the most recently produced point, both in ms.
    static double time_ref;
    static double latest_time;

    // Application services, installed by the application frame: the plotting
    // duration in seconds and the steady clock in ms.
    static std::function<unsigned()> plotting_duration_s;
    static std::function<double()> current_timestamp_ms;

    RealTimePlotState();

    void plot() override;
    void clearPlotData() override;

    void setPlotTitle(const std::string& title) { title_ = title; }
    void setAxisLabelX(const std::string& label) { x_label_ = label; }
    void setAxisLabelY(const std::string& label) { y_label_ = label; }
    void setAxisLabels(const std::string& x, const std::string& y)
    {
        x_label_ = x;
        y_label_ = y;
    }
    void setPlotAxisLabel(size_t series, const std::string& label);  // throws std::out_of_range
    void disablePlotAxis(size_t series, bool disabled);               // throws std::out_of_range
    void setAxisSettings(std::vector<AxisSettings> settings) { axis_settings_ = std::move(settings); }
    void setPlotWidth(float w) { width_ = w; }
    void setPlotHeight(float h) { height_ = h; }
    void setPlotSize(ImVec2 size)
    {
        width_ = size.x;
        height_ = size.y;
    }
    void setDataAccessCallback(DataAccessCallback cb);
    void setPlotSetupCallback(PlotSetupCallback cb);

    // Binds the store's buffer of (set, field, index). A key the store has no
    // buffer for stays unbound (an earlier binding of it is dropped).
    void setData(const std::shared_ptr<PlotBufferStore>& store, uint8_t set, uint8_t field, uint16_t index);

    // Copy of entry i (0 the oldest) of the buffer bound under the key; none
    // when unbound, out of range or not a (record, time) pair.
    std::optional<DataPoint> getDataPoint(int i, uint8_t set, uint8_t field, uint16_t index) const;
    std::optional<DataPoint> getFirstDataPoint(int i) const;

    uint16_t axisIndex() const { return axis_index_; }
    bool isPaused() const { return paused_; }
    bool hasBuffers() const;

    const std::string& title() const { return title_; }
    const std::string& axisLabelX() const { return x_label_; }
    const std::string& axisLabelY() const { return y_label_; }
    const std::vector<AxisSettings>& axisSettings() const { return axis_settings_; }
    int32_t pointCount() const { return point_count_; }

    // Context-menu actions.
    void clearBuffers();
    void setPaused(bool paused);
    static void resetTimeRef() { time_ref = latest_time; }

    // Where point i of count lands, from the callback's (t ms, value); updates
    // time_ref and latest_time. X is seconds since time_ref; a NaN value breaks the line.
    Plot::Point placePoint(int i, int count, Plot::Point raw, double draw_time_ms, double duration_s);

private:
    static Plot::Point getter(int i, void* self);
    int32_t largestCount() const;

    mutable std::recursive_mutex lock_;  // binding may change on a device thread while drawing
    bool paused_ = false;
    uint16_t axis_index_ = 0;
    std::map<norv::DescriptorId, PlotBuffer*> buffers_;
    DataAccessCallback data_access_;
    PlotSetupCallback plot_setup_;
    std::string title_;
    std::string x_label_ = "Time (s)";
    std::string y_label_;
    double draw_time_ = 0;
    double duration_s_ = 30;
    float width_ = 0;
    float height_ = 0;
    int32_t point_count_ = 0;
    std::vector<AxisSettings> axis_settings_;
};

void RealTimePlot(RealTimePlotState& state);

// The stored pair of point i of the plot's first bound buffer and its time
// stamp; false when the user pointer is null or no buffer is bound.
bool getPlotStateDataPtr(void* user_data, int i, std::optional<DataPoint>* out, double* timestamp_ms);

}  // namespace Widget
