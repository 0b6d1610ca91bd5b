/*
 * Applies the settings document to the replay and to the live filter settings. Small readers fetch
 * a value by section and key, check its type and, for integers, its range, and pass it to an
 * assignment. A missing or empty value leaves the current setting alone, while one of the wrong
 * type throws a JSON library exception. Assignments take effect at once from top to bottom, so a
 * throw part way leaves the earlier ones in place, and where two keys write one field the later
 * one wins.
 */
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "simulations/zr7/simulation/zr7_simulation.h"

using nlohmann::json;

namespace {

// These must match the document's section names exactly; a section under another name reads as
// missing and its keys change nothing.
const char* const kSimulation = "Simulation Configuration";
const char* const kSensor     = "Sensor Configuration";
const char* const kFilter     = "Lumaris Filter Configuration";

// The value at section/key when it is there and not null, [] or {}. A
// section that is not an object throws the library's type error.
json* present(json& root, const char* section, const char* key)
{
    // On a mutable object, operator[] inserts a null for a name it does not find, so looking up a
    // value can add null members to the settings document.
    json& s = root[section];
    // Stops before the next look-up, because indexing a null value by key would turn it into an
    // object.
    if (s.is_null())
        return nullptr;
    json& v = s[key];
    // empty() is false for scalars, so false, 0 and even an empty string count as present.
    return v.empty() ? nullptr : &v;
}

// The same rule for an object already found. Pointers from earlier look-ups stay usable, since
// inserting a key into the library's default map moves no other member.
json* present_in(json& object, const char* key)
{
    json& v = object[key];
    return v.empty() ? nullptr : &v;
}

// Throws the library's own exception type, so a handler for json::type_error also catches the
// checks made here.
[[noreturn]] void type_error(const std::string& text)
{
    throw json::type_error::create(302, text, nullptr);
}

// A JSON number of any kind; a boolean is not one.
double number(const json& v)
{
    if (!v.is_number())
        type_error(std::string("type must be number, but is ") + v.type_name());
    return v.get<double>();
}

// A number for a key of integer type T, cut toward zero; one outside T's
// range (where the conversion would be undefined) is refused by name.
template<class T>
T whole(const json& v, const char* key)
{
    const double     x  = number(v);
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    // The margin of one matches the cut toward zero: for uint8_t, 255.9 gives 255 and -0.5 gives
    // 0, while 256 and -1 are refused. Writing the test negated refuses NaN as well. For int64_t
    // the added 1 is lost in rounding, and the strict comparison still keeps 2^63 out.
    if (!(x > lo - 1.0 && x < hi + 1.0)) {
        char given[32];
        std::snprintf(given, sizeof given, "%g", x);
        throw json::out_of_range::create(406,
                                         std::string("\"") + key + "\" must lie from " +
                                             std::to_string(+std::numeric_limits<T>::min()) + " to " +
                                             std::to_string(+std::numeric_limits<T>::max()) + ", but is " + given,
                                         nullptr);
    }
    return static_cast<T>(x);
}

// A single element that is not a number throws, so a partial list is never returned.
std::vector<double> numbers(const json& v)
{
    if (!v.is_array())
        type_error(std::string("type must be array, but is ") + v.type_name());
    std::vector<double> out;
    out.reserve(v.size());
    for (const json& e : v)
        out.push_back(number(e));
    return out;
}

// A three-number list; a shorter one is refused by name, never read past.
Navigation::Vec3 three(const json& v, const char* key)
{
    // Numbers past the third must still be numbers, but are otherwise ignored.
    const std::vector<double> x = numbers(v);
    if (x.size() < 3)
        type_error(std::string("\"") + key + "\" must hold three numbers, but holds " + std::to_string(x.size()));
    return {x[0], x[1], x[2]};
}

}  // namespace

// A key left out does not restore a default: on a repeated call the setting keeps its last value.
void Zr7Simulation::set_simulation_settings()
{
    json& root = settings;
    // flag takes a JSON boolean and throws on 0 or 1; value takes any JSON number.
    auto  flag = [&](const char* section, const char* key, auto&& apply) {
        if (json* v = present(root, section, key))
            apply(v->get<bool>());
    };
    auto  value = [&](const char* section, const char* key, auto&& apply) {
        if (json* v = present(root, section, key))
            apply(number(*v));
    };
    auto& f   = filter.settings.live;
    auto& src = f.sources;

    flag(kSimulation, "Enable Imu Data To Output", [&](bool b) { imu_data_to_output = b; });
    flag(kSimulation, "Enable Gnss Data To Output", [&](bool b) { gnss_data_to_output = b; });
    flag(kSimulation, "Enable Differential EKF Data To Output", [&](bool b) { differential_ekf_to_output = b; });
    value(kSimulation, "Start Time", [&](double x) { start_time = x; });
    value(kSimulation, "Stop Time", [&](double x) { stop_time = x; });
    if (json* v = present(root, kSimulation, "Gnss Sampling Period ns"))
        gnss_sampling_period_ns = whole<int64_t>(*v, "Gnss Sampling Period ns");
    // The period never goes below 0.01: 50 Hz gives 0.02, and 500 Hz gives 0.01. A rate of zero or
    // less gives 1.0 and avoids the division.
    value(kSimulation, "Output Data Rate Hz",
          [&](double r) { output_period = r > 0 ? std::max(0.01, 1.0 / r) : 1.0; });
    flag(kSimulation, "GNSS Outage Enabled", [&](bool b) { gnss_outage_enabled = b; });
    value(kSimulation, "GNSS Outage Start Time", [&](double x) { gnss_outage_start = x; });
    value(kSimulation, "GNSS Outage Stop Time", [&](double x) { gnss_outage_stop = x; });

    // Source numbers count from 1 and src from 0, so source 6 is src[5]. The tracking flags
    // further down index src directly.
    const std::pair<const char*, int> translations[] = {
        {"GNSS Antenna 1", 6}, {"GNSS Antenna 2", 7}, {"Vehicle Zero-Point Offset", 9}};
    for (const auto& [key, source] : translations)
        if (json* v = present(root, kSensor, key))
            src[static_cast<size_t>(source - 1)].config.set_transform_p(three(*v, key));

    auto byte = [&](const char* section, const char* key, auto&& apply) {
        if (json* v = present(root, section, key))
            apply(whole<uint8_t>(*v, key));
    };
    byte(kFilter, "Heading Alignment Selector", [&](uint8_t x) { f.ins.heading_alignment_selector = x; });
    // Zero also clears the user heading. Any other value needs an Initial Heading and is stored as
    // 1; without one, both method and heading stay as they were. An Initial Heading of 0 counts as
    // given.
    byte(kFilter, "Heading Alignment Method", [&](uint8_t x) {
        if (x == 0) {
            f.ins.heading_alignment_method = 0;
            f.ins.user_initial_heading_deg = 0.0f;
        } else if (json* h = present(root, kFilter, "Initial Heading")) {
            f.ins.heading_alignment_method = 1;
            f.ins.user_initial_heading_deg = static_cast<float>(number(*h));
        }
    });
    flag(kFilter, "Vert Gyro Enabled", [&](bool b) { f.vertical_gyro = b; });
    flag(kFilter, "Angular ZUPT Enable", [&](bool b) { f.angular_zupt = b; });
    value(kFilter, "Angular ZUPT Threshold", [&](double x) { f.angular_zupt_threshold = x; });
    // Documents of the earlier writer name this key without "Constraint".
    if (present(root, kFilter, "Wheeled Vehicle Constraint Enable"))
        flag(kFilter, "Wheeled Vehicle Constraint Enable", [&](bool b) { f.wheeled_vehicle_constraint = b; });
    else
        flag(kFilter, "Wheeled Vehicle Enable", [&](bool b) { f.wheeled_vehicle_constraint = b; });
    flag(kFilter, "Dual Antenna Measurements Enabled", [&](bool b) { f.dual_antenna_meas = b; });
    flag(kFilter, "Pressure Measurements Enabled", [&](bool b) { f.pressure_meas[0] = b; });
    flag(kFilter, "Magnetometer Measurements Enabled", [&](bool b) { f.mag_meas[0] = b; });
    // Must stay ahead of Enable Tight Coupling, which writes gnss_carrier_meas again: velocity
    // true with tight coupling false leaves velocity on and carrier off. When that key is missing,
    // carrier follows velocity.
    flag(kFilter, "GNSS Velocity Measurements Enabled", [&](bool b) { f.gnss_vel_meas = f.gnss_carrier_meas = b; });
    flag(kFilter, "GNSS Position Measurements Enabled", [&](bool b) { f.gnss_pos_meas = b; });
    flag(kFilter, "Prefer GNSS Pos ECEF", [&](bool b) { f.prefer_gnss_pos_ecef = b; });
    flag(kFilter, "Prefer GNSS Vel ECEF", [&](bool b) { f.prefer_gnss_vel_ecef = b; });
    flag(kFilter, "Enable Tight Coupling", [&](bool b) { f.gnss_carrier_meas = b; });
    flag(kFilter, "Veh. Velocity Measurements Enabled", [&](bool b) { f.vehicle_velocity_meas = b; });
    flag(kFilter, "Ext. Heading Measurements Enabled", [&](bool b) { f.heading_meas = f.ext_heading_meas = b; });
    flag(kFilter, "Odometer Measurements Enabled", [&](bool b) { f.odometer_meas = b; });
    flag(kFilter, "Antenna Offset Error Tracking Enabled",
         [&](bool b) { src[5].config.tracking_enabled = src[6].config.tracking_enabled = b; });
    flag(kFilter, "Wheeled Vehicle Alignment Tracking", [&](bool b) { src[8].config.tracking_enabled = b; });
    flag(kFilter, "Odometer Alignment Tracking", [&](bool b) { src[9].config.tracking_enabled = b; });
    flag(kFilter, "Odometer Scale Factor Tracking", [](bool) {});
    // 2 and 3 are kept; any other byte, 0 included, becomes 1.
    byte(kFilter, "Declination Source", [&](uint8_t d) { f.declination_source = d == 2 || d == 3 ? d : 1; });
    byte(kFilter, "Adaptive Filter Level", [&](uint8_t x) { f.adaptive_filter_level = x; });
    // Milliseconds in the document become seconds in the filter: 2500 is stored as 2.5.
    value(kFilter, "Adaptive Filter Lockup Threshold", [&](double x) { f.adaptive_filter_lockup_s = x / 1000.0; });
    flag(kFilter, "Adaptive Filter Vibration Enabled", [&](bool b) { f.adaptive_filter_vibration = b; });
    value(kFilter, "Adaptive Filter Vibration Tau", [&](double x) { f.ins.vibration_tau = x; });
    value(kFilter, "Adaptive Filter Vibration Position Coefficient",
          [&](double x) { f.ins.vibration_position_coefficient = x; });
    value(kFilter, "Adaptive Filter Vibration Velocity Coefficient",
          [&](double x) { f.ins.vibration_velocity_coefficient = x; });

    // Aiding frames are checked but configure nothing.
    for (const char* key : {"Aiding Frame 1", "Aiding Frame 2"}) {
        json* frame = present(root, kFilter, key);
        if (!frame)
            continue;
        json* id          = present_in(*frame, "ID");
        json* format      = present_in(*frame, "Rotation Format");
        json* translation = present_in(*frame, "Translation");
        json* rotation    = present_in(*frame, "Rotation");
        if (!id || !format || !translation || !rotation)
            continue;
        // A frame with a part missing has been skipped by now. All four parts are converted before
        // the range test, so a wrong type throws even when the ID would cause a skip.
        const int32_t             n   = whole<int32_t>(*id, "ID");
        const int32_t             fmt = whole<int32_t>(*format, "Rotation Format");
        const std::vector<double> p   = numbers(*translation);
        const std::vector<double> q   = numbers(*rotation);
        if (n < 1 || n > 9 || p.size() != 3 || q.size() < 3)
            continue;
        if (fmt == 1)
            (void)SO3<double>(q[0], q[1], q[2]);
        else if (fmt == 2 && q.size() >= 4)
            (void)SO3<double>(quat<double>{q[0], q[1], q[2], q[3]}, true);
    }

    const std::pair<const char*, double*> biases[] = {{"User Gyro Bias", user_gyro_bias},
                                                       {"User Accel Bias", user_accel_bias}};
    // A list shorter than three replaces the leading axes and keeps the others: [0.1] changes the
    // first alone. get_imu_sample subtracts these biases after applying imu_transform, so they are
    // given in the transformed axes.
    for (const auto& [key, target] : biases)
        if (json* v = present(root, kSensor, key)) {
            const std::vector<double> x = numbers(*v);
            std::copy_n(x.begin(), std::min<size_t>(x.size(), 3), target);
        }

    value(kFilter, "Initial Gyro Bias Uncertainty", [&](double x) { f.ins.initial_gyro_bias_sigma = x; });
    value(kFilter, "Initial Accel Bias Uncertainty", [&](double x) { f.ins.initial_accel_bias_sigma = x; });
    value(kFilter, "Velocity Random Walk", [&](double x) { f.ins.velocity_random_walk = x; });
    value(kFilter, "Position Random Walk", [&](double x) { f.ins.position_random_walk = x; });
    value(kFilter, "Angle Random Walk", [&](double x) { f.ins.angle_random_walk = x; });
    value(kFilter, "Gyro Bias Random Walk", [&](double x) { f.ins.gyro_bias_random_walk = x; });
    value(kFilter, "Accel Bias Random Walk", [&](double x) { f.ins.accel_bias_random_walk = x; });
    // The keys run from "GP Value 0" to "GP Value 3", and each may be missing on its own.
    for (int k = 0; k < 4; ++k) {
        const std::string key = "GP Value " + std::to_string(k);
        value(kFilter, key.c_str(), [&](double x) { filter.gp_values[k] = x; });
    }
}
