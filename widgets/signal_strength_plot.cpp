/*
 * Draws the latest signal strength of each recently heard satellite as a group of bars, one bar
 * per frequency band, over shaded quality ranges. On every frame the plot flattens the newest
 * record of each buffer into a table of columns sorted by satellite, then hands the table's arrays
 * to the plot layer. Band numbers 0 to 2 tie the signal mapping, the table rows, the legend labels
 * and the bar colours together, so they must change together. With nothing received, or nothing
 * recent enough, a centred message replaces the plot.
 */
#include "widgets/signal_strength_plot.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/placement.h"
#include "device/norv_device.h"
#include "widgets/plot/plot.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace Widget {

namespace {

using norv::data_gnss::GnssSignalId;
using norv::data_gnss::Raw;

// Indexed by the band number signalIndex() returns; the order must also match the rows of
// Table::values and the bar colours in plot().
const char* const BAND_LABELS[3] = {"L1", "L2", "L5"};
constexpr const char* BAR_MAP = "StrengthBarMap";

}  // namespace

// The ranges abut and together span 0 to 60, the limits set for both Y axes in
// setupGnssQualityAxis(). Raising the top bound means raising those limits too.
const std::array<SignalStrengthPlotState::QualityReference, 3> SignalStrengthPlotState::quality_references = {{
    {"Bad", 0.0, 38.0, RED, 0.2f},
    {"Good", 38.0, 45.0, YELLOW, 0.2f},
    {"Strong", 45.0, 60.0, GREEN, 0.2f},
}};

// Bands group by frequency, not by signal name: GALILEO_E5BQ goes to 1 beside E6, while
// GALILEO_E5AQ goes to 2 beside L5. Signals not listed get OTHER_BAND.
SignalStrengthPlotState::SignalIndex SignalStrengthPlotState::signalIndex(GnssSignalId id)
{
    using S = GnssSignalId;
    switch (id) {
    case S::GPS_L1CA: case S::GPS_L1P: case S::GPS_L1Z: case S::GPS_L1CD: case S::GPS_L1CP: case S::GPS_L1CDP:
    case S::GLONASS_G1CA: case S::GLONASS_G1P:
    case S::GALILEO_E1C: case S::GALILEO_E1A: case S::GALILEO_E1B: case S::GALILEO_E1BC: case S::GALILEO_E1ABC:
    case S::SBAS_L1CA:
    case S::QZSS_L1CA: case S::QZSS_L1CD: case S::QZSS_L1CP: case S::QZSS_L1CDP:
    case S::BEIDOU_B1I: case S::BEIDOU_B1Q: case S::BEIDOU_B1IQ:
        return 0;
    case S::GPS_L2CA: case S::GPS_L2P: case S::GPS_L2Z: case S::GPS_L2CL: case S::GPS_L2CM: case S::GPS_L2CML:
    case S::GLONASS_G2C: case S::GLONASS_G2P:
    case S::GALILEO_E6C: case S::GALILEO_E6A: case S::GALILEO_E6B: case S::GALILEO_E6BC: case S::GALILEO_E6ABC:
    case S::GALILEO_E5BI: case S::GALILEO_E5BQ: case S::GALILEO_E5BIQ:
    case S::QZSS_LEXS: case S::QZSS_LEXL: case S::QZSS_LEXSL: case S::QZSS_L2CM: case S::QZSS_L2CL:
    case S::QZSS_L2CML:
    case S::BEIDOU_B3I: case S::BEIDOU_B3Q: case S::BEIDOU_B3IQ: case S::BEIDOU_B2I: case S::BEIDOU_B2Q:
    case S::BEIDOU_B2IQ:
        return 1;
    case S::GPS_L5I: case S::GPS_L5Q: case S::GPS_L5IQ:
    case S::GALILEO_E5ABI: case S::GALILEO_E5ABQ: case S::GALILEO_E5ABIQ: case S::GALILEO_E5AI:
    case S::GALILEO_E5AQ: case S::GALILEO_E5AIQ:
    case S::SBAS_L5I: case S::SBAS_L5Q: case S::SBAS_L5IQ:
    case S::QZSS_L5I: case S::QZSS_L5Q: case S::QZSS_L5IQ:
    case S::BEIDOU_B2A:
        return 2;
    default:
        return OTHER_BAND;
    }
}

std::string SignalStrengthPlotState::columnLabel(uint8_t gnss_id, uint8_t satellite_id)
{
    static const char* const prefixes[] = {"U", "G", "R", "E", "B", "S"};
    // The longest result is a letter and three digits, such as "G255", so it fits with its
    // terminator; id 7 is padded to "G07".
    char text[10];
    std::snprintf(text, sizeof text, "%s%02d", gnss_id < 6 ? prefixes[gnss_id] : "U", int(satellite_id));
    return text;
}

// Ignores age: one entry in one buffer is enough. That lets plot() tell "nothing received" from
// "everything is stale".
bool SignalStrengthPlotState::hasData(const std::map<uint8_t, BufferPtr>& buffers)
{
    for (const auto& entry : buffers)
        if (entry.second && entry.second->count() > 0) return true;
    return false;
}

void SignalStrengthPlotState::buildTable(const std::map<uint8_t, BufferPtr>& buffers, double now_ms, Table& table,
                                        Utility::RollingBuffer::Window& scratch)
{
    table.columns.clear();
    for (const auto& entry : buffers) {
        // Skipping an empty copy also keeps size() - 1 below from wrapping around.
        if (!entry.second || entry.second->copyWindow(scratch) == 0) continue;
        const size_t last = scratch.size() - 1;
        // Only the newest entry counts; if it is not a Raw, the buffer is skipped rather than
        // searched backwards. The pointer refers to scratch, so it must be used up before the next
        // buffer is copied there.
        const Raw* raw = scratch.record<Raw>(last);
        if (!raw || now_ms - scratch.time(last) > STALE_MS) continue;
        const uint8_t g = uint8_t(raw->gnss_id), s = raw->satellite_id;
        // Columns stay sorted by (gnss_id, satellite_id); a receiver has at most 255.
        auto at = table.columns.begin();
        while (at != table.columns.end() && std::make_pair(at->gnss_id, at->satellite_id) < std::make_pair(g, s))
            ++at;
        // The scan stopped at the first column not below (g, s), so this is either the satellite's
        // own column or the place where a new one keeps the order.
        if (at == table.columns.end() || at->gnss_id != g || at->satellite_id != s) {
            Column column;
            column.gnss_id = g;
            column.satellite_id = s;
            // Inserting may move the vector's storage, so the iterator is taken again from the
            // result.
            at = table.columns.insert(at, column);
        }
        // When two buffers report the same satellite and band, the one with the higher map key
        // wins.
        at->strength[signalIndex(raw->signal_id)] = raw->signal_strength;
    }
    const size_t n = table.columns.size();
    table.values.assign(3 * n, 0.0);
    table.labels.resize(n);
    for (size_t c = 0; c < n; ++c) {
        // One row per band, as PlotBarGroups reads it: with 2 satellites, L2 of column 1 is at 1 *
        // 2 + 1 = 3. Strengths under OTHER_BAND are not copied.
        for (size_t band = 0; band < 3; ++band) table.values[band * n + c] = table.columns[c].strength[band];
        table.labels[c] = columnLabel(table.columns[c].gnss_id, table.columns[c].satellite_id);
    }
}

// Call between BeginPlot and SetupFinish. Y2 only carries the quality names; its range must equal
// that of Y1, where bars and shading are drawn, or the names drift from their bands.
void SignalStrengthPlotState::setupGnssQualityAxis()
{
    Plot::SetupAxisLimits(Plot::Axis_Y1, 0, 60, ImGuiCond_Once);
    Plot::SetupAxis(Plot::Axis_Y2, "##Strength",
                    Plot::AxisFlags_LockMin | Plot::AxisFlags_LockMax | Plot::AxisFlags_Opposite |
                        Plot::AxisFlags_NoHighlight | Plot::AxisFlags_NoTickMarks);
    Plot::SetupAxisLimits(Plot::Axis_Y2, 0, 60, ImGuiCond_Once);
    double positions[3];
    const char* labels[3];
    for (size_t i = 0; i < 3; ++i) {
        positions[i] = getCenterCoordinate(quality_references[i].lower, quality_references[i].upper);
        labels[i] = quality_references[i].name;
    }
    Plot::SetupAxisTicks(Plot::Axis_Y2, positions, 3, labels, false);
}

// Reads the final axis limits, so it runs after setup, and before the bars so that they lie on
// top.
void SignalStrengthPlotState::plotGnssQualityReferenceShading()
{
    const Plot::Rect limits = Plot::GetPlotLimits(Plot::Axis_X1, Plot::Axis_Y1);
    const double xs[2] = {limits.x.min, limits.x.max};
    for (const QualityReference& band : quality_references) {
        // All three bands use the same item label; the pushed name keeps their plot items
        // distinct.
        ImGui::PushID(band.name);
        Plot::SetNextFillStyle(band.colour, band.fill_alpha);
        const double lower[2] = {band.lower, band.lower};
        const double upper[2] = {band.upper, band.upper};
        Plot::PlotShaded("##Quality Plot", xs, lower, upper, 2);
        ImGui::PopID();
    }
}

void SignalStrengthPlotState::plot()
{
    if (!hasData(buffers)) {
        auto font = Application::FontManager::useSize(Application::FontManager::Size24,
                                                      Application::FontManager::Medium);
        const char* text = "No data for plot";
        setCursorToCenterText(text, ImGui::GetContentRegionAvail(), true);
        ImGui::TextColored(COLOR_WARNING_TEXT, "%s", text);
        return;
    }
    buildTable(buffers, Device::getCurrentTimestamp(), table_, window_);
    const int n = int(table_.groups());
    if (n == 0) {
        // What was heard is older than a plot of live strengths shows: said, not a blank plot.
        auto font = Application::FontManager::useSize(Application::FontManager::Size24,
                                                      Application::FontManager::Medium);
        const char* text = "Data is stale: no signal in the last 2 s";
        const ImVec2 avail = ImGui::GetContentRegionAvail();
        const ImVec2 size = ImGui::CalcTextSize(text, nullptr, false, avail.x);
        const ImVec2 at = ImGui::GetCursorPos();
        ImGui::SetCursorPos(ImVec2(at.x + std::max(0.0f, (avail.x - size.x) * 0.5f),
                                   at.y + std::max(0.0f, (avail.y - size.y) * 0.5f)));
        // Wrapped in a narrow panel, never cut.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(1.0f, std::min(avail.x, size.x + 1.0f)));
        ImGui::TextColored(DARK_GREY, "%s", text);
        ImGui::PopTextWrapPos();
        return;
    }
    // Bars are centred on 0 to n - 1, so this leaves one unit free at each side. It is applied on
    // every frame because n changes as satellites come and go.
    if (n >= 1) Plot::SetNextAxisLimits(Plot::Axis_X1, -1, n, ImGuiCond_Always);
    const char* id = title.empty() ? "##Signal Strength" : title.c_str();
    // EndPlot may be called only after BeginPlot returned true.
    if (!Plot::BeginPlot(id, ImGui::GetContentRegionAvail(), Plot::PlotFlags_NoMenus)) return;
    const Plot::AxisFlags locked = Plot::AxisFlags_LockMin | Plot::AxisFlags_LockMax | Plot::AxisFlags_NoHighlight;
    // No satellite heard in the last seconds: no satellite to name, and the
    // axis' own numbers would read as satellites.
    Plot::SetupAxes(x_label.c_str(), y_label.c_str(), n == 0 ? locked | Plot::AxisFlags_NoTickLabels : locked, locked);
    ticks_.resize(size_t(n));
    tick_labels_.resize(size_t(n));
    for (int c = 0; c < n; ++c) {
        ticks_[size_t(c)] = c;
        // These pointers borrow the strings in table_.labels and hold only until the next
        // buildTable().
        tick_labels_[size_t(c)] = table_.labels[size_t(c)].c_str();
    }
    Plot::SetupAxisTicks(Plot::Axis_X1, ticks_.data(), n, tick_labels_.data(), false);
    setupGnssQualityAxis();
    Plot::SetupLegend(Plot::Location_NorthEast, Plot::LegendFlags_Horizontal | Plot::LegendFlags_NoHighlightAxis);
    Plot::SetupFinish();
    plotGnssQualityReferenceShading();
    if (n >= 1) {
        // Registered once, on first use, since colormap names must be unique.
        if (Plot::GetColormapIndex(BAR_MAP) < 0) {
            const ImVec4 colours[3] = {LIGHT_BLUE, DARK_BLUE, rgba255(125, 91, 176)};
            Plot::AddColormap(BAR_MAP, colours, 3, true);
        }
        Plot::PushColormap(BAR_MAP);
        // Each group is 0.67 wide, about 0.22 per bar, and the zero shift keeps group c centred on
        // tick c.
        Plot::PlotBarGroups(BAND_LABELS, table_.values.data(), 3, n, 0.67, 0, 0);
        Plot::PopColormap();
    }
    Plot::EndPlot();
}

}  // namespace Widget
