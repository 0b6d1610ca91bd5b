// The Sensor group of an entry and its time synchronisation: one series per
// recording read from a file, coloured by the recording's place in the
// entry, and a block only when it has a point to show.
#include "plugins/analysis/RecordingPlots.h"

#include <array>
#include <functional>
#include <map>

namespace View {

using namespace RecordingPlots;

namespace {

namespace s = norv::data_sensor;

constexpr double PI = 3.141592653589793;

// N ties the plot titles to the array the conversion fills, so a conversion written for another
// number of values does not compile.
template<class T, size_t N>
struct RecordingBlock
{
    const char*           name;
    std::array<Member, N> members;
    Timeseries<T> NORV_Data::* series;
    // A plain function pointer, so a lambda given here must capture nothing. It has to set all N
    // values, because the caller passes an uninitialised array.
    void (*values)(const T&, double (&)[N]);
    bool alone = false; // one plot of its own rather than a multi plot
};

// The runtime list last built for each recording, with the times it was
// built from: a block whose series carries the same times (an IMU's fields
// usually do) takes the list as it is instead of a copy of its own.
class RuntimeLists
{
public:
    // A list matches only if the series has the same length and equal times throughout. On a
    // mismatch x is left untouched and the caller builds its own list.
    template<class T>
    bool find(const NORV_Data& m, const Timeseries<T>& series, SeriesValues& x) const
    {
        auto found = m_lists.find(&m);
        if (found == m_lists.end() || found->second.size != series.entries.size())
            return false;
        const Built& built = found->second;
        // The source times are compared rather than the finished list, which may be shorter
        // because records were left out. Equality is exact, so a series with a time that is not a
        // number does not match even itself.
        for (size_t k = 0; k < built.size; ++k)
            if (!(built.time(k) == series.entries[k].first))
                return false;
        x = built.x;
        return true;
    }
    template<class T>
    void keep(const NORV_Data& m, const Timeseries<T>& series, const SeriesValues& x)
    {
        // Replaces the list kept for this recording, so only the latest one can be reused. The
        // lambda refers to the series instead of copying its times, so the recording must stay
        // alive and unchanged while this object is in use.
        m_lists[&m] = Built{x, series.entries.size(), [&series](size_t k) { return series.entries[k].first; }};
    }

private:
    struct Built
    {
        SeriesValues                  x;
        size_t                        size;
        // Hides the record type, so that series of different types can share one map.
        std::function<double(size_t)> time;
    };
    // The key does not include the time base the lists were computed with. One RuntimeLists object
    // must therefore serve a single time base.
    std::map<const NORV_Data*, Built> m_lists;
};

template<class T, size_t N>
void plotRecordingBlock(const Analysis::NorvAnalysisData& entry, Widget::PlottableGroupState& group,
                        double timeBase, const std::string& id, const RecordingBlock<T, N>& block,
                        RuntimeLists& lists)
{
    // One plot per value of the block; each recording that has records adds one series to every
    // one of them.
    std::vector<DataPlotState> plots(N);
    bool anyPoint = false;
    eachLoaded(entry, [&](const NORV_Data& m) { return !(m.*block.series).entries.empty(); },
               [&](NORV_Data& m, size_t i) {
                   const auto& series = m.*block.series;
                   SeriesValues x;
                   // When a kept list matches, x is complete already and the loop below adds only
                   // y values. Pushing to x again would double its points.
                   const bool built = lists.find(m, series, x);
                   if (!built)
                       x.reserve(series.entries.size());
                   SeriesValues y[N];
                   for (size_t p = 0; p < N; ++p)
                   {
                       // The series is registered before it has points. This relies on copies of
                       // SeriesValues sharing their storage, so that what is pushed into x and y
                       // below reaches the plot.
                       y[p] = addSeries(plots[p], m.display_name, i, &x);
                       y[p].reserve(series.entries.size());
                   }
                   for (const auto& e : series.entries)
                   {
                       double t;
                       // A record that is left out here adds neither x nor y, which keeps the
                       // lists equal in length. A reused x list left out the same records, as its
                       // times and time base were the same.
                       if (!runtime(e.first, timeBase, t))
                           continue;
                       double v[N];
                       block.values(e.second, v);
                       if (!built)
                           x.push_back(t);
                       for (size_t p = 0; p < N; ++p)
                           y[p].push_back(v[p]);
                   }
                   // Kept only after the loop, when the list is complete.
                   if (!built)
                       lists.keep(m, series, x);
                   // A recording can have records and still give no point when all of them are
                   // left out. If that holds for every recording, the block is not appended.
                   anyPoint = anyPoint || !x.empty();
               });
    if (anyPoint)
        appendBlock(group, block.name, plots, block.members.data(), id, block.alone);
}

// Builds three titles with one shared unit. The names need not be axes: the temperature block
// passes maximum, mean and minimum.
std::array<Member, 3> xyz(const char* x, const char* y, const char* z, const char* yLabel)
{
    return {Member{x, yLabel}, Member{y, yLabel}, Member{z, yLabel}};
}

// The field is a template argument, so each use becomes an ordinary function that fits the values
// pointer of a block.
template<class T, norv::Vector3f T::* field>
void vector3(const T& r, double (&v)[3])
{
    for (int i = 0; i < 3; ++i)
        v[i] = (r.*field)[i];
}

// Widened to double before scaling, so the conversion does not add float rounding. 0.5 rad becomes
// about 28.648 degrees.
template<class T, norv::Vector3f T::* field>
void vector3Degrees(const T& r, double (&v)[3])
{
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<double>((r.*field)[i]) * 180.0 / PI;
}

const RecordingBlock<s::CompEulerAngles, 3> COMP_EULER{
    "Euler Angles",
    {Member{"Roll (Complementary Filter)##", "Deg"}, Member{"Pitch (Complementary Filter)##", "Deg"},
     Member{"Yaw (Complementary Filter)##", "Deg"}},
    &NORV_Data::sensor_comp_euler_angles, [](const s::CompEulerAngles& r, double (&v)[3]) {
        v[0] = static_cast<double>(r.roll) * 180.0 / PI;
        v[1] = static_cast<double>(r.pitch) * 180.0 / PI;
        v[2] = static_cast<double>(r.yaw) * 180.0 / PI;
    }};
const RecordingBlock<s::ScaledAccel, 3> ACCEL{
    "Accel",
    xyz("X Scaled Acceleration##", "Y Scaled Acceleration##", "Z Scaled Acceleration##", "Gs"),
    &NORV_Data::sensor_scaled_accel, vector3<s::ScaledAccel, &s::ScaledAccel::scaled_accel>};
const RecordingBlock<s::ScaledGyro, 3> GYRO{
    "Gyro", xyz("X Scaled Angular Rate##", "Y Scaled Angular Rate##", "Z Scaled Angular Rate##", "Deg/s"),
    &NORV_Data::sensor_scaled_gyro, vector3Degrees<s::ScaledGyro, &s::ScaledGyro::scaled_gyro>};
const RecordingBlock<s::ScaledMag, 3> MAG{
    "Mag", xyz("X Scaled Magnetic Field##", "Y Scaled Magnetic Field##", "Z Scaled Magnetic Field##", "Gauss"),
    &NORV_Data::sensor_scaled_mag, vector3<s::ScaledMag, &s::ScaledMag::scaled_mag>};
const RecordingBlock<s::DeltaVelocity, 3> DELTA_VEL{
    "Delta Vel",
    xyz("X Delta Velocity (Integrated Acceleration)##", "Y Delta Velocity (Integrated Acceleration)##",
        "Z Delta Velocity (Integrated Acceleration)##", "Gs*sec"),
    &NORV_Data::sensor_delta_velocity, vector3<s::DeltaVelocity, &s::DeltaVelocity::delta_velocity>};
const RecordingBlock<s::DeltaTheta, 3> DELTA_THETA{
    "Delta Theta",
    xyz("X Delta Theta (Integrated Angular Rate)##", "Y Delta Theta (Integrated Angular Rate)##",
        "Z Delta Theta (Integrated Angular Rate)##", "Deg"),
    &NORV_Data::sensor_delta_theta, vector3Degrees<s::DeltaTheta, &s::DeltaTheta::delta_theta>};
const RecordingBlock<s::ScaledPressure, 1> PRESSURE{
    "Press", {Member{"Scaled Pressure##", "mBar"}}, &NORV_Data::sensor_scaled_pressure,
    [](const s::ScaledPressure& r, double (&v)[1]) { v[0] = r.scaled_pressure; }, true};
const RecordingBlock<s::OdometerData, 1> SPEED{
    "Speed", {Member{"External Speed##", "m/s"}}, &NORV_Data::sensor_odometer_data,
    [](const s::OdometerData& r, double (&v)[1]) { v[0] = r.speed; }, true};
// The values must be set in the order of the titles, since position alone links v[0] to "Max
// Temperature".
const RecordingBlock<s::TemperatureAbs, 3> TEMPERATURE{
    "Temp", xyz("Max Temperature##", "Mean Temperature##", "Min Temperature##", "DegC"),
    &NORV_Data::sensor_temperature_abs, [](const s::TemperatureAbs& r, double (&v)[3]) {
        v[0] = r.max_temp;
        v[1] = r.mean_temp;
        v[2] = r.min_temp;
    }};
const RecordingBlock<norv::data_system::TimeSyncStatus, 2> TIME_SYNC{
    "Time Sync",
    {Member{"In Sync##", "1-synced, 0-Disabled or no PPS"}, Member{"PPS Delay##", "Seconds"}},
    &NORV_Data::system_time_sync_status, [](const norv::data_system::TimeSyncStatus& r, double (&v)[2]) {
        v[0] = r.time_sync;
        v[1] = r.last_pps_rcvd;
    }};

// Spacing of the IMU timestamps by sample index: the GPS time of week and
// the device's own clock, two series per recording.
void plotTimeDt(const Analysis::NorvAnalysisData& entry, Widget::PlottableGroupState& group, const std::string& id)
{
    std::vector<DataPlotState> plots(1);
    DataPlotState& plot = plots[0];
    bool anyPoint = false;
    // The shared GPS stamps take precedence when there are any; otherwise the count of the
    // sensor's own GPS stamps is used.
    auto stamps = [](const NORV_Data& m) {
        const size_t shared = m.sensor_shared_gps_timestamp.entries.size();
        return shared != 0 ? shared : m.sensor_gps_timestamp.entries.size();
    };
    eachLoaded(entry, [&](const NORV_Data& m) { return stamps(m) != 0; }, [&](NORV_Data& m, size_t i) {
        // Two slots per recording keep the numbers distinct: recording 3 uses 6 for GPS time and 7
        // for internal time.
        SeriesValues gps = addSeries(plot, m.display_name + " GPS Time", 2 * i);
        // Taken straight after addSeries, because the next call adds another axis setup and back()
        // would then mean that one.
        SeriesValues gpsX = plot.axisSetups.back().xValues;
        gpsX.reserve(stamps(m));
        const size_t n = stamps(m);
        // These counts are in nanoseconds: 1000000000 followed by 1002000000 gives a step of 0.002
        // s.
        const auto& reference = m.sensor_shared_reference_timestamp.entries;
        // Both kinds cover every index below their length: of equal length, one x list.
        const bool oneX = reference.size() == n;
        SeriesValues internal = addSeries(plot, m.display_name + " Internal Time", 2 * i + 1, oneX ? &gpsX : nullptr);
        SeriesValues internalX = plot.axisSetups.back().xValues;
        uint16_t week = 0;
        double before = 0.0;
        // A step needs a valid stamp at both ends, so the validity of index 0 is the starting
        // state. With stamps valid, valid, invalid, valid, valid, steps appear at indices 1 and 4
        // only, and no step bridges the gap.
        bool known = m.sensor_valid_tow_at_index(0, week, before, false);
        for (size_t k = 1; k < n; ++k)
        {
            double now = 0.0;
            const bool found = m.sensor_valid_tow_at_index(int(k), week, now, false);
            if (found && known)
            {
                gpsX.push_back(double(k));
                gps.push_back(Widget::stampStep(before, now));
            }
            known = found;
            before = now;
        }
        // Each count scaled on its own, so a count that goes backwards is a
        // negative step, never a wrapped one.
        for (size_t k = 1; k < reference.size(); ++k)
        {
            if (!oneX)
                internalX.push_back(double(k));
            // Subtracted as whole nanoseconds: their seconds would round.
            internal.push_back(static_cast<double>(static_cast<int64_t>(reference[k].second.nanoseconds -
                                                                        reference[k - 1].second.nanoseconds)) * 1e-9);
        }
        anyPoint = anyPoint || !gpsX.empty() || !internalX.empty();
    });
    if (anyPoint)
    {
        // The x values are sample indices rather than runtimes, hence the "Sample" axis label and
        // no use of a time base.
        const Member member{"Data Timestamp dt##", "dt (s)"};
        appendBlock(group, "Time dt", plots, &member, id, true, "Sample");
    }
}

} // namespace

void Analysis::plotSensorData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    const std::string id = identifier(entry.get());
    // Shared by all blocks below, which is sound because they use one time base. Only the last
    // list per recording is kept, so blocks with equal times gain most when they follow one
    // another.
    RuntimeLists lists;
    plotTimeDt(*entry, group, id);
    plotRecordingBlock(*entry, group, timeBase, id, COMP_EULER, lists);
    plotRecordingBlock(*entry, group, timeBase, id, ACCEL, lists);
    plotRecordingBlock(*entry, group, timeBase, id, GYRO, lists);
    plotRecordingBlock(*entry, group, timeBase, id, MAG, lists);
    plotRecordingBlock(*entry, group, timeBase, id, DELTA_VEL, lists);
    plotRecordingBlock(*entry, group, timeBase, id, DELTA_THETA, lists);
    plotRecordingBlock(*entry, group, timeBase, id, PRESSURE, lists);
    plotRecordingBlock(*entry, group, timeBase, id, SPEED, lists);
    plotRecordingBlock(*entry, group, timeBase, id, TEMPERATURE, lists);
}

void Analysis::plotSystemDataTimeSyncStatus(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    // A separate object, because this group is built in its own call with its own time base.
    RuntimeLists lists;
    if (entry && !entry->data.empty())
        plotRecordingBlock(*entry, group, timeBase, identifier(entry.get()), TIME_SYNC, lists);
}

} // namespace View
