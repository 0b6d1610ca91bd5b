// Real-time plots bound to live data stores: a warm frame reads each bound
// buffer once and allocates nothing; a device thread that stores, resizes,
// clears and rebuilds its stores while frames draw leaves every plot valid
// (empty once its store is gone, filled again once rebound). Run it in a
// build configured with -DTL_SANITIZE=address to have every access checked.

#include "device/alloc_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "device/data_buffer.h"
#include "device/data_routing.h"
#include "device/data_store.h"
#include "protocol/data_sensor.h"
#include "widgets/gl_fixture.h"
#include "widgets/real_time_plot.h"

using norv::data_sensor::ScaledAccel;
using Widget::RealTimePlotState;

namespace {

constexpr uint8_t SENSOR = 0x80;

norv::DeviceFeatures sensorFeatures()
{
    norv::DeviceFeatures features;
    for (const Device::DataRoute& route : Device::DATA_ROUTES)
        if (route.set == Device::DataRouteSet::Sensor || route.set == Device::DataRouteSet::Shared)
            features.supportedDescriptors.insert({SENSOR, route.field});
    return features;
}

// Binds the accelerometer buffer of the store as a view does on a device change.
void bindAccel(RealTimePlotState& plot, const std::shared_ptr<Device::DataStore>& store)
{
    plot.clearPlotData();
    plot.setData(store, SENSOR, ScaledAccel::FIELD_DESCRIPTOR, 0);
    plot.setRecordAccess<ScaledAccel>([](const ScaledAccel& r, uint16_t axis) { return r.scaled_accel[axis]; });
}

void store(Device::DataBuffer& latest, uint64_t time, float value)
{
    ScaledAccel accel;
    accel.scaled_accel = {{value, -value, 2 * value}};
    latest.storeRecord(SENSOR, ScaledAccel::FIELD_DESCRIPTOR, accel, time);
}

struct Clock {
    Clock(double now) : saved(RealTimePlotState::current_timestamp_ms)
    {
        RealTimePlotState::current_timestamp_ms = [now] { return now; };
    }
    ~Clock() { RealTimePlotState::current_timestamp_ms = saved; }
    std::function<double()> saved;
};

// A device's stores with the sensor set, starting at a clean time origin at
// `now`; the accelerometer buffer keeps `entries`.
struct AccelStores {
    AccelStores(double now, size_t entries) : clock(now)
    {
        RealTimePlotState::time_ref = RealTimePlotState::latest_time = 0;
        stores.initializeDataStores(latest, sensorFeatures());
        stores.getSensorDataStore()->getBuffer(SENSOR, ScaledAccel::FIELD_DESCRIPTOR)->resize(entries);
    }
    ~AccelStores() { stores.deleteDataStores(latest); }
    Clock clock;
    Device::DataBuffer latest;
    Device::DataStores stores;
};

}  // namespace

TEST(RealTimePlotLive, WarmFrameReadsWindowsWithoutAllocating)
{
    const double now = 500000;
    AccelStores live(now, 20001);
    for (int i = 0; i < 20000; ++i) store(live.latest, uint64_t(now - 20000 + i), float(i % 100));

    RealTimePlotState plot;
    plot.setPlotTitle("Scaled Accelerometer Vector");  // longer than a short-string buffer
    bindAccel(plot, live.stores.getSensorDataStore());
    TestSupport::HeadlessImGui gui(1200, 800);
    for (int i = 0; i < 3; ++i) gui.frame([&] { Widget::RealTimePlot(plot); });
    EXPECT_EQ(plot.pointCount(), 20000);
    EXPECT_EQ(plot.axisIndex(), 3);

    long allocations = -1;
    gui.frame([&] {
        tltest::AllocCounter counter;
        Widget::RealTimePlot(plot);
        allocations = counter.count();
    });
    EXPECT_EQ(allocations, 0) << "allocations while drawing 3 x 20000 live points";
}

TEST(RealTimePlotLive, StoresClearedAndRebuiltWhileDrawing)
{
    RealTimePlotState::time_ref = RealTimePlotState::latest_time = 0;
    Device::DataBuffer latest;
    Device::DataStores stores;
    const norv::DeviceFeatures features = sensorFeatures();
    stores.initializeDataStores(latest, features);
    TestSupport::HeadlessImGui gui(800, 600);

    // Cleared under a bound plot: valid and empty; rebound: filled again.
    RealTimePlotState plot;
    plot.setPlotTitle("Accel");
    const double now = RealTimePlotState::current_timestamp_ms();
    for (int i = 0; i < 100; ++i) store(latest, uint64_t(now - 1000 + i), 1);
    bindAccel(plot, stores.getSensorDataStore());
    gui.frame([&] { Widget::RealTimePlot(plot); });
    EXPECT_EQ(plot.pointCount(), 100);
    std::thread([&] { stores.deleteDataStores(latest); }).join();
    gui.frame([&] { Widget::RealTimePlot(plot); });
    EXPECT_EQ(plot.pointCount(), 0) << "a cleared store draws empty";
    EXPECT_FALSE(plot.getFirstDataPoint(0));
    stores.initializeDataStores(latest, features);
    store(latest, uint64_t(now), 2);
    store(latest, uint64_t(now + 1), 2);
    bindAccel(plot, stores.getSensorDataStore());
    gui.frame([&] { Widget::RealTimePlot(plot); });
    EXPECT_EQ(plot.pointCount(), 2);

    // The device thread stores (with NaN values and time steps backwards),
    // resizes, clears and rebuilds; the frame thread draws and rebinds when
    // the device's store changed, as views do on a status change.
    std::atomic<bool> stop{false};
    std::atomic<int> rebuilds{0};
    std::thread device([&] {
        uint64_t t = uint64_t(now);
        for (int i = 0; !stop; ++i) {
            t = (i % 997 == 0) ? t - 5000 : t + 1;
            store(latest, t, i % 101 == 0 ? NAN : float(i % 50));
            if (i % 5000 == 2500) {
                if (auto s = stores.getSensorDataStore())
                    s->getBuffer(SENSOR, ScaledAccel::FIELD_DESCRIPTOR)->resize(size_t(500 + i % 3000));
            }
            if (i % 20000 == 19999) {
                stores.deleteDataStores(latest);
                stores.initializeDataStores(latest, features);
                ++rebuilds;
            }
        }
    });
    std::shared_ptr<Device::DataStore> bound;
    for (int frame = 0; frame < 400 || rebuilds < 3; ++frame) {
        auto current = stores.getSensorDataStore();
        if (current != bound && frame % 7 == 0) {  // views rebind a frame or more later
            bound = current;
            bindAccel(plot, bound);
        }
        gui.frame([&] { Widget::RealTimePlot(plot); });
        ASSERT_LE(plot.pointCount(), 10000);
        ASSERT_TRUE(std::isfinite(RealTimePlotState::time_ref));
        if (frame > 20000) break;
    }
    stop = true;
    device.join();
    EXPECT_GE(rebuilds.load(), 3);
    stores.deleteDataStores(latest);
}

// The one pass over a window (setRecordAccess) places every series of a
// frame as the point rules do point by point (a data-access callback): the
// same lines, breaks included, for each of the three series, also on the
// frame that sets the time origin.
TEST(RealTimePlotLive, OnePassPlacesEverySeriesAsThePointRules)
{
    const double now = 500000;
    AccelStores live(now, 5001);
    // 40 s of samples every 8 ms (the first 10 s before the window), a 4 s
    // hole, and a sample whose values are NaN.
    for (int i = 0; i < 5000; ++i)
    {
        const double t = now - 40000 + 8.0 * i;
        if (t > now - 20000 && t < now - 16000)
            continue;
        store(live.latest, uint64_t(t), i == 4000 ? NAN : float(std::sin(i * 0.01) + (i % 7) * 0.1));
    }

    RealTimePlotState onePass, perPoint;
    onePass.setPlotTitle("Accel##one");  // each its own axes
    perPoint.setPlotTitle("Accel##per");
    for (RealTimePlotState* plot : {&onePass, &perPoint})
        bindAccel(*plot, live.stores.getSensorDataStore());
    perPoint.setDataAccessCallback([](int i, void* self) {
        const auto* plot = static_cast<const RealTimePlotState*>(self);
        double t = NAN;
        const ScaledAccel* r = plot->firstRecord<ScaledAccel>(i, &t);
        return r ? Plot::Point(t, r->scaled_accel[plot->axisIndex()]) : Plot::Point(NAN, NAN);
    });
    // Frame by frame each plot in turn, at the same place: its own fitting
    // sees the same frames, and the first frame sets the time origin.
    TestSupport::HeadlessImGui gui(1200, 800);
    for (int frame = 0; frame < 3; ++frame)
    {
        std::vector<ImVec2> drawn[2];
        RealTimePlotState* plots[2] = {&onePass, &perPoint};
        for (int k = 0; k < 2; ++k)
            gui.frame([&] {
                ImDrawList* dl = ImGui::GetWindowDrawList();
                const int before = dl->VtxBuffer.Size;
                Widget::RealTimePlot(*plots[k]);
                for (int v = before; v < dl->VtxBuffer.Size; ++v)
                    drawn[k].push_back(dl->VtxBuffer[v].pos);
            });
        ASSERT_GT(drawn[0].size(), 100u) << "frame " << frame;
        ASSERT_EQ(drawn[0].size(), drawn[1].size()) << "frame " << frame;
        size_t differing = 0;
        for (size_t v = 0; v < drawn[0].size(); ++v)
            differing += drawn[0][v].x != drawn[1][v].x || drawn[0][v].y != drawn[1][v].y;
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
    EXPECT_EQ(onePass.pointCount(), perPoint.pointCount());
}
