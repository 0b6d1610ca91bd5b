// Saving a model as packets: every saved file is checked by an independent
// parser (writer_check.py: framing, set order, time base first, write order)
// and read back with the reader. Built twice: against libTL, and with the
// simulation libraries' switch, whose save has no append mode but must write
// the same packets (the byte-exact oracle holds for both builds).
#include "recording/norv_data.h"
#include "recording/norv_data_visit.h"
#include "support/link_rows.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace recording_writer_test {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The tests' times are seconds counted in whole weeks plus a time of week: 2200 * 604800 + 100 =
// 1330560100.0. A record stamped with week 2200 and tow 100.0 therefore belongs to an entry at
// EPOCH, and the two must be kept in step when either changes.
constexpr uint16_t WEEK = 2200;
constexpr double   EPOCH = WEEK * 604800.0 + 100.0;

// Lets one test body serve both builds. The last argument turns appending off, and the simulation
// build's save does not take it, so tests that append call save directly under the same switch.
bool saveModel(NORV_Data& model, const std::string& path, std::function<void(double)> progress = {})
{
#ifdef NORV_DATA_SIMULATION_BUILD
    return model.save(path, std::move(progress));
#else
    return model.save(path, std::move(progress), false);
#endif
}

// Returns what the command prints on standard output and puts its end state in status. That is -1
// if no pipe could be opened, otherwise the raw wait status of pclose, where an exit code of 1
// shows up as 256 on Linux. Callers should only compare it with 0.
std::string run(const std::string& command, int& status)
{
    std::string out;
    FILE*       pipe = ::popen(command.c_str(), "r");
    if(!pipe)
    {
        status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    // The output may arrive in pieces and is not zero-terminated, so exactly n bytes are added
    // each time. A count of 0 ends the loop at end of output or on a read error.
    while((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    status = ::pclose(pipe);
    return out;
}

// Gives the start of a shell command; callers add a space and the script's arguments.
std::string script(const std::string& name)
{
    return std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR + "/tests/recording/" + name;
}

// The saved file's packets as the independent parser sees them; a failed
// check fails the test.
json checkedPackets(const std::string& path)
{
    int               status = 0;
    const std::string out    = run(script("writer_check.py") + " check '" + path + "'", status);
    EXPECT_EQ(status, 0) << path;
    // The check above is a non-fatal one, since a function that returns a value cannot use ASSERT.
    // After a failed run the output may not be JSON, so an empty array is returned instead of
    // parsing it, and the caller goes on with no packets.
    return status == 0 ? json::parse(out)["packets"] : json::array();
}

// A file that cannot be opened gives an empty string, the same as an empty file. A reference read
// this way should be checked for being non-empty before two results are compared, or two missing
// files would pass as equal.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The unnamed stream is destroyed at the end of the statement, which
// flushes and closes it, so the bytes can be read back as soon as this returns.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tells at compile time whether a series holds a list of records per entry or a single one;
// encoded and fillEpoch branch on it.
template<class T>
struct IsList : std::false_type {};
template<class T>
struct IsList<std::vector<T>> : std::true_type {};

// A value as its records encode: the comparison of what was saved and what
// came back.
template<class R>
std::string encoded(const R& record)
{
    // The list case calls encoded again for each element, so lists of packet views and lists of
    // plain records both work.
    if constexpr(IsList<R>::value)
    {
        // The count keeps lists of different lengths apart even if their records encode to
        // nothing: an empty list gives "0:", a list of two gives "2:" and then both records'
        // bytes.
        std::string all = std::to_string(record.size()) + ":";
        for(const auto& r : record)
            all += encoded(r);
        return all;
    }
    else if constexpr(std::is_base_of_v<norv::PacketView, R>)
        return std::string(reinterpret_cast<const char*>(record.pointer()), record.totalLength());
    else
    {
        // Comparing encoded bytes needs no equality operator on the record types and leaves struct
        // padding out of it. Only the used part of the buffer is returned, so a record has to
        // encode within 256 bytes.
        uint8_t             buffer[256] = {};
        velmora::Serializer serializer(buffer, sizeof buffer);
        record.insert(serializer);
        return std::string(reinterpret_cast<const char*>(buffer), serializer.usedLength());
    }
}

// Works for the shared, sensor, filter and receiver timestamps alike, as they have the same three
// members. The flags value sets the two lowest bits. The tow is not wrapped into the next week, so
// callers keep it below 604800.
template<class Record>
Record stampAt(double tow, uint16_t week = WEEK)
{
    Record r;
    r.tow         = tow;
    r.week_number = week;
    r.valid_flags = 3;
    return r;
}

// Every series that a save writes into epoch packets, given a record (lists
// two) at time t; GNSS for receiver r.
void fillEpoch(NORV_Data& m, const char* group, double t, int r = 0)
{
    // The value type is taken from the series itself, so one lambda serves each series in the
    // lists. Values are default-made: these tests look at which fields land in which packet, not
    // at field contents.
    auto put = [&](auto& series) {
        using Value = typename std::decay_t<decltype(series)>::Entry::second_type;
        if constexpr(IsList<Value>::value)
            series.add_entry(t, Value(2));
        else
            series.add_entry(t, Value{});
    };
// An order of 0 marks a series that a save does not write, so it gets no entry.
#define FILL(member, Type, field, role, copied, order) \
    if(order != 0)                                      \
        put(m.member);
// The upper bound is narrower than the range 1 to 14 that RT_GNSS ties to the time base: orders 12
// to 14, and the per-entry series from 15 up, get no data here.
#define FILL_GNSS(member, Type, field, role, counter, copied, order) \
    if(order != 0 && order <= 11)                                     \
        put(m.member[r]);
    // The group is a C string, so it is wrapped before comparing; comparing the pointers would not
    // compare the text. A name other than these two falls through to the receiver series.
    if(std::string(group) == "sensor")
    {
        NORV_DATA_SENSOR_SERIES(FILL)
    }
    else if(std::string(group) == "filter")
    {
        NORV_DATA_FILTER_SERIES(FILL)
    }
    else
    {
        NORV_DATA_GNSS_SERIES(FILL_GNSS)
    }
#undef FILL_GNSS
#undef FILL
}

// Each test gets a fresh fixture and so a temporary folder of its own; files left by one test
// cannot affect another.
class WriterTest : public ::testing::Test
{
protected:
    tltest::TempDir dir;
    // Has to stay below dir, because members are initialised in the order of declaration and this
    // one asks dir for a path.
    std::string     out = dir.file("saved.bin");

    // A failed open is recorded but the model is still returned, so callers get a valid pointer
    // and their own comparisons then run on whatever was read.
    std::unique_ptr<NORV_Data> readBack(const std::string& path)
    {
        auto model = std::make_unique<NORV_Data>();
        EXPECT_TRUE(model->open(path, {}));
        return model;
    }
};

//============================================================================
// Round trip of the generated recordings
//============================================================================

// What a saved model must read back as: the group's time base whole, its
// data series at time-base times, the per-entry GNSS series whole, nothing
// of the series a save never writes.
class RoundTrip
{
public:
    // Only references to the models are kept, so both must outlive the comparison. The name goes
    // into the failure messages to tell the recordings apart.
    RoundTrip(NORV_Data& saved, NORV_Data& back, const std::string& name) : m_saved(saved), m_back(back), m_name(name) {}

    void compare()
    {
        // The expectation is worked out from the saved model alone; the model read back is only
        // ever compared against it.
        const auto sensorBase = timesOfBase(m_saved.sensor_shared_gps_timestamp, m_saved.sensor_gps_timestamp);
        const auto filterBase = timesOfBase(m_saved.filter_shared_gps_timestamp, m_saved.filter_timestamp);
        // Must use the same strict comparison as timesOfBase. The timestamp series that loses is
        // expected to come back empty, so a tie judged differently in the two places would expect
        // the wrong one.
        const bool sensorShared = m_saved.sensor_shared_gps_timestamp.entries.size() > m_saved.sensor_gps_timestamp.entries.size();
        const bool filterShared = m_saved.filter_shared_gps_timestamp.entries.size() > m_saved.filter_timestamp.entries.size();
// The two timestamp series are matched by name before the order is looked at, because which of
// them is saved depends on the entry counts and not on the order. For the others a non-zero order
// means saved at the times of the base.
#define RT_SENSOR(member, Type, field, role, copied, order)                                                    \
    same(#member, m_saved.member, m_back.member,                                                               \
         std::string(#member) == "sensor_shared_gps_timestamp" ? (sensorShared ? ALL : NONE)                   \
         : std::string(#member) == "sensor_gps_timestamp"      ? (sensorShared ? NONE : ALL)                   \
         : order != 0                                          ? AT_BASE                                        \
                                                               : NONE,                                          \
         sensorBase);
// Series without a role are left out here and gathered by excludedFilterSeries instead. The rest
// are expected at the base times whatever their order.
#define RT_FILTER(member, Type, field, role, copied, order)                                                    \
    if(recording::Role::role != recording::Role::NONE)                                                         \
        same(#member, m_saved.member, m_back.member,                                                           \
             std::string(#member) == "filter_shared_gps_timestamp" ? (filterShared ? ALL : NONE)               \
             : std::string(#member) == "filter_timestamp"          ? (filterShared ? NONE : ALL)               \
                                                                   : AT_BASE,                                   \
             filterBase);
// Receiver index 4 is expected to come back empty whatever it held. For the others, orders 1 to 14
// follow the receiver's time base, while orders from 15 up are saved entry by entry and must come
// back even at times the base lacks.
#define RT_GNSS(member, Type, field, role, counter, copied, order)                                             \
    same(#member + std::string("[") + std::to_string(r) + "]", m_saved.member[r], m_back.member[r],            \
         r == 4                                          ? NONE                                                 \
         : std::string(#member) == "gnss_shared_gps_timestamp" ? (gnssShared ? ALL : NONE)                     \
         : std::string(#member) == "gnss_gps_time"       ? (gnssShared ? NONE : ALL)                           \
         : order >= 1 && order <= 14                     ? AT_BASE                                              \
         : order >= 15                                   ? ALL                                                  \
                                                         : NONE,                                                \
         gnssBase);
// With ALL the base is not consulted, so an empty set will do.
#define RT_SINGLE(member, Type, field, role, copied, order) same(#member, m_saved.member, m_back.member, ALL, {});
// Checks that nothing appears in these series after reading back, even where the original
// recording had entries.
#define RT_NEVER(member, Type, field, role, copied, order) same(#member, m_saved.member, m_back.member, NONE, {});
        NORV_DATA_SENSOR_SERIES(RT_SENSOR)
        for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        {
            // Chosen anew for each receiver, so one may run on the shared time and the next on its
            // own. The RT_GNSS body picks up these two local names, so they cannot be renamed
            // alone.
            const auto gnssBase   = timesOfBase(m_saved.gnss_shared_gps_timestamp[r], m_saved.gnss_gps_time[r]);
            const bool gnssShared = m_saved.gnss_shared_gps_timestamp[r].entries.size() > m_saved.gnss_gps_time[r].entries.size();
            NORV_DATA_GNSS_SERIES(RT_GNSS)
        }
        NORV_DATA_GNSS_SINGLE_SERIES(RT_SINGLE)
        NORV_DATA_FILTER_SERIES(RT_FILTER)
        NORV_DATA_SYSTEM_SERIES(RT_NEVER)
        NORV_DATA_AIDING_SERIES(RT_NEVER)
        NORV_DATA_PACKET_SERIES(RT_NEVER)
#undef RT_NEVER
#undef RT_SINGLE
#undef RT_GNSS
#undef RT_FILTER
#undef RT_SENSOR
    }

    // Written by a save but passed over by the reader: not compared.
    static std::set<std::string> excludedFilterSeries()
    {
        // Collected from the same visit list that RT_FILTER expands, with the opposite condition,
        // so a filter series is either compared or named here and cannot drop out of both.
        std::set<std::string> names;
#define RT_EXCLUDED(member, Type, field, role, copied, order) \
    if(recording::Role::role == recording::Role::NONE)        \
        names.insert(#member);
        NORV_DATA_FILTER_SERIES(RT_EXCLUDED)
#undef RT_EXCLUDED
        return names;
    }

private:
    // How much of a saved series must come back: each entry, only those at a time in the base, or
    // none.
    enum Expect
    {
        ALL,
        AT_BASE,
        NONE,
    };

    // The series with more entries is the time base, and a tie goes to the group's own timestamp:
    // 3 shared against 2 own picks shared, 2 against 2 picks own. With both empty the set is
    // empty, and AT_BASE then expects nothing.
    template<class A, class B>
    static std::set<double> timesOfBase(const Timeseries<A>& shared, const Timeseries<B>& own)
    {
        std::set<double> times;
        if(shared.entries.size() > own.entries.size())
            for(const auto& e : shared.entries)
                times.insert(e.first);
        else
            for(const auto& e : own.entries)
                times.insert(e.first);
        return times;
    }

    // Compares times, values and order. With a base of {10, 11} and entries saved at 10, 10.5 and
    // 11, AT_BASE wants those at 10 and 11. Times are matched as exact doubles, so a time that
    // shifts by rounding on the way through the file counts as a difference.
    template<class T>
    void same(const std::string& name, const Timeseries<T>& saved, const Timeseries<T>& back, Expect expect,
              const std::set<double>& base)
    {
        std::vector<std::pair<double, std::string>> want, got;
        if(expect != NONE)
            for(const auto& e : saved.entries)
                if(expect == ALL || base.count(e.first))
                    want.emplace_back(e.first, encoded(e.second));
        // Taken unfiltered, so that an entry the reader should not have produced fails the
        // comparison too.
        for(const auto& e : back.entries)
            got.emplace_back(e.first, encoded(e.second));
        // The size check prints both counts. The full comparison goes through EXPECT_TRUE so that
        // a failure does not print the encoded bytes.
        EXPECT_EQ(got.size(), want.size()) << m_name << ": " << name;
        EXPECT_TRUE(got == want) << m_name << ": " << name << " differs";
    }

    NORV_Data&  m_saved;
    NORV_Data&  m_back;
    std::string m_name;
};

TEST_F(WriterTest, GeneratedRecordingsReadBackFieldIdentical)
{
    const std::string recordings = dir.file("recordings");
    int               status     = 0;
    run(script("make_recordings.py") + " " + recordings, status);
    ASSERT_EQ(status, 0);
    // Pins the series that the comparison passes over. If a role in the visit list changes, this
    // fails instead of the round trip quietly covering less.
    EXPECT_EQ(RoundTrip::excludedFilterSeries(),
              (std::set<std::string>{"filter_magnetometer_offset", "filter_magnetometer_matrix",
                                     "filter_magnetometer_offset_uncertainty", "filter_magnetometer_matrix_uncertainty",
                                     "filter_magnetometer_covariance_matrix", "filter_magnetometer_residual_vector",
                                     "filter_gnss_att_aid_status", "filter_head_aid_status"}));
    size_t cases = 0;
    for(const auto& file : fs::directory_iterator(recordings))
    {
        if(file.path().extension() != ".bin")
            continue;
        ++cases;
        const std::string name  = file.path().stem().string();
        // The reference is itself a model that went through the reader, so the test shows that
        // saving and reading once more changes nothing in what is compared.
        auto              saved = readBack(file.path().string());
        ASSERT_TRUE(saveModel(*saved, out)) << name;
        // Called for its own check of the file; the packets it returns are not needed here.
        checkedPackets(out);
        auto back = readBack(out);
        RoundTrip(*saved, *back, name).compare();
    }
    // Without a lower bound, a script that wrote no recordings would let the loop pass having
    // compared nothing.
    EXPECT_GE(cases, 13u);
}

// Packets of a device, interleaved in time, each with a shared timestamp and
// its fields in the save's order: the save groups them byte for byte. The
// longer recording has sensor and filter groups long enough to be built on
// several threads, in stretches whose series start mid-stretch.
TEST_F(WriterTest, PacketsInWriteOrderSaveByteIdenticalGrouped)
{
    // The second run lasts 170 seconds of recorded time. Both use the same file names, so the
    // longer run replaces the files of the shorter one.
    for(const int milliseconds : {600, 170000})
    {
        SCOPED_TRACE(milliseconds);
        int status = 0;
        // Leaves two files in the folder: interleaved.bin as the input to load and grouped.bin as
        // the bytes the save has to produce.
        run(script("writer_check.py") + " oracle " + dir.path() + " " + std::to_string(milliseconds), status);
        ASSERT_EQ(status, 0);
        auto model = readBack(dir.file("interleaved.bin"));
        ASSERT_TRUE(saveModel(*model, out));
        const std::string grouped = bytesOf(dir.file("grouped.bin"));
        // An unreadable oracle file would read as empty and could match an empty save.
        ASSERT_FALSE(grouped.empty());
        EXPECT_TRUE(bytesOf(out) == grouped) << "saved " << bytesOf(out).size() << " bytes, oracle " << grouped.size();
    }
}

//============================================================================
// Continuation packets
//============================================================================

TEST_F(WriterTest, EpochsOverOnePacketGoOnInContinuationPackets)
{
    struct Case
    {
        const char* name;
        const char* group;
        uint8_t     set;
        bool        shared;
        uint8_t     leader; // first field of every continuation packet, 0: none
    };
    // The leader follows the time base in three of the four cases. With the filter on its own time
    // it is 0, and the test then requires that a continuation does not begin with the base field
    // 0x11.
    const Case cases[] = {
        {"filter on the shared time", "filter", 0x82, true, 0xD3},
        {"filter on its own time", "filter", 0x82, false, 0},
        {"receiver on the shared time", "gnss", 0x91, true, 0xD3},
        {"receiver on its own time", "gnss", 0x91, false, 0x09},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto m = std::make_unique<NORV_Data>();
        fillEpoch(*m, c.group, EPOCH);
        fillEpoch(*m, c.group, EPOCH + 1.0);
        for(double t : {EPOCH, EPOCH + 1.0})
        {
            // Back to the time of week, 100.0 for the first epoch and 101.0 for the second, so
            // that the stamp agrees with the time of its entry.
            const double tow = t - WEEK * 604800.0;
            if(c.shared)
                (c.set == 0x82 ? m->filter_shared_gps_timestamp : m->gnss_shared_gps_timestamp[0])
                    .add_entry(t, stampAt<norv::data_shared::GpsTimestamp>(tow));
            else if(c.set == 0x82)
                m->filter_timestamp.add_entry(t, stampAt<norv::data_filter::Timestamp>(tow));
            else
                m->gnss_gps_time[0].add_entry(t, stampAt<norv::data_gnss::GpsTime>(tow));
        }
        ASSERT_TRUE(saveModel(*m, out));
        const json packets = checkedPackets(out);
        // Two epochs of at least two packets each; with fewer there would be no continuation in
        // one of them to check.
        ASSERT_GE(packets.size(), 4u);
        // Each epoch: a fresh packet led by its time base, then continuations.
        const uint8_t base  = c.shared ? 0xD3 : (c.set == 0x82 ? 0x11 : 0x09);
        int           fresh = 0;
        for(size_t i = 0; i < packets.size(); ++i)
        {
            const json& p = packets[i];
            EXPECT_EQ(p["set"], c.set);
            const bool leads = !p["fields"].empty() && p["fields"][0] == base;
            // A continuation may begin with the same field as a fresh packet (0xD3 or 0x09), so
            // the field alone does not tell them apart. The stamp does: for stamps 100, 100, 101,
            // 101 the packets at 0 and 2 are fresh and those at 1 and 3 are continuations.
            const bool isFresh = leads && (i == 0 || p["stamp"] != packets[i - 1]["stamp"]);
            fresh += isFresh;
            if(!isFresh)
            {
                if(c.leader)
                    EXPECT_EQ(p["fields"][0], c.leader) << "packet " << i;
                else
                    EXPECT_NE(p["fields"][0], base) << "packet " << i;
            }
        }
        // One fresh packet for each epoch: more would mean an epoch was begun twice, fewer that
        // one was taken for a continuation.
        EXPECT_EQ(fresh, 2);
        // Everything reads back at its epoch's time.
        auto back = readBack(out);
        if(c.set == 0x82)
        {
            EXPECT_EQ(back->filter_status.entries.size(), 2u);
            EXPECT_EQ(back->filter_gnss_dual_antenna_status.entries.size(), 2u);
            ASSERT_EQ(back->filter_aiding_measurement_summary.entries.size(), 2u);
            EXPECT_EQ(back->filter_aiding_measurement_summary.entries[1].first, EPOCH + 1.0);
            // fillEpoch put in a list of two, which must come back as one entry of two records and
            // not as two entries.
            EXPECT_EQ(back->filter_aiding_measurement_summary.entries[1].second.size(), 2u);
        }
        else
        {
            // The lambda returns nothing, so ASSERT may be used in it. A wrong size leaves only
            // the lambda, before the entries are indexed, and the remaining series are still
            // checked.
            auto atEpochs = [](const auto& series) {
                ASSERT_EQ(series.entries.size(), 2u);
                EXPECT_EQ(series.entries[0].first, EPOCH);
                EXPECT_EQ(series.entries[1].first, EPOCH + 1.0);
            };
            atEpochs(back->gnss_pos_llh[0]);
            atEpochs(back->gnss_clock_info2[0]);
            atEpochs(back->gnss_gps_leap_seconds[0]);
        }
    }
}

TEST_F(WriterTest, LongAndEmptyListsGetPacketsOfTheirOwnWithoutTimestamp)
{
    auto m = std::make_unique<NORV_Data>();
    // Sized so that neither list fits in one packet; the packet counts below depend on that.
    std::vector<norv::data_gnss::Raw>             raw(30);
    std::vector<norv::data_gnss::SatelliteStatus> satellites(40);
    for(size_t i = 0; i < raw.size(); ++i)
    {
        // The index runs from 1 to the count, and each record carries the length of the whole
        // list, which stays 30 however the records are split over packets.
        raw[i].index = uint8_t(i + 1), raw[i].count = 30;
        raw[i].time_of_week = 100.0, raw[i].week_number = WEEK;
    }
    for(size_t i = 0; i < satellites.size(); ++i)
    {
        satellites[i].index = uint8_t(i + 1), satellites[i].count = 40;
        satellites[i].time_of_week = 100.0, satellites[i].week_number = WEEK;
    }
    // Index 1 is the second receiver, whose packets carry set 0x92, where index 0 used 0x91. No
    // timestamp is added to the model: these series are written without a time base.
    m->gnss_raw[1].add_entry(EPOCH, raw);
    m->gnss_raw[1].add_entry(EPOCH + 1.0, {}); // an empty list: a packet without fields
    m->gnss_satellite_status[1].add_entry(EPOCH, satellites);
    ASSERT_TRUE(saveModel(*m, out));

    const json packets = checkedPackets(out);
    size_t     rawRecords = 0, satelliteRecords = 0, rawPackets = 0, satellitePackets = 0, empty = 0;
    for(const json& p : packets)
    {
        EXPECT_EQ(p["set"], 0x92);
        EXPECT_TRUE(p["stamp"].is_null());
        for(int f : p["fields"])
        {
            // The comparison adds 1 or 0, so records are counted over all packets, wherever the
            // list was split.
            rawRecords += f == 0x22;
            satelliteRecords += f == 0x20;
        }
        // A packet is assigned to a list by its first field, and one without fields counts only as
        // empty. The check for emptiness has to come first, as there is no first field to look at.
        rawPackets += !p["fields"].empty() && p["fields"][0] == 0x22;
        satellitePackets += !p["fields"].empty() && p["fields"][0] == 0x20;
        empty += p["fields"].empty();
    }
    EXPECT_EQ(rawRecords, 30u);
    EXPECT_EQ(satelliteRecords, 40u);
    // More than one packet shows that the list really was split; the record counts above show that
    // nothing was lost or doubled on the way.
    EXPECT_GT(rawPackets, 1u);
    EXPECT_GT(satellitePackets, 1u);
    EXPECT_EQ(empty, 1u);

    auto back = readBack(out);
    ASSERT_EQ(back->gnss_raw[1].entries.size(), 1u); // the empty list holds nothing to read back
    EXPECT_EQ(encoded(back->gnss_raw[1].entries[0].second), encoded(raw));
    ASSERT_EQ(back->gnss_satellite_status[1].entries.size(), 1u);
    EXPECT_EQ(encoded(back->gnss_satellite_status[1].entries[0].second), encoded(satellites));
}

//============================================================================
// Time base, files, progress
//============================================================================

TEST_F(WriterTest, EqualCountsMakeTheOwnTimestampTheTimeBase)
{
    // The own stamps lie at 100.0 and 101.0, the shared ones at 100.5 and 101.5. With two of each
    // the counts tie, and since the times do not overlap, the data written shows which base was
    // used.
    auto m = std::make_unique<NORV_Data>();
    for(double tow : {100.0, 101.0})
    {
        m->sensor_gps_timestamp.add_entry(WEEK * 604800.0 + tow, stampAt<norv::data_sensor::GpsTimestamp>(tow));
        m->sensor_shared_gps_timestamp.add_entry(WEEK * 604800.0 + tow + 0.5,
                                                 stampAt<norv::data_shared::GpsTimestamp>(tow + 0.5));
    }
    m->sensor_scaled_accel.add_entry(EPOCH, {});       // at an own time: written
    m->sensor_scaled_gyro.add_entry(EPOCH + 0.5, {});  // at a shared time only: not written
    ASSERT_TRUE(saveModel(*m, out));
    const json packets = checkedPackets(out);
    ASSERT_EQ(packets.size(), 2u);
    // The time base field 0x12 comes first and the acceleration after it. A gyro field here, or a
    // shared timestamp, would mean that the wrong base was picked.
    EXPECT_EQ(packets[0]["fields"], json({0x12, 0x04}));
    EXPECT_EQ(packets[1]["fields"], json({0x12})); // a time-base entry without data
}

TEST_F(WriterTest, TruncatingEmptyAndAppendingSaves)
{
    auto model = std::make_unique<NORV_Data>();
    fillEpoch(*model, "sensor", EPOCH);
    model->sensor_shared_gps_timestamp.add_entry(EPOCH, stampAt<norv::data_shared::GpsTimestamp>(100.0));
    ASSERT_TRUE(saveModel(*model, out));
    // The reference for all later comparisons in this test, so it must not be empty.
    const std::string once = bytesOf(out);
    ASSERT_FALSE(once.empty());

    // Truncating: whatever was there is replaced, mode and all kept.
    writeFile(out, std::string(5000, 'x'));
    ::chmod(out.c_str(), 0640);
    ASSERT_TRUE(saveModel(*model, out));
    EXPECT_TRUE(bytesOf(out) == once);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms(0640));

    // An empty model writes nothing and succeeds.
    auto empty = std::make_unique<NORV_Data>();
    // Filled only if the callback runs; saving an empty model is expected not to report at all.
    std::vector<double> reported;
    ASSERT_TRUE(saveModel(*empty, out, [&](double p) { reported.push_back(p); }));
    EXPECT_EQ(fs::file_size(out), 0u);
    EXPECT_TRUE(reported.empty());
    const std::string fresh = dir.file("new.bin");
    ASSERT_TRUE(saveModel(*empty, fresh));
    // Success with nothing to write still has to make the file, not only empty one that was there.
    EXPECT_TRUE(fs::exists(fresh));

#ifndef NORV_DATA_SIMULATION_BUILD
    // Two appends in a row show that each starts at the end of the present contents: "head", then
    // the saved bytes twice. Appending an empty model after that must leave the file as it is.
    writeFile(out, "head");
    ASSERT_TRUE(model->save(out, {}, true));
    ASSERT_TRUE(model->save(out, {}, true));
    EXPECT_TRUE(bytesOf(out) == "head" + once + once);
    ASSERT_TRUE(empty->save(out, {}, true));
    EXPECT_TRUE(bytesOf(out) == "head" + once + once);
    // An append to a path that does not exist yet acts like a first save.
    const std::string appended = dir.file("appended.bin");
    ASSERT_TRUE(model->save(appended, {}, true));
    EXPECT_TRUE(bytesOf(appended) == once);
#endif
    // No temporary file is left beside the target.
    for(const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".saved", 0), std::string::npos) << entry.path();
}

// A save through a link writes the file it points at, and a dangling link
// gets its target made: the link itself stays a link. A new recording takes
// the umask's mode.
TEST_F(WriterTest, SavesThroughLinksKeepTheLinks)
{
    auto model = std::make_unique<NORV_Data>();
    fillEpoch(*model, "sensor", EPOCH);
    model->sensor_shared_gps_timestamp.add_entry(EPOCH, stampAt<norv::data_shared::GpsTimestamp>(100.0));
    ASSERT_TRUE(saveModel(*model, out));
    const std::string once = bytesOf(out);

    const std::string target = dir.file("target.bin");
    writeFile(target, "old");
    ::chmod(target.c_str(), 0600);
    // The link text is relative and is resolved from the folder the link lies in, not from the
    // working directory of the test. The second link names a file that does not exist yet.
    fs::create_symlink("target.bin", dir.file("link.bin"));
    fs::create_symlink("made.bin", dir.file("dangling.bin"));
    ASSERT_TRUE(saveModel(*model, dir.file("link.bin")));
    ASSERT_TRUE(saveModel(*model, dir.file("dangling.bin")));
    // symlink_status looks at the link itself; status would follow it and report the regular file
    // behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("link.bin"))));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("dangling.bin"))));
    EXPECT_TRUE(bytesOf(target) == once);
    EXPECT_TRUE(bytesOf(dir.file("made.bin")) == once);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0600));
    // The umask can be read only by setting it, so it is put back at once. With a mask of 022 a
    // new file is expected to have mode 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(dir.file("made.bin")).permissions() & fs::perms::all, fs::perms(0666 & ~mask));
}

#ifndef NORV_DATA_SIMULATION_BUILD
// An append goes through the one writer too: the link rows, and while it
// runs the named file still holds the earlier bytes alone, so a save cut off
// half way (a full disk, the program ended) never leaves them cut or grown.
TEST_F(WriterTest, AppendsGoThroughTheOneWriter)
{
    // More than the writer's buffer, so that an append in place would grow
    // the file while it runs.
    auto model = std::make_unique<NORV_Data>();
    // One epoch per second takes the tow from 100 to 20099, well inside the week, so one week
    // number suits all stamps.
    for(int k = 0; k < 20000; ++k)
    {
        fillEpoch(*model, "sensor", EPOCH + k);
        model->sensor_shared_gps_timestamp.add_entry(EPOCH + k, stampAt<norv::data_shared::GpsTimestamp>(100.0 + k));
    }
    // The helper is handed an append as the way to save and returns a text for each rule broken;
    // each becomes a failure of its own, and the test goes on.
    for(const std::string& fault : tltest::linkRowFaults(dir, [&](const std::string& path) {
            return model->save(path, {}, true);
        }))
        ADD_FAILURE() << fault;

    writeFile(out, "earlier");
    ::chmod(out.c_str(), 0640);
    size_t seen = 0, grown = 0;
    // Each progress report rereads the file by its name and counts how often it differs from the
    // earlier contents.
    ASSERT_TRUE(model->save(out, [&](double) { seen += 1, grown += bytesOf(out) != "earlier"; }, true));
    // No change seen means something only if there were looks during the save, so a minimum is
    // required.
    EXPECT_GT(seen, 10u);
    EXPECT_EQ(grown, 0u) << "of " << seen << " looks during the append";
    // A plain save of the same model gives the bytes that the append must have added.
    ASSERT_TRUE(saveModel(*model, dir.file("once.bin")));
    const std::string once = bytesOf(dir.file("once.bin"));
    EXPECT_GT(once.size(), size_t(2) << 20);
    EXPECT_TRUE(bytesOf(out) == "earlier" + once);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms(0640));
}
#endif

TEST_F(WriterTest, ProgressRisesFromOnePercentAndNeverReachesHundred)
{
    auto m = std::make_unique<NORV_Data>();
    for(int k = 0; k < 250; ++k)
    {
        // Steps of 10 ms give 250 shared sensor stamps, 50 filter stamps and 5 for receiver index
        // 3, so progress has to run on over three groups of very different length.
        const double tow = 100.0 + k * 0.01;
        m->sensor_shared_gps_timestamp.add_entry(WEEK * 604800.0 + tow, stampAt<norv::data_shared::GpsTimestamp>(tow));
        if(k % 5 == 0)
            m->filter_timestamp.add_entry(WEEK * 604800.0 + tow, stampAt<norv::data_filter::Timestamp>(tow));
        if(k % 50 == 0)
            m->gnss_gps_time[3].add_entry(WEEK * 604800.0 + tow, stampAt<norv::data_gnss::GpsTime>(tow));
    }
    std::vector<double> reported;
    ASSERT_TRUE(saveModel(*m, out, [&](double p) { reported.push_back(p); }));
    ASSERT_GE(reported.size(), 50u);
    EXPECT_GE(reported.front(), 1.0);
    // Each report is at least one percent above the one before. Together with a start at 1 or more
    // and an end below 100, this limits a save to 99 reports.
    for(size_t i = 1; i < reported.size(); ++i)
        EXPECT_GE(reported[i] - reported[i - 1], 1.0);
    EXPECT_LT(reported.back(), 100.0);
    EXPECT_GT(reported.back(), 98.0);
    const std::string withProgress = bytesOf(out);
    ASSERT_TRUE(saveModel(*m, out, {}));
    // Watching the progress must not change what is written.
    EXPECT_TRUE(bytesOf(out) == withProgress);
}

//============================================================================
// Bad input
//============================================================================

TEST_F(WriterTest, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    // Long enough for the epochs to be built on several threads.
    auto model = std::make_unique<NORV_Data>();
    for(int k = 0; k < 20000; ++k)
    {
        const double t = EPOCH + k;
        fillEpoch(*model, "filter", t);
        model->filter_timestamp.add_entry(t, stampAt<norv::data_filter::Timestamp>(100.0 + k));
    }
    const std::string old = "old contents";
    const std::string lockedDir = dir.file("locked");
    fs::create_directory(lockedDir);
    // Has to be written before the folder loses its write permission below, as nothing can be
    // created there afterwards without special privileges.
    writeFile(lockedDir + "/kept.bin", old);
    const std::string readOnly = dir.file("read-only.bin");
    writeFile(readOnly, old);
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(lockedDir.c_str(), 0555);

    struct Case
    {
        const char* what;
        std::string path;
        // Mode bits do not stop a process with root's file capabilities, so the cases that rest on
        // them run through the helper that drops these; otherwise the save could succeed when the
        // tests run as root.
        bool        withoutFileCapabilities;
    };
    // On Linux /dev/full opens normally and fails on writing with "no space left", so it covers an
    // error that appears only after the file was opened.
    const Case cases[] = {
        {"folder that does not exist", dir.file("missing/saved.bin"), false},
        {"folder without write permission", lockedDir + "/new.bin", true},
        {"file without write permission", readOnly, true},
        {"full disk", "/dev/full", false},
        {"directory", lockedDir, false},
    };
    for(const Case& c : cases)
    {
        // Starts as true, so the check fails if the lambda did not run at all.
        bool saved = true;
        auto save  = [&] { saved = saveModel(*model, c.path); };
        if(c.withoutFileCapabilities)
            tltest::runWithoutFileCapabilities(save);
        else
            save();
        EXPECT_FALSE(saved) << c.what;
#ifndef NORV_DATA_SIMULATION_BUILD
        bool appended = true;
        auto append   = [&] { appended = model->save(c.path, {}, true); };
        if(c.withoutFileCapabilities)
            tltest::runWithoutFileCapabilities(append);
        else
            append();
        EXPECT_FALSE(appended) << c.what;
#endif
    }
    EXPECT_EQ(bytesOf(readOnly), old);
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_FALSE(fs::exists(lockedDir + "/new.bin"));

    // A writable file in such a folder is refused too: written in place, a
    // failed save would leave it cut off.
    bool saved = true;
    tltest::runWithoutFileCapabilities([&] { saved = saveModel(*model, lockedDir + "/kept.bin"); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(bytesOf(lockedDir + "/kept.bin"), old);
    ::chmod(lockedDir.c_str(), 0755);
    // Only kept.bin may be in the folder: the refused saves must have left neither a new file nor
    // a temporary one.
    EXPECT_EQ(std::distance(fs::directory_iterator(lockedDir), fs::directory_iterator()), 1);

    // The disk filling up half way: the old file stays whole and no
    // temporary file is left.
    const std::string target = dir.file("target.bin");
    writeFile(target, old);
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit is lowered. An unprivileged process may raise that again up to the hard
    // limit, but could not restore a lowered hard limit.
    struct rlimit small = before;
    small.rlim_cur      = 64 * 1024;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead, and the save has to report it.
    auto previous       = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The results are only stored while the limit is in force and checked once it is lifted. The
    // limit holds for the whole process, so it would also hit a test report written to a file.
    saved = saveModel(*model, target);
#ifndef NORV_DATA_SIMULATION_BUILD
    // An append that fills the disk leaves the file as it was, and one onto
    // a file that was not there leaves none.
    const bool appendedOld = model->save(target, {}, true);
    const bool appendedNew = model->save(dir.file("appended-new.bin"), {}, true);
#endif
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    // Byte for byte (a grown file is not printed whole).
    EXPECT_TRUE(bytesOf(target) == old) << bytesOf(target).size() << " bytes";
#ifndef NORV_DATA_SIMULATION_BUILD
    EXPECT_FALSE(appendedOld);
    EXPECT_FALSE(appendedNew);
    EXPECT_FALSE(fs::exists(dir.file("appended-new.bin")));
#endif
    // The saves under the limit aimed at target.bin, so names containing ".target" are looked for;
    // the file itself has no dot before its name and does not match.
    for(const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".target"), std::string::npos) << entry.path();
}

} // namespace

} // namespace recording_writer_test
