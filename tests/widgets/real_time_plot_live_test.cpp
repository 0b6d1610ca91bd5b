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

}  // namespace

TEST(RealTimePlotLive, WarmFrameReadsWindowsWithoutAllocating)
{
    RealTimePlotState::time_ref = RealTimePlotState::latest_time = 0;
    const double now = 500000;
    Clock clock(now);
    Device::DataBuffer latest;
    Device::DataStores stores;
    stores.initializeDataStores(latest, sensorFeatures());
    stores.getSensorDataStore()->getBuffer(SENSOR, ScaledAccel::FIELD_DESCRIPTOR)->resize(20001);
    for (int i = 0; i < 20000; ++i) store(latest, uint64_t(now - 20000 + i), float(i % 100));

    RealTimePlotState plot;
    plot.setPlotTitle("Scaled Accelerometer Vector");  // longer than a short-string buffer
    bindAccel(plot, stores.getSensorDataStore());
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
    stores.deleteDataStores(latest);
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
