/*
 * Turns a data field's descriptor pair into a display name. Constant tables hold the source text
 * for each field, and the constructor runs them through prettyName into one map per table, so a
 * later lookup only searches and copies. getName asks namesFor which map applies and then looks up
 * the field descriptor in it. A pair that matches nothing still gets a readable text containing
 * its numbers, and the return value tells the two cases apart.
 */
#include "device/data_dictionary.h"

#include "app/text_format.h"
#include "protocol/generated/set_numbers.h"

#include <cstdio>

namespace Device {

namespace {

// One table row. The text is raw input for prettyName, so record names and finished titles can
// stand side by side in a table.
struct Source
{
    uint8_t     field;
    const char* text; // a record name or a finished title, as the metadata gives it
};

// Field numbers have meaning only within their table: 0x01 is raw_accel here but LLH Position in
// the filter table. Numbers left out, such as 0x13 and 0x15, fall through to the unknown text in
// getName.
constexpr Source SENSOR_SOURCES[] = {
    {0x01, "raw_accel"},
    {0x02, "raw_gyro"},
    {0x03, "raw_mag"},
    {0x04, "scaled_accel"},
    {0x05, "scaled_gyro"},
    {0x06, "scaled_mag"},
    {0x07, "delta_theta"},
    {0x08, "delta_velocity"},
    {0x09, "Complementary Filter Orientation Matrix"},
    {0x0A, "Complementary Filter Quaternion"},
    {0x0B, "Complementary Filter Orientation Update Matrix"},
    {0x0C, "Complementary Filter Euler Angles"},
    {0x0D, "orientation_raw_temp"},
    {0x0E, "internal_timestamp"},
    {0x0F, "PPS Timestamp"},
    {0x10, "north_vector"},
    {0x11, "up_vector"},
    {0x12, "gps_timestamp"},
    {0x14, "Temperature Statistics"},
    {0x16, "raw_pressure"},
    {0x17, "scaled_pressure"},
    {0x18, "overrange_status"},
    {0x40, "odometer_data"},
};
// Stops the build when a row is added or lost without updating the count. It does not notice a
// repeated field number, for which load would keep the later row.
static_assert(sizeof(SENSOR_SOURCES) / sizeof(SENSOR_SOURCES[0]) == 23, "sensor names: 23 fields");

// Serves every set that the protocol library classes as GNSS data, not just 0x81, so a field has
// the same name whichever of those sets it arrives in.
constexpr Source GNSS_SOURCES[] = {
    {0x03, "GNSS LLH Position"},
    {0x04, "GNSS ECEF Position"},
    {0x05, "NED Velocity"},
    {0x06, "GNSS ECEF Velocity"},
    {0x07, "dop"},
    {0x08, "utc_time"},
    {0x09, "gps_time"},
    {0x0A, "clock_info"},
    {0x0B, "fix_info"},
    {0x0C, "sv_info"},
    {0x0D, "GNSS Hardware Status"},
    {0x0E, "dgps_info"},
    {0x0F, "dgps_channel"},
    {0x10, "clock_info_2"},
    {0x11, "gps_leap_seconds"},
    {0x12, "sbas_info"},
    {0x13, "sbas_correction"},
    {0x14, "rf_error_detection"},
    {0x20, "satellite_status"},
    {0x22, "raw"},
    {0x30, "base_station_info"},
    {0x31, "rtk_corrections_status"},
    {0x61, "GPS Ephemeris"},
    {0x62, "Glonass Ephemeris"},
    {0x63, "Galileo Ephemeris"},
    {0x64, "BeiDou Ephemeris"},
    {0x71, "GPS Ionospheric Correction"},
    {0x73, "Galileo Ionospheric Correction"},
    {0x74, "BeiDou Ionospheric Correction"},
};
static_assert(sizeof(GNSS_SOURCES) / sizeof(GNSS_SOURCES[0]) == 29, "GNSS names: 29 fields");

// Position and velocity titles here carry no GNSS prefix, unlike some in the GNSS table, so the
// same quantity from the two sources can be told apart by name: 0x40 here is ECEF Position, while
// GNSS field 0x04 is GNSS ECEF Position.
constexpr Source FILTER_SOURCES[] = {
    {0x01, "LLH Position"},
    {0x02, "velocity_ned"},
    {0x03, "attitude_quaternion"},
    {0x04, "attitude_dcm"},
    {0x05, "euler_angles"},
    {0x06, "gyro_bias"},
    {0x07, "accel_bias"},
    {0x08, "LLH Position Uncertainty"},
    {0x09, "NED Velocity Uncertainty"},
    {0x0A, "euler_angles_uncertainty"},
    {0x0B, "gyro_bias_uncertainty"},
    {0x0C, "accel_bias_uncertainty"},
    {0x0D, "linear_accel"},
    {0x0E, "comp_angular_rate"},
    {0x0F, "wgs84_gravity_mag"},
    {0x10, "status"},
    {0x11, "timestamp"},
    {0x12, "quaternion_attitude_uncertainty"},
    {0x13, "gravity_vector"},
    {0x14, "heading_update_state"},
    {0x15, "magnetic_model"},
    {0x16, "gyro_scale_factor"},
    {0x17, "accel_scale_factor"},
    {0x18, "gyro_scale_factor_uncertainty"},
    {0x19, "accel_scale_factor_uncertainty"},
    {0x1A, "mag_bias"},
    {0x1B, "mag_bias_uncertainty"},
    {0x1C, "Compensated Acceleration"},
    {0x20, "standard_atmosphere"},
    {0x21, "pressure_altitude"},
    {0x22, "density_altitude"},
    {0x25, "magnetometer_offset"},
    {0x26, "magnetometer_matrix"},
    {0x28, "magnetometer_offset_uncertainty"},
    {0x29, "magnetometer_matrix_uncertainty"},
    {0x2A, "magnetometer_covariance_matrix"},
    {0x2C, "magnetometer_residual_vector"},
    {0x30, "antenna_offset_correction"},
    {0x31, "antenna_offset_correction_uncertainty"},
    {0x32, "clock_correction"},
    {0x33, "clock_correction_uncertainty"},
    {0x34, "multi_antenna_offset_correction"},
    {0x35, "multi_antenna_offset_correction_uncertainty"},
    {0x36, "ECEF Position Uncertainty"},
    {0x37, "ECEF Velocity Uncertainty"},
    {0x40, "ECEF Position"},
    {0x41, "ECEF Velocity"},
    {0x42, "NED Relative Position"},
    {0x43, "GNSS Position Aiding Status"},
    {0x44, "GNSS Attitude Aiding Status"},
    {0x45, "head_aid_status"},
    {0x46, "aiding_measurement_summary"},
    {0x47, "Odometer Scale Factor Error"},
    {0x48, "Odometer Scale Factor Error Uncertainty"},
    {0x49, "GNSS Dual Antenna Status"},
    {0x50, "Aiding Frame Configuration Error"},
    {0x51, "Aiding Frame Configuration Error Uncertainty"},
};
static_assert(sizeof(FILTER_SOURCES) / sizeof(FILTER_SOURCES[0]) == 57, "filter names: 57 fields");

// Used only for the system data set, which namesFor matches exactly.
constexpr Source SYSTEM_SOURCES[] = {
    {0x01, "built_in_test"},
    {0x02, "time_sync_status"},
    {0x03, "gpio_state"},
    {0x04, "gpio_analog_value"},
};
static_assert(sizeof(SYSTEM_SOURCES) / sizeof(SYSTEM_SOURCES[0]) == 4, "system names: 4 fields");

// These fields can occur in any set, so they are kept once here instead of being repeated in each
// table. Adding one of them to a set's own table would have no effect, because namesFor picks this
// map first.
constexpr Source SHARED_SOURCES[] = {
    {0xD0, "event_source"},
    {0xD1, "ticks"},
    {0xD2, "delta_ticks"},
    {0xD3, "gps_timestamp"},
    {0xD4, "delta_time"},
    {0xD5, "reference_timestamp"},
    {0xD6, "reference_time_delta"},
    {0xD7, "external_timestamp"},
    {0xD8, "external_time_delta"},
};
static_assert(sizeof(SHARED_SOURCES) / sizeof(SHARED_SOURCES[0]) == 9, "shared names: 9 fields");

// Taking the array by reference lets the compiler deduce N, so a table can grow without a size
// being passed along. Each text is formatted once here and stored as a finished string.
template<size_t N>
std::map<uint8_t, std::string> load(const Source (&sources)[N])
{
    std::map<uint8_t, std::string> names;
    for (const Source& source : sources)
        names[source.field] = Utility::prettyName(source.text);
    return names;
}

} // namespace

// Each loader fills its own map and reads none of the others, so their order does not matter. All
// of them must have run before getName can recognise every table's fields.
NorvDataDictionary::NorvDataDictionary()
{
    loadSensorDictionary();
    loadGnssDictionary();
    loadFilterDictionary();
    loadSystemDictionary();
    loadSharedDictionary();
}

// Each loader assigns a whole new map, so running one again replaces the names rather than adding
// to them.
void NorvDataDictionary::loadSensorDictionary() { m_sensorNames = load(SENSOR_SOURCES); }
void NorvDataDictionary::loadGnssDictionary() { m_gnssNames = load(GNSS_SOURCES); }
void NorvDataDictionary::loadFilterDictionary() { m_filterNames = load(FILTER_SOURCES); }
void NorvDataDictionary::loadSystemDictionary() { m_systemNames = load(SYSTEM_SOURCES); }
void NorvDataDictionary::loadSharedDictionary() { m_sharedNames = load(SHARED_SOURCES); }

// Chooses the map by field first and by set second. The shared test must stay in front: for the
// pair 0x80, 0xD3 the set alone would lead to the sensor names, which have no 0xD3, and the field
// would be reported as unknown. The pointer refers to a member map, so it is valid as long as the
// dictionary.
const NorvDataDictionary::Names* NorvDataDictionary::namesFor(norv::CompositeDescriptor descriptor) const
{
    if (norv_is_shared_data_field_descriptor(descriptor.fieldDescriptor))
        return &m_sharedNames; // whatever the set, command sets included
    const uint8_t set = descriptor.descriptorSet;
    if (set == norv::sets::DATA_SENSOR)
        return &m_sensorNames;
    if (norv_is_gnss_data_descriptor_set(set))
        return &m_gnssNames;
    if (set == norv::sets::DATA_FILTER)
        return &m_filterNames;
    if (set == norv::sets::DATA_SYSTEM)
        return &m_systemNames;
    // No map for this set; getName treats this like a field missing from its map.
    return nullptr;
}

// Fills name on both paths, so a caller that only wants something to show can ignore the result.
// False means that the text is the numeric fallback.
bool NorvDataDictionary::getName(norv::CompositeDescriptor descriptor, std::string& name) const
{
    name.clear();
    if (const Names* names = namesFor(descriptor))
    {
        const auto entry = names->find(descriptor.fieldDescriptor);
        if (entry != names->end())
        {
            name = entry->second;
            return true;
        }
    }
    char text[32];
    // The pair 0x80, 0x13 gives "Unknown Data (0x80, 0x13)", which is 25 characters plus the
    // terminator and fits the 32 bytes. The %02x format pads to two digits, so small descriptors
    // keep the same width.
    std::snprintf(text, sizeof(text), "Unknown Data (0x%02x, 0x%02x)", descriptor.descriptorSet,
                  descriptor.fieldDescriptor);
    name = text;
    return false;
}

} // namespace Device
