// Real-time plot record: point placement rules (window start, gaps, NaN),
// binding to buffers, menu actions, and drawing under Xvfb.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "device/data_buffer.h"
#include "device/data_store.h"
#include "protocol/data_sensor.h"
#include "support/draw_check.h"
#include "widgets/gl_fixture.h"
#include "widgets/plot/plot.h"
#include "widgets/real_time_plot.h"

using Widget::DataPoint;
using Widget::RealTimePlotState;

namespace {

// A device's data store with buffers for the given keys, filled through
// the latest-value buffer as the field router fills it.
struct LiveStore {
    explicit LiveStore(std::initializer_list<norv::DescriptorId> keys)
    {
        for (norv::DescriptorId key : keys) {
            features.supportedDescriptors.insert({key.descriptorSet(), key.fieldDescriptor()});
            EXPECT_TRUE(store->addBuffer(latest, features, key));
        }
    }
    ~LiveStore() { store->clear(latest); }
    Device::DataStore::BufferPtr buffer(norv::DescriptorId key) const { return store->getBuffer(key); }

    Device::DataBuffer latest;
    norv::DeviceFeatures features;
    std::shared_ptr<Device::DataStore> store = Device::DataStore::create();
};

struct TimeReset {
    TimeReset() { RealTimePlotState::time_ref = RealTimePlotState::latest_time = 0; }
};

}  // namespace

TEST(RealTimePlotPoints, WindowStartGapsAndNow)
{
    TimeReset reset;
    RealTimePlotState plot;
    const double now = 100000, duration = 30;  // window starts at 70000
    struct Case {
        double t, v;
        double x_ms;  // expected position in ms before subtracting the time origin
        bool has_value;
        const char* why;
    };
    const Case cases[] = {
        {60000, 1, 70000, false, "first point pinned to the window start"},
        {75000, 2, 75000, false, "15 s after the previous point: gap"},
        {76000, 3, 76000, true, "1 s after the previous point: joined"},
        {79000, 4, 79000, true, "exactly 3 s later still joins"},
        {82001, 5, 82001, false, "3.001 s later: gap"},
        {83000, 6, 100000, false, "last point moved to now"},
    };
    const int n = (int)(sizeof cases / sizeof cases[0]);
    for (int i = 0; i < n; ++i) {
        const Plot::Point p = plot.placePoint(i, n, Plot::Point(cases[i].t, cases[i].v), now, duration);
        EXPECT_DOUBLE_EQ(p.x, (cases[i].x_ms - 60000) / 1000.0) << cases[i].why;
        EXPECT_EQ(!std::isnan(p.y), cases[i].has_value) << cases[i].why;
        if (cases[i].has_value) {
            EXPECT_EQ(p.y, cases[i].v);
        }
    }
    EXPECT_EQ(RealTimePlotState::time_ref, 60000);  // the first time stamp ever plotted
    EXPECT_EQ(RealTimePlotState::latest_time, 83000);

    // A point older than the window later in the series is pinned too.
    const Plot::Point old = plot.placePoint(1, 3, Plot::Point(1000, 9), now, duration);
    EXPECT_DOUBLE_EQ(old.x, 10.0);
    EXPECT_TRUE(std::isnan(old.y));
    // Point 0 exactly at the window start keeps its value.
    RealTimePlotState::latest_time = 69000;
    EXPECT_EQ(plot.placePoint(0, 3, Plot::Point(70000, 7), now, duration).y, 7);
    // A single sample draws nothing: pinned at the start, then moved to now.
    const Plot::Point single = plot.placePoint(0, 1, Plot::Point(99000, 1), now, duration);
    EXPECT_TRUE(std::isnan(single.y));
    EXPECT_DOUBLE_EQ(single.x, (100000 - 60000) / 1000.0);
    // "Reset Time Ref" moves the shared origin to the latest plotted time.
    RealTimePlotState::resetTimeRef();
    EXPECT_EQ(RealTimePlotState::time_ref, 99000);
}

TEST(RealTimePlotState, DefaultsSettersAndBinding)
{
    RealTimePlotState plot;
    ASSERT_EQ(plot.axisSettings().size(), 3u);
    EXPECT_EQ(plot.axisSettings()[0].label(), "X");
    EXPECT_EQ(plot.axisSettings()[2].label(), "Z");
    EXPECT_EQ((int)(plot.axisSettings()[1].color().Value.y * 255 + 0.5f), 139);
    EXPECT_EQ(plot.axisLabelX(), "Time (s)");
    EXPECT_THROW(plot.setPlotAxisLabel(3, "W"), std::out_of_range);
    EXPECT_THROW(plot.disablePlotAxis(3, true), std::out_of_range);
    plot.setPlotAxisLabel(0, "Roll");
    EXPECT_EQ(plot.axisSettings()[0].label(), "Roll");

    const norv::DescriptorId euler(0x82, 0x05, 0);
    LiveStore live({euler});
    auto store = live.store;
    live.latest.storeData(0x82, 0x05, std::any(1.5), 10);
    live.latest.storeData(0x82, 0x05, std::any(2.5), 20);
    live.buffer(euler)->addData(std::any(42));  // a slot without a (record, time) pair
    plot.setData(store, 0x82, 0x07, 0);         // no such buffer: stays unbound
    EXPECT_FALSE(plot.hasBuffers());
    plot.setData(store, 0x82, 0x05, 0);
    EXPECT_TRUE(plot.hasBuffers());

    auto p = plot.getDataPoint(1, 0x82, 0x05, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(std::any_cast<double>(p->first), 2.5);
    EXPECT_EQ(p->second, 20);
    EXPECT_FALSE(plot.getDataPoint(-1, 0x82, 0x05, 0));
    EXPECT_FALSE(plot.getDataPoint(3, 0x82, 0x05, 0));
    EXPECT_FALSE(plot.getDataPoint(2, 0x82, 0x05, 0));  // not a pair
    EXPECT_FALSE(plot.getDataPoint(0, 0x82, 0x06, 0));  // key not bound
    EXPECT_TRUE(plot.getFirstDataPoint(0));

    double ts = 0;
    std::optional<DataPoint> out;
    EXPECT_TRUE(Widget::getPlotStateDataPtr(&plot, 0, &out, &ts));
    EXPECT_EQ(ts, 10);
    EXPECT_FALSE(Widget::getPlotStateDataPtr(nullptr, 0, &out, &ts));

    plot.setPaused(true);
    EXPECT_TRUE(plot.isPaused());
    EXPECT_TRUE(live.buffer(euler)->isPaused());
    plot.clearBuffers();
    EXPECT_EQ(live.buffer(euler)->count(), 0u);

    // Binding the same key again replaces the earlier binding; a missing buffer drops it.
    plot.setData(store, 0x82, 0x05, 0);
    store->clear(live.latest);
    plot.setData(store, 0x82, 0x05, 0);
    EXPECT_FALSE(plot.hasBuffers());

    plot.setPlotTitle("T");
    plot.setDataAccessCallback([](int, void*) { return Plot::Point(); });
    plot.clearPlotData();
    EXPECT_FALSE(plot.hasBuffers());
    EXPECT_EQ(plot.axisIndex(), 0);
    EXPECT_EQ(plot.title(), "T");  // texts and settings stay
    EXPECT_EQ(plot.axisSettings()[0].label(), "Roll");
}

TEST(RealTimePlotState, UnboundPlotDrawsNothing)
{
    TestSupport::HeadlessImGui gui;
    RealTimePlotState plot;
    plot.setPlotTitle("Unbound");
    int vertices = -1;
    gui.frame([&] {
        const int before = ImGui::GetWindowDrawList()->VtxBuffer.Size;
        plot.plot();
        vertices = ImGui::GetWindowDrawList()->VtxBuffer.Size - before;
    });
    EXPECT_EQ(vertices, 0);
}

// Under Xvfb: a red series with a 5 s hole is drawn as two pieces on white.
TEST(RealTimePlotDraw, LinesOnWhiteWithGapLeftOpen)
{
    if (!TestSupport::GlFixture::available()) GTEST_SKIP() << "no display";
    TimeReset reset;
    TestSupport::GlFixture gl(800, 400);
    ASSERT_TRUE(gl.ok());

    const double now = 1000000;
    auto saved_clock = RealTimePlotState::current_timestamp_ms;
    RealTimePlotState::current_timestamp_ms = [&] { return now; };
    const norv::DescriptorId accel(0x80, 0x04, 0);
    LiveStore live({accel});
    live.buffer(accel)->resize(1000);
    // 25 s of samples every 100 ms, except 10 s..15 s before now.
    norv::data_sensor::ScaledAccel sample;
    for (double t = now - 25000; t < now; t += 100)
        if (t < now - 15000 || t > now - 10000) live.latest.storeRecord(0x80, 0x04, sample, (uint64_t)t);

    RealTimePlotState plot;
    plot.setPlotTitle("Accel");
    plot.disablePlotAxis(1, true);
    plot.disablePlotAxis(2, true);
    plot.setData(live.store, 0x80, 0x04, 0);
    plot.setRecordAccess<norv::data_sensor::ScaledAccel>(
        [](const norv::data_sensor::ScaledAccel& r, uint16_t axis) { return 1.0 + r.scaled_accel[axis]; });
    float gap_lo = 0, gap_hi = 0, line_y = 0;
    plot.setPlotSetupCallback([&] {
        // x is seconds since the origin (the first sample ever plotted).
        const double origin = now - 25000;
        gap_lo = Plot::PlotToPixels((now - 15000 - origin) / 1000 + 0.3, 1).x;
        gap_hi = Plot::PlotToPixels((now - 10000 - origin) / 1000 - 0.3, 1).x;
        line_y = Plot::PlotToPixels(0, 1).y;
    });
    for (int i = 0; i < 3; ++i) gl.frame([&] { Widget::RealTimePlot(plot); });  // fitting settles
    const std::vector<uint8_t> px = gl.readPixels();
    RealTimePlotState::current_timestamp_ms = saved_clock;

    const TestSupport::Rgba red{232, 70, 70, 255};
    const int y0 = (int)line_y - 2, y1 = (int)line_y + 3;
    ASSERT_GT(gap_hi, gap_lo + 20);
    EXPECT_GT(TestSupport::countColor(px, gl.width(), (int)gap_lo - 60, y0, (int)gap_lo - 10, y1, red), 30)
        << "line before the gap";
    EXPECT_EQ(TestSupport::countColor(px, gl.width(), (int)gap_lo + 2, y0, (int)gap_hi - 2, y1, red), 0)
        << "no line across the gap";
    EXPECT_GT(TestSupport::countColor(px, gl.width(), (int)gap_hi + 10, y0, (int)gap_hi + 60, y1, red), 30)
        << "line after the gap";
    // The plot area is white.
    const TestSupport::Rgba white{255, 255, 255, 255};
    EXPECT_GT(TestSupport::countColor(px, gl.width(), 200, (int)line_y - 60, 300, (int)line_y - 40, white, 5), 1500);
    if (HasFailure()) gl.savePng(std::string(TL_BINARY_DIR) + "/real_time_plot_failure.png");
}

// Live signals that hold still (a unit at rest: accelerometer X, Y = 0 and
// Z = -1 g, a turntable's gyro Z = 10 deg/s from rad/s in float) are lines
// inside the plot, not hidden under its border; and what the plot writes
// reads well.
TEST(RealTimePlotDraw, ConstantSignalsAreDrawnInsideThePlot)
{
    if (!TestSupport::GlFixture::available()) GTEST_SKIP() << "no display";
    TimeReset reset;
    TestSupport::GlFixture gl(800, 600);
    ASSERT_TRUE(gl.ok());
    const double now = 2000000;
    auto saved_clock = RealTimePlotState::current_timestamp_ms;
    RealTimePlotState::current_timestamp_ms = [&] { return now; };
    const norv::DescriptorId accel(0x80, 0x04, 0), gyro(0x80, 0x05, 0);
    LiveStore live({accel, gyro});
    live.buffer(accel)->resize(400);
    live.buffer(gyro)->resize(400);
    norv::data_sensor::ScaledAccel a;
    a.scaled_accel = {{0.0f, 0.0f, -1.0f}};
    norv::data_sensor::ScaledGyro g;
    g.scaled_gyro = {{0.0f, 0.0f, float(10.0 * M_PI / 180.0)}};
    for (double t = now - 20000; t < now; t += 100) {
        live.latest.storeRecord(0x80, 0x04, a, (uint64_t)t);
        live.latest.storeRecord(0x80, 0x05, g, (uint64_t)t);
    }
    RealTimePlotState accelPlot, gyroPlot;
    accelPlot.setPlotTitle("Scaled Accel");
    accelPlot.setPlotHeight(250);
    accelPlot.setData(live.store, 0x80, 0x04, 0);
    accelPlot.setRecordAccess<norv::data_sensor::ScaledAccel>(
        [](const norv::data_sensor::ScaledAccel& r, uint16_t axis) { return r.scaled_accel[axis]; });
    gyroPlot.setPlotTitle("Scaled Gyro");
    gyroPlot.setPlotHeight(250);
    gyroPlot.setData(live.store, 0x80, 0x05, 0);
    gyroPlot.setRecordAccess<norv::data_sensor::ScaledGyro>(
        [](const norv::data_sensor::ScaledGyro& r, uint16_t axis) { return r.scaled_gyro[axis] * (180.0 / M_PI); });
    ImVec2 areas[2][2];
    accelPlot.setPlotSetupCallback([&] { areas[0][0] = Plot::GetPlotPos(), areas[0][1] = Plot::GetPlotSize(); });
    gyroPlot.setPlotSetupCallback([&] { areas[1][0] = Plot::GetPlotPos(), areas[1][1] = Plot::GetPlotSize(); });
    std::string faults;
    for (int i = 0; i < 4; ++i)
        gl.frame([&] {
            Widget::RealTimePlot(accelPlot);
            Widget::RealTimePlot(gyroPlot);
        });
    faults = TestSupport::describe(TestSupport::checkDrawnFrame());
    const std::vector<uint8_t> px = gl.readPixels();
    RealTimePlotState::current_timestamp_ms = saved_clock;

    const TestSupport::Rgba green{46, 139, 87, 255}, blue{46, 141, 209, 255};
    for (int p = 0; p < 2; ++p) {
        // Inside the border by 3 pixels all round.
        const int x0 = (int)areas[p][0].x + 3, y0 = (int)areas[p][0].y + 3;
        const int x1 = (int)(areas[p][0].x + areas[p][1].x) - 3, y1 = (int)(areas[p][0].y + areas[p][1].y) - 3;
        ASSERT_GT(x1 - x0, 100);
        ASSERT_GT(y1 - y0, 50);
        // Lines across the plot (the legend's swatches hold about 80 pixels each).
        // X and Y are both 0: the later one (green) is drawn over the red.
        EXPECT_GT(TestSupport::countColor(px, gl.width(), x0, y0, x1, y1, green, 30), 300) << "plot " << p;
        EXPECT_GT(TestSupport::countColor(px, gl.width(), x0, y0, x1, y1, blue, 30), 300) << "plot " << p;
    }
    EXPECT_EQ(faults, "");
    if (HasFailure()) gl.savePng(std::string(TL_BINARY_DIR) + "/real_time_plot_constant_failure.png");
}

// A sample beyond what the plot showed is fitted to in the frame that draws
// it: fitted only afterwards, it is drawn past the border (clipped, against
// the frame) for a frame, and the next new peak again. (Peaks below: the
// legend's swatch stands at the top in the series' colour.)
TEST(RealTimePlotDraw, ANewPeakIsDrawnInsideThePlotInItsOwnFrame)
{
    if (!TestSupport::GlFixture::available()) GTEST_SKIP() << "no display";
    TimeReset reset;
    TestSupport::GlFixture gl(800, 400);
    ASSERT_TRUE(gl.ok());
    double now = 3000000;
    auto saved_clock = RealTimePlotState::current_timestamp_ms;
    RealTimePlotState::current_timestamp_ms = [&] { return now; };
    const norv::DescriptorId accel(0x80, 0x04, 0);
    LiveStore live({accel});
    live.buffer(accel)->resize(1000);
    norv::data_sensor::ScaledAccel sample;
    for (double t = now - 20000; t < now; t += 100) live.latest.storeRecord(0x80, 0x04, sample, (uint64_t)t);

    RealTimePlotState plot;
    plot.setPlotTitle("Accel");
    plot.disablePlotAxis(1, true);
    plot.disablePlotAxis(2, true);
    plot.setData(live.store, 0x80, 0x04, 0);
    plot.setRecordAccess<norv::data_sensor::ScaledAccel>(
        [](const norv::data_sensor::ScaledAccel& r, uint16_t axis) { return r.scaled_accel[axis]; });
    ImVec2 pos, size;
    plot.setPlotSetupCallback([&] { pos = Plot::GetPlotPos(), size = Plot::GetPlotSize(); });
    for (int i = 0; i < 3; ++i) gl.frame([&] { Widget::RealTimePlot(plot); });

    for (const float peak : {-2.0f, -5.0f, -9.0f}) {
        SCOPED_TRACE(peak);
        // The peak, and a sample after it (the newest is the plot's "now").
        sample.scaled_accel = {{peak, 0.0f, 0.0f}};
        live.latest.storeRecord(0x80, 0x04, sample, (uint64_t)now + 20);
        sample.scaled_accel = {{0.0f, 0.0f, 0.0f}};
        live.latest.storeRecord(0x80, 0x04, sample, (uint64_t)now + 60);
        now += 100;
        float bottom = -FLT_MAX;
        gl.frame([&] {
            ImDrawList* dl = ImGui::GetWindowDrawList();
            const int before = dl->VtxBuffer.Size;
            Widget::RealTimePlot(plot);
            // The series' own vertices (red, its fringe included).
            for (int v = before; v < dl->VtxBuffer.Size; ++v) {
                const ImVec4 c = ImGui::ColorConvertU32ToFloat4(dl->VtxBuffer[v].col);
                if (std::fabs(c.x - 232 / 255.0f) < 0.02f && std::fabs(c.y - 70 / 255.0f) < 0.02f &&
                    std::fabs(c.z - 70 / 255.0f) < 0.02f)
                    bottom = std::max(bottom, dl->VtxBuffer[v].pos.y);
            }
        });
        const float area_bottom = pos.y + size.y;
        // Inside the data area, clear of its border by the line's fringe,
        // and where the range ends: the fit took the peak.
        EXPECT_LT(bottom, area_bottom - 1.0f);
        EXPECT_GT(bottom, area_bottom - 20.0f);
    }
    RealTimePlotState::current_timestamp_ms = saved_clock;
}
