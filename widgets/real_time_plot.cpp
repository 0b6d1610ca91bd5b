#include "widgets/real_time_plot.h"

#include "app/frame_pacing.h"
#include "app/ui-style/font_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Widget {

const ImColor RealTimePlotState::RED(232 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1.0f);
const ImColor RealTimePlotState::GREEN(46 / 255.0f, 139 / 255.0f, 87 / 255.0f, 1.0f);
const ImColor RealTimePlotState::BLUE(46 / 255.0f, 141 / 255.0f, 209 / 255.0f, 1.0f);

double RealTimePlotState::time_ref = 0;
double RealTimePlotState::latest_time = 0;

// Default plotting duration until the application installs its preference.
std::function<unsigned()> RealTimePlotState::plotting_duration_s = [] { return 30u; };
std::function<double()> RealTimePlotState::current_timestamp_ms = [] {
    using namespace std::chrono;
    return (double)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
};

// Points further apart than this are not joined by a line.
static constexpr double GAP_MS = 3000;

RealTimePlotState::RealTimePlotState()
{
    axis_settings_ = {AxisSettings("X", RED), AxisSettings("Y", GREEN), AxisSettings("Z", BLUE)};
}

void RealTimePlotState::setPlotAxisLabel(size_t series, const std::string& label)
{
    if (series >= axis_settings_.size()) throw std::out_of_range("setPlotAxisLabel: no such series");
    axis_settings_[series].setLabel(label);
}

void RealTimePlotState::disablePlotAxis(size_t series, bool disabled)
{
    if (series >= axis_settings_.size()) throw std::out_of_range("disablePlotAxis: no such series");
    axis_settings_[series].disable(disabled);
}

void RealTimePlotState::setDataAccessCallback(DataAccessCallback cb)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    data_access_ = std::move(cb);
    series_values_ = nullptr;  // the new callback decides every point
}

void RealTimePlotState::setPlotSetupCallback(PlotSetupCallback cb)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    plot_setup_ = std::move(cb);
}

void RealTimePlotState::setData(const std::shared_ptr<Device::DataStore>& store, uint8_t set, uint8_t field,
                                uint16_t index)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    const norv::DescriptorId key(set, field, index);
    Device::DataStore::BufferPtr buffer = store ? store->getBuffer(key) : nullptr;
    if (!buffer) {
        buffers_.erase(key);  // never read through a missing buffer
        return;
    }
    Binding& b = buffers_[key];
    b.store = store;
    b.generation = store->generation();
    b.buffer = std::move(buffer);
    b.window.reset();
}

void RealTimePlotState::clearPlotData()
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    buffers_.clear();
    axis_index_ = 0;
    point_count_ = 0;
    data_access_ = nullptr;
    series_values_ = nullptr;
    plot_setup_ = nullptr;
}

bool RealTimePlotState::hasBuffers() const
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    return !buffers_.empty();
}

std::optional<DataPoint> RealTimePlotState::readPoint(const Binding& b, int i) const
{
    if (i < 0) return std::nullopt;
    std::optional<std::any> entry;
    if (drawing_) entry = b.window.entry((size_t)i);
    else if (b.live()) entry = b.buffer->getEntry((size_t)i);
    if (!entry) return std::nullopt;
    if (const DataPoint* pair = std::any_cast<DataPoint>(&*entry)) return *pair;
    return std::nullopt;
}

std::optional<DataPoint> RealTimePlotState::getDataPoint(int i, uint8_t set, uint8_t field, uint16_t index) const
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    auto it = buffers_.find(norv::DescriptorId(set, field, index));
    if (it == buffers_.end()) return std::nullopt;
    return readPoint(it->second, i);
}

std::optional<DataPoint> RealTimePlotState::getFirstDataPoint(int i) const
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    if (buffers_.empty()) return std::nullopt;
    return readPoint(buffers_.begin()->second, i);
}

void RealTimePlotState::clearBuffers()
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    for (auto& [key, b] : buffers_) b.buffer->clear();
}

void RealTimePlotState::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    paused_ = paused;
    for (auto& [key, b] : buffers_) b.buffer->setPaused(paused);
}

int32_t RealTimePlotState::copyWindows()
{
    size_t n = 0;
    for (auto& [key, b] : buffers_) {
        // A buffer its store has dropped is no longer the device's: draw it empty.
        if (b.live()) b.buffer->copyWindow(b.window, 0, INT32_MAX);
        else b.window.reset();
        n = std::max(n, b.window.size());
    }
    return (int32_t)n;
}

// The point rules, over the shared time members passed in (placePoint passes
// the statics; placeSeries local copies that it writes back).
static inline Plot::Point place(int i, int count, Plot::Point raw, double draw_time_ms, double duration_s,
                                double& time_ref, double& latest_time)
{
    const double t = raw.x;
    const double previous_latest = latest_time;
    const double window_start = draw_time_ms - duration_s * 1000.0;
    double pos = t;
    double value = raw.y;
    if (!std::isfinite(t)) {
        // No usable time: a break at the window start, and the shared time
        // members keep their values so later points and plots are unharmed.
        pos = window_start;
        value = NAN;
    } else {
        if (!(time_ref > 0)) time_ref = t;
        latest_time = t;
        if (i == 0) {
            if (t != window_start) {
                pos = window_start;
                value = NAN;
            }
        } else if (t < window_start) {
            pos = window_start;
            value = NAN;
        } else if (t - previous_latest > GAP_MS) {
            value = NAN;
        }
    }
    if (i == count - 1 && draw_time_ms > pos) {
        pos = draw_time_ms;
        value = NAN;
    }
    return Plot::Point((pos - time_ref) / 1000.0, value);
}

Plot::Point RealTimePlotState::placePoint(int i, int count, Plot::Point raw, double draw_time_ms, double duration_s)
{
    return place(i, count, raw, draw_time_ms, duration_s, time_ref, latest_time);
}

void RealTimePlotState::placeSeries(int32_t count)
{
    const Utility::RollingBuffer::Window* first = buffers_.empty() ? nullptr : &buffers_.begin()->second.window;
    // The raw values go straight into ys_; each point is placed where it is.
    if (series_values_ && first && series_values_(*first, axis_index_, ys_.data())) {
        double* xs = xs_.data();
        double* ys = ys_.data();
        // The rules read only the times: once the first series of a frame
        // started from a usable time (so the shared time members no longer
        // matter), every later series gets the same x and the same breaks.
        if (placed_count_ == count) {
            for (int32_t i : breaks_) ys[i] = NAN;
            return;
        }
        breaks_.clear();
        double ref = time_ref, latest = latest_time;
        const int32_t n = (int32_t)first->size();
        const double* times = first->times();
        const double window_start = draw_time_ - duration_s_ * 1000.0;
        for (int32_t i = 0; i < count;) {
            // A run of inner points inside the window, none after a gap,
            // keeps its times and values (what place() gives them): only the
            // ends and the breaks take the rules' branches.
            if (i > 0 && ref > 0) {
                const int32_t end = std::min(count - 1, n);
                int32_t j = i;
                double previous = latest;
                while (j < end && times[j] >= window_start && times[j] - previous <= GAP_MS) previous = times[j++];
                for (int32_t k = i; k < j; ++k) xs[k] = (times[k] - ref) / 1000.0;
                if (j > i) {
                    latest = previous;
                    i = j;
                    continue;
                }
            }
            // A value of 0 shows whether the rules break the point.
            const Plot::Point p = place(i, count, Plot::Point(i < n ? times[i] : NAN, 0.0), draw_time_, duration_s_,
                                        ref, latest);
            xs[i] = p.x;
            if (std::isnan(p.y)) {
                ys[i] = NAN;
                breaks_.push_back(i);
            }
            ++i;
        }
        time_ref = ref;
        latest_time = latest;
        if (n > 0 && std::isfinite(times[0])) placed_count_ = count;
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const Plot::Point p = placePoint(i, count, data_access_(i, this), draw_time_, duration_s_);
        xs_[(size_t)i] = p.x;
        ys_[(size_t)i] = p.y;
    }
}

void RealTimePlotState::plot()
{
    // New samples ask for the next frame while the plot is on screen; with
    // no sample arriving it asks for none.
    Application::showsLiveData();
    std::lock_guard<std::recursive_mutex> g(lock_);
    if (buffers_.empty() || !data_access_) return;

    ImVec2 size = ImGui::GetContentRegionAvail();
    if (width_ > 0) size.x = width_;
    if (height_ > 0) size.y = height_;
    const std::string& popup = popup_id_;

    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
    if (Plot::BeginPlot(title_.c_str(), size, Plot::PlotFlags_NoMenus)) {
        const Plot::AxisFlags flags = paused_ ? 0 : (Plot::AxisFlags_AutoFit | Plot::AxisFlags_NoHighlight);
        Plot::SetupAxes(x_label_.c_str(), y_label_.c_str(), flags, flags);
        Plot::SetupLegend(Plot::Location_NorthEast);
        draw_time_ = current_timestamp_ms();
        duration_s_ = plotting_duration_s ? (double)plotting_duration_s() : 30.0;
        const int32_t count = copyWindows();
        if (xs_.size() < (size_t)count) {
            xs_.resize((size_t)count);
            ys_.resize((size_t)count);
        }
        // Cleared again on every way out, a throwing callback included.
        struct DrawingScope {
            bool& flag;
            ~DrawingScope() { flag = false; }
        } scope{drawing_ = true};
        axis_index_ = 0;
        placed_count_ = -1;
        // Every series placed first, so that the axes fit to what this frame
        // draws: fitted only after drawing, a new point beyond the last
        // frame's range is drawn on the border.
        size_t shown = 0;
        double x_lo = INFINITY, x_hi = -INFINITY, y_lo = INFINITY, y_hi = -INFINITY;
        for (const AxisSettings& a : axis_settings_) {
            if (a.disabled()) continue;
            point_count_ = count;
            placeSeries(count);
            if (placed_.size() <= shown) placed_.resize(shown + 1);
            auto& [px, py] = placed_[shown++];
            px.assign(xs_.begin(), xs_.begin() + count);
            py.assign(ys_.begin(), ys_.begin() + count);
            // As the line item reads them: a NaN is no extent.
            for (int32_t i = 0; i < count; ++i) {
                x_lo = std::min(x_lo, px[(size_t)i]);
                x_hi = std::max(x_hi, px[(size_t)i]);
                y_lo = std::min(y_lo, py[(size_t)i]);
                y_hi = std::max(y_hi, py[(size_t)i]);
            }
            ++axis_index_;
        }
        if (x_lo <= x_hi) Plot::SetupAxisFitData(Plot::Axis_X1, x_lo, x_hi);
        if (y_lo <= y_hi) Plot::SetupAxisFitData(Plot::Axis_Y1, y_lo, y_hi);
        if (plot_setup_) plot_setup_();
        shown = 0;
        axis_index_ = 0;
        for (const AxisSettings& a : axis_settings_) {
            if (a.disabled()) continue;
            const auto& [px, py] = placed_[shown++];
            Plot::SetNextLineStyle(a.color().Value, 1.0f);
            Plot::PlotLine(a.label().c_str(), px.data(), py.data(), count);
            ++axis_index_;
        }
        if (Plot::IsPlotHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) ImGui::OpenPopup(popup.c_str());
        Plot::EndPlot();
    }
    ImGui::PopStyleColor();

    if (ImGui::BeginPopup(popup.c_str())) {
        auto font = Application::FontManager::useSize(Application::FontManager::Size20);
        if (ImGui::MenuItem("Clear Plot")) clearBuffers();
        if (ImGui::MenuItem(paused_ ? "Resume Plot" : "Pause Plot")) setPaused(!paused_);
        if (ImGui::MenuItem("Reset Time Ref")) resetTimeRef();
        ImGui::EndPopup();
    }
}

void RealTimePlot(RealTimePlotState& state) { state.plot(); }

bool getPlotStateDataPtr(void* user_data, int i, std::optional<DataPoint>* out, double* timestamp_ms)
{
    if (!user_data) return false;
    RealTimePlotState& plot = *static_cast<RealTimePlotState*>(user_data);
    if (!plot.hasBuffers()) return false;
    std::optional<DataPoint> p = plot.getFirstDataPoint(i);
    if (p && timestamp_ms) *timestamp_ms = p->second;
    if (out) *out = std::move(p);
    return true;
}

}  // namespace Widget
