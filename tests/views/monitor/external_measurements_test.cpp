// The External Measurements section in the real application under Xvfb: two
// emulators connected, the current one (the demo device) aided with the
// other's GNSS stream through the panel; what arrives at the target checked
// by an independent decoder; NACKs, switching the current device, and
// disconnecting and forgetting either device while forwarding.
#include "views/workspace_fixture.h"

#include "views/monitor/external_measurements.h"
#include "views/monitor/monitor.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

using wstest::json;

// Big-endian field payloads as the device sends them.
class Be
{
public:
    Be& d(double v) { return raw(&v, 8); }
    Be& f(float v) { return raw(&v, 4); }
    Be& u16(uint16_t v) { return raw(&v, 2); }
    std::string hex() const { return m_hex; }

private:
    Be& raw(const void* p, size_t n)
    {
        unsigned char bytes[8];
        std::memcpy(bytes, p, n);
        char text[3];
        for (size_t i = n; i-- > 0;)
        {
            std::snprintf(text, sizeof text, "%02x", bytes[i]);
            m_hex += text;
        }
        return *this;
    }
    std::string m_hex;
};

constexpr double LAT = 46.52, LON = 6.63, HEIGHT = 512.25;
constexpr float VN = 1.5f, VE = -0.5f, VD = 0.25f, SPEED_ACC = 0.25f, HACC = 1.5f, VACC = 2.5f;
constexpr double TOW0 = 345600.0;
constexpr uint16_t WEEK = 2300;

// 0x91 packets at 10 Hz: GPS time stamp (0xD3), position (0x03), NED velocity (0x05).
json gnssScript()
{
    json script = json::array();
    for (int k = 0; k < 600; ++k)
    {
        const std::string time = Be().d(TOW0 + k * 0.1).u16(WEEK).u16(3).hex();
        const std::string pos =
            Be().d(LAT).d(LON).d(HEIGHT).d(460.0).f(HACC).f(VACC).u16(0x1F).hex();
        const std::string vel =
            Be().f(VN).f(VE).f(VD).f(1.6f).f(1.58f).f(341.6f).f(SPEED_ACC).f(1.0f).u16(0x3F).hex();
        script.push_back({{0xD3, time}, {0x03, pos}, {0x05, vel}});
    }
    return script;
}

std::vector<json> decode(const json& log, const std::string& dir)
{
    const std::string input = dir + "/log.json";
    std::ofstream(input) << log.dump();
    const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR +
                                "/tests/views/monitor/external_aiding_decode.py < " + input;
    std::vector<json> out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe))
        out.push_back(json::parse(line));
    ::pclose(pipe);
    return out;
}

size_t countOf(const json& log, int set, int field)
{
    size_t n = 0;
    for (const json& e : log)
        n += e[0] == set && e[1] == field;
    return n;
}

class ExternalMeasurementsPath : public wstest::Workspace
{
protected:
    Widget::ExternalMeasurements* section() const
    {
        auto* monitor = tab<View::Monitor>("Monitor");
        return monitor ? dynamic_cast<Widget::ExternalMeasurements*>(
                             monitor->sections().findSection("External Measurements"))
                       : nullptr;
    }

    // A copy of the active record's counters, taken under its mutex.
    struct Counters
    {
        std::array<int32_t, 4> sent{};
        std::array<int32_t, 4> attempts{};
        int32_t timeSent = 0;
        std::vector<std::string> positionWarnings;
        Device::NorvDevice* source = nullptr;
    };
    Counters counters(const std::shared_ptr<Widget::ExternalAidingControlSettings>& record) const
    {
        std::lock_guard<std::mutex> lock(*record->mutex);
        return {record->sentCount, record->attemptCount, record->timeSentCount, record->warnings[0],
                record->sourceDevice};
    }

    json commandLog() { return target.control({{"cmd", "command_log"}})["log"]; }

    // A control of the section, scrolled into the section list first.
    bool clickShown(const std::string& item)
    {
        return revealIn("Monitor Section Headers", item) && click(item);
    }

    // Frames for a while (the panel keeps drawing).
    void framesFor(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end)
            backend->frame();
    }

    tltest::Emulator source;
    tltest::Emulator target;
};

TEST_F(ExternalMeasurementsPath, ForwardGnssFromAnotherDevice)
{
    ASSERT_TRUE(source.start(tltest::Emulator::Link::Pty, wstest::emulatorArgs())) << source.error();
    ASSERT_TRUE(target.start(tltest::Emulator::Link::Pty, {"--demo"})) << target.error();
    openSerial(source.ptyPath());
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
    // The second through the same call the Manage tab makes (its field keeps the first path).
    ASSERT_TRUE(state->addAndConnectDevice(target.ptyPath(), 115200, "Serial", "", "", "", true, true));
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 2 && device(1) &&
                                     state->deviceManager().getCurrentDevice() == device(1); },
                        15000))
        << noticeTitles();
    Device::NorvDevice* src = device(0);
    Device::NorvDevice* dst = device(1);
    ASSERT_TRUE(source.controlOk({{"cmd", "stream"}, {"id", "gnss"}, {"set", 0x91}, {"script", gnssScript()},
                                  {"rate_hz", 10}}))
        << source.error();

    ASSERT_TRUE(clickTab("Monitor"));
    ASSERT_NE(section(), nullptr);
    tab<View::Monitor>("Monitor")->sections().open(section());
    frames(3);
    ASSERT_TRUE(clickShown("Forward from Connected Device"));
    ASSERT_TRUE(clickShown("Aiding Source"));
    frames(2); // the list settles in its place
    ASSERT_TRUE(click("Aiding Source 0"));
    const auto record = section()->state().settings();
    ASSERT_EQ(counters(record).source, src);
    ASSERT_TRUE(clickShown("Enable LLH Position"));
    ASSERT_TRUE(clickShown("Enable NED Velocity"));
    ASSERT_TRUE(clickShown("Output"));
    ASSERT_TRUE(record->running);

    // About once a second each, with a time update (time of week, then week).
    ASSERT_TRUE(waitFor([&] { return countOf(commandLog(), 0x13, 0x22) > 0; }, 5000));
    target.controlOk({{"cmd", "clear_command_log"}});
    framesFor(3500);
    json log = commandLog();
    EXPECT_GE(countOf(log, 0x13, 0x22), 3u);
    EXPECT_LE(countOf(log, 0x13, 0x22), 4u);
    EXPECT_GE(countOf(log, 0x13, 0x29), 3u);
    EXPECT_LE(countOf(log, 0x13, 0x29), 4u);
    EXPECT_GE(countOf(log, 0x01, 0x72), 4u);

    const std::vector<json> decoded = decode(log, dir.path());
    size_t positions = 0, velocities = 0, pairs = 0;
    for (size_t i = 0; i < decoded.size(); ++i)
    {
        const json& r = decoded[i];
        ASSERT_FALSE(r.contains("error")) << r.dump();
        if (r["set"] == 0x13)
        {
            EXPECT_EQ(r["timebase"], 2);
            EXPECT_EQ(r["frame_id"], 1);
            EXPECT_EQ(r["valid"], 7);
            // The external time: within the streamed time of week of week 2300.
            const double seconds = r["ns"].get<uint64_t>() / 1e9 - WEEK * 604800.0;
            EXPECT_GE(seconds, TOW0);
            EXPECT_LT(seconds, TOW0 + 60);
        }
        if (r["set"] == 0x13 && r["field"] == 0x22)
        {
            ++positions;
            EXPECT_EQ(r["lat"].get<double>(), LAT);
            EXPECT_EQ(r["lon"].get<double>(), LON);
            EXPECT_EQ(r["height"].get<double>(), HEIGHT);
            EXPECT_EQ(r["u0"].get<double>(), HACC);
            EXPECT_EQ(r["u2"].get<double>(), VACC);
        }
        else if (r["set"] == 0x13 && r["field"] == 0x29)
        {
            ++velocities;
            EXPECT_EQ(r["v0"].get<double>(), VN);
            EXPECT_EQ(r["v1"].get<double>(), VE);
            EXPECT_EQ(r["v2"].get<double>(), VD);
            EXPECT_EQ(r["u1"].get<double>(), SPEED_ACC);
        }
        else if (r["set"] == 0x01 && r["field_id"] == 2 && i + 1 < decoded.size())
        {
            const json& week = decoded[i + 1];
            EXPECT_EQ(r["function"], 1);
            EXPECT_EQ(week["field_id"], 1);
            EXPECT_EQ(week["value"], WEEK);
            EXPECT_GE(r["value"].get<uint32_t>(), uint32_t(TOW0));
            ++pairs;
        }
    }
    EXPECT_EQ(positions, countOf(log, 0x13, 0x22));
    EXPECT_EQ(velocities, countOf(log, 0x13, 0x29));
    EXPECT_GE(pairs, 2u);

    // The counters match what the target took (one may be on its way).
    Counters c = counters(record);
    const json all = commandLog();
    EXPECT_GE(c.sent[0], 3);
    EXPECT_LE(std::abs(c.sent[0] - c.attempts[0]), 1);
    EXPECT_GE(c.timeSent, 2);
    EXPECT_TRUE(c.positionWarnings.empty());

    // NACKs: attempts grow, sends do not, the warning shows.
    ASSERT_TRUE(target.controlOk({{"cmd", "nack"}, {"set", 0x13}, {"field", 0x22}, {"code", 3}}));
    const int32_t sentBefore = counters(record).sent[0];
    EXPECT_TRUE(waitFor(
        [&] {
            const Counters now = counters(record);
            return now.positionWarnings == std::vector<std::string>{"Warning: Last measurement failed to send!"};
        },
        5000));
    c = counters(record);
    EXPECT_LE(c.sent[0], sentBefore + 1);
    EXPECT_GT(c.attempts[0], c.sent[0]);
    // A target that never answers: attempts go on (one per reply time-out),
    // sends do not, and the queue holds at most one task per type.
    for (auto [set, field] : {std::pair{0x13, 0x22}, {0x13, 0x29}, {0x01, 0x72}})
        ASSERT_TRUE(target.controlOk({{"cmd", "silent"}, {"set", set}, {"field", field}}));
    framesFor(1500);
    const Counters silentStart = counters(record);
    size_t longestQueue = 0;
    const auto silentEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
    while (std::chrono::steady_clock::now() < silentEnd)
    {
        backend->frame();
        longestQueue = std::max(longestQueue, dst->taskQueue().size());
    }
    c = counters(record);
    EXPECT_GE(c.attempts[0], silentStart.attempts[0] + 1);
    EXPECT_EQ(c.sent[0], silentStart.sent[0]);
    EXPECT_LE(longestQueue, 5u);
    ASSERT_TRUE(target.controlOk({{"cmd", "normal"}}));

    // Another device current and back: the same record, counters kept.
    state->deviceManager().setCurrentDevice(src);
    frames(3);
    EXPECT_NE(section()->state().settings(), record);
    state->deviceManager().setCurrentDevice(dst);
    frames(3);
    EXPECT_EQ(section()->state().settings(), record);
    EXPECT_GE(counters(record).attempts[0], c.attempts[0]);
    EXPECT_TRUE(record->running);

    // The source goes: no more data from it, nothing crashes, and once it is
    // forgotten no command reaches anything on its behalf.
    state->deviceManager().disconnect(src, false, false);
    ASSERT_TRUE(waitFor([&] { return counters(record).source == nullptr; }, 5000));
    framesFor(1200);
    target.controlOk({{"cmd", "clear_command_log"}});
    framesFor(1500);
    EXPECT_EQ(countOf(commandLog(), 0x13, 0x22), 0u);
    ASSERT_TRUE(state->deviceManager().removeDevice(src));
    frames(5);

    // The target goes while its forwarder runs: the worker stops and is joined.
    EXPECT_TRUE(record->running);
    ASSERT_TRUE(state->deviceManager().removeDevice(dst));
    EXPECT_FALSE(record->running);
    EXPECT_TRUE(waitFor([&] { return section()->state().workerCount() == 0; }, 3000));
    frames(5);
}

} // namespace
