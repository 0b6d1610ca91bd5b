// The Filter group of an entry: what the navigation filter wrote into the
// entry's recordings. Every block walks the recordings in list order, takes
// each distinct recording that holds its series, gives it one series per
// member plot (coloured by its place in the list) and appends one entry when
// it has something to show. Blocks with the same shape are rows of tables.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace View {

namespace {

using Widget::DataPlotState;
using Widget::MultiDataPlotState;
using Widget::SeriesValues;
using Series = DataPlotState::AxisSetup;

constexpr double PI = 3.141592653589793;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Widened to double before the multiplication, so the scaling adds no single-precision rounding.
// The Euler Angles row further down scales in float instead and must not be switched to this
// helper if its values are to stay the same.
double degrees(float radians) { return static_cast<double>(radians) * 180.0 / PI; }

// Title and axis label of one member plot. The title stops at "##" because Block::append adds the
// block id after it; in ImGui, text behind "##" counts towards the identity of a widget but is not
// displayed.
struct Member
{
    std::string title; // title literal, ending in "##"
    const char* yLabel;
};

// What the plot functions of one plotFilterData call share. It holds the entry and the group by
// reference, so it must not outlive either; t0 is the absolute time that becomes runtime 0.
struct Block
{
    const Analysis::NorvAnalysisData& entry;
    Widget::PlottableGroupState&      group;
    double                            t0;
    // Put behind the "##" of the titles, so that equal plots of two entries, such as two "Roll"
    // plots, keep separate ImGui identities.
    std::string                       id;

    // Runtime of an element; false for one before the time base or not a time at all.
    bool runtime(double time, double& x) const
    {
        // With t0 = 100, an element at 102.5 gets x = 2.5 and one at 99 gets -1 and is refused. x
        // is written in both cases, so callers must test the result before using it.
        x = time - t0;
        // A NaN fails the comparison and positive infinity fails isfinite, so both tests are
        // needed.
        return x >= 0.0 && std::isfinite(x);
    }

    // Calls body(model, k) for each distinct recording for which has(model)
    // holds; k is its place in the list. Returns how many were taken.
    template<class Has, class Body>
    size_t eachTaken(Has has, Body body) const
    {
        // Holds the recordings already used, compared by pointer. For a list of A, null, A, B that
        // all hold the series, body runs for A with k = 0 and for B with k = 3, and the result is
        // 2.
        std::vector<NORV_Data*> taken;
        for (size_t k = 0; k < entry.data.size(); ++k)
        {
            NORV_Data* model = entry.data[k].get();
            // The order of the tests matters: null is ruled out before has() dereferences the
            // pointer, and has() is not asked again about a recording already taken.
            if (!model || std::find(taken.begin(), taken.end(), model) != taken.end() || !has(*model))
                continue;
            taken.push_back(model);
            // k is the position in the entry's list and not the count taken so far, so a recording
            // keeps its colour from block to block even when an earlier one lacks a series.
            body(*model, k);
        }
        return taken.size();
    }

    // The member plots, titled and labelled, in one multi plot under `name`.
    void append(const std::string& name, std::vector<DataPlotState>& plots, const std::vector<Member>& members) const
    {
        auto multi = std::make_shared<MultiDataPlotState>();
        for (size_t i = 0; i < plots.size(); ++i)
        {
            plots[i].title = members[i].title + id;
            plots[i].xLabel = "Runtime (s)";
            plots[i].yLabel = members[i].yLabel;
            multi->plots.push_back(std::move(plots[i]));
        }
        // The name is also what addToEntry searches for, so renaming an entry means changing the
        // target of the additions that write to it.
        group.entries.push_back({multi, name});
    }
};

// A new series of a plot; its x list is `x` when given (shared), else its own.
SeriesValues addSeries(DataPlotState& plot, std::string label, size_t k, const SeriesValues* x = nullptr)
{
    Series s;
    s.label = std::move(label);
    // The modulo lets k be larger than the palette, at the price of repeating colours. Status
    // warnings and added series pass numbers here that are not list positions.
    s.color = Analysis::PLOT_COLORS[k % std::size(Analysis::PLOT_COLORS)];
    s.weight = 1.0f;
    if (x)
        s.xValues = *x;
    plot.axisSetups.push_back(s);
    return s.yValues;
}

// The prefix brings its own opening bracket and this adds the closing one: "External Aiding ("
// with label "A" gives "External Aiding (A)". A null prefix leaves the label as it is.
std::string wrapped(const char* prefix, const std::string& label)
{
    return prefix ? std::string(prefix) + label + ")" : label;
}

//----------------------------------------------------------------------------
// Blocks of three member plots, one point per element in each.

template<class T>
struct Triple
{
    const char*                name;
    std::array<Member, 3>      members;
    Timeseries<T> NORV_Data::* series;
    // Asked after the runtime test, so an element outside the time base counts neither as accepted
    // nor as refused.
    bool (*accept)(const T&);  // null: every element
    // Must set all three values, because they are pushed without a further check. The array
    // reference fixes the length at compile time, and a lambda used here cannot capture anything.
    void (*values)(const T&, double (&)[3]);
    const char* labelPrefix = nullptr; // "(" label ")" wraps the label when set
};

// Fills three plots from one series. Each recording adds one line per plot, and the three lines
// share a single x list. A recording whose elements are all skipped still gets its empty lines,
// and the entry is still appended.
template<class T>
void plotTriple(const Block& b, const Triple<T>& t)
{
    std::vector<DataPlotState> plots(3);
    // Summed over all recordings taken, so the reason below is set only when none of them gave a
    // single accepted element.
    size_t     accepted = 0, refused = 0;
    const size_t taken = b.eachTaken(
        [&](NORV_Data& m) { return !(m.*t.series).entries.empty(); },
        [&](NORV_Data& m, size_t k) {
            const auto& entries = (m.*t.series).entries;
            // Created per recording and handed to all three series. Each accepted element pushes
            // one x and one value to each y list, which keeps the four lists equally long.
            SeriesValues x;
            x.reserve(entries.size());
            SeriesValues y[3];
            for (int i = 0; i < 3; ++i)
            {
                // The series are added before the elements are read. Pushing to x and y later
                // still reaches the plots, because these are handles to the stored lists.
                y[i] = addSeries(plots[i], wrapped(t.labelPrefix, m.display_name), k, &x);
                y[i].reserve(entries.size());
            }
            for (const auto& e : entries)
            {
                double runtime;
                if (!b.runtime(e.first, runtime))
                    continue;
                // Refused elements leave no point and no gap marker, so the neighbours on either
                // side become adjacent samples of the line.
                if (t.accept && !t.accept(e.second))
                {
                    ++refused;
                    continue;
                }
                ++accepted;
                double v[3];
                t.values(e.second, v);
                x.push_back(runtime);
                for (int i = 0; i < 3; ++i)
                    y[i].push_back(v[i]);
            }
        });
    // No recording holds this series, so the group gets no entry at all. An addition that targets
    // this name then finds nothing and does nothing.
    if (taken == 0)
        return;
    // Records held but none valid: "no samples" would be untrue.
    if (accepted == 0 && refused > 0)
        for (DataPlotState& plot : plots)
            plot.emptyReason = "No valid sample: all " + std::to_string(refused) + " " + t.name
                               + " records are flagged not valid (valid flags 0: the filter gave no valid estimate for them).";
    b.append(t.name, plots, {t.members.begin(), t.members.end()});
}

// One set bit is enough, whichever it is; only a value of zero refuses the record.
template<class T>
bool validNotZero(const T& r) { return r.valid_flags != 0; }

// Usable for record types that have north, east and down members, here both the values and their
// uncertainties.
template<class T>
void northEastDown(const T& r, double (&v)[3])
{
    v[0] = r.north;
    v[1] = r.east;
    v[2] = r.down;
}

// The field is a template argument, so each use is a plain function without captures and fits the
// function pointer in a table row. V is the field's type and must allow indexing from 0 to 2.
template<class T, class V, V T::* field>
void vector3(const T& r, double (&v)[3])
{
    for (int i = 0; i < 3; ++i)
        v[i] = (r.*field)[i];
}

// As vector3, with each component turned from radians into degrees; the gyro bias rows use it to
// match their deg/s axis.
template<class T, class V, V T::* field>
void vector3Degrees(const T& r, double (&v)[3])
{
    for (int i = 0; i < 3; ++i)
        v[i] = degrees((r.*field)[i]);
}

// Builds the three titles by axis: "Estimated Accel Bias" and "##" give "X Estimated Accel
// Bias##", then the same with Y and Z. The after part must end in "##" for the id to follow.
std::array<Member, 3> xyz(const char* before, const char* after, const char* yLabel)
{
    return {Member{std::string("X ") + before + after, yLabel}, Member{std::string("Y ") + before + after, yLabel},
            Member{std::string("Z ") + before + after, yLabel}};
}

namespace f = norv::data_filter;
using norv::Vector3f;

// The member order is relied on elsewhere: AIDING_POS writes latitude, longitude and height to
// plots 0, 1 and 2 of the entry with this name.
const Triple<f::PositionLlh> POS_LLH{
    "Pos LLH",
    {Member{"Latitude##", "Deg"}, Member{"Longitude##", "Deg"}, Member{"WGS84 Ellipsoid Height##", "m"}},
    &NORV_Data::filter_position_llh, validNotZero<f::PositionLlh>, [](const f::PositionLlh& r, double (&v)[3]) {
        v[0] = r.latitude;
        v[1] = r.longitude;
        v[2] = r.ellipsoid_height;
    }};
// AIDING_VEL adds to this entry by name and by plot index, so north, east and down must stay in
// this order.
const Triple<f::VelocityNed> VEL_NED{
    "Vel NED", {Member{"North##", "m/s"}, Member{"East##", "m/s"}, Member{"Down##", "m/s"}},
    &NORV_Data::filter_velocity_ned, validNotZero<f::VelocityNed>, northEastDown<f::VelocityNed>};
// Yaw must stay the third member, because the dual antenna and external heading additions write to
// plot 2 of this entry.
const Triple<f::EulerAngles> EULER{
    "Euler Angles", {Member{"Roll##", "Deg"}, Member{"Pitch##", "Deg"}, Member{"Yaw##", "Deg"}},
    &NORV_Data::filter_euler_angles, validNotZero<f::EulerAngles>, [](const f::EulerAngles& r, double (&v)[3]) {
        // Multiplied in single precision as the device's own tools do.
        v[0] = static_cast<double>(r.roll * 180.0f) / PI;
        v[1] = static_cast<double>(r.pitch * 180.0f) / PI;
        v[2] = static_cast<double>(r.yaw * 180.0f) / PI;
    }};
// A null accept function plots the records whatever their valid flags say, so this block never
// reports a "No valid sample" reason.
const Triple<f::AccelBias> ACCEL_BIAS{"Accel Bias", xyz("Estimated Accel Bias", "##", "m/s2"),
                                      &NORV_Data::filter_accel_bias, nullptr,
                                      vector3<f::AccelBias, Vector3f, &f::AccelBias::bias>};
const Triple<f::GyroBias> GYRO_BIAS{"Gyro Bias", xyz("Estimated Gyro Bias", "##", "deg/s"),
                                    &NORV_Data::filter_gyro_bias, nullptr,
                                    vector3Degrees<f::GyroBias, Vector3f, &f::GyroBias::bias>};
const Triple<f::AntennaOffsetCorrection> ANT_OFFSET{
    "Ant Offset", xyz("GNSS Antenna Offset Correction [Sensor Frame]", "##", "m"),
    &NORV_Data::filter_antenna_offset_correction, nullptr,
    vector3<f::AntennaOffsetCorrection, Vector3f, &f::AntennaOffsetCorrection::offset>};

const Triple<f::PositionLlhUncertainty> POS_UNC{
    "Pos Unc",
    {Member{"North Position Uncertainty##", "m"}, Member{"East Position Uncertainty##", "m"},
     Member{"Down Position Uncertainty##", "m"}},
    &NORV_Data::filter_position_llh_uncertainty, nullptr, northEastDown<f::PositionLlhUncertainty>};
const Triple<f::VelocityNedUncertainty> VEL_UNC{
    "Vel Unc",
    {Member{"North Velocity Uncertainty##", "m/s"}, Member{"East Velocity Uncertainty##", "m/s"},
     Member{"Down Velocity Uncertainty##", "m/s"}},
    &NORV_Data::filter_velocity_ned_uncertainty, nullptr, northEastDown<f::VelocityNedUncertainty>};
const Triple<f::EulerAnglesUncertainty> ATT_UNC{
    "Att Unc",
    {Member{"Roll Attitude Uncertainty##", "Deg"}, Member{"Pitch Attitude Uncertainty##", "Deg"},
     Member{"Yaw Attitude Uncertainty##", "Deg"}},
    &NORV_Data::filter_euler_angles_uncertainty, nullptr, [](const f::EulerAnglesUncertainty& r, double (&v)[3]) {
        v[0] = degrees(r.roll);
        v[1] = degrees(r.pitch);
        v[2] = degrees(r.yaw);
    }};
const Triple<f::AccelBiasUncertainty> ACCEL_UNC{
    "Accel Unc", xyz("Accel Bias Uncertainty", "##", "m/s2"), &NORV_Data::filter_accel_bias_uncertainty, nullptr,
    vector3<f::AccelBiasUncertainty, Vector3f, &f::AccelBiasUncertainty::bias_uncert>};
const Triple<f::GyroBiasUncertainty> GYRO_UNC{
    "Gyro Bias Unc", xyz("Gyro Bias Uncertainty", "##", "deg/s"), &NORV_Data::filter_gyro_bias_uncertainty, nullptr,
    vector3Degrees<f::GyroBiasUncertainty, Vector3f, &f::GyroBiasUncertainty::bias_uncert>};
const Triple<f::AntennaOffsetCorrectionUncertainty> ANT_OFFSET_UNC{
    "Ant Offset Unc", xyz("GNSS Antenna Offset Correction Uncertainty [Sensor Frame]", "##", "m"),
    &NORV_Data::filter_antenna_offset_correction_uncertainty, nullptr,
    vector3<f::AntennaOffsetCorrectionUncertainty, Vector3f, &f::AntennaOffsetCorrectionUncertainty::offset_uncert>};
// Bit i of valid_flags belongs to axis i: flags of 5 (binary 101) give X and Z their values and Y
// a NaN. The NaN is pushed like a number, because the three axes share one x list and dropping it
// would shift the later Y values against their times.
const Triple<norv::commands_aiding::VelBodyFrame> BODY_FRAME_VEL{
    "Body Frame Vel", xyz("Body Frame Velocity", "##", "m/s"), &NORV_Data::aiding_vel_body_frame, nullptr,
    [](const norv::commands_aiding::VelBodyFrame& r, double (&v)[3]) {
        // An axis the source did not mark valid is a gap in its line.
        for (int i = 0; i < 3; ++i)
            v[i] = (r.valid_flags & (1u << i)) ? static_cast<double>(r.velocity[i]) : NaN;
    },
    "External Aiding ("};
// The vector is copied component by component as north, east, down, so the titles above must keep
// that order.
const Triple<f::RelPosNed> REL_POS_NED{
    "Rel Pos NED",
    {Member{"North Relative Position##", "m"}, Member{"East Relative Position##", "m"},
     Member{"Down Relative Position##", "m"}},
    &NORV_Data::filter_rel_pos_ned, validNotZero<f::RelPosNed>, [](const f::RelPosNed& r, double (&v)[3]) {
        for (int i = 0; i < 3; ++i)
            v[i] = r.relative_position[i];
    }};
const Triple<f::LinearAccel> LINEAR_ACCEL{"Linear Accel", xyz("Estimated Linear Accel", "##", "m/s2"),
                                          &NORV_Data::filter_linear_accel, nullptr,
                                          vector3<f::LinearAccel, Vector3f, &f::LinearAccel::accel>};

//----------------------------------------------------------------------------
// Per-receiver (or per-antenna) blocks over list series: run for n = 1 and 2,
// each adding its entry only when a record of receiver n was plotted.

template<class R, size_t N>
struct PerReceiver
{
    std::string (*name)(int n);
    std::array<Member, N> (*members)(int n);
    Timeseries<std::vector<R>> NORV_Data::* series;
    void (*values)(const R&, double (&)[N]);
};

// Reads the recordings once per receiver number and keeps only the records of that receiver.
// Records with a receiver id other than 1 or 2 are not plotted.
template<class R, size_t N>
void plotPerReceiver(const Block& b, const PerReceiver<R, N>& t)
{
    for (int n = 1; n <= 2; ++n)
    {
        std::vector<DataPlotState> plots(N);
        // Decides whether the entry is added. The count returned by eachTaken would not do, since
        // a recording can hold the series without a record of receiver n.
        size_t matched = 0;
        b.eachTaken([&](NORV_Data& m) { return !(m.*t.series).entries.empty(); },
                    [&](NORV_Data& m, size_t k) {
                        SeriesValues x;
                        SeriesValues y[N];
                        for (size_t i = 0; i < N; ++i)
                            y[i] = addSeries(plots[i], m.display_name, k, &x);
                        for (const auto& e : (m.*t.series).entries)
                        {
                            double runtime;
                            if (!b.runtime(e.first, runtime))
                                continue;
                            for (const R& r : e.second)
                            {
                                // An element is a list that may mix receivers. If it holds two
                                // records of receiver n, both are plotted at the same runtime.
                                if (r.receiver_id != n)
                                    continue;
                                double v[N];
                                t.values(r, v);
                                x.push_back(runtime);
                                for (size_t i = 0; i < N; ++i)
                                    y[i].push_back(v[i]);
                                ++matched;
                            }
                        }
                    });
        // Once one recording has matched, the others that hold the series keep their lines too,
        // even if those are empty.
        if (matched > 0)
        {
            const std::array<Member, N> members = t.members(n);
            b.append(t.name(n), plots, {members.begin(), members.end()});
        }
    }
}

// The caller supplies the spaces: "GNSS", 1, " Clock" gives "GNSS1 Clock", while "GNSS ", 1, "
// Clock Bias" gives "GNSS 1 Clock Bias".
std::string numbered(const char* before, int n, const char* after)
{
    return before + std::to_string(n) + after;
}

// A non-empty what needs a trailing space, as the bracket follows directly: n = 2 with
// "Uncertainty " gives "X Antenna 2 Offset Correction Uncertainty [Vehicle Frame]##".
std::array<Member, 3> antennaMembers(int n, const char* what)
{
    const std::string rest = std::to_string(n) + " Offset Correction " + what + "[Vehicle Frame]##";
    return {Member{"X Antenna " + rest, "m"}, Member{"Y Antenna " + rest, "m"}, Member{"Z Antenna " + rest, "m"}};
}

// Here what needs a leading space, unlike in antennaMembers: n = 1 with " Uncertainty" gives "GNSS
// 1 Clock Bias Uncertainty##".
std::array<Member, 2> clockMembers(int n, const char* what)
{
    return {Member{numbered("GNSS ", n, " Clock Bias") + what + "##", "Sec"},
            Member{numbered("GNSS ", n, " Clock Drift") + what + "##", "Sec/Sec"}};
}

const PerReceiver<f::ClockCorrection, 2> CLOCK{[](int n) { return numbered("GNSS", n, " Clock"); },
                                               [](int n) { return clockMembers(n, ""); },
                                               &NORV_Data::filter_clock_correction,
                                               [](const f::ClockCorrection& r, double (&v)[2]) {
                                                   v[0] = r.bias;
                                                   v[1] = r.bias_drift;
                                               }};
const PerReceiver<f::ClockCorrectionUncertainty, 2> CLOCK_UNC{
    [](int n) { return numbered("GNSS", n, " Clock Unc"); }, [](int n) { return clockMembers(n, " Uncertainty"); },
    &NORV_Data::filter_clock_correction_uncertainty, [](const f::ClockCorrectionUncertainty& r, double (&v)[2]) {
        v[0] = r.bias_uncertainty;
        v[1] = r.bias_drift_uncertainty;
    }};
const PerReceiver<f::MultiAntennaOffsetCorrection, 3> ANTENNA{
    [](int n) { return numbered("Ant", n, " Offset"); }, [](int n) { return antennaMembers(n, ""); },
    &NORV_Data::filter_multi_antenna_offset_correction,
    vector3<f::MultiAntennaOffsetCorrection, Vector3f, &f::MultiAntennaOffsetCorrection::offset>};
const PerReceiver<f::MultiAntennaOffsetCorrectionUncertainty, 3> ANTENNA_UNC{
    [](int n) { return numbered("Ant", n, " Offset Unc"); }, [](int n) { return antennaMembers(n, "Uncertainty "); },
    &NORV_Data::filter_multi_antenna_offset_correction_uncertainty,
    vector3<f::MultiAntennaOffsetCorrectionUncertainty, Vector3f,
            &f::MultiAntennaOffsetCorrectionUncertainty::offset_uncert>};

//----------------------------------------------------------------------------
// "Data dt": the spacing of the filter's timestamps, by sample index.
//
// One time base per series: a filter stamps its outputs by time since start
// until it knows GPS time, then by time of week. The series takes the stamps
// flagged valid when there are any (else all of them, one base too), and a
// spacing only between two stamps of that base and of weeks that can be
// subtracted: a week of 0 next to another is the other base, not a step.

constexpr double SECONDS_PER_WEEK = 604800.0;

// One timestamp as read by index. The defaults describe an unusable stamp, which is what an index
// that was never read remains.
struct FilterStamp
{
    bool     valid = false;
    uint16_t week = 0;
    double   tow = 0.0;
};

// Reads all stamps up front, because the choice of time base needs the whole series before the
// first spacing can be judged.
std::vector<FilterStamp> filterStamps(NORV_Data& m, size_t n)
{
    std::vector<FilterStamp> stamps(n);
    // The lookup takes an int index, so the loop stops before the cast could overflow. Stamps
    // beyond that keep their default of not valid.
    for (size_t j = 0; j < n && j <= static_cast<size_t>(INT32_MAX); ++j)
    {
        FilterStamp& s = stamps[j];
        s.valid = m.filter_valid_tow_at_index(static_cast<int>(j), s.week, s.tow, true);
    }
    return stamps;
}

// Sets dt and returns true only for a pair that may be subtracted. With validBase true both stamps
// must be flagged valid; with false no stamp in the series is, so this test lets them all through.
bool filterDtPair(const FilterStamp& before, const FilterStamp& now, bool validBase, double& dt)
{
    if (before.valid != validBase || now.valid != validBase)
        return false;
    // Weeks 0 and 0 pass, 2300 and 2301 pass, 0 and 2300 do not. Without this test that last pair
    // would add 2300 weeks to the spacing and flatten the rest of the plot.
    if (before.week != now.week && (before.week == 0 || now.week == 0))
        return false;
    // The week difference carries the step across a week boundary: from week 2300 to 2301 it
    // contributes 604800 s, which offsets the time of week starting again near zero.
    dt = (double(now.week) - double(before.week)) * SECONDS_PER_WEEK + Widget::stampStep(before.tow, now.tow);
    return std::isfinite(dt);
}

// Plots one line per recording in a single plot, not a multi plot, which is why the title and
// labels are set here and not by Block::append.
void plotDataDt(const Block& b)
{
    auto plot = std::make_shared<DataPlotState>();
    // The shared GPS timestamps win when there are any; otherwise the plain filter timestamps give
    // the number of samples. The same count decides whether a recording is taken and how many
    // stamps are read.
    auto count = [](NORV_Data& m) {
        return m.filter_shared_gps_timestamp.entries.empty() ? m.filter_timestamp.entries.size()
                                                             : m.filter_shared_gps_timestamp.entries.size();
    };
    const size_t taken = b.eachTaken([&](NORV_Data& m) { return count(m) > 0; },
                                     [&](NORV_Data& m, size_t k) {
                                         SeriesValues y = addSeries(*plot, "dt (" + m.display_name + ")", k);
                                         // No shared x was passed, so the new series has its own
                                         // list, fetched here from the series just added. It has
                                         // to be read before another series is appended, as it
                                         // relies on back().
                                         SeriesValues x = plot->axisSetups.back().xValues;
                                         const std::vector<FilterStamp> stamps = filterStamps(m, count(m));
                                         // Decided per recording: a single valid stamp is enough
                                         // to leave out the stamps not flagged valid.
                                         const bool validBase = std::any_of(stamps.begin(), stamps.end(),
                                                                            [](const FilterStamp& s) { return s.valid; });
                                         for (size_t j = 1; j < stamps.size(); ++j)
                                         {
                                             double dt = 0.0;
                                             if (filterDtPair(stamps[j - 1], stamps[j], validBase, dt))
                                             {
                                                 // x is the index of the later stamp of the pair. A
                                                 // refused pair is left out without renumbering, so
                                                 // the index still points at the sample in the
                                                 // series.
                                                 x.push_back(static_cast<double>(j));
                                                 y.push_back(dt);
                                             }
                                         }
                                     });
    if (taken == 0)
        return;
    plot->title = "Data Timestamp dt##" + b.id;
    plot->xLabel = "Sample";
    plot->yLabel = "dt (s)";
    b.group.entries.push_back({plot, "Data dt"});
}

//----------------------------------------------------------------------------
// "Status": mode, condition and the warning levels 1 to 8.

struct Warning
{
    const char* label;
    uint16_t    bit;
};
// The order carries meaning: the row index plus one is the plotted level, and it has to agree with
// the digit at the start of the label.
const Warning WARNINGS[] = {
    {"1-Pos", f::FilterStatusFlags::ZK7_POSITION_WARNING},
    {"2-Vel", f::FilterStatusFlags::ZK7_VELOCITY_WARNING},
    {"3-Roll/Pitch", f::FilterStatusFlags::ZK7_ROLL_PITCH_WARNING},
    {"4-Heading", f::FilterStatusFlags::ZK7_HEADING_WARNING},
    {"5-IMU Bias", f::FilterStatusFlags::ZK7_IMU_BIAS_WARNING},
    {"6-Clock", f::FilterStatusFlags::ZK7_GNSS_CLK_WARNING},
    {"7-Ant Lever Arm", f::FilterStatusFlags::ZK7_ANTENNA_LEVER_ARM_WARNING},
    {"8-Mounting Transform", f::FilterStatusFlags::ZK7_MOUNTING_TRANSFORM_WARNING},
};

// Plots 0 and 1 collect all recordings, and from plot 2 on each recording has its own. Two
// recordings therefore give four plots. All ten series of a recording share one x list, so each
// status record must push one value to each of them.
void plotStatus(const Block& b)
{
    // Mode and condition, then a warnings plot per recording: eight series
    // each, in colours of their own (a comparison's sixteen in one plot
    // would outrun the palette).
    std::vector<DataPlotState> plots(2);
    const size_t taken = b.eachTaken(
        [](NORV_Data& m) { return !m.filter_status.entries.empty(); },
        [&](NORV_Data& m, size_t k) {
            // Growing the vector may move the plots already in it. That is harmless here, because
            // the series are filled through list handles and no reference to a plot is kept.
            plots.emplace_back();
            SeriesValues x;
            SeriesValues mode = addSeries(plots[0], "Mode (" + m.display_name + ")", k, &x);
            SeriesValues condition = addSeries(plots[1], "Condition (" + m.display_name + ")", k, &x);
            SeriesValues warnings[std::size(WARNINGS)];
            // The colour number is the warning's index w, not the recording's k, since this plot
            // belongs to one recording.
            for (size_t w = 0; w < std::size(WARNINGS); ++w)
                warnings[w] = addSeries(plots.back(), std::string(WARNINGS[w].label) + " (" + m.display_name + ")",
                                        w, &x);
            for (const auto& e : m.filter_status.entries)
            {
                double runtime;
                if (!b.runtime(e.first, runtime))
                    continue;
                const uint16_t flags = e.second.status_flags;
                x.push_back(runtime);
                mode.push_back(static_cast<double>(static_cast<uint16_t>(e.second.filter_state)));
                // The masked bits are plotted as they stand, without a shift.
                condition.push_back(flags & f::FilterStatusFlags::ZK7_FILTER_CONDITION);
                // A set warning is drawn at its own level and a cleared one at 0: the Heading row
                // has w = 3 and plots 4. Warnings active together therefore do not cover each
                // other.
                for (size_t w = 0; w < std::size(WARNINGS); ++w)
                    warnings[w].push_back((flags & WARNINGS[w].bit) ? static_cast<double>(w + 1) : 0.0);
            }
        });
    if (taken == 0)
        return;
    // Must end up as long as plots, because append reads one member for each plot: two fixed ones
    // here and one more per recording in the loop below.
    std::vector<Member> members = {Member{"Mode##", "[1-Init, 2-VG, 3-AHRS, 4-Full Nav]"},
                                   Member{"Condition##", "[1-Stable, 2-Converging, 3-Recovering]"}};
    // Told apart by index, not by the recording's name: no user text in an id.
    for (size_t i = 2; i < plots.size(); ++i)
        members.push_back(Member{i == 2 ? "Warning Flags##" : "Warning Flags##" + std::to_string(i - 1),
                                 "[0-Valid, >0-Warning]"});
    b.append("Status", plots, members);
}

//----------------------------------------------------------------------------
// GNSS position aiding: the p-th record of each time, by position in its list.

struct Constellation
{
    const char* name;
    uint16_t    l1;
    uint16_t    l2;
};
// The plot code loops over exactly four rows, so adding one means changing those loops, the arrays
// and the L2 offset of 5 as well.
const Constellation CONSTELLATIONS[] = {
    {"GPS", f::GnssAidStatusFlags::GPS_L1, f::GnssAidStatusFlags::GPS_L2},
    {"GLONASS", f::GnssAidStatusFlags::GLO_L1, f::GnssAidStatusFlags::GLO_L2},
    {"Galileo", f::GnssAidStatusFlags::GAL_E1, f::GnssAidStatusFlags::GAL_E5},
    {"Beidou", f::GnssAidStatusFlags::BEI_B1, f::GnssAidStatusFlags::BEI_B2},
};

// True when the step between two times of week is plotted: both known and different.
bool stepPlotted(float now, float before) { return now != 0.0f && before != 0.0f && now != before; }

// These records stamp their time of week as a float, which near 3e5 s holds
// only steps of 1/32 s: a step of theirs is off by up to one of those, and
// the plot says so where that is coarser than a millisecond.
std::string floatStampNote(float largestTimeOfWeek)
{
    const float tow = std::fabs(largestTimeOfWeek);
    if (!std::isfinite(tow))
        return {};
    // The distance to the next larger float is the storage step at this value: for 300000 it is
    // 0.03125, which the code below writes as "1/32".
    const double step = static_cast<double>(std::nextafter(tow, INFINITY) - tow);
    if (!(step >= 1e-3))
        return {};
    std::ostringstream note;
    note << " (stamps stored in steps of ";
    if (step < 1.0)
        note << "1/" << std::lround(1.0 / step);
    else
        note << step;
    note << " s)";
    return note.str();
}

// The tests run in order of precedence: NO_FIX overrides the other flags, and an integer fix
// overrides the differential flag. A record with none of the three is a plain 3D fix, 1.
double fixStatus(uint16_t s)
{
    using F = f::GnssAidStatusFlags;
    if (s & F::NO_FIX)
        return 0;
    if (s & F::INTEGER_FIX)
        return 3;
    return (s & F::DIFFERENTIAL) ? 2 : 1;
}

// p counts from 1, and 0 is not allowed because records are read at p - 1. The entry is added as
// soon as a recording holds the series, even if none of its elements has a p-th record; its plots
// are then empty.
void plotPositionAiding(const Block& b, size_t p)
{
    std::vector<DataPlotState> plots(5);
    // Without a record read, the run is named by its position in the list.
    int receiver = static_cast<int>(p);
    // Follows only the steps that are plotted, so the note in the title describes the coarsest of
    // the points shown and is absent when there are none.
    float largestTow = 0.0f;
    const size_t taken = b.eachTaken(
        [](NORV_Data& m) { return !m.filter_gnss_pos_aid_status.entries.empty(); },
        [&](NORV_Data& m, size_t k) {
            const std::string& label = m.display_name;
            SeriesValues dt = addSeries(plots[0], "dt (" + label + ")", k);
            // The dt series needs its own x list, because the first element and steps refused by
            // stepPlotted give no dt point. The status series share the other list.
            SeriesValues dtX = plots[0].axisSetups.back().xValues;
            SeriesValues x;
            SeriesValues fix = addSeries(plots[1], "Fix Status (" + label + ")", k, &x);
            SeriesValues coupling = addSeries(plots[2], "Coupling Status (" + label + ")", k, &x);
            SeriesValues l1[4];
            SeriesValues l2[4];
            for (size_t c = 0; c < 4; ++c)
                l1[c] = addSeries(plots[3], std::string(CONSTELLATIONS[c].name) + " (" + label + ")", k + c, &x);
            for (size_t c = 0; c < 4; ++c)
                l2[c] = addSeries(plots[4], std::string(CONSTELLATIONS[c].name) + " (" + label + ")", k + c, &x);
            const auto& entries = m.filter_gnss_pos_aid_status.entries;
            for (size_t j = 0; j < entries.size(); ++j)
            {
                double runtime;
                // An element may list fewer than p receivers; it is skipped here, before p - 1 is
                // used as an index.
                if (!b.runtime(entries[j].first, runtime) || entries[j].second.size() < p)
                    continue;
                const f::GnssPosAidStatus& record = entries[j].second[p - 1];
                // Overwritten by each record read, so the last one read names the entry and its
                // plots.
                receiver = record.receiver_id;
                if (j > 0)
                {
                    const auto& previous = entries[j - 1].second;
                    if (previous.size() < p)
                        continue;
                    const float before = previous[p - 1].time_of_week;
                    if (stepPlotted(record.time_of_week, before))
                    {
                        dtX.push_back(runtime);
                        dt.push_back(static_cast<double>(record.time_of_week - before));
                        largestTow = std::max(largestTow, std::fabs(record.time_of_week));
                    }
                }
                const uint16_t s = record.status;
                x.push_back(runtime);
                fix.push_back(fixStatus(s));
                coupling.push_back((s & f::GnssAidStatusFlags::TIGHT_COUPLING) ? 1 : 0);
                for (size_t c = 0; c < 4; ++c)
                {
                    // L1 signals are drawn at levels 1 to 4 and L2 signals at 5 to 8: Galileo,
                    // with c = 2, gives 3 in the L1 plot and 7 in the L2 plot, and 0 when not
                    // used.
                    l1[c].push_back((s & CONSTELLATIONS[c].l1) ? static_cast<double>(c + 1) : 0.0);
                    l2[c].push_back((s & CONSTELLATIONS[c].l2) ? static_cast<double>(c + 5) : 0.0);
                }
            }
        });
    if (taken == 0)
        return;
    const std::string n = "GNSS" + std::to_string(receiver);
    const char* signals = "[0-Not Used, >0-Used]";
    b.append(n + " Position Aiding", plots,
             {Member{n + " Update Dt" + floatStampNote(largestTow) + "##", "dt (s)"}, Member{n + " Fix Status##", "[0-None, 1-3D, 2-RTK-Float, 3-RTK-Fix]"},
              Member{n + " Coupling Status##", "[0-Loose, 1-Tight]"},
              Member{n + " L1 Signals Processed (valid in tight-coupling only)##", signals},
              Member{n + " L2 Signals Processed (valid in tight-coupling only)##", signals}});
}

//----------------------------------------------------------------------------
// Aiding-measurement summaries: one entry per reported type, in type order.

struct AidingName
{
    uint8_t     type;
    const char* name;
};
// The order of the rows is the order in which the entries are added. A type without a row is not
// plotted.
const AidingName AIDING_NAMES[] = {
    {0x01, "GNSS Pos/Vel Summary"},   {0x02, "Dual Antenna Summary"},     {0x03, "Ext. Heading Summary"},
    {0x04, "Int. Pressure Summary"},  {0x05, "Int. Mag Summary"},         {0x06, "Ext. Speed Summary"},
    {0x21, "Aid. ECEF Pos Summary"},  {0x22, "Aid. LLH Pos Summary"},     {0x28, "Aid. ECEF Vel Summary"},
    {0x29, "Aid. NED Vel Summary"},   {0x2A, "Aid. Body Frame Vel Summary"}, {0x31, "Aid. True Heading Summary"},
};

struct Warned
{
    const char* label;
    uint8_t     bit;
};
// As with the status warnings, the row index plus one is the plotted level and must match the
// digit in the label.
const Warned INDICATOR_WARNINGS[] = {
    {"1-Residuals High", f::FilterMeasurementIndicator::RESIDUAL_HIGH_WARNING},
    {"2-Sample Time", f::FilterMeasurementIndicator::SAMPLE_TIME_WARNING},
    {"3-Configuration", f::FilterMeasurementIndicator::CONFIGURATION_ERROR},
    {"4-Num Measurements", f::FilterMeasurementIndicator::MAX_NUM_MEAS_EXCEEDED},
};

// Works in two passes. The first sorts the records of all recordings by type, each with its
// runtime; the second builds one entry per type that received any. The lines are not separated by
// recording, so their labels carry no recording name.
void plotAidingSummaries(const Block& b)
{
    std::map<uint8_t, std::vector<std::pair<double, f::AidingMeasurementSummary>>> collected;
    // Creates an empty list for each known type, so that the lookup below finds known types and
    // passes over the others.
    for (const AidingName& row : AIDING_NAMES)
        collected[row.type];
    b.eachTaken([](NORV_Data& m) { return !m.filter_aiding_measurement_summary.entries.empty(); },
                [&](NORV_Data& m, size_t) {
                    for (const auto& e : m.filter_aiding_measurement_summary.entries)
                    {
                        double runtime;
                        if (!b.runtime(e.first, runtime))
                            continue;
                        for (const f::AidingMeasurementSummary& s : e.second)
                        {
                            auto row = collected.find(static_cast<uint8_t>(s.type));
                            if (row != collected.end())
                                row->second.emplace_back(runtime, s);
                        }
                    }
                });
    for (const AidingName& row : AIDING_NAMES)
    {
        const auto& pairs = collected[row.type];
        if (pairs.empty())
            continue;
        std::vector<DataPlotState> plots(4);
        // Separate x list for the steps, as the first record and refused steps have none; the
        // indicator series below share x and get one value per record.
        SeriesValues dt = addSeries(plots[0], "Data dt", 0);
        SeriesValues dtX = plots[0].axisSetups.back().xValues;
        SeriesValues x;
        SeriesValues enabled = addSeries(plots[1], "Enabled", 0, &x);
        SeriesValues used = addSeries(plots[2], "Used", 0, &x);
        SeriesValues warnings[std::size(INDICATOR_WARNINGS)];
        for (size_t w = 0; w < std::size(INDICATOR_WARNINGS); ++w)
            warnings[w] = addSeries(plots[3], INDICATOR_WARNINGS[w].label, w, &x);
        float largestTow = 0.0f;
        for (size_t i = 0; i < pairs.size(); ++i)
        {
            const auto& [runtime, s] = pairs[i];
            // The index test comes first, since the first record has no predecessor to read.
            if (i > 0 && stepPlotted(s.time_of_week, pairs[i - 1].second.time_of_week))
            {
                dtX.push_back(runtime);
                dt.push_back(static_cast<double>(s.time_of_week - pairs[i - 1].second.time_of_week));
                largestTow = std::max(largestTow, std::fabs(s.time_of_week));
            }
            const uint8_t indicator = s.indicator;
            x.push_back(runtime);
            enabled.push_back((indicator & f::FilterMeasurementIndicator::ENABLED) ? 1 : 0);
            used.push_back((indicator & f::FilterMeasurementIndicator::USED) ? 1 : 0);
            // Several indicator bits can be set at once; each is drawn on its own line, at 1 to 4
            // when set and at 0 otherwise.
            for (size_t w = 0; w < std::size(INDICATOR_WARNINGS); ++w)
                warnings[w].push_back((indicator & INDICATOR_WARNINGS[w].bit) ? static_cast<double>(w + 1) : 0.0);
        }
        b.append(row.name, plots,
                 {Member{"Update Dt" + floatStampNote(largestTow) + "##", "dt (s)"}, Member{"Enabled##", "[0-Disabled, 1-Enabled]"},
                  Member{"Used##", "[0-Not Used, 1-Used]"}, Member{"Warnings##", "Warning Indicator"}});
    }
}

//----------------------------------------------------------------------------
// Series added to entries built above, found by name.

template<class T, size_t N>
struct Addition
{
    Timeseries<T> NORV_Data::* series;
    const char*                target;
    std::array<size_t, N>      plots;       // member plots written to
    const char*                labelPrefix;
    size_t                     colourShift; // added to the target plot's series count
    // x of an element, false to skip it.
    bool (*x)(const Block&, double time, const T&, double& x);
    void (*values)(const T&, double (&)[N]);
};

// Does nothing when the target entry is absent, so external aiding data is not shown if the filter
// block it belongs to was not built. The target must therefore be appended before this is called.
template<class T, size_t N>
void addToEntry(const Block& b, const Addition<T, N>& a)
{
    b.eachTaken([&](NORV_Data& m) { return !(m.*a.series).entries.empty(); },
                [&](NORV_Data& m, size_t) {
                    Widget::PlottableGroupEntry* found = b.group.find(a.target);
                    // Entries can hold a single plot or a multi plot; the cast gives null for the
                    // former, and the test below covers that and a missing entry alike.
                    auto* multi = found ? dynamic_cast<MultiDataPlotState*>(found->plot.get()) : nullptr;
                    // Only the multi plot with the member plots written to.
                    if (!multi || multi->plots.size() <= *std::max_element(a.plots.begin(), a.plots.end()))
                        return;
                    SeriesValues x;
                    SeriesValues y[N];
                    for (size_t i = 0; i < N; ++i)
                    {
                        DataPlotState& plot = multi->plots[a.plots[i]];
                        // The plot's series are coloured by recording, not by count:
                        // the next colour no series of it has yet.
                        size_t colour = plot.axisSetups.size() + a.colourShift;
                        // At most one round through the palette. If all colours are taken, colour
                        // has advanced by a full palette length and the modulo in addSeries yields
                        // the starting colour again.
                        for (size_t tried = 0; tried < std::size(Analysis::PLOT_COLORS); ++tried, ++colour)
                            if (std::none_of(plot.axisSetups.begin(), plot.axisSetups.end(), [&](const Series& s) {
                                    const ImVec4& c = Analysis::PLOT_COLORS[colour % std::size(Analysis::PLOT_COLORS)];
                                    return s.color.x == c.x && s.color.y == c.y && s.color.z == c.z;
                                }))
                                break;
                        y[i] = addSeries(plot, a.labelPrefix + m.display_name + ")", colour, &x);
                    }
                    for (const auto& e : (m.*a.series).entries)
                    {
                        double runtime;
                        // The row decides the x value; an element it refuses leaves no point, and
                        // x and the y lists stay equally long.
                        if (!a.x(b, e.first, e.second, runtime))
                            continue;
                        double v[N];
                        a.values(e.second, v);
                        x.push_back(runtime);
                        for (size_t i = 0; i < N; ++i)
                            y[i].push_back(v[i]);
                    }
                });
}

// Adapts Block::runtime to the signature an Addition needs, for records that are placed by the
// time they are stored under. The record itself is not used.
template<class T>
bool elementTime(const Block& b, double time, const T&, double& x)
{
    return b.runtime(time, x);
}

namespace a = norv::commands_aiding;

// Its shift of 0 starts the colour search at the series count, while the external aiding rows
// start one further on.
const Addition<f::GnssDualAntennaStatus, 1> DUAL_ANTENNA_YAW{
    &NORV_Data::filter_gnss_dual_antenna_status, "Euler Angles", {2}, "Dual Antenna (", 0,
    [](const Block& b, double, const f::GnssDualAntennaStatus& r, double& x) {
        // Placed by its own time of week within the time base's week.
        x = static_cast<double>(r.time_of_week) - std::fmod(b.t0, 604800.0);
        return x >= 0.0 && std::isfinite(x);
    },
    [](const f::GnssDualAntennaStatus& r, double (&v)[1]) { v[0] = degrees(r.heading); }};
const Addition<a::PosLlh, 3> AIDING_POS{&NORV_Data::aiding_pos_llh, "Pos LLH", {0, 1, 2}, "External Aiding (", 1,
                                        elementTime<a::PosLlh>, [](const a::PosLlh& r, double (&v)[3]) {
                                            v[0] = r.latitude;
                                            v[1] = r.longitude;
                                            v[2] = r.height;
                                        }};
const Addition<a::VelNed, 3> AIDING_VEL{&NORV_Data::aiding_vel_ned, "Vel NED", {0, 1, 2}, "External Aiding (", 1,
                                        elementTime<a::VelNed>, vector3<a::VelNed, Vector3f, &a::VelNed::velocity>};
// Heading goes to plot 2, the yaw plot, in degrees like the filter's own yaw, so the two lines can
// be compared directly.
const Addition<a::HeadingTrue, 1> AIDING_HEADING{
    &NORV_Data::aiding_heading_true, "Euler Angles", {2}, "External Aiding (", 1, elementTime<a::HeadingTrue>,
    [](const a::HeadingTrue& r, double (&v)[1]) { v[0] = degrees(r.heading); }};

} // namespace

// Appends the blocks to the group in call order, so moving a call moves its entry. A null entry or
// one without recordings leaves the group untouched.
void Analysis::plotFilterData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    std::ostringstream identifier;
    // The address serves as the id, since two entries alive at the same time cannot share one. It
    // changes between runs, so it is no key for anything stored.
    identifier << static_cast<const void*>(entry.get());
    const Block b{*entry, group, timeBase, identifier.str()};

    plotDataDt(b);
    plotStatus(b);
    // Called once for the first and once for the second record of each element; further records
    // are not plotted.
    plotPositionAiding(b, 1);
    plotPositionAiding(b, 2);
    plotAidingSummaries(b);
    plotTriple(b, POS_LLH);
    plotTriple(b, VEL_NED);
    plotTriple(b, REL_POS_NED);
    plotTriple(b, EULER);
    plotTriple(b, ACCEL_BIAS);
    plotTriple(b, GYRO_BIAS);
    plotPerReceiver(b, CLOCK);
    plotPerReceiver(b, ANTENNA);
    plotTriple(b, ANT_OFFSET);

    plotTriple(b, POS_UNC);
    plotTriple(b, VEL_UNC);
    plotTriple(b, ATT_UNC);
    plotTriple(b, ACCEL_UNC);
    plotTriple(b, GYRO_UNC);
    plotPerReceiver(b, ANTENNA_UNC);
    plotTriple(b, ANT_OFFSET_UNC);
    plotPerReceiver(b, CLOCK_UNC);
    // The four additions must come after the Pos LLH, Vel NED and Euler Angles blocks above,
    // because they look these entries up in the group. Their own order matters too: each starts
    // its colour search from the series already in the plot.
    addToEntry(b, DUAL_ANTENNA_YAW);
    addToEntry(b, AIDING_POS);
    addToEntry(b, AIDING_VEL);
    addToEntry(b, AIDING_HEADING);
    plotTriple(b, BODY_FRAME_VEL);
    plotTriple(b, LINEAR_ACCEL);

    // Filter packets the load could not store leave plots empty: say so on them.
    uint64_t untimed = 0;
    for (const std::shared_ptr<NORV_Data>& model : entry->data)
        untimed += model ? model->filter_untimed_packet_count : 0;
    if (untimed == 0)
        return;
    const std::string reason = "No data: " + std::to_string(untimed)
        + " filter (0x82) packets were not stored, having no time of their own (no filter timestamp in the "
          "message format).";
    // Runs last so that it reaches all entries appended above. It walks the whole group, including
    // entries that were in it before the call, and handles the two kinds of plot separately
    // because a multi plot keeps the reason on its members.
    for (auto& e : group.entries)
    {
        if (auto* plot = dynamic_cast<DataPlotState*>(e.plot.get()))
            plot->emptyReason = reason;
        else if (auto* multi = dynamic_cast<MultiDataPlotState*>(e.plot.get()))
            for (DataPlotState& member : multi->plots)
                member.emptyReason = reason;
    }
}

} // namespace View
