#pragma once
// Polar sky chart of the satellites one GNSS receiver sees: azimuth clockwise
// from north at the top, elevation from the outer ring (horizon) to the
// centre (zenith). Live from a receiver's per-satellite buffers, or replayed
// from recorded epochs with a slider.
//
// The buffers are shared with the device's data store: a store dropped by a
// disconnect leaves them valid (no longer filled), so the dots age out.

#include <imgui.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/rolling_buffer.h"
#include "protocol/data_gnss.h"
#include "widgets/plot/plot.h"
#include "widgets/plottable.h"

namespace Widget {

// One row of the constellation table.
struct SkyConstellation {
    uint8_t gnss_id;
    const char* letter;
    const char* tooltip_prefix;
    ImVec4 colour;
    int hidden_satellite;  // satellite_id never drawn; -1 for none
};

// The row for gnss_id, or null when the satellite is not drawn (unknown
// constellation, or the row's excluded satellite).
const SkyConstellation* skyConstellation(uint8_t gnss_id, uint8_t satellite_id);

// Where a satellite sits in plot units: r = 90 - elevation, (r sin az, r cos az).
// None for a NaN or infinite elevation or azimuth.
std::optional<Plot::Point> skyPoint(float elevation_deg, float azimuth_deg);

// Half-range of the x axis that keeps the rings round:
// 100 * width / (height - (label_width + spacing)). None when that height is
// zero or negative (a panel too short to draw in).
std::optional<double> skyHalfRange(float width, float height, float label_width, float spacing);

// "G05", "R12", "S133": the row's letter and the satellite id in two digits at
// least, the name the Signal Strength plot gives it.
std::string skyLabel(const SkyConstellation& row, uint8_t satellite_id);

// Draws one satellite into the open plot (size: the plot's pixel size).
void drawPlotPoint(const norv::data_gnss::SatelliteStatus& status, ImVec2 plot_size, bool stale);

class GnssSkyPlotState : public PlottableState {
public:
    using BufferPtr = std::shared_ptr<Utility::RollingBuffer>;
    using Epoch = std::vector<norv::data_gnss::SatelliteStatus>;

    static constexpr double STALE_MS = 2000;
    static constexpr double GONE_MS = 10000;
    static constexpr float LABEL_MIN_PX = 400;

    void plot() override;
    void clearPlotData() override;

    // Begins the plot and draws the grid; false when it is not open.
    bool initializePlot(ImVec2 size_offset) const;
    void drawRealtimePlot();
    void drawStaticPlot();

    // Live buffers by data index (1 to 255); a null entry is skipped.
    // Where the last drawn chart was: its data area in pixels and its x
    // half-range (size 0 when nothing was drawn).
    struct Frame {
        ImVec2 pos, size;
        double half_range = 0;
    };
    const Frame& lastFrame() const { return frame_; }

    std::map<uint8_t, BufferPtr> buffers;
    std::string title;
    std::vector<Epoch> epochs;
    int selected_epoch = 0;

private:
    Utility::RollingBuffer::Window window_;  // reused per buffer read
    mutable Frame frame_;
};

}  // namespace Widget
