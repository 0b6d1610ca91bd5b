#include "widgets/gnss_sky_plot.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/placement.h"
#include "device/norv_device.h"
#include "widgets/toolkit/slider.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

namespace Widget {

namespace {

using norv::data_gnss::SatelliteStatus;

const ImVec4& gridColour() { return MID_GREY; }

const SkyConstellation* constellations()
{
    static const SkyConstellation rows[] = {
        {1, "G", "GPS ", RED, -1},
        {2, "R", "Glonass ", GREEN, 255},
        {3, "E", "Galileo ", BLUE, -1},
        {4, "B", "Beidou ", rgba255(139, 0, 139), -1},
        {5, "S", "SBAS ", BLACK, 158},
    };
    return rows;
}

constexpr double DEG = M_PI / 180.0;

// Labels are text: the grid's light grey is too faint for them.
// Dark enough to read on the grid's grey (7:1).
ImU32 labelColour() { return IM_COL32(64, 64, 64, 255); }

struct GridLabel
{
    ImVec2 at;  // top left
    std::string text;
};

// Centred on `centre`, but kept inside the plot area so that the labels at
// its edge are not cut.
GridLabel centredLabel(ImVec2 centre, const char* text)
{
    const ImVec2 size = ImGui::CalcTextSize(text);
    const ImVec2 min = Plot::GetPlotPos();
    const ImVec2 max(min.x + Plot::GetPlotSize().x, min.y + Plot::GetPlotSize().y);
    ImVec2 at(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f);
    at.x = std::max(min.x + 1.0f, std::min(at.x, max.x - size.x - 1.0f));
    at.y = std::max(min.y + 1.0f, std::min(at.y, max.y - size.y - 1.0f));
    return {at, text};
}

// The grid's labels: azimuths beyond the outer ring, elevations beside the
// north spoke.
std::vector<GridLabel> gridLabels()
{
    std::vector<GridLabel> out;
    const ImVec2 origin = Plot::PlotToPixels(0, 0);
    char text[8];
    for (int a = 0; a < 180; a += 30) {
        const double s = std::sin(a * DEG), c = std::cos(a * DEG);
        std::snprintf(text, sizeof text, "%d", a);
        out.push_back(centredLabel(Plot::PlotToPixels(93 * s, 93 * c), text));
        std::snprintf(text, sizeof text, "%d", a + 180);
        out.push_back(centredLabel(Plot::PlotToPixels(-93 * s, -93 * c), text));
    }
    // Every ring gets a label only where the rings are a line of text apart.
    const float ringPx = std::abs(Plot::PlotToPixels(0, 15).y - origin.y);
    const float lineHeight = ImGui::GetTextLineHeight();
    const int labelStep = ringPx >= lineHeight ? 15 : ringPx * 2 >= lineHeight ? 30 : ringPx * 3 >= lineHeight ? 45 : 90;
    for (int r = 15; r <= 90; r += 15) {
        if ((90 - r) % labelStep != 0 || r == 90) // the outer ring's 0 sits on the 0 degree label
            continue;
        const ImVec2 at = Plot::PlotToPixels(0, r);
        std::snprintf(text, sizeof text, "%d", 90 - r);
        out.push_back({ImVec2(at.x + 2, at.y), text});
    }
    return out;
}

// Under each label, the plot's background over the grid: the rings and
// spokes run through where the labels stand and would cross their digits.
// Drawn before the satellites, which stay in view.
void drawGridLabelBackings()
{
    ImDrawList* dl = Plot::GetPlotDrawList();
    const ImU32 background = ImGui::GetColorU32(ImGuiCol_WindowBg);
    Plot::PushPlotClipRect();
    for (const GridLabel& label : gridLabels()) {
        const ImVec2 size = ImGui::CalcTextSize(label.text.c_str());
        dl->AddRectFilled(ImVec2(label.at.x - 1, label.at.y), ImVec2(label.at.x + size.x + 1, label.at.y + size.y),
                          background);
    }
    Plot::PopPlotClipRect();
}

// The grid's labels, drawn after the satellites: a dot at the horizon would hide them.
void drawGridLabels()
{
    ImDrawList* dl = Plot::GetPlotDrawList();
    Plot::PushPlotClipRect();
    for (const GridLabel& label : gridLabels())
        dl->AddText(label.at, labelColour(), label.text.c_str());
    Plot::PopPlotClipRect();
}

// Dots of a few pixels at least: 1.5 degrees is one or two pixels in a panel.
constexpr float MIN_DOT_RADIUS_PX = 3.5f;

}  // namespace

const SkyConstellation* skyConstellation(uint8_t gnss_id, uint8_t satellite_id)
{
    for (int i = 0; i < 5; ++i) {
        const SkyConstellation& row = constellations()[i];
        if (row.gnss_id == gnss_id) return row.hidden_satellite == int(satellite_id) ? nullptr : &row;
    }
    return nullptr;
}

std::optional<Plot::Point> skyPoint(float elevation_deg, float azimuth_deg)
{
    if (!std::isfinite(elevation_deg) || !std::isfinite(azimuth_deg)) return std::nullopt;
    const double r = 90.0 - elevation_deg;
    const double az = azimuth_deg * DEG;
    return Plot::Point(r * std::sin(az), r * std::cos(az));
}

std::optional<double> skyHalfRange(float width, float height, float label_width, float spacing)
{
    const double rest = double(height) - (double(label_width) + spacing);
    if (!(rest > 0) || !(width > 0)) return std::nullopt;
    return 100.0 * width / rest;
}

std::string skyLabel(const SkyConstellation& row, uint8_t satellite_id)
{
    // Two digits at least, as the Signal Strength columns name it.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02u", unsigned(satellite_id));
    return std::string(row.letter) + digits;
}

void drawPlotPoint(const SatelliteStatus& status, ImVec2 plot_size, bool stale)
{
    const SkyConstellation* row = skyConstellation(uint8_t(status.gnss_id), status.satellite_id);
    if (!row) return;
    const std::optional<Plot::Point> point = skyPoint(status.elevation, status.azimuth);
    if (!point) return;
    const ImVec4 colour = stale ? gridColour() : row->colour;
    const ImU32 col = ImGui::ColorConvertFloat4ToU32(colour);

    const ImVec2 pix = Plot::PlotToPixels(*point);
    const float radius = std::max(MIN_DOT_RADIUS_PX, std::abs(Plot::PlotToPixels(point->x + 1.5, point->y).x - pix.x));
    ImDrawList* dl = Plot::GetPlotDrawList();
    dl->AddCircleFilled(pix, radius, col);

    if (Plot::IsPlotHovered()) {
        const Plot::Point mouse = Plot::GetPlotMousePos();
        const double hit = 1.5 * radius / std::max(1.0f, std::abs(Plot::PlotToPixels(point->x + 1.5, point->y).x - pix.x));
        if (std::hypot(mouse.x - point->x, mouse.y - point->y) <= std::max(1.5, hit)) {
            // In the tooltip's own text colour: the constellation's reads 3.6:1 on white.
            std::string system = row->tooltip_prefix;
            while (!system.empty() && system.back() == ' ')
                system.pop_back();
            SetTopMostTooltip("%s (%s)", skyLabel(*row, status.satellite_id).c_str(), system.c_str());
        }
    }
    if (plot_size.x >= GnssSkyPlotState::LABEL_MIN_PX && plot_size.y >= GnssSkyPlotState::LABEL_MIN_PX) {
        const std::string label = skyLabel(*row, status.satellite_id);
        const ImVec2 size = ImGui::CalcTextSize(label.c_str());
        // Just below its dot, on the plot's background: rings and spokes run
        // wherever a satellite can be and would cross its letters.
        const ImVec2 at(pix.x - size.x * 0.5f, pix.y + radius);
        dl->AddRectFilled(ImVec2(at.x - 1, at.y), ImVec2(at.x + size.x + 1, at.y + size.y),
                          ImGui::GetColorU32(ImGuiCol_WindowBg));
        // In the grid labels' dark grey: the dot carries the constellation's
        // colour, which reads 3.6:1 and less as text.
        dl->AddText(at, labelColour(), label.c_str());
    }
}


namespace {

// In place of the chart, wrapped to a narrow panel's width.
void centredMessage(const char* text, const ImVec4& textColour)
{
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const ImVec2 size = ImGui::CalcTextSize(text, nullptr, false, avail.x);
    const ImVec2 at = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(at.x + std::max(0.0f, (avail.x - size.x) * 0.5f), at.y + std::max(0.0f, (avail.y - size.y) * 0.5f)));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(1.0f, std::min(avail.x, size.x + 1.0f)));
    ImGui::TextColored(textColour, "%s", text);
    ImGui::PopTextWrapPos();
}

} // namespace

void GnssSkyPlotState::plot()
{
    ImGui::PushStyleColor(ImGuiCol_WindowBg, WHITE);
    if (!buffers.empty())
        drawRealtimePlot();
    else if (!epochs.empty())
        drawStaticPlot();
    else
    {
        centredMessage("No data for plot", COLOR_WARNING_TEXT);
    }
    ImGui::PopStyleColor();
}

void GnssSkyPlotState::clearPlotData()
{
    buffers.clear();
    epochs.clear();
}

bool GnssSkyPlotState::initializePlot(ImVec2 size_offset) const
{
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const ImVec2 size(avail.x + size_offset.x, avail.y + size_offset.y);
    const float label_w = ImGui::CalcTextSize("270", nullptr, false).x;
    // A panel too short for the chart (or a zero-sized one) draws nothing
    // until it grows, instead of dividing by zero or a negative height.
    const std::optional<double> h = skyHalfRange(size.x, size.y, label_w, ImGui::GetStyle().ItemSpacing.x);
    frame_ = Frame();
    if (!h) return false;
    const std::string id = title.empty() ? std::string("##Sky Plot") : title;
    if (!Plot::BeginPlot(id.c_str(), size, Plot::PlotFlags_NoLegend | Plot::PlotFlags_NoMouseText |
                                              Plot::PlotFlags_NoMenus))
        return false;
    const Plot::AxisFlags axis = Plot::AxisFlags_NoDecorations | Plot::AxisFlags_NoSideSwitch |
                                 Plot::AxisFlags_NoHighlight;
    Plot::SetupAxes(nullptr, nullptr, axis, axis);
    Plot::SetupAxesLimits(-*h, *h, -100, 100, ImGuiCond_Always);
    Plot::SetupFinish();
    frame_.pos = Plot::GetPlotPos();
    frame_.size = Plot::GetPlotSize();
    frame_.half_range = *h;

    ImDrawList* dl = Plot::GetPlotDrawList();
    const ImU32 grid = ImGui::ColorConvertFloat4ToU32(gridColour());
    Plot::PushPlotClipRect();
    // The grid only: its labels are drawn last (drawGridLabels), over whatever crosses them.
    for (int a = 0; a < 180; a += 30) {
        const double s = std::sin(a * DEG), c = std::cos(a * DEG);
        dl->AddLine(Plot::PlotToPixels(-90 * s, -90 * c), Plot::PlotToPixels(90 * s, 90 * c), grid,
                    (a == 0 || a == 90) ? 2.0f : 1.0f);
    }
    const ImVec2 origin = Plot::PlotToPixels(0, 0);
    for (int r = 15; r <= 90; r += 15) {
        const ImVec2 at = Plot::PlotToPixels(0, r);
        dl->AddCircle(origin, std::hypot(at.x - origin.x, at.y - origin.y), grid, 0, 1.0f);
    }
    Plot::PopPlotClipRect();
    drawGridLabelBackings();
    return true;
}

void GnssSkyPlotState::drawRealtimePlot()
{
    const double now = Device::getCurrentTimestamp();
    // The newest entry of each satellite, copied in one hold of its buffer's lock.
    std::vector<std::pair<SatelliteStatus, bool>> shown; // status, stale
    bool heard = false;
    for (const auto& [index, buffer] : buffers) {
        if (!buffer || buffer->copyWindow(window_) == 0) continue;
        heard = true;
        const size_t last = window_.size() - 1;
        const double t = window_.time(last);
        const SatelliteStatus* status = window_.record<SatelliteStatus>(last);
        if (!status || now - t > GONE_MS) continue;
        shown.emplace_back(*status, now - t > STALE_MS);
    }
    // Every satellite gone from the chart: it says why instead of an empty chart.
    if (shown.empty()) {
        centredMessage(heard ? "Data is stale: no satellite in the last 10 s" : "No satellite received", DARK_GREY);
        return;
    }
    if (!initializePlot(ImVec2(0, 0))) return;
    const ImVec2 size = Plot::GetPlotSize();
    Plot::PushPlotClipRect();
    for (const auto& [status, stale] : shown)
        drawPlotPoint(status, size, stale);
    Plot::PopPlotClipRect();
    drawGridLabels();
    Plot::EndPlot();
}

void GnssSkyPlotState::drawStaticPlot()
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float slider = ImGui::GetFontSize() + 2 * style.FramePadding.y + style.ItemSpacing.y;
    if (!initializePlot(ImVec2(0, -slider))) return;
    const ImVec2 size = Plot::GetPlotSize();
    if (selected_epoch >= 0 && size_t(selected_epoch) < epochs.size()) {
        Plot::PushPlotClipRect();
        for (const SatelliteStatus& status : epochs[size_t(selected_epoch)]) drawPlotPoint(status, size, false);
        Plot::PopPlotClipRect();
    }
    drawGridLabels();
    Plot::EndPlot();
    ImGui::PushID(this);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);  // the plot's width: it took the whole line
    Widget::Slider("##Slider", &selected_epoch, 0, int(epochs.size()) - 1, "%d");
    ImGui::PopID();
}

}  // namespace Widget
