// The external-aiding forwarder without a display: one worker cycle at a
// time with an injected clock, source values stored in a real latest-value
// buffer and the sends captured, as tables; the records' parking and
// clearing through the device manager's notices; the worker's stop.
#include "views/monitor/external_aiding.h"

#include "app/device_manager.h"
#include "device/norv_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Widget::ExternalAidingControlSettings;
using Widget::ExternalAidingTask;
using Strings = std::vector<std::string>;
using Reason = Application::DeviceManager::CallbackReason;

// The injected clock counts nanoseconds, so MS turns milliseconds into its unit: START + 1000 * MS
// is one second after START.
constexpr int64_t MS = 1000000;
constexpr int64_t START = 10000 * MS; // a steady clock well past 0

// The tests compare these texts whole and in list order, so rewording a warning in the forwarder,
// or adding its warnings in another order, fails here.
const char* const LAST_TIME_FAILED = "Warning: Last Time update failed!";
const char* const NO_TIME = "Warning: Could not get Time Data from source!";
const char* const INVALID = "Warning: Source data marked invalid, discarding!";
const char* const SEND_FAILED = "Warning: Last measurement failed to send!";

// Flags 3 mark both the time of week and the week number as valid. The tables pass 1 for a time of
// week alone and 2 for a week alone, and a cycle refuses both.
norv::data_shared::GpsTimestamp gpsTime(double tow, uint16_t week, uint16_t flags = 3)
{
    norv::data_shared::GpsTimestamp t;
    t.tow = tow;
    t.week_number = week;
    t.valid_flags = flags;
    return t;
}

// The tables fill this by position: {3, 0x05} sets timeFlags and posFlags, {1} sets timeFlags
// alone, and the rest keep their defaults, with which every type is sent. A new member belongs at
// the end, or the existing rows change meaning.
struct Values
{
    uint16_t timeFlags = 3;
    uint16_t posFlags = 0x1F;
    uint16_t nedFlags = 0x3F;
    uint16_t dualFlags = 1;
    // False leaves the record out of the buffer, which leads to a "Could not get" warning; a
    // stored record with bad flags leads to the "marked invalid" one.
    bool time = true;
    bool pos = true;
    bool ned = true;
    bool dual = true;
};

class Forwarder : public ::testing::Test
{
protected:
    // The members below are initialised before this body runs, so source and record already exist.
    // No measurement type is switched on here; each test enables what it needs.
    Forwarder()
    {
        record->forwardEnabled = true;
        record->sourceDevice = source.get();
        record->targetDevice = &target;
        supports({0x9103, 0x9105, 0x91D3, 0x8249});
    }

    // Replaces the whole set, so a second call drops what the constructor announced. A descriptor
    // is the set byte followed by the field byte: 0x9103 is field 0x03 of set 0x91, the same pair
    // that store() passes separately.
    void supports(std::set<uint16_t> descriptors)
    {
        source->features().supportedDescriptors.clear();
        for (uint16_t d : descriptors)
            source->features().supportedDescriptors.insert(norv::CompositeDescriptor(d));
        source->publishFeatures();
    }

    // The set applies to time, position and velocity. The dual-antenna status goes to 0x82, field
    // 0x49, whatever set is given.
    void store(const Values& v, uint8_t set = 0x91)
    {
        auto& buffer = *source->dataBuffer();
        if (v.time)
            buffer.storeRecord(set, 0xD3, gpsTime(345600.0, 2300, v.timeFlags), 1);
        if (v.pos)
        {
            norv::data_gnss::PosLlh p;
            p.latitude = 46.5;
            p.longitude = 6.25;
            p.ellipsoid_height = 512.5;
            // Differs from the ellipsoid height, so CommandContents can tell which of the two
            // heights was sent.
            p.msl_height = 460;
            p.horizontal_accuracy = 1.5f;
            p.vertical_accuracy = 2.5f;
            p.valid_flags = v.posFlags;
            buffer.storeRecord(set, 0x03, p, 1);
        }
        if (v.ned)
        {
            norv::data_gnss::VelNed n;
            n.v = {1.0f, -2.0f, 0.5f};
            // Close to the length of the vector (about 2.29) but not equal to it, so a value taken
            // from this field can be told from one computed out of v.
            n.speed = 2.3f;
            n.speed_accuracy = 0.2f;
            n.valid_flags = v.nedFlags;
            buffer.storeRecord(set, 0x05, n, 1);
        }
        if (v.dual)
        {
            norv::data_filter::GnssDualAntennaStatus d;
            d.heading = 1.25f;
            d.heading_unc = 0.05f;
            d.valid_flags = v.dualFlags;
            buffer.storeRecord(0x82, 0x49, d, 1);
        }
    }

    // Static because a member initialiser uses it; ValidFlagRulesAndWarnings calls it again to get
    // a device with an empty buffer for each case.
    static std::unique_ptr<Device::NorvDevice> makeSource()
    {
        return std::make_unique<Device::NorvDevice>(nullptr, "Source", "6284-4220", "6284.000001");
    }

    // Captured tasks are kept, not run. A task holds its type as pending for as long as it exists,
    // so a test has to clear sent before a later cycle can send that type again.
    void cycle(int64_t now)
    {
        Widget::runExternalAidingCycle(record, now, [this](Device::NorvDevice& t, ExternalAidingTask&& task) {
            EXPECT_EQ(&t, &target);
            sent.push_back(std::move(task));
        });
    }

    // Types (TIME for time updates) of the captured sends, in order.
    std::vector<int> sentTypes() const
    {
        std::vector<int> out;
        for (const auto& t : sent)
            out.push_back(t.type);
        return out;
    }

    // Order matters for destruction, which runs from the bottom up: the captured tasks go first,
    // then the record, then the two devices that the record points to.
    std::unique_ptr<Device::NorvDevice> source = makeSource();
    Device::NorvDevice target{nullptr, "Target", "6284-4220", "6284.000002"};
    std::shared_ptr<ExternalAidingControlSettings> record = std::make_shared<ExternalAidingControlSettings>();
    std::vector<ExternalAidingTask> sent;
};

// Which GNSS set the getters read.
TEST_F(Forwarder, GnssSetIs0x91Else0x81)
{
    struct Case
    {
        std::set<uint16_t> descriptors;
        uint8_t set;
    };
    // 0x91 wins where both sets are present. 0x8249 is the dual-antenna status and does not make
    // 0x82 a GNSS set, so the third row gives 0.
    const Case cases[] = {
        {{0x9103, 0x8103}, 0x91}, {{0x8103, 0x8249}, 0x81}, {{0x8001, 0x8249}, 0}, {{}, 0}};
    for (const Case& c : cases)
    {
        supports(c.descriptors);
        EXPECT_EQ(Widget::gnssSetOf(*source), c.set);
    }

    // Values only in 0x81 are not read while 0x91 is supported; the GNSS
    // GPS time stands in for a missing shared time stamp.
    supports({0x9103, 0x8103});
    store(Values{}, 0x81);
    norv::data_gnss::PosLlh pos;
    norv::data_shared::GpsTimestamp time;
    double stamp = 0;
    EXPECT_FALSE(Widget::GetValidGNSSPosition(source.get(), pos, stamp));
    supports({0x8103});
    EXPECT_TRUE(Widget::GetValidGNSSPosition(source.get(), pos, stamp));
    EXPECT_EQ(pos.latitude, 46.5);
    norv::data_gnss::GpsTime gnss;
    gnss.tow = 12.5;
    gnss.week_number = 2301;
    gnss.valid_flags = 2;
    // Set 0x91 has no 0xD3 stamp in this test, so this 0x09 record has to serve. The stamp stored
    // in 0x81 says 345600 s of week 2300; the different numbers here show that it was not picked
    // up.
    source->dataBuffer()->storeRecord(0x91, 0x09, gnss, 1);
    supports({0x9103});
    ASSERT_TRUE(Widget::GetValidGPSTime(source.get(), time, stamp));
    EXPECT_EQ(time.tow, 12.5);
    EXPECT_EQ(time.week_number, 2301);
    // The getter reports success with the week flag alone and passes the flags on. Whether they
    // are enough is decided in the cycle, which discards a stamp with flags 2.
    EXPECT_EQ(uint16_t(time.valid_flags), 2);
    EXPECT_FALSE(Widget::GetValidGPSTime(nullptr, time, stamp));
}

// Per type: the valid-flag rules and the warnings of a fresh record's first
// due turn.
TEST_F(Forwarder, ValidFlagRulesAndWarnings)
{
    struct Case
    {
        const char* name;
        int type;
        Values values;
        bool sends;
        Strings warnings;
    };
    // Flags are bit sets. For NED velocity, 0x1F is the full 0x3F without its top bit. Body
    // velocity depends on 0x02: that bit alone is enough, while 0x3D, all the others without it,
    // is refused. The last two rows have good measurements and fail on the time flags alone.
    const Case cases[] = {
        {"position", 0, {}, true, {SEND_FAILED}},
        {"position, MSL height only", 0, {3, 0x05}, false, {SEND_FAILED, INVALID}},
        {"position missing", 0, {3, 0x1F, 0x3F, 1, true, false}, false,
         {SEND_FAILED, "Warning: Could not get Position Data from source!"}},
        {"NED velocity", 1, {}, true, {SEND_FAILED}},
        {"NED velocity without heading accuracy", 1, {3, 0x1F, 0x1F}, false, {SEND_FAILED, INVALID}},
        {"NED velocity missing", 1, {3, 0x1F, 0x3F, 1, true, true, false}, false,
         {SEND_FAILED, "Warning: Could not get Velocity Data from source!"}},
        {"heading, any flag", 2, {3, 0x1F, 0x3F, 4}, true, {SEND_FAILED}},
        {"heading, flags 0", 2, {3, 0x1F, 0x3F, 0}, false, {SEND_FAILED, INVALID}},
        {"heading missing", 2, {3, 0x1F, 0x3F, 1, true, true, true, false}, false,
         {SEND_FAILED, "Warning: Could not get Dual Antenna Status Data from source!"}},
        {"body velocity, 3D speed alone", 3, {3, 0x1F, 0x02}, true, {SEND_FAILED}},
        {"body velocity without 3D speed", 3, {3, 0x1F, 0x3D}, false, {SEND_FAILED, INVALID}},
        {"body velocity missing", 3, {3, 0x1F, 0x3F, 1, true, true, false}, false,
         {SEND_FAILED, "Warning: Could not get Velocity Status Data from source!"}},
        {"time of week only", 0, {1}, false, {SEND_FAILED, INVALID}},
        {"week only", 2, {2}, false, {SEND_FAILED, INVALID}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Warnings and rate-limit state live in the record and values stay in the device's buffer,
        // so both are made anew. With the old buffer, a "missing" case would find the values of
        // the case before.
        record = std::make_shared<ExternalAidingControlSettings>();
        record->forwardEnabled = true;
        source = makeSource();
        supports({0x9103, 0x9105, 0x91D3, 0x8249});
        record->sourceDevice = source.get();
        record->targetDevice = &target;
        record->measurementEnabled[size_t(c.type)] = true;
        store(c.values);
        sent.clear();
        cycle(START);
        EXPECT_EQ(record->warnings[size_t(c.type)], c.warnings);
        const bool timeValid = c.values.timeFlags == 3;
        // Time has its own warning list. No time update has been acknowledged on a fresh record,
        // so the first warning is there even when the stamp is valid.
        EXPECT_EQ(record->timeWarnings, timeValid ? Strings{LAST_TIME_FAILED} : (Strings{LAST_TIME_FAILED, INVALID}));
        // Cases with a valid time also produce a time task, so the count takes in just the tasks
        // of the case's own type.
        size_t measurements = 0;
        for (const auto& t : sent)
            measurements += t.type == c.type;
        EXPECT_EQ(measurements, c.sends ? 1u : 0u);
    }
}

// A source without any GNSS set: no time, nothing sent, the worker goes on.
TEST_F(Forwarder, SourceWithoutGnssSendsNothing)
{
    supports({0x8001, 0x8249});
    // The 0x91 values are in the buffer all the same; they must stay unread because the source
    // does not announce that set.
    store(Values{});
    record->measurementEnabled = {true, true, true, true};
    cycle(START);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(record->timeWarnings, (Strings{LAST_TIME_FAILED, NO_TIME}));
    EXPECT_EQ(record->warnings[0], (Strings{SEND_FAILED, "Warning: Could not get Position Data from source!"}));
    // The heading was found, since 0x8249 is supported, but without a time it cannot be sent. It
    // therefore counts as invalid, not as missing.
    EXPECT_EQ(record->warnings[2], (Strings{SEND_FAILED, INVALID}));
}

// What a command carries: values, uncertainties, valid flags, frame id and
// time stamp (external GPS time, or time of arrival).
TEST_F(Forwarder, CommandContents)
{
    store(Values{});
    record->measurementEnabled = {true, true, true, true};
    // Indices count from 0 and frame ids from 1, so 0, 4, 9 and 2 become frames 1, 5, 10 and 3
    // below.
    record->sensorIdIndex = {0, 4, 9, 2};
    cycle(START);
    // The time task leads and the types follow in index order. The checks below rely on these
    // positions, so a wrong list has to end the test here.
    ASSERT_EQ(sentTypes(), (std::vector<int>{ExternalAidingTask::TIME, 0, 1, 2, 3}));
    // 2300 weeks of 604800 s plus 345600 s are 1391385600 s, or 1391385600000000000 ns.
    const uint64_t ns = uint64_t((2300.0 * 604800.0 + 345600.0) * 1e9);

    const auto& pos = std::get<norv::commands_aiding::PosLlh>(sent[1].command);
    EXPECT_EQ(pos.frame_id, 1);
    EXPECT_EQ(pos.time.timebase, norv::commands_aiding::Time::Timebase::EXTERNAL_TIME);
    EXPECT_EQ(pos.time.nanoseconds, ns);
    EXPECT_EQ(pos.latitude, 46.5);
    EXPECT_EQ(pos.longitude, 6.25);
    EXPECT_EQ(pos.height, 512.5);
    // The horizontal accuracy serves both horizontal axes and the vertical accuracy serves the
    // third.
    EXPECT_EQ(pos.uncertainty[0], 1.5f);
    EXPECT_EQ(pos.uncertainty[1], 1.5f);
    EXPECT_EQ(pos.uncertainty[2], 2.5f);
    EXPECT_EQ(uint16_t(pos.valid_flags), 7);

    const auto& ned = std::get<norv::commands_aiding::VelNed>(sent[2].command);
    EXPECT_EQ(ned.frame_id, 5);
    EXPECT_EQ(ned.velocity[1], -2.0f);
    EXPECT_EQ(ned.uncertainty[2], 0.2f);
    EXPECT_EQ(uint16_t(ned.valid_flags), 7);

    const auto& heading = std::get<norv::commands_aiding::HeadingTrue>(sent[3].command);
    EXPECT_EQ(heading.frame_id, 10);
    EXPECT_EQ(heading.heading, 1.25f);
    EXPECT_EQ(heading.uncertainty, 0.05f);
    EXPECT_EQ(heading.valid_flags, 1);

    // Body velocity is built from the scalar speed, not from the NED vector: 2.3 goes on the first
    // axis, the second stays 0, and flags 1 mark the first axis alone as valid.
    const auto& body = std::get<norv::commands_aiding::VelBodyFrame>(sent[4].command);
    EXPECT_EQ(body.frame_id, 3);
    EXPECT_EQ(body.velocity[0], 2.3f);
    EXPECT_EQ(body.velocity[1], 0.0f);
    EXPECT_EQ(body.uncertainty[1], 0.2f);
    EXPECT_EQ(uint16_t(body.valid_flags), 1);

    const auto& time = std::get<Widget::GpsTimeValue>(sent[0].command);
    EXPECT_EQ(time.tow, 345600.0);
    EXPECT_EQ(time.week, 2300);

    // Time of arrival: timebase 3 and 200 ms, still only with a valid time.
    sent.clear();
    record->useTimeOfArrival = true;
    // Two seconds later each type is due again at the default rate of one per second. The stored
    // GPS time has not moved, so no time task leads this batch and index 1 is now the NED
    // velocity.
    cycle(START + 2000 * MS);
    ASSERT_GE(sent.size(), 4u);
    const auto& toa = std::get<norv::commands_aiding::VelNed>(sent[1].command);
    EXPECT_EQ(toa.time.timebase, norv::commands_aiding::Time::Timebase::TIME_OF_ARRIVAL);
    EXPECT_EQ(toa.time.nanoseconds, 200000000u);
    sent.clear();
    store(Values{1});
    // Again well past the rate limit, so the empty result comes from the week flag missing in the
    // new stamp.
    cycle(START + 4000 * MS);
    EXPECT_TRUE(sent.empty());
}

// Nanoseconds against the same double arithmetic in Python.
TEST(ExternalAidingTime, NanosecondsMatchPython)
{
    // Week 30000 gives about 1.814e19 ns, which is past the signed 64-bit range (about 9.22e18)
    // but still below 2^64 (about 1.845e19). A signed step in the conversion would show up there.
    const std::vector<std::pair<double, uint16_t>> cases = {
        {0.0, 0},        {345600.0, 2300},  {604799.999, 2300}, {0.1, 2301},
        {123456.789012, 1024}, {86399.5, 30000}, {1e-9, 1}, {302400.123456789, 2345}};
    std::ostringstream script;
    // 17 significant digits carry a double through text unchanged, so Python computes with the
    // same inputs.
    script.precision(17);
    script << "for tow, week in [";
    for (const auto& c : cases)
        script << "(" << c.first << "," << c.second << "),";
    // The order of operations is part of the expected result, because each step rounds. Near week
    // 2300 neighbouring doubles are 256 ns apart, so another order can give another integer.
    script << "]: print(int((week * 604800 + tow) * 1e9))";
    const std::string command = std::string(TL_PYTHON_PATH) + " -c '" + script.str() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64];
    for (const auto& c : cases)
    {
        ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr) << command;
        const auto time = Widget::aidingTime(gpsTime(c.first, c.second), false);
        // fgets keeps the line end, hence the added newline.
        EXPECT_EQ(std::to_string(time.nanoseconds) + "\n", line) << c.first << " " << c.second;
        EXPECT_EQ(time.timebase, norv::commands_aiding::Time::Timebase::EXTERNAL_TIME);
    }
    ::pclose(pipe);
    // Past the 64 bits (or before week 0): not a time to send.
    EXPECT_FALSE(Widget::gpsTimeFits(gpsTime(86399.5, 65535)));
    EXPECT_FALSE(Widget::gpsTimeFits(gpsTime(-1.0, 0)));
    EXPECT_TRUE(Widget::gpsTimeFits(gpsTime(0.0, 30000)));
}

// Rate index 2: once per 1000 ms of steady clock; index 0: every cycle.
TEST_F(Forwarder, RateLimits)
{
    store(Values{});
    record->measurementEnabled = {true, true, false, false};
    record->rateLimitIndex = {2, 0, 2, 2};
    std::vector<int64_t> position;
    int ned = 0;
    // 300 cycles, from 0 to 2990 ms. Index 0 sends in each of them; index 2 sends at 0, 1000 and
    // 2000 ms, and the next turn, at 3000, lies just outside the loop.
    for (int64_t t = START; t < START + 3000 * MS; t += 10 * MS)
    {
        cycle(t);
        for (const auto& s : sent)
        {
            // This form of insert takes a count: 1 adds the elapsed milliseconds for a position
            // task, 0 adds nothing for other types.
            position.insert(position.end(), s.type == 0 ? 1 : 0, (t - START) / MS);
            ned += s.type == 1;
        }
        sent.clear(); // each send finished: nothing pending
    }
    EXPECT_EQ(position, (std::vector<int64_t>{0, 1000, 2000}));
    EXPECT_EQ(ned, 300);
}

// GPS time updates: more than 0.9 s after the last, near a whole second
// (nearest, so fractions from 0.5 pass), across a week rollover too, with
// no measurement type enabled.
TEST_F(Forwarder, TimeUpdates)
{
    struct Step
    {
        double tow;
        uint16_t week;
        bool update;
    };
    // After the update at 0.5, the time 1.3 is only 0.8 s on, and 1.45 is 0.95 s on but its
    // fraction is below 0.5; 2.0 passes both tests. Likewise 3.3 fails on its fraction and 3.6
    // passes. From 604799.0 to 0.0 of the next week is 1 s, which a comparison of the time of week
    // alone would take for a jump back.
    const Step steps[] = {
        {0.5, 2300, true},       {1.3, 2300, false},     {1.45, 2300, false}, {2.0, 2300, true},
        {2.8, 2300, false},      {3.3, 2300, false},     {3.6, 2300, true},   {4.2, 2300, false},
        {4.6, 2300, true},       {604799.0, 2300, true}, {604799.5, 2300, false},
        {0.0, 2301, true},       {0.5, 2301, false},     {1.0, 2301, true},
    };
    int64_t now = START;
    for (const Step& s : steps)
    {
        source->dataBuffer()->storeRecord(0x91, 0xD3, gpsTime(s.tow, s.week), 1);
        // The clock moves just 10 ms per step while GPS time moves by up to days, so the updates
        // must follow the source's time and not the steady clock.
        cycle(now += 10 * MS);
        SCOPED_TRACE(std::to_string(s.week) + " " + std::to_string(s.tow));
        ASSERT_EQ(sent.size(), s.update ? 1u : 0u);
        if (s.update)
        {
            EXPECT_EQ(std::get<Widget::GpsTimeValue>(sent[0].command).tow, s.tow);
            EXPECT_EQ(std::get<Widget::GpsTimeValue>(sent[0].command).week, s.week);
        }
        sent.clear();
    }
}

// Sends that never finish: at most one waiting task per type and one time
// task on the target's real queue, however many cycles run at rate "OFF".
TEST_F(Forwarder, QueueStaysBounded)
{
    store(Values{});
    record->measurementEnabled = {true, true, true, true};
    record->rateLimitIndex = {0, 0, 0, 0};
    for (int i = 0; i < 200; ++i)
    {
        // GPS time runs on for almost two seconds, so a second time update falls due while the
        // first is still waiting. It must not be queued beside it.
        const double tow = 345600.0 + i * 0.01;
        source->dataBuffer()->storeRecord(0x91, 0xD3, gpsTime(tow, 2300), 1);
        Widget::runExternalAidingCycle(record, START + i * 10 * MS, Widget::queueOnTarget);
    }
    // One task for each of the four types plus one time task.
    EXPECT_EQ(target.taskQueue().size(), 5u);
    // Queueing is not an attempt; the counter moves when a task runs.
    EXPECT_EQ(record->attemptCount, (std::array<int32_t, 4>{0, 0, 0, 0}));
    // Once dropped (a removed device's queue), the types may be queued again.
    target.taskQueue().clear();
    Widget::runExternalAidingCycle(record, START + 3000 * MS, Widget::queueOnTarget);
    EXPECT_EQ(target.taskQueue().size(), 5u);
}

// Counters: an acknowledged send counts and clears the warning at the next
// due turn; a NACK shows it.
TEST_F(Forwarder, AcknowledgementsDriveCounters)
{
    store(Values{});
    record->measurementEnabled[0] = true;
    const norv::DescriptorId id(0x13, 0x22);
    // Results are recorded before the first cycle, so that cycle finds a successful send and shows
    // no warning, unlike the fresh records in ValidFlagRulesAndWarnings.
    Widget::recordAidingResult(*record, 0, norv::CompositeResult(norv::CmdResult::ACK_OK, id));
    Widget::recordAidingResult(*record, ExternalAidingTask::TIME, norv::CompositeResult(norv::CmdResult::ACK_OK, id));
    cycle(START);
    EXPECT_EQ(record->sentCount[0], 1);
    EXPECT_EQ(record->timeSentCount, 1);
    EXPECT_TRUE(record->warnings[0].empty());
    EXPECT_TRUE(record->timeWarnings.empty());
    Widget::recordAidingResult(*record, 0, norv::CompositeResult(norv::CmdResult(3), id));
    sent.clear();
    // Exactly one rate interval later, so the turn is due. Warnings are renewed at a due turn,
    // which is why the NACK needs this cycle to become visible.
    cycle(START + 1000 * MS);
    EXPECT_EQ(record->sentCount[0], 1);
    EXPECT_EQ(record->warnings[0], Strings{SEND_FAILED});
    // A task that fails (no link here) counts an attempt, not a send.
    ASSERT_FALSE(sent.empty());
    // A copy, because clearing sent destroys the element that back() refers to.
    const ExternalAidingTask task = sent.back();
    sent.clear();
    task.run(target);
    // One attempt, from run() alone: the results recorded by hand above changed the send counters
    // but not this one.
    EXPECT_EQ(record->attemptCount[0], 1);
    EXPECT_EQ(record->sentCount[0], 1);
    EXPECT_FALSE(record->lastSendOk[0]);
}

// Parking through the manager's notices, and clearing of device pointers.
class ForwarderLifecycle : public ::testing::Test
{
protected:
    ForwarderLifecycle()
    {
        // Messages that the manager posts are dropped, as no application loop runs here.
        manager.setPoster([](Widget::Message) {});
        // The manager owns the devices; a and b are plain pointers into it. The tests below call
        // notify(), which delivers the notice without destroying the device, so both stay usable
        // afterwards.
        a = static_cast<Device::NorvDevice*>(manager.addDevice(std::make_unique<Device::NorvDevice>(nullptr, "A")));
        b = static_cast<Device::NorvDevice*>(manager.addDevice(std::make_unique<Device::NorvDevice>(nullptr, "B")));
    }

    Application::DeviceManager manager;
    Device::NorvDevice* a = nullptr;
    Device::NorvDevice* b = nullptr;
};

TEST_F(ForwarderLifecycle, RecordsParkedPerDeviceAndDropped)
{
    Widget::ExternalAidingControlState state(&manager);
    manager.setCurrentDevice(a);
    auto first = state.settings();
    first->measurementEnabled[1] = true;
    first->sentCount[1] = 7;
    // A's record now refers to B, so B's departure has to reach a record that belongs to another
    // device.
    first->sourceDevice = b;

    manager.setCurrentDevice(b);
    auto second = state.settings();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->measurementEnabled[1]);
    EXPECT_EQ(second->rateLimitIndex[0], 2);

    manager.setCurrentDevice(a);
    EXPECT_EQ(state.settings(), first);
    EXPECT_EQ(first->sentCount[1], 7);

    // B leaves: A's record no longer takes data from it; B's parked record goes.
    manager.notify(b, Reason::Disconnected);
    EXPECT_EQ(first->sourceDevice, nullptr);
    manager.setCurrentDevice(b);
    // The test still holds the old record, so its address cannot be reused and a different pointer
    // does mean a new record.
    EXPECT_NE(state.settings(), second);
    EXPECT_FALSE(state.settings()->measurementEnabled[1]);
    // A disconnected while parked starts from the defaults too.
    manager.notify(a, Reason::Disconnected);
    // B was current when A's notice came, so A's record was dropped while parked, and making A
    // current again has to create another.
    manager.setCurrentDevice(a);
    EXPECT_NE(state.settings(), first);
}

// A running worker whose target goes stops; its device pointers are clear
// before the notice returns; the state's end joins every worker.
TEST_F(ForwarderLifecycle, WorkerStopsWhenTargetGoes)
{
    a->features().supportedDescriptors = {norv::CompositeDescriptor(0x91D3)};
    a->publishFeatures();
    // One fixed stamp on a whole second: it is due once and never again, so however many cycles
    // the worker runs, the sink sees a single time task.
    a->dataBuffer()->storeRecord(0x91, 0xD3, gpsTime(100.0, 2300), 1);

    // Declared before state so that they outlive it: the sink uses both by reference on the
    // worker's thread, and the end of state joins that thread.
    std::mutex lock;
    std::vector<int> types;
    auto state = std::make_unique<Widget::ExternalAidingControlState>(&manager);
    state->setSink([&](Device::NorvDevice&, ExternalAidingTask&& task) {
        std::lock_guard<std::mutex> l(lock);
        types.push_back(task.type);
    });
    manager.setCurrentDevice(b);
    auto record = state->settings();
    {
        // The worker and the manager's notices use these fields as well, so they are set and read
        // under the record's mutex.
        std::lock_guard<std::mutex> l(*record->mutex);
        record->forwardEnabled = true;
        record->sourceDevice = a;
        record->targetDevice = b;
    }
    state->startWorker(record);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;)
    {
        {
            std::lock_guard<std::mutex> l(lock);
            if (!types.empty() || std::chrono::steady_clock::now() > until)
                break;
        }
        // Sleeps outside the locked block, or the sink could not get the lock to add its task. If
        // nothing arrives in 5 s the loop ends and the check below fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    {
        std::lock_guard<std::mutex> l(lock);
        EXPECT_EQ(types, std::vector<int>{ExternalAidingTask::TIME});
    }

    manager.notify(b, Reason::Removed);
    EXPECT_FALSE(record->running);
    {
        std::lock_guard<std::mutex> l(*record->mutex);
        EXPECT_EQ(record->targetDevice, nullptr);
    }
    // Stopping does not join. The thread may need a moment to finish, so reaping is repeated for
    // about a second at most.
    for (int i = 0; i < 200 && state->workerCount() > 0; ++i)
    {
        state->reapWorkers();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(state->workerCount(), 0u);

    // A worker still running when the state goes is stopped and joined.
    manager.setCurrentDevice(a);
    auto other = state->settings();
    state->startWorker(other);
    EXPECT_EQ(state->workerCount(), 1u);
    // other shares ownership of the record, so its flag can still be read after the state is gone.
    state.reset();
    EXPECT_FALSE(other->running);
}

// Stopping never waits for a worker caught in a slow device command (the
// frame thread calls it); a restart meanwhile leaves one worker cycling.
TEST_F(ForwarderLifecycle, StopDoesNotWaitForABusyWorker)
{
    a->features().supportedDescriptors = {norv::CompositeDescriptor(0x91D3)};
    a->publishFeatures();
    a->dataBuffer()->storeRecord(0x91, 0xD3, gpsTime(100.0, 2300), 1);

    std::mutex lock;
    std::condition_variable cv;
    bool release = false;
    int calls = 0;
    auto state = std::make_unique<Widget::ExternalAidingControlState>(&manager);
    state->setSink([&](Device::NorvDevice&, ExternalAidingTask&&) {
        std::unique_lock<std::mutex> l(lock);
        ++calls;
        cv.notify_all();
        // The wait gives up the lock while it blocks, so the test thread can go on while the
        // worker is held here as if in a slow command.
        cv.wait(l, [&] { return release; });
    });
    manager.setCurrentDevice(b);
    auto record = state->settings();
    {
        std::lock_guard<std::mutex> l(*record->mutex);
        record->forwardEnabled = true;
        record->sourceDevice = a;
        record->targetDevice = b;
    }
    state->startWorker(record);
    {
        std::unique_lock<std::mutex> l(lock);
        // The worker has to be inside the sink before the stop; stopping it between cycles would
        // prove nothing.
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(5), [&] { return calls > 0; }));
    }
    // If this call joined the worker, the test would hang instead of failing, since release is set
    // further down.
    state->stopWorker(record); // returns although the sink still blocks
    // The first worker is still held, so for now two threads belong to the same record.
    state->startWorker(record);
    {
        std::lock_guard<std::mutex> l(lock);
        // Stays true, so later calls of the sink, from the new worker too, pass without blocking.
        release = true;
    }
    cv.notify_all();
    // Waits for the first worker to leave and be reaped, about 2 s at most. The count must settle
    // at 1, not 0.
    for (int i = 0; i < 400 && state->workerCount() != 1u; ++i)
    {
        state->reapWorkers();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(state->workerCount(), 1u);
    // Both workers share this flag, so the end of the old one must not clear it for the new one.
    EXPECT_TRUE(record->running);
    state.reset();
    EXPECT_FALSE(record->running);
}

} // namespace
