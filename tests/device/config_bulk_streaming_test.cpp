// Read, Write and Import idle the device for their exchange; afterwards it
// streams again exactly when it streamed before, at any rate. The demo
// device streams on its own, stops on Set to Idle and starts on Resume.
#include "device_fixture.h"

#include "config-files/write_config_task.h"
#include "device/config_bulk.h"
#include "protocol/commands_base.h"

#include <gtest/gtest.h>

namespace config_bulk_streaming_test {

using nlohmann::json;

struct Rate
{
    const char* name;
    const char* format; // the stored IMU message format: accel at base 1000 Hz / decimation
    double      hz;
};

void PrintTo(const Rate& rate, std::ostream* out) { *out << rate.name; }

// What the emulator counted: data packets sent and idle/resume commands taken.
struct Counts
{
    uint64_t packets = 0;
    int      idles   = 0;
    int      resumes = 0;
};

class BulkStreaming : public ::testing::TestWithParam<Rate>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.start(devtest::Link::Tcp, {"--demo"})) << emulator.error();
        ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x0F}, {"hex", GetParam().format}}))
            << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(devtest::Link::Tcp, emulator));
        ASSERT_TRUE(device->start());
    }
    void TearDown() override
    {
        if (device)
            device->disconnect(true);
        device.reset();
        app.state->drainMainThreadQueue();
        emulator.stop();
    }

    Counts counts()
    {
        Counts c;
        json   stats;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "demo_state"}}, &stats)) << emulator.error();
        c.packets = stats.value("packets", uint64_t(0));
        EXPECT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats)) << emulator.error();
        for (const json& command : stats["commands"])
            if (command["set"] == 0x01 && command["field"] == 0x02)
                c.idles = command["count"];
            else if (command["set"] == 0x01 && command["field"] == 0x06)
                c.resumes = command["count"];
        return c;
    }

    // True when the emulator sends at least one packet within three of its periods.
    bool streams()
    {
        const uint64_t before = counts().packets;
        return devtest::waitFor([&] { return counts().packets > before; }, int(3000 / GetParam().hz) + 200);
    }

    norv::CompositeResult run(std::function<norv::CompositeResult(Device::NorvDevice&)> fn)
    {
        return devtest::runTask(*device, this, std::move(fn), 60000);
    }

    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::unique_ptr<Device::NorvDevice> device;
};

TEST_P(BulkStreaming, ReadWriteAndImportResumeExactlyADeviceThatStreamed)
{
    const std::pair<const char*, std::function<norv::CompositeResult(Device::NorvDevice&)>> tasks[] = {
        {"Read",
         [](Device::NorvDevice& d) {
             norv::CompositeResult r;
             Device::bulkRead(d.config(), r);
             return r;
         }},
        {"Write",
         [](Device::NorvDevice& d) {
             norv::CompositeResult r;
             Device::bulkWrite(d.config(), r);
             return r;
         }},
        {"Import", [](Device::NorvDevice& d) { return Widget::writeConfig(d); }},
    };

    ASSERT_TRUE(devtest::waitFor([&] { return device->inStreamingMode(); }, 5000));
    for (const auto& [name, task] : tasks)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(streams());
        const Counts before = counts();
        const norv::CompositeResult result = run(task);
        EXPECT_FALSE(result.empty());
        const Counts after = counts();
        EXPECT_EQ(after.idles - before.idles, 1);
        EXPECT_EQ(after.resumes - before.resumes, 1);
        EXPECT_TRUE(streams()) << "the device stayed idle";
    }

    // Idled by the user: the tasks leave it idle.
    ASSERT_TRUE(run([](Device::NorvDevice& d) {
                    return norv::CompositeResult(norv::commands_base::setIdle(d));
                }).allAck());
    EXPECT_FALSE(device->inStreamingMode());
    for (const auto& [name, task] : tasks)
    {
        SCOPED_TRACE(name);
        const Counts before = counts();
        run(task);
        EXPECT_EQ(counts().resumes, before.resumes);
        EXPECT_FALSE(streams());
    }
}

const Rate RATES[] = {
    {"TwoHz", "8001" "0401F4", 2},
    {"HundredHz", "8003" "04000A" "05000A" "06000A", 100},
};

INSTANTIATE_TEST_SUITE_P(Rates, BulkStreaming, ::testing::ValuesIn(RATES),
                         [](const ::testing::TestParamInfo<Rate>& info) { return std::string(info.param.name); });

} // namespace config_bulk_streaming_test
