#pragma once
// Bar chart of the carrier-to-noise density of each tracked satellite of one
// GNSS receiver: one group of L1, L2 and L5 bars per satellite over shaded
// bands grading the strength bad, good or strong.
//
// The buffers are shared with the device's data store (see GnssSkyPlotState).

#include <imgui.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/rolling_buffer.h"
#include "protocol/data_gnss.h"
#include "widgets/plottable.h"

namespace Widget {

class SignalStrengthPlotState : public PlottableState {
public:
    using BufferPtr = std::shared_ptr<Utility::RollingBuffer>;
    // Band slot of a signal: 0 L1, 1 L2, 2 L5, 3 any other (no bar).
    using SignalIndex = uint8_t;
    static constexpr SignalIndex OTHER_BAND = 3;
    static constexpr double STALE_MS = 2000;

    struct QualityReference {
        const char* name;
        double lower;
        double upper;
        ImVec4 colour;
        float fill_alpha;
    };
    static const std::array<QualityReference, 3> quality_references;

    // One column of the chart.
    struct Column {
        uint8_t gnss_id = 0;
        uint8_t satellite_id = 0;
        std::array<double, 4> strength{};  // by band slot; slot 3 is not charted
    };
    // Columns in (gnss_id, satellite_id) order, and the 3 x N bar values
    // (band-major, zero-filled) with their labels.
    struct Table {
        std::vector<Column> columns;
        std::vector<double> values;
        std::vector<std::string> labels;
        size_t groups() const { return columns.size(); }
    };

    static SignalIndex signalIndex(norv::data_gnss::GnssSignalId id);
    // "G05", "R12": prefix by gnss_id (U for unknown) and two-digit id.
    static std::string columnLabel(uint8_t gnss_id, uint8_t satellite_id);
    // Builds the table from the newest record of each buffer in index order;
    // records older than STALE_MS at `now_ms` or not Raw are left out. A later
    // buffer overwrites an earlier one for the same satellite and band.
    static void buildTable(const std::map<uint8_t, BufferPtr>& buffers, double now_ms, Table& table,
                           Utility::RollingBuffer::Window& scratch);
    // True when at least one buffer holds an entry.
    static bool hasData(const std::map<uint8_t, BufferPtr>& buffers);

    static double getCenterCoordinate(double a, double b) { return (a + b) * 0.5; }
    // Between BeginPlot and the end of the set-up: Y1 0..60 once, and Y2 on
    // the right with the three band names at the band middles.
    static void setupGnssQualityAxis();
    // Inside an open plot after set-up: the three bands over the X1 range.
    static void plotGnssQualityReferenceShading();

    void plot() override;
    void clearPlotData() override { buffers.clear(); }

    std::map<uint8_t, BufferPtr> buffers;
    std::string title;
    std::string x_label = "Satellite ID";
    std::string y_label = "dBHz";

private:
    Table table_;
    Utility::RollingBuffer::Window window_;
    std::vector<double> ticks_;
    std::vector<const char*> tick_labels_;
};

}  // namespace Widget
