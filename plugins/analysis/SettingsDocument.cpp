// The settings document a simulation run hands its library: the replay and
// outage window, the installation and the filter options. Keys derived from
// a command are written only when the run's configuration holds it, so each
// library keeps its own defaults for the rest.
#include "device/config_entry.h"
#include "plugins/analysis/FilterConfig.h"
#include "plugins/analysis/SimulationLibraries.h"
#include "protocol/generated/commands_aiding.h"
#include "protocol/generated/commands_filter.h"
#include "protocol/generated/commands_tnv.h"
#include "simulations/zk7/rotation_matrix.h"

#include <any>
#include <cmath>
#include <optional>

void euler2dcm(const double euler[3], double dcm[9])
{
    rotation_matrix::from_euler<double>(euler, dcm);
}

// For a rotation matrix the transpose is the inverse, so this turns a rotation into the one that
// undoes it.
void transpose_dcm(const double in[9], double out[9])
{
    rotation_matrix::transpose(in, out);
}

namespace View {

namespace {

namespace tnv = norv::commands_tnv;
namespace filter = norv::commands_filter;
namespace aiding = norv::commands_aiding;
using nlohmann::json;

// A copy of the record of type T stored at the entry; an entry of another
// type counts as absent.
template<class T>
std::optional<T> held(Device::Config* cache, uint16_t index = 0)
{
    // Stays empty for a null cache, for an entry the visit does not reach and for one of another
    // type. Callers then write no key, so a run without a configuration needs no special case.
    std::optional<T> out;
    if (cache)
        cache->visitConfig(T::DESCRIPTOR, index, [&out](const Device::Config::ConfigDataState& state) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
            // record is copied out, so nothing refers to the cache once the visit is over.
            if (const T* value = std::any_cast<T>(&state.value))
                out = *value;
        });
    return out;
}

template<class T, size_t N>
json numbers(const norv::Vector<T, N>& v)
{
    // Created as an array explicitly, because a default json value is null until something is
    // pushed.
    json out = json::array();
    for (size_t i = 0; i < N; ++i)
        out.push_back(static_cast<double>(v[i]));
    return out;
}

json numbers(const double* v, size_t n)
{
    json out = json::array();
    for (size_t i = 0; i < n; ++i)
        out.push_back(v[i]);
    return out;
}

// Gives the matrix as one flat array of nine numbers, not as nested rows.
json dcmOf(double roll, double pitch, double yaw)
{
    const double euler[3] = {roll, pitch, yaw};
    double       dcm[9];
    euler2dcm(euler, dcm);
    return numbers(dcm, 9);
}

// Widening keeps the float's exact value, so a stored 0.1 shows up in the document as about
// 0.100000001.
json value(float v)
{
    return static_cast<double>(v);
}

// Together with the float overload this lets field pick the right form from the member's type, a
// number or an array.
template<class T, size_t N>
json value(const norv::Vector<T, N>& v)
{
    return numbers(v);
}

// One key from one field of a record, written when the cache holds it.
template<class T, class F>
void field(json& out, Device::Config* cache, const char* key, F T::*member, uint16_t index = 0)
{
    // The record type is deduced from the member pointer, so the record looked up is the one that
    // owns the field.
    if (const auto r = held<T>(cache, index))
        out[key] = value((*r).*member);
}

// An enable byte as a boolean: any value but 0 is on.
template<class T>
void enabled(json& out, Device::Config* cache, const char* key)
{
    if (const auto r = held<T>(cache))
        out[key] = r->enable != 0;
}

template<class T>
void enableAndThreshold(json& out, Device::Config* cache, const char* enableKey, const char* thresholdKey)
{
    // Both keys come from one record, so they are written together or not at all.
    if (const auto r = held<T>(cache))
    {
        out[enableKey] = r->enable != 0;
        out[thresholdKey] = static_cast<double>(r->threshold);
    }
}

void sensorSection(json& sensor, Device::Config* cache)
{
    field(sensor, cache, "IMU Gyro Bias", &tnv::GyroBias::bias);
    field(sensor, cache, "IMU Accel Bias", &tnv::AccelBias::bias);
    field(sensor, cache, "Magnetometer Hard Iron", &tnv::MagHardIronOffset::offset);
    field(sensor, cache, "Magnetometer Soft Iron", &tnv::MagSoftIronMatrix::offset);
    // The offsets are stored per antenna, and the index is the antenna number counted from 1.
    field(sensor, cache, "GNSS Antenna 1", &filter::MultiAntennaOffset::antenna_offset, 1);
    field(sensor, cache, "GNSS Antenna 2", &filter::MultiAntennaOffset::antenna_offset, 2);
    field(sensor, cache, "Odometer Lever Arm", &filter::SpeedLeverArm::lever_arm_offset);
    field(sensor, cache, "Vehicle Reference Point", &filter::RefPointLeverArm::lever_arm_offset);
    // The three angles of the command are converted to a matrix here, unlike the rotation in
    // veskarInstallation, which stays as angles.
    if (const auto r = held<tnv::Sensor2VehicleTransformEuler>(cache))
        sensor["Sensor2Vehicle Sim"] = dcmOf(r->roll, r->pitch, r->yaw);
}

void lumarisCommands(json& lumaris, Device::Config* cache, const Analysis::SimAdvancedSettings& options)
{
    if (const auto r = held<filter::InitializationConfiguration>(cache))
    {
        lumaris["Heading Alignment Method"] = static_cast<int64_t>(r->initial_cond_src);
        lumaris["Heading Alignment Selector"] = static_cast<int64_t>(uint8_t(r->auto_heading_alignment_selector));
        lumaris["Initial Heading"] = static_cast<double>(r->initial_heading);
    }
    enableAndThreshold<filter::AutoZupt>(lumaris, cache, "ZUPT Enable", "ZUPT Threshold");
    enableAndThreshold<filter::AutoAngularZupt>(lumaris, cache, "Angular ZUPT Enable", "Angular ZUPT Threshold");
    enabled<filter::VerticalGyroConstraintControl>(lumaris, cache, "Vert Gyro Enabled");
    // Other libraries read this key; the ZR7 reader also accepts it.
    enabled<filter::WheeledVehicleConstraintControl>(lumaris, cache, "Wheeled Vehicle Enable");
    // Links a document key to the index under which the enable record of that measurement is
    // stored.
    struct AidingKey
    {
        const char* key;
        uint16_t    entry;
    };
    // Index 0 appears twice on purpose of the lookup: one GNSS record sets both the velocity and
    // the position key, so the two agree.
    static constexpr AidingKey AIDING_KEYS[] = {
        {"GNSS Velocity Measurements Enabled", 0}, {"GNSS Position Measurements Enabled", 0},
        {"Dual Antenna Measurements Enabled", 1},  {"Pressure Measurements Enabled", 2},
        {"Speed Measurements Enabled", 3},         {"Magnetometer Measurements Enabled", 4},
        {"Ext. Heading Measurements Enabled", 5},  {"Veh. Velocity Measurements Enabled", 8},
    };
    // Each measurement is looked up on its own, so one that the configuration does not hold leaves
    // its key out without affecting the others.
    for (const AidingKey& k : AIDING_KEYS)
        if (const auto r = held<filter::AidingMeasurementEnable>(cache, k.entry))
            lumaris[k.key] = static_cast<bool>(r->enable);
    enabled<filter::GnssAntennaCalControl>(lumaris, cache, "Antenna Offset Error Tracking Enabled");
    if (const auto r = held<filter::AdaptiveFilterOptions>(cache))
    {
        lumaris["Adaptive Filter Level"] = static_cast<uint64_t>(r->level);
        lumaris["Adaptive Filter Lockup Threshold"] = static_cast<uint64_t>(r->time_limit);
        // This value comes from the run's options, not from the command, yet it is written only
        // when the command is held.
        lumaris["Adaptive Filter Vibration Enabled"] = options.adaptiveVibrationEnabled;
    }
    if (const auto r = held<filter::RelPosConfiguration>(cache))
    {
        lumaris["Relative Position Frame"] = static_cast<int64_t>(r->reference_frame_selector);
        lumaris["Relative Position Coordinates"] = numbers(r->reference_coordinates);
    }
}

// Unlike the command keys, these are written for every run whatever the configuration holds, so
// here the run's options replace the library's defaults.
void lumarisOptions(json& lumaris, const Analysis::SimAdvancedSettings& o)
{
    // Three flags from one setting, so at most one of them is true: Tight gives true, false,
    // false.
    lumaris["GNSS Coupling Tight"] = o.gnssCoupling == Analysis::GnssCoupling::Tight;
    lumaris["GNSS Coupling Hybrid"] = o.gnssCoupling == Analysis::GnssCoupling::Hybrid;
    lumaris["GNSS Coupling Loose"] = o.gnssCoupling == Analysis::GnssCoupling::Loose;
    lumaris["Accel Scale Factor Error Tracking Enabled"] = o.accelScaleFactorTracking;
    lumaris["Gyro Scale Factor Error Tracking Enabled"] = o.gyroScaleFactorTracking;
    lumaris["Accel Scale Factor Error Uncertainty Init"] = o.accelScaleFactorInitUncertainty;
    lumaris["Accel Scale Factor Error Process Noise"] = o.accelScaleFactorProcessNoise;
    lumaris["Gyro Scale Factor Error Uncertainty Init"] = o.gyroScaleFactorInitUncertainty;
    lumaris["Gyro Scale Factor Error Process Noise"] = o.gyroScaleFactorProcessNoise;
    lumaris["IMU Delay"] = o.imuDelay;
    lumaris["IMU Accel Scale Factor"] = numbers(o.accelScaleFactor, 3);
    lumaris["IMU Gyro Scale Factor"] = numbers(o.gyroScaleFactor, 3);
    lumaris["Exclude RCV 1"] = o.excludeReceiver1;
    lumaris["Exclude RCV 2"] = o.excludeReceiver2;
    lumaris["Exclude RCV 3"] = o.excludeRtk;
    lumaris["Exclude GPS"] = o.excludeGps;
    lumaris["Exclude GLO"] = o.excludeGlonass;
    lumaris["Exclude GAL"] = o.excludeGalileo;
    lumaris["Force Autonomous"] = o.forceAutonomous;
    lumaris["SBAS Disable"] = o.disableSbas;
}

void aidingFrames(json& lumaris, Device::Config* cache)
{
    // Indices above 5 are never looked up.
    for (uint16_t i = 1; i <= 5; ++i)
    {
        // The number in the key is the index in the configuration and is not closed up. If frames
        // 1 and 3 are held, the keys are "Aiding Frame 1" and "Aiding Frame 3".
        const auto r = held<aiding::FrameConfig>(cache, i);
        if (!r)
            continue;
        json frame;
        // The identifier stored in the record, written separately from the index that names the
        // key.
        frame["ID"] = static_cast<uint64_t>(r->frame_id);
        frame["Rotation Format"] = static_cast<int64_t>(r->format);
        frame["Translation"] = numbers(r->translation);
        // Written the same way for every format, so a reader needs "Rotation Format" to know what
        // the numbers mean.
        frame["Rotation"] = numbers(r->rotation.quaternion); // all four stored slots
        lumaris["Aiding Frame " + std::to_string(i)] = frame;
    }
}

// Writes into the sensor section, although the keys come from filter commands.
void veskarInstallation(json& sensor, Device::Config* cache)
{
    field(sensor, cache, "Veskar Antenna Offset", &filter::AntennaOffset::offset);
    field(sensor, cache, "Veskar Vehicle Offset", &filter::SensorToVehicleOffset::offset);
    if (const auto r = held<filter::SensorToVehicleRotationEuler>(cache))
        sensor["Sensor2Vehicle Rotation Sim"] = json::array(
            {static_cast<double>(r->roll), static_cast<double>(r->pitch), static_cast<double>(r->yaw)});
}

// A reader can tell these six numbers apart only by position, so the order is part of the format:
// frequency, low and high limit, their uncertainties, then the minimum uncertainty.
template<class T>
json adaptiveParams(const T& r)
{
    return json::array({static_cast<double>(r.frequency), static_cast<double>(r.low_limit),
                        static_cast<double>(r.high_limit), static_cast<double>(r.low_limit_uncertainty),
                        static_cast<double>(r.high_limit_uncertainty), static_cast<double>(r.minimum_uncertainty)});
}

// "<name> Source" and "<name> Value" of a magnetic field parameter.
template<class T>
void magneticSource(json& veskar, Device::Config* cache, const std::string& name, float T::*member)
{
    // The value is written whatever the source is, so both keys have to be read together.
    if (const auto r = held<T>(cache))
    {
        veskar[name + " Source"] = static_cast<int64_t>(r->source);
        veskar[name + " Value"] = static_cast<double>((*r).*member);
    }
}

void veskarFilter(json& veskar, Device::Config* cache, const Analysis::SimAdvancedSettings& o)
{
    // The manual heading and time come from the run's options, but only a held command brings them
    // into the document.
    if (const auto r = held<filter::AutoInitControl>(cache))
    {
        veskar["Auto Init Enabled"] = r->enable != 0;
        veskar["Use Manual Heading"] = o.manualInitEnabled;
        veskar["Manual Heading Deg"] = o.manualInitialHeading;
        veskar["Manual Init Time"] = o.manualInitTime;
    }
    // Only selector 1 counts as on. Any other selector is written as false, which differs from a
    // command that is not held and writes no key.
    if (const auto r = held<filter::AltitudeAiding>(cache))
        veskar["Altitude Aiding Enabled"] = static_cast<uint8_t>(r->selector) == 1;
    enableAndThreshold<filter::AutoZupt>(veskar, cache, "Vel ZUPT Aiding Enabled", "Vel ZUPT Aiding Threshold");
    enableAndThreshold<filter::AutoAngularZupt>(veskar, cache, "Angular ZUPT Aiding Enabled",
                                                "Angular ZUPT Aiding Threshold");
    // The same rule as for altitude: source 1 is on, and every other source is an explicit false.
    if (const auto r = held<filter::PitchRollAiding>(cache))
        veskar["Pitch Roll Aiding Enabled"] = static_cast<uint8_t>(r->source) == 1;
    if (const auto r = held<filter::HeadingSource>(cache))
    {
        // Sources 0-7 are bit sets of magnetometer, GNSS velocity and external.
        const unsigned source = static_cast<uint8_t>(r->source);
        // Each mask has one bit per source number. 0xB4 has bits 2, 4, 5 and 7 set, and 0xD2 has
        // bits 1, 4, 6 and 7, so source 5 turns on GNSS only, source 1 the magnetometer only and
        // source 4 both. The test for 7 comes first, so a larger source gives false without an
        // oversized shift.
        veskar["GNSS Heading Aiding Enabled"] = source <= 7 && ((0xB4u >> source) & 1u) != 0;
        veskar["Mag Heading Aiding Enabled"] = source <= 7 && ((0xD2u >> source) & 1u) != 0;
    }
    magneticSource(veskar, cache, "Mag Declination", &filter::MagneticDeclinationSource::declination);
    magneticSource(veskar, cache, "Mag Inclination", &filter::InclinationSource::inclination);
    magneticSource(veskar, cache, "Mag Magnitude", &filter::MagFieldMagnitudeSource::magnitude);
    if (const auto r = held<filter::EstimationControl>(cache))
    {
        // The position of a name is its bit number in the enable word, so the order must not
        // change. An enable of 0x21 sets bits 0 and 5: gyro bias and hard iron are true and the
        // other five are written as false.
        static constexpr const char* BITS[] = {
            "Gyro Bias Estimation Enabled",          "Accel Bias Estimation Enabled",
            "Gyro Scale Factor Estimation Enabled",  "Accel Scale Factor Estimation Enabled",
            "Antenna Offset Estimation Enabled",     "Hard Iron Cal Estimation Enabled",
            "Soft Iron Cal Estimation Enabled",
        };
        const uint16_t enable = r->enable.value;
        for (unsigned bit = 0; bit < 7; ++bit)
            veskar[BITS[bit]] = ((enable >> bit) & 1u) != 0;
    }
    field(veskar, cache, "Accel Noise Model", &filter::AccelNoise::noise);
    field(veskar, cache, "Gyro Noise Model", &filter::GyroNoise::noise);
    field(veskar, cache, "Magnetometer Noise Model", &filter::MagNoise::noise);
    field(veskar, cache, "Gravity Noise Model", &filter::GravityNoise::noise);
    field(veskar, cache, "Pressure Noise Model", &filter::PressureAltitudeNoise::noise);
    field(veskar, cache, "Hard Iron Noise Model", &filter::HardIronOffsetNoise::noise);
    field(veskar, cache, "Soft Iron Noise Model", &filter::SoftIronMatrixNoise::noise);
    // Beta and noise are two fields of one record, fetched by two separate lookups under the same
    // condition.
    field(veskar, cache, "Accel Bias Noise Model Beta", &filter::AccelBiasModel::beta);
    field(veskar, cache, "Accel Bias Noise Model", &filter::AccelBiasModel::noise);
    field(veskar, cache, "Gyro Bias Noise Model Beta", &filter::GyroBiasModel::beta);
    field(veskar, cache, "Gyro Bias Noise Model", &filter::GyroBiasModel::noise);
    if (const auto r = held<filter::AccelMagnitudeErrorAdaptiveMeasurement>(cache))
    {
        veskar["Adaptive Gravity Magnitude Type"] = static_cast<int64_t>(r->adaptive_measurement);
        veskar["Adaptive Gravity Magnitude Params"] = adaptiveParams(*r);
    }
    if (const auto r = held<filter::MagMagnitudeErrorAdaptiveMeasurement>(cache))
    {
        veskar["Adaptive Mag Magnitude Type"] = static_cast<int64_t>(r->adaptive_measurement);
        veskar["Adaptive Mag Magnitude Params"] = adaptiveParams(*r);
    }
}

} // namespace

// Builds the document from what the run itself carries, so fixRunInputs has to fill the run first.
// A run without a first recording gives a null document.
nlohmann::json Analysis::translateSettings(const Entry& run) const
{
    json document;
    if (!run || run->data.empty() || !run->data.front())
        return document;
    const NorvAnalysisData& e = *run;
    // May be null, in which case the command keys are left out while the window, the options and
    // the IMU rotation are still written. The run keeps the snapshot alive during the call.
    Device::Config* cache = e.configSnapshot.get();

    json& simulation = document["Simulation Configuration"];
    simulation["Start Time"] = e.validTimeStart;
    simulation["Stop Time"] = e.validTimeEnd;
    simulation["GNSS Outage Enabled"] = e.gnssOutageEnabled;
    // The outage start is an offset from the start of the window. A window starting at 1000 with
    // an offset of 60 and a duration of 30 gives 1060 and 1090. Both times are written even when
    // the outage is disabled.
    const double outageStart = e.validTimeStart + static_cast<double>(e.gnssOutageStart);
    simulation["GNSS Outage Start Time"] = outageStart;
    simulation["GNSS Outage Stop Time"] = outageStart + static_cast<double>(e.gnssOutageDuration);

    // This reference is used again after the filter section has been added. That works because
    // nlohmann::json keeps its objects in a std::map, whose references survive insertion; with an
    // ordered_json it would not.
    json& sensor = document["Sensor Configuration"];
    sensorSection(sensor, cache);
    // The matrix of the IMU angles is transposed, and the same nine numbers go out under both "IMU
    // Data Transform" and "IMU Data Rotation".
    double dcm[9];
    double transform[9];
    euler2dcm(e.imuRotation, dcm);
    transpose_dcm(dcm, transform);
    sensor["IMU Data Transform"] = numbers(transform, 9);

    json& lumaris = document["Lumaris Filter Configuration"];
    lumarisCommands(lumaris, cache, e.advancedSettings);
    lumarisOptions(lumaris, e.advancedSettings);
    aidingFrames(lumaris, cache);

    veskarInstallation(sensor, cache);
    sensor["IMU Data Rotation"] = numbers(transform, 9);

    // Built apart from the document, because naming the key there would already create it. Every
    // key in this section depends on a held command, so without any the section is absent.
    json veskar = json::object();
    veskarFilter(veskar, cache, e.advancedSettings);
    if (!veskar.empty())
        document["Veskar Filter Configuration"] = std::move(veskar);
    return document;
}

// Copies into the run everything translateSettings reads besides the recordings, so it has to be
// called before it. A null run is ignored.
void Analysis::fixRunInputs(const Entry& run, const Entry& input, const std::shared_ptr<FilterConfig>& config) const
{
    if (!run)
        return;
    // Without an input the run keeps the window and outage values it already has.
    if (input)
    {
        run->validTimeStart = input->validTimeStart;
        run->validTimeEnd = input->validTimeEnd;
        run->gnssOutageEnabled = input->gnssOutageEnabled;
        run->gnssOutageStart = input->gnssOutageStart;
        run->gnssOutageDuration = input->gnssOutageDuration;
    }
    // Copied by value, so later changes to the options in the tool do not alter a run that has
    // been prepared.
    run->advancedSettings = advancedSettings;
    for (int i = 0; i < 3; ++i)
        run->imuRotation[i] = static_cast<double>(imuRotation[i]);
    // The copy is the run's own: later edits of the configuration do not reach it.
    const std::shared_ptr<Device::Config> cache =
        config && config->state == EntryState::Done ? config->deviceConfig : nullptr;
    // A configuration that is absent or not in the Done state resets the snapshot to null, so no
    // earlier snapshot remains in a run that is prepared again.
    run->configSnapshot = cache ? std::make_shared<Device::Config>(*cache) : nullptr;
}

} // namespace View
