#include "widgets/real_time_plot.h"

#include "app/frame_pacing.h"
#include "app/ui-style/font_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Widget {

const ImColor RealTimePlotState::RED(232 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1.0f);
const ImColor RealTimePlotState::GREEN(90 / 255.0f, 191 / 255.0f, 107 / 255.0f, 1.0f);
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
}

void RealTimePlotState::setPlotSetupCallback(PlotSetupCallback cb)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    plot_setup_ = std::move(cb);
}

void RealTimePlotState::setData(const std::shared_ptr<PlotBufferStore>& store, uint8_t set, uint8_t field,
                                uint16_t index)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    const norv::DescriptorId key(set, field, index);
    PlotBuffer* buffer = store ? store->getBuffer(key) : nullptr;
    if (buffer) buffers_[key] = buffer;
    else buffers_.erase(key);  // never read through a missing buffer
}

void RealTimePlotState::clearPlotData()
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    buffers_.clear();
    axis_index_ = 0;
    point_count_ = 0;
    data_access_ = nullptr;
    plot_setup_ = nullptr;
}

bool RealTimePlotState::hasBuffers() const
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    return !buffers_.empty();
}

static std::optional<DataPoint> readPair(const PlotBuffer* buffer, int i)
{
    if (!buffer || i < 0) return std::nullopt;
    std::optional<std::any> entry = buffer->getEntry((size_t)i);
    if (!entry) return std::nullopt;
    if (const DataPoint* pair = std::any_cast<DataPoint>(&*entry)) return *pair;
    return std::nullopt;
}

std::optional<DataPoint> RealTimePlotState::getDataPoint(int i, uint8_t set, uint8_t field, uint16_t index) const
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    auto it = buffers_.find(norv::DescriptorId(set, field, index));
    if (it == buffers_.end()) return std::nullopt;
    return readPair(it->second, i);
}

std::optional<DataPoint> RealTimePlotState::getFirstDataPoint(int i) const
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    if (buffers_.empty()) return std::nullopt;
    return readPair(buffers_.begin()->second, i);
}

void RealTimePlotState::clearBuffers()
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    for (auto& [key, buffer] : buffers_) buffer->clear();
}

void RealTimePlotState::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> g(lock_);
    paused_ = paused;
    for (auto& [key, buffer] : buffers_) buffer->setPaused(paused);
}

int32_t RealTimePlotState::largestCount() const
{
    uint32_t n = 0;
    for (const auto& [key, buffer] : buffers_) n = std::max(n, buffer->count());
    return (int32_t)std::min<uint32_t>(n, INT32_MAX);
}

Plot::Point RealTimePlotState::placePoint(int i, int count, Plot::Point raw, double draw_time_ms, double duration_s)
{
    const double t = raw.x;
    const double previous_latest = latest_time;
    if (!(time_ref > 0)) time_ref = t;
    latest_time = t;
    const double window_start = draw_time_ms - duration_s * 1000.0;
    double pos = t;
    double value = raw.y;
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
    if (i == count - 1 && draw_time_ms > pos) {
        pos = draw_time_ms;
        value = NAN;
    }
    return Plot::Point((pos - time_ref) / 1000.0, value);
}

Plot::Point RealTimePlotState::getter(int i, void* self)
{
    RealTimePlotState& s = *static_cast<RealTimePlotState*>(self);
    const Plot::Point raw = s.data_access_(i, &s);
    return s.placePoint(i, s.point_count_, raw, s.draw_time_, s.duration_s_);
}

void RealTimePlotState::plot()
{
    Application::requestFrame(); // a live plot keeps moving while it is drawn
    std::lock_guard<std::recursive_mutex> g(lock_);
    if (buffers_.empty() || !data_access_) return;

    ImVec2 size = ImGui::GetContentRegionAvail();
    if (width_ > 0) size.x = width_;
    if (height_ > 0) size.y = height_;
    const std::string popup = title_ + "_popup";

    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
    if (Plot::BeginPlot(title_.c_str(), size, Plot::PlotFlags_NoMenus)) {
        const Plot::AxisFlags flags = paused_ ? 0 : (Plot::AxisFlags_AutoFit | Plot::AxisFlags_NoHighlight);
        Plot::SetupAxes(x_label_.c_str(), y_label_.c_str(), flags, flags);
        Plot::SetupLegend(Plot::Location_NorthEast);
        draw_time_ = current_timestamp_ms();
        duration_s_ = plotting_duration_s ? (double)plotting_duration_s() : 30.0;
        if (plot_setup_) plot_setup_();
        axis_index_ = 0;
        for (const AxisSettings& a : axis_settings_) {
            if (a.disabled()) continue;
            point_count_ = largestCount();
            Plot::SetNextLineStyle(a.color().Value, 1.0f);
            Plot::PlotLineG(a.label().c_str(), &RealTimePlotState::getter, this, point_count_);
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
