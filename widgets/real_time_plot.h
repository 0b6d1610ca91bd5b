#pragma once
// Rolling live plot of one device data field: up to three series over the
// last plotting-duration seconds, with its own clear / pause / time-reference
// menu. The buffers belong to the device's data store; the plot shares them.
//
// Reading live data: once per frame the plot copies every bound buffer's
// entries in one hold of that buffer's lock into a window it keeps (no lock
// per point, no allocation once the window has grown), then asks the
// data-access callback for each point and hands contiguous arrays to the
// plot layer. Inside the callback, read the frame's copy:
//   - typed and fast: firstRecord<T>(i, &t) / record<T>(i, set, field, index, &t),
//     or let setRecordAccess<T>(valueOf) build the callback;
//   - as before: getFirstDataPoint(i) / getDataPoint(...) (a std::any per
//     point: correct, but slow for long series).
// A store that is cleared (the device's thread ended) or destroyed while a
// plot holds its buffers leaves the plot valid and empty until it is bound
// again; nothing it holds dangles.

#include <imgui.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/data_store.h"
#include "protocol/norv_descriptors.h"
#include "widgets/plot/plot.h"
#include "widgets/plottable.h"

namespace Widget {

using DataPoint = Device::DataStore::Entry;  // record, time stamp (ms)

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

    void setPlotTitle(const std::string& title)
    {
        title_ = title;
        popup_id_ = title + "_popup";
    }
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

    // Binds the store's buffer of (set, field, index), sharing it. A key the
    // store has no buffer for stays unbound (an earlier binding of it is dropped).
    void setData(const std::shared_ptr<Device::DataStore>& store, uint8_t set, uint8_t field, uint16_t index);

    // Copy of entry i (0 the oldest) of the buffer bound under the key; none
    // when unbound, out of range or not a (record, time) pair. While the plot
    // draws it reads the frame's window, otherwise the buffer (under its lock).
    std::optional<DataPoint> getDataPoint(int i, uint8_t set, uint8_t field, uint16_t index) const;
    std::optional<DataPoint> getFirstDataPoint(int i) const;

    // For the data-access callback: point i of the frame's window of the first
    // bound buffer (lowest key) as record T, and its time stamp in ms. Null
    // when out of range or when the buffer holds another record type. Takes
    // no lock: call it only while the plot draws (from its callbacks).
    template <class T>
    const T* firstRecord(int i, double* time_ms = nullptr) const
    {
        if (buffers_.empty()) return nullptr;
        return windowRecord<T>(buffers_.begin()->second, i, time_ms);
    }
    // The same for the buffer bound under (set, field, index).
    template <class T>
    const T* record(int i, uint8_t set, uint8_t field, uint16_t index, double* time_ms = nullptr) const
    {
        auto it = buffers_.find(norv::DescriptorId(set, field, index));
        return it == buffers_.end() ? nullptr : windowRecord<T>(it->second, i, time_ms);
    }
    // Sets the data-access callback to read record T of the first bound
    // buffer: valueOf(const T& record, uint16_t axis) gives series `axis`'s
    // value. A point that is not a T is drawn as a break in the line.
    // The plot then reads each series in one pass over the frame's window.
    template <class T, class ValueOf>
    void setRecordAccess(ValueOf valueOf)
    {
        setDataAccessCallback([valueOf](int i, void* self) {
            const auto* plot = static_cast<const RealTimePlotState*>(self);
            double t = NAN;
            const T* r = plot->firstRecord<T>(i, &t);
            return r ? Plot::Point(t, (double)valueOf(*r, plot->axisIndex())) : Plot::Point(NAN, NAN);
        });
        std::lock_guard<std::recursive_mutex> g(lock_);
        series_values_ = [valueOf](const Utility::RollingBuffer::Window& w, uint16_t axis, double* values) {
            if (!w.holds<T>()) return false;
            const size_t n = w.size();
            for (size_t i = 0; i < n; ++i) values[i] = (double)valueOf(w.recordAt<T>(i), axis);
            return true;
        };
    }
    // The same, with `otherPoints` deciding the points of a window that does
    // not hold T (the one-pass read stays for windows that do).
    template <class T, class ValueOf>
    void setRecordAccess(ValueOf valueOf, DataAccessCallback otherPoints)
    {
        setRecordAccess<T>(valueOf);
        std::lock_guard<std::recursive_mutex> g(lock_);
        data_access_ = std::move(otherPoints);
    }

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
    struct Binding {
        std::shared_ptr<Device::DataStore> store;
        uint64_t generation = 0;  // the store's at binding time
        Device::DataStore::BufferPtr buffer;
        Utility::RollingBuffer::Window window;  // this frame's copy, reused
        bool live() const { return store->generation() == generation; }
    };

    template <class T>
    static const T* windowRecord(const Binding& b, int i, double* time_ms)
    {
        if (i < 0) return nullptr;
        const T* r = b.window.record<T>((size_t)i);
        if (r && time_ms) *time_ms = b.window.time((size_t)i);
        return r;
    }
    std::optional<DataPoint> readPoint(const Binding& b, int i) const;
    // Series `axis` of the frame into xs_/ys_ (count points), placed by the point rules.
    void placeSeries(int32_t count);
    // One locked copy of each bound buffer; returns the largest count.
    int32_t copyWindows();

    mutable std::recursive_mutex lock_;  // binding may change on a device thread while drawing
    bool paused_ = false;
    bool drawing_ = false;
    uint16_t axis_index_ = 0;
    std::map<norv::DescriptorId, Binding> buffers_;
    std::vector<double> xs_, ys_;  // one series' points, reused every frame
    // Every shown series' points of the frame, placed before any is drawn
    // (the axes fit to them first); kept, so a warm frame allocates nothing.
    std::vector<std::pair<std::vector<double>, std::vector<double>>> placed_;
    // This frame's x of every series and the points the rules break; count
    // placed, -1 until a series could be placed for all.
    int32_t placed_count_ = -1;
    std::vector<int32_t> breaks_;
    DataAccessCallback data_access_;
    // Set with setRecordAccess: the values of one series over a whole window
    // (false when the window holds another record type).
    std::function<bool(const Utility::RollingBuffer::Window&, uint16_t, double*)> series_values_;
    PlotSetupCallback plot_setup_;
    std::string title_;
    std::string popup_id_ = "_popup";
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
