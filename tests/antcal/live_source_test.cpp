// Calibrating from a connected device: the live source against the
// emulator over a pty and TCP (configuration commands, restoring the
// device, the ".live.bin" recording, capabilities, a silent and an
// unplugged device, a drive streamed at ten times real time) and the
// grouping of fields into device records.
#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "run_home.h"
#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_internal_live.h"
#include "antcal/drive.h"
#include "antcal/python_peer.h"
#include "device/device_fixture.h"

namespace fs = std::filesystem;
using AntCal::AntLeverCal;
using Live     = AntCal::AntLeverCal_Internal_Live;
using Settings = AntLeverCal::Settings;
using devtest::Link;
using nlohmann::json;

namespace {

const std::string PROFILE  = std::string(TL_SOURCE_DIR) + "/tests/emulator/device_profiles/antcal.json";
const std::string SETTINGS = std::string(TL_SOURCE_DIR) + "/tests/emulator/profiles/antcal_settings.json";

// Big-endian hex of the values as the field layouts give them.
std::string hexBytes(const void* p, size_t n, bool swap)
{
    // With swap the bytes are read from the last to the first, which on a little-endian host gives
    // big-endian text: u16(2300) is 0x08FC, stored as FC 08 and written as "08fc".
    static const char* digits = "0123456789abcdef";
    const auto*        b      = static_cast<const uint8_t*>(p);
    std::string        out;
    for(size_t i = 0; i < n; ++i)
    {
        const uint8_t v = b[swap ? n - 1 - i : i];
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}
std::string f64(double v) { return hexBytes(&v, 8, true); }
std::string f32(float v) { return hexBytes(&v, 4, true); }
std::string u16(uint16_t v) { return hexBytes(&v, 2, true); }
std::string stampHex(double tow, uint16_t week = 2300, uint16_t flags = 3)
{
    return f64(tow) + u16(week) + u16(flags);
}

// The ".live.bin" files in the working directory.
std::vector<fs::path> liveFiles()
{
    std::vector<fs::path> found;
    // The suffix is 9 characters long. Without the length test a path of 8 characters would match
    // by accident: size() - 9 wraps round to npos, which is also what rfind returns when it finds
    // nothing.
    for(const auto& e : fs::directory_iterator("."))
        if(e.path().string().size() > 9 && e.path().string().rfind(".live.bin") == e.path().string().size() - 9)
            found.push_back(e.path());
    return found;
}

class LiveSource : public ::testing::Test
{
protected:
    // The recording goes into the current directory, so each test moves into its own temporary one
    // before a source exists; liveFiles() then sees just that test's files.
    void SetUp() override
    {
        m_previous = fs::current_path();
        fs::current_path(m_work.path());
        m_home.emplace(m_work.path());
    }
    void TearDown() override
    {
        // A test may have moved the device to the device manager, so the pointer can be null. The
        // device is stopped before the emulator it talks to, and the directory is left before
        // m_work goes away.
        if(m_device)
            m_device->stop(true);
        m_device.reset();
        m_emulator.stop();
        fs::current_path(m_previous);
    }

    // Emulator with the calibration profile (descriptors replaced when
    // given), a connected device that knows its descriptors, an empty log.
    void connect(Link link, const std::vector<std::string>* descriptors = nullptr)
    {
        std::string profile = PROFILE;
        if(descriptors)
        {
            std::ifstream in(PROFILE);
            json          p = json::parse(in);
            p["descriptors"] = *descriptors;
            profile          = m_app.dir.file("profile.json");
            // The temporary stream is closed at the end of this statement, so the profile is
            // complete on disk before the emulator starts and reads it.
            std::ofstream(profile) << p.dump();
        }
        ASSERT_TRUE(m_emulator.start(link, {"--profile", profile, "--settings", SETTINGS})) << m_emulator.error();
        m_device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(link, m_emulator),
                                                        "TNV-ZK7-GNSS/INS");
        ASSERT_TRUE(m_device->start());
        if(link == Link::Tcp)
        {
            ASSERT_FALSE(m_emulator.waitForEvent("client").is_null());
        }
        // The supported descriptors decide which receivers a source uses, so they must be known
        // before a test builds one. The command log is cleared after this step, so that it starts
        // with what the test itself causes.
        onDevice([](Device::NorvDevice& d) {
            d.features().refreshSupportedDescriptors(d);
            d.publishFeatures();
        });
        ASSERT_TRUE(m_emulator.controlOk({{"cmd", "clear_command_log"}}));
    }

    void onDevice(std::function<void(Device::NorvDevice&)> fn)
    {
        // The promise is shared with the queued lambda, so it stays valid if the wait below times
        // out and the work runs later.
        auto done   = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        m_device->queueWork([fn = std::move(fn), done](Application::ManagedDevice& d) {
            fn(static_cast<Device::NorvDevice&>(d));
            done->set_value();
        });
        ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    }

    json commandLog()
    {
        json answer;
        EXPECT_TRUE(m_emulator.controlOk({{"cmd", "command_log"}}, &answer));
        return answer["log"];
    }

    Settings liveSettings(Settings::InitMode mode)
    {
        Settings s{};
        s.live          = 1;
        // The pointer does not own the device, which has to outlive its use by the run. A test
        // that has moved m_device to the manager must set source itself.
        s.source        = static_cast<norv::Device*>(m_device.get());
        s.init_mode     = uint8_t(mode);
        s.gnss1_present = 1;
        s.gnss2_present = 1;
        for(int k = 0; k < 3; ++k)
        {
            s.arm1_sigma[k] = s.arm2_sigma[k] = 1.0;
            s.acc_bias_sigma[k] = 0.05;
            s.gyr_bias_sigma[k] = 0.001;
        }
        return s;
    }

    // Polls the run until `until` holds (or the run ends); the frame
    // thread's queue is drained meanwhile. False on time-out.
    bool poll(const Settings& s, const std::function<bool(const Settings&)>& until, int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        Settings   copy{};
        while(std::chrono::steady_clock::now() < deadline)
        {
            // The test stands in for the frame thread here. Without the drain, notices such as the
            // device's disconnection would stay queued and a run that depends on them would not
            // end.
            m_app.state->drainMainThreadQueue();
            AntLeverCal::AntCalRead(s, copy);
            if(until(copy))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool finished(const Settings& s, int seconds = 60)
    {
        // The status must also have dropped to zero or below: 0 is a completed run, negative
        // values are errors. Once this returns true the tests read s directly.
        return poll(s, [](const Settings& c) { return c.finished && c.status <= 0; }, seconds);
    }

    // Members are destroyed from the bottom up: the device before the emulator, and the home
    // override before the directory it was given.
    devtest::AppState                   m_app;
    tltest::TempDir                     m_work;
    std::optional<antcaltest::HomeAt> m_home;
    fs::path                            m_previous;
    tltest::Emulator                    m_emulator;
    std::unique_ptr<Device::NorvDevice> m_device;
};

class LiveRun : public LiveSource, public ::testing::WithParamInterface<Link>
{
};

// The device's own configuration before the run: formats and stream flags
// differ per set, so that a restore into the wrong set shows.
const char* PRESET[4][2] = {{"8002040064050064", "8000"},
                            {"910103" "0001", "9101"},
                            {"9200", "9200"},
                            {"820201000a02000a", "8201"}};

// In set 12, field 15 carries a message format and field 17 a stream switch; in set 1, field 2 is
// idle and field 6 is resume.
json entry(int set, int field, const std::string& hex)
{
    return json::array({set, field, hex});
}

// What attaching sends: idle, base rates, reads, the calibration stream, resume.
json attachLog(uint16_t dSensor, uint16_t dGnss, uint16_t dFilter)
{
    // A payload in set 12 starts with its function: 01 writes, 02 reads. The reads of the four
    // sets come before the first write, because what they return is what the source puts back when
    // it detaches.
    json        log = json::array();
    const char* sets[4] = {"80", "91", "92", "82"};
    log.push_back(entry(1, 2, ""));
    for(const char* s : sets)
        log.push_back(entry(12, 14, s));
    for(const char* s : sets)
    {
        log.push_back(entry(12, 15, std::string("02") + s));
        log.push_back(entry(12, 17, std::string("02") + s));
    }
    // A format is the field count in two hex digits, then descriptor and decimation per field.
    // With dSensor = 10 the sensor entry is 0180 03 d3000a 08000a 07000a, without the spaces.
    auto fields = [](std::initializer_list<const char*> list, uint16_t d) {
        std::string out;
        char        count[3];
        std::snprintf(count, sizeof count, "%02x", unsigned(list.size()));
        out += count;
        for(const char* f : list)
            out += std::string(f) + u16(d);
        return out;
    };
    log.push_back(entry(12, 15, "0180" + fields({"d3", "08", "07"}, dSensor)));
    log.push_back(entry(12, 17, "018001"));
    for(const char* s : {"91", "92"})
    {
        log.push_back(entry(12, 15, std::string("01") + s + fields({"d3", "04", "06", "03", "05", "0b"}, dGnss)));
        log.push_back(entry(12, 17, std::string("01") + s + "01"));
    }
    log.push_back(entry(
        12, 15, "0182" + fields({"d3", "40", "36", "41", "37", "01", "08", "02", "09", "05", "0a"}, dFilter)));
    log.push_back(entry(12, 17, "018201"));
    log.push_back(entry(1, 6, ""));
    return log;
}

TEST_P(LiveRun, RecordOnlyRunConfiguresRecordsAndRestoresTheDevice)
{
    connect(GetParam());
    for(const auto& p : PRESET)
    {
        ASSERT_TRUE(m_emulator.controlOk({{"cmd", "set_setting"}, {"set", 12}, {"field", 15}, {"hex", p[0]}}));
        ASSERT_TRUE(m_emulator.controlOk({{"cmd", "set_setting"}, {"set", 12}, {"field", 17}, {"hex", p[1]}}));
    }
    json before;
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "dump_settings"}}, &before));

    // Over TCP the same run at the full base rates.
    const bool  full = GetParam() == Link::Tcp;
    Settings    s    = liveSettings(Settings::InitMode::RECORD_ONLY);
    s.full_rate      = full ? 1 : 0;
    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(s));
    // Accepting finished as well makes a run that fails at the start show up at once in the next
    // check instead of after 30 s. The initialising status comes after attaching, so the log is
    // then complete.
    ASSERT_TRUE(poll(s, [](const Settings& c) { return c.status == AntLeverCal::STATUS_INITIALIZING || c.finished; },
                     30));
    ASSERT_EQ(commandLog(), full ? attachLog(1, 1, 1) : attachLog(10, 2, 5));

    // Five sensor packets (the fourth with a short delta velocity), two of
    // receiver 1 and two of the filter.
    json sensor = json::array();
    for(int i = 0; i < 5; ++i)
    {
        const double tow = 1000.0 + 0.01 * i;
        std::string  dv  = f32(0.001f * float(i + 1)) + f32(-0.002f) + f32(-0.01f);
        // A delta velocity has three floats, 12 bytes or 24 digits. Cutting it to 20 digits leaves
        // 10 bytes, too few for the field, while the other fields of the packet stay whole.
        if(i == 3)
            dv = dv.substr(0, 20);
        // A script is a list of packets and a packet is a list of descriptor and payload pairs.
        // The checks below index it in this way: sensor[i][2][1] is the delta-theta payload of
        // packet i.
        sensor.push_back(json::array({json::array({0xD3, stampHex(tow)}), json::array({0x08, dv}),
                                      json::array({0x07, f32(0.0f) + f32(0.0001f * float(i)) + f32(0.0f)})}));
    }
    json gnss = json::array(), filter = json::array();
    for(int i = 0; i < 2; ++i)
    {
        const double tow = 1000.0 + 0.5 * i;
        gnss.push_back(json::array(
            {json::array({0xD3, stampHex(tow)}),
             json::array({0x04, f64(4e6 + i) + f64(1e6) + f64(4.8e6) + f32(1.5f) + u16(1)}),
             json::array({0x06, f32(1.0f) + f32(0.0f) + f32(0.0f) + f32(0.1f) + u16(1)}),
             json::array({0x03, f64(48.0) + f64(11.0) + f64(500.0) + f64(452.0) + f32(0.5f) + f32(0.8f) + u16(0x1F)}),
             json::array({0x05, f32(1.0f) + f32(0.0f) + f32(0.0f) + f32(1.0f) + f32(1.0f) + f32(0.0f) + f32(0.1f) +
                                    f32(1.0f) + u16(0x3F)}),
             json::array({0x0B, "030c" + u16(0) + u16(7)})}));
        json f = json::array({json::array({0xD3, stampHex(tow)})});
        for(int d : {0x40, 0x01})
            f.push_back(json::array({d, f64(1.0 + i) + f64(2.0) + f64(3.0) + u16(1)}));
        for(int d : {0x36, 0x41, 0x37, 0x08, 0x02, 0x09, 0x05, 0x0A})
            f.push_back(json::array({d, f32(0.25f) + f32(0.5f) + f32(0.75f) + u16(1)}));
        filter.push_back(f);
    }
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "stream"}, {"id", "s"}, {"set", 0x80}, {"script", sensor},
                                      {"rate_hz", 50}, {"count", 5}}));
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "stream"}, {"id", "g"}, {"set", 0x91}, {"script", gnss},
                                      {"rate_hz", 20}, {"count", 2}}));
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "stream"}, {"id", "f"}, {"set", 0x82}, {"script", filter},
                                      {"rate_hz", 20}, {"count", 2}}));
    for(int i = 0; i < 3; ++i)
        ASSERT_FALSE(m_emulator.waitForEvent("stream_done").is_null());
    // The emulator has reported that it sent the last packets, not that the source stored them;
    // the pause leaves time for bytes still on the way.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "clear_command_log"}}));
    AntLeverCal::AntCalStop(s);
    ASSERT_TRUE(finished(s));
    EXPECT_STREQ(s.status_message, "CALIBRATION COMPLETE: Recorded data without running calibration.");

    // Detaching: idle, the saved configuration back, resume; the store as before.
    json restore = json::array({entry(1, 2, "")});
    for(const auto& p : PRESET)
    {
        restore.push_back(entry(12, 15, std::string("01") + p[0]));
        restore.push_back(entry(12, 17, std::string("01") + p[1]));
    }
    restore.push_back(entry(1, 6, ""));
    EXPECT_EQ(commandLog(), restore);
    json after;
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "dump_settings"}}, &after));
    EXPECT_EQ(after["settings"], before["settings"]);

    const auto files = liveFiles();
    ASSERT_EQ(files.size(), 1u);
    // A Python checker parses the recording on its own, so an error shared by C++ writing and
    // reading code cannot hide. Sets and fields come back keyed by "0x" and two upper-case hex
    // digits.
    const json live = antcaltest::runPeer("live_bin_check.py", files[0].string());
    ASSERT_TRUE(live.is_object());
    const json& sensors = live["sets"]["0x80"];
    ASSERT_EQ(sensors.size(), 5u);
    for(int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(sensors[i]["tow"].get<double>(), 1000.0 + 0.01 * i);
        EXPECT_EQ(sensors[i]["fields"]["0x07"], sensor[i][2][1]);
        // The short field was dropped, not stored with zeros.
        if(i == 3)
            EXPECT_FALSE(sensors[i]["fields"].contains("0x08"));
        else
            EXPECT_EQ(sensors[i]["fields"]["0x08"], sensor[i][1][1]);
    }
    ASSERT_EQ(live["sets"]["0x91"].size(), 2u);
    for(const auto& field : gnss[1])
    {
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", field[0].get<int>());
        EXPECT_EQ(live["sets"]["0x91"][1]["fields"][name], field[1]) << name;
    }
    ASSERT_EQ(live["sets"]["0x82"].size(), 2u);
    EXPECT_EQ(live["sets"]["0x82"][0]["fields"].size(), 11u);
    EXPECT_FALSE(live["sets"].contains("0x92"));
}

INSTANTIATE_TEST_SUITE_P(Links, LiveRun, ::testing::Values(Link::Pty, Link::Tcp));

TEST_F(LiveSource, CapabilitiesDecideTheReceiversInPlay)
{
    std::ifstream in(PROFILE);
    const json    all = json::parse(in)["descriptors"];
    auto          without = [&](const std::string& drop, const std::string& add) {
        std::vector<std::string> out;
        for(const auto& d : all)
            if(d != drop)
                out.push_back(d);
        if(!add.empty())
            out.push_back(add);
        return out;
    };
    struct Case
    {
        const char*              name;
        std::vector<std::string> descriptors;
        // Three sensor fields and eleven filter fields make 14 handlers; each receiver in play
        // adds its six fields, giving 20 and 26.
        int                      handlers;
        std::vector<int>         written; // sets given a message format
        bool                     ready;
    };
    const Case cases[] = {
        {"no antenna command", without("0x0D54", ""), 14, {0x80, 0x82}, false},
        {"AntennaOffset only", without("0x0D54", "0x0D13"), 20, {0x80, 0x91, 0x82}, true},
        {"MultiAntennaOffset", without("", ""), 26, {0x80, 0x91, 0x92, 0x82}, true},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        connect(Link::Pty, &c.descriptors);
        Settings s = liveSettings(Settings::InitMode::MOTION);
        {
            Live source(&s);
            EXPECT_EQ(source.registered_handlers(), c.handlers);
            // Without an antenna command the sensor and filter formats are still written, but the
            // source does not count as ready.
            EXPECT_EQ(source.cal_stream_written, c.ready);
            EXPECT_EQ(source.ready(), c.ready);
            std::vector<int> written;
            // Field 15 is used for queries too, so the function code 01 picks out the writes; the
            // two digits after it are the set, as in "0180".
            for(const auto& e : commandLog())
                if(e[0] == 12 && e[1] == 15 && e[2].get<std::string>().substr(0, 2) == "01")
                    written.push_back(std::stoi(e[2].get<std::string>().substr(2, 2), nullptr, 16));
            EXPECT_EQ(written, c.written);
        }
        if(!c.ready)
        {
            // Through the entry points: the run cannot start.
            AntLeverCal calibrator;
            // AntCalBegin succeeds even here: the unusable source shows up during the run and is
            // reported through the status and message.
            ASSERT_TRUE(calibrator.AntCalBegin(s));
            ASSERT_TRUE(finished(s, 30));
            EXPECT_EQ(s.status, AntLeverCal::STATUS_NO_SOURCE);
            EXPECT_STREQ(s.status_message, "STREAM ERROR: Failed to initialize data stream, try again.");
        }
        m_device->stop(true);
        m_device.reset();
        m_emulator.stop();
    }
}

TEST_F(LiveSource, BindingTwiceOrNeverSendsNothing)
{
    connect(Link::Pty);
    Settings s = liveSettings(Settings::InitMode::RECORD_ONLY);
    {
        // With live at 0 the constructor binds no device. Removing one that was never added must
        // do nothing, and the recording is created even so and stays empty.
        Settings idle = s;
        idle.live     = 0;
        Live never(&idle);
        EXPECT_FALSE(never.addDevice(nullptr));
        never.removeDevice();
        EXPECT_FALSE(never.stream_active());
        EXPECT_FALSE(never.ready());
    }
    EXPECT_TRUE(commandLog().empty());
    const auto files = liveFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::file_size(files[0]), 0u);

    Live source(&s);
    ASSERT_TRUE(source.ready());
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "clear_command_log"}}));
    EXPECT_FALSE(source.addDevice(static_cast<norv::Device*>(m_device.get())));
    EXPECT_FALSE(source.addDevice(nullptr));
    EXPECT_TRUE(commandLog().empty());
    // The first removal puts the device's configuration back and so sends commands; the second
    // finds nothing bound and must stay silent.
    source.removeDevice();
    EXPECT_FALSE(commandLog().empty());
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "clear_command_log"}}));
    source.removeDevice();
    EXPECT_TRUE(commandLog().empty());
    EXPECT_FALSE(source.stream_active());
}

// Devices that cannot be configured: the run ends with -2 in bounded time.
TEST_F(LiveSource, UnusableDeviceEndsTheRunInBoundedTime)
{
    struct Case
    {
        const char* name;
        json        rule; // emulator control line, null: none
        bool        noDescriptors;
    };
    const Case cases[] = {
        {"silent", {{"cmd", "silent"}}, false},
        {"NACK on every command", {{"cmd", "nack"}, {"code", 3}}, false},
        {"no supported descriptors", nullptr, true},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> none;
        // An empty list differs from a null pointer here: null keeps the profile's own
        // descriptors, the empty list makes the device announce none.
        connect(Link::Pty, c.noDescriptors ? &none : nullptr);
        if(!c.rule.is_null())
        {
            ASSERT_TRUE(m_emulator.controlOk(c.rule));
        }
        Settings    s = liveSettings(Settings::InitMode::MOTION);
        AntLeverCal calibrator;
        const auto  start = std::chrono::steady_clock::now();
        ASSERT_TRUE(calibrator.AntCalBegin(s));
        ASSERT_TRUE(finished(s, 60));
        EXPECT_EQ(s.status, AntLeverCal::STATUS_NO_SOURCE);
        // The wait allows 60 s but the limit is 30 s, so a slow ending is reported as such rather
        // than as a run that did not finish.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        m_device->stop(true);
        m_device.reset();
        m_emulator.stop();
    }
}

// The sensor fields of one packet, streamed by the emulator at 100 Hz until stopped.
json sensorStream()
{
    // The timestamp is the same in each packet, so this stream gives traffic without letting time
    // advance. Tests use it where the flow of fields matters, not their values.
    return {{"cmd", "stream"},
            {"id", "s"},
            {"set", 0x80},
            {"fields", json::array({json::array({0xD3, stampHex(5.0)}),
                                    json::array({0x08, f32(0) + f32(0) + f32(-0.01f)}),
                                    json::array({0x07, f32(0) + f32(0) + f32(0)})})},
            {"rate_hz", 100}};
}

TEST_F(LiveSource, UnpluggedDeviceEndsTheRunAndIsLetGo)
{
    connect(Link::Pty);
    // The manager takes over the device here, so m_device is null afterwards and TearDown skips
    // it. The raw pointer is good until removeDevice.
    auto* device = static_cast<Device::NorvDevice*>(m_app.state->deviceManager().addDevice(std::move(m_device)));
    ASSERT_NE(device, nullptr);
    Settings s = liveSettings(Settings::InitMode::MOTION);
    s.source   = static_cast<norv::Device*>(device);
    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(s));
    ASSERT_TRUE(poll(s, [](const Settings& c) { return c.status == AntLeverCal::STATUS_INITIALIZING || c.finished; },
                     30));
    ASSERT_TRUE(m_emulator.controlOk(sensorStream()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "hangup"}}));
    // The device's thread ends by itself when the line drops. The notice about it runs on the
    // frame thread, hence the drain before the device is removed.
    ASSERT_TRUE(devtest::waitFor([&] { return !device->isRunning(); }, 10000));
    m_app.state->drainMainThreadQueue(); // the Disconnected notice pauses the run
    EXPECT_TRUE(m_app.state->deviceManager().removeDevice(device));
    ASSERT_TRUE(finished(s, 30));
    // The source was there when the run began, so losing it during initialisation counts as a
    // failed initialisation and not as a missing source.
    EXPECT_EQ(s.status, AntLeverCal::STATUS_INIT_FAILED);
}

// Removal while the device's thread is busy: the Removed notice (frame
// thread) does not wait for that thread, and the run still ends.
TEST_F(LiveSource, RemovedNoticeDoesNotWaitForTheDeviceThread)
{
    connect(Link::Pty);
    auto* device = static_cast<Device::NorvDevice*>(m_app.state->deviceManager().addDevice(std::move(m_device)));
    ASSERT_NE(device, nullptr);
    Settings s = liveSettings(Settings::InitMode::MOTION);
    s.source   = static_cast<norv::Device*>(device);
    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(s));
    ASSERT_TRUE(poll(s, [](const Settings& c) { return c.status == AntLeverCal::STATUS_INITIALIZING || c.finished; },
                     30));
    ASSERT_TRUE(m_emulator.controlOk(sensorStream()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto busy = std::make_shared<std::promise<void>>();
    auto began = busy->get_future();
    device->queueWork([busy](Application::ManagedDevice&) {
        busy->set_value();
        std::this_thread::sleep_for(std::chrono::seconds(5));
    });
    // Removal must begin while the thread is inside the 5 s sleep; without this wait it could come
    // before the work has started. The 2 s limit below is shorter than the sleep, so a removal
    // that waited for the thread would fail it.
    ASSERT_EQ(began.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_app.state->deviceManager().removeDevice(device));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(finished(s, 30));
    EXPECT_EQ(s.status, AntLeverCal::STATUS_INIT_FAILED);
}

// The source goes while the device it heard removed still parses a stream:
// later fields reach the link, find the store cut and are dropped; the
// device lets go of the link when it ends.
TEST_F(LiveSource, FieldsAfterTheSourceWentNeverReachIt)
{
    connect(Link::Pty);
    Settings s = liveSettings(Settings::InitMode::MOTION);
    auto source = std::make_unique<Live>(&s);
    ASSERT_TRUE(source->ready());
    ASSERT_TRUE(m_emulator.controlOk(sensorStream()));
    // The device's thread advances the counter, so it is read under the store's lock. Index 0 is
    // the sensor ring; more than 5 records show that the handlers are running.
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            std::lock_guard<std::mutex> lock(source->data.lock);
            return source->data.store.written[0] > 5;
        },
        10000));
    // As the manager's Removed notice does: the device's thread runs on.
    source->deviceRemoved(*m_device);
    EXPECT_FALSE(source->stream_active());
    // A weak pointer keeps the test from holding the link alive itself: lock() succeeds after the
    // source has gone only if something else, here the device's handlers, still owns it.
    std::weak_ptr<Live::FieldLink> link = source->link;
    source.reset();
    const std::shared_ptr<Live::FieldLink> held = link.lock();
    ASSERT_TRUE(held); // the device still holds its handlers
    // A packet of this stream brings three fields, so more than 6 dropped fields take at least
    // three packets parsed after the cut.
    ASSERT_TRUE(devtest::waitFor([&] { return held->after_cut.load() > 6; }, 10000));
    EXPECT_EQ(held->registered.load(), 26);
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "stop_stream"}, {"id", "s"}}));
    m_device->stop(true);
    m_device.reset();
    // Destroying the device releases its 26 handlers. A use count of 1 means that the test's own
    // pointer is the last one left.
    EXPECT_EQ(held->registered.load(), 0);
    EXPECT_EQ(held.use_count(), 1);
    const auto files = liveFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_GT(fs::file_size(files[0]), 0u);
}

// A packet delivered twice is left out; a GPS time that runs backwards ends
// the initialisation with the reason, without a stop.
TEST_F(LiveSource, RepeatedAndBackwardTimesEndWithTheOutcome)
{
    connect(Link::Pty);
    Settings    s = liveSettings(Settings::InitMode::MOTION);
    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(s));
    ASSERT_TRUE(poll(s, [](const Settings& c) { return c.status == AntLeverCal::STATUS_INITIALIZING || c.finished; },
                     30));
    json script = json::array();
    // 10.0 and 10.02 arrive twice in a row and count as repeats; 9.99 after 10.0 and 9.0 after
    // 10.01 are steps back. The 70 packets asked for are ten times the length of this list.
    for(double tow : {10.0, 10.0, 9.99, 10.01, 9.0, 10.02, 10.02})
        script.push_back(json::array({json::array({0xD3, stampHex(tow)}),
                                      json::array({0x08, f32(0) + f32(0) + f32(-0.01f)}),
                                      json::array({0x07, f32(0) + f32(0) + f32(0)})}));
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "stream"}, {"id", "s"}, {"set", 0x80}, {"script", script},
                                      {"rate_hz", 100}, {"count", 70}}));
    ASSERT_TRUE(finished(s, 30));
    EXPECT_EQ(s.status, AntLeverCal::STATUS_INIT_FAILED);
    EXPECT_STREQ(s.status_message,
                 "INITIALIZATION ERROR: Device time went backwards, check the recording and try again.");
}

TEST_F(LiveSource, DriveAtTenTimesRealTimeConverges)
{
    antcaltest::DriveOptions o;
    o.second               = true;
    const std::string path = m_app.dir.file("drive.bin");
    ASSERT_TRUE(antcaltest::writeDrive(path, o));
    connect(Link::Pty);
    Settings    s = liveSettings(Settings::InitMode::MOTION);
    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(s));
    ASSERT_TRUE(poll(s, [](const Settings& c) { return c.status == AntLeverCal::STATUS_INITIALIZING || c.finished; },
                     30));
    json answer;
    ASSERT_TRUE(m_emulator.controlOk({{"cmd", "antcal_replay"}, {"path", path}, {"speedup", 10}}, &answer));
    ASSERT_GT(answer["packets"].get<int>(), 36000);
    ASSERT_FALSE(m_emulator.waitForEvent("stream_done", 90000).is_null());
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the engine takes what is still in the rings
    AntLeverCal::AntCalStop(s);
    ASSERT_TRUE(finished(s));
    EXPECT_EQ(s.status, 0);
    EXPECT_STREQ(s.status_message, "CALIBRATION COMPLETE: Calibration stopped.");
    // The valid flags are asserted first, since the arm values mean nothing without them. The arms
    // are then compared with those in the drive's options, to 2 cm.
    ASSERT_EQ(s.result_arm1_valid, 1);
    ASSERT_EQ(s.result_arm2_valid, 1);
    for(int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(s.result_arm1[k], o.arm1[k], 0.02) << k;
        EXPECT_NEAR(s.result_arm2[k], o.arm2[k], 0.02) << k;
    }
}

// Fields meet in the record of their packet time; a ring never overwrites
// a record the engine has not taken.
TEST(LiveStore, FieldsGroupIntoRecordsOfTheirPacket)
{
    tltest::TempDir dir;
    std::string     folder = dir.path() + "/", name = "group";
    {
        // The inner scope destroys the store before the test looks for the file, so the check at
        // the end sees what remains after closing.
        Live::DataStore s(folder, name);
        norv::data_shared::GpsTimestamp ts{};
        ts.tow         = 10.0;
        ts.week_number = 2300;
        ts.valid_flags = 3;
        norv::data_sensor::DeltaVelocity dv{};
        dv.delta_velocity[2] = -0.01f;
        norv::data_sensor::DeltaTheta dt{};

        // A field ahead of its packet's timestamp: filed at time 0.
        Live::callback_sensor_delta_theta(dt, 4.0, &s);
        // The callback's second argument is the packet's own time, which groups the fields. The
        // GPS time is a separate value, unknown until a timestamp field arrives, so the entry is
        // filed under 0.0.
        ASSERT_EQ(s.recording->sensor_delta_theta.entries.size(), 1u);
        EXPECT_EQ(s.recording->sensor_delta_theta.entries[0].first, 0.0);

        // The next packet leaves that record incomplete: it is discarded.
        Live::callback_sensor_gps_timestamp(ts, 5.0, &s);
        Live::callback_sensor_delta_velocity(dv, 5.0, &s);
        Live::callback_sensor_delta_theta(dt, 5.0, &s);
        EXPECT_EQ(s.dropped_incomplete, 1u);
        // written and consumed are running counts; the low 12 bits give the slot in the ring of
        // 4096, and their difference is the number of records held.
        const auto& head = s.store.sensor_devices[s.store.consumed[0] & 0xFFF];
        // 0x31 is the value with the three fields present. Delta velocity alone gives 0x10, as
        // seen below, so the remaining 0x21 comes from the timestamp and the delta theta.
        EXPECT_EQ(head.flags, 0x31);
        // 604800 is the number of seconds in a week, so week 2300 and tow 10 give 1391040010 s.
        EXPECT_EQ(head.time_gps, 2300 * 604800.0 + 10.0);
        EXPECT_EQ(head.delta_velocity_valid, 1);
        EXPECT_EQ(s.store.written[0] - s.store.consumed[0], 1u);

        // A second delta velocity of the same packet time opens a record.
        Live::callback_sensor_delta_velocity(dv, 5.0, &s);
        // The first record already has its delta velocity, and overwriting it would lose a sample.
        // The new record has no timestamp and so carries 0x10 alone.
        EXPECT_EQ(s.store.written[0] - s.store.consumed[0], 2u);
        EXPECT_EQ(s.store.sensor_devices[(s.store.written[0] - 1) & 0xFFF].flags, 0x10);

        // Full ring: the newest record is dropped and counted once.
        for(int i = 0; i < 5000; ++i)
        {
            ts.tow = 20.0 + i;
            Live::callback_sensor_gps_timestamp(ts, 100.0 + i, &s);
            Live::callback_sensor_delta_velocity(dv, 100.0 + i, &s);
            Live::callback_sensor_delta_theta(dt, 100.0 + i, &s);
        }
        // The 5000 packets overrun the 4096 slots while nothing consumes them. The oldest record
        // is still the one from tow 10, so the ring turned new records away and kept the old.
        EXPECT_EQ(s.store.written[0] - s.store.consumed[0], 4096u);
        EXPECT_EQ(s.store.sensor_devices[s.store.consumed[0] & 0xFFF].time_gps, 2300 * 604800.0 + 10.0);
        EXPECT_GT(s.dropped_full, 0u);
        // The recording does not depend on room in the ring: the one timestamp before the loop and
        // the 5000 inside it are all there.
        EXPECT_EQ(s.recording->sensor_shared_gps_timestamp.entries.size(), 5001u);
    }
    EXPECT_TRUE(fs::exists(folder + "group.live.bin"));
}

} // namespace
