#include "device/config_defaults.h"

#include "device/norv_device.h"
#include "protocol/commands_aiding.h"
#include "protocol/commands_base.h"
#include "protocol/commands_filter.h"
#include "protocol/commands_gnss.h"
#include "protocol/commands_tnv.h"

#include <any>

namespace Device {

namespace {

namespace tnv    = norv::commands_tnv;
namespace filter = norv::commands_filter;
namespace gnss   = norv::commands_gnss;
namespace aiding = norv::commands_aiding;
namespace base   = norv::commands_base;

constexpr uint32_t DEFAULT_BAUDRATE = 115200;
constexpr float    BIAS_BETA        = 1.0f / 60.0f; // bias time constant of 60 s
constexpr float    COMPLEMENTARY_TIME_CONSTANT_S = 60.0f;
constexpr uint8_t  FRAME_IDS        = 5;

const norv::Matrix3f IDENTITY_MATRIX = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
const norv::Quatf    IDENTITY_QUATERNION = {{1, 0, 0, 0}};

// Stores defaults of the commands the device supports.
class Filler
{
public:
    Filler(const norv::DeviceFeatures& features, Config& config) : m_features(features), m_config(config) {}

    bool supports(norv::CompositeDescriptor descriptor) const { return m_features.isSupported(descriptor); }

    template<class T>
    void store(const T& value, uint16_t index = 0)
    {
        if (!supports(T::DESCRIPTOR))
            return;
        m_config.setConfig(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, index, Config::ConfigDataState(std::any(value), true));
    }

    // A record with every member zero, changed by `set`.
    template<class T, class Set>
    void store(Set set, uint16_t index = 0)
    {
        if (!supports(T::DESCRIPTOR))
            return;
        T value{};
        set(value);
        store(value, index);
    }

    template<class T>
    void storeZero(uint16_t index = 0)
    {
        store(T{}, index);
    }

private:
    const norv::DeviceFeatures& m_features;
    Config&                     m_config;
};

void fillTnv(Filler& f, const norv::DeviceFeatures& features)
{
    if (const auto* gpio = features.staticCapabilities.gpio)
    {
        for (size_t i = 0; i < gpio->connectors.size(); ++i)
            f.store<base::CommSpeed>(
                [&](base::CommSpeed& r) {
                    r.port = uint8_t(i + 1);
                    r.baud = DEFAULT_BAUDRATE;
                },
                uint16_t(i));
    }

    f.storeZero<tnv::ImuMessageFormat>();
    f.storeZero<tnv::GnssMessageFormat>();
    f.storeZero<tnv::FilterMessageFormat>();
    f.storeZero<tnv::NmeaMessageFormat>();
    for (uint8_t set : features.getSupportedDataDescriptors())
    {
        if (f.supports(norv::CompositeDescriptor(set, 0)))
            f.store<tnv::MessageFormat>([&](tnv::MessageFormat& r) { r.desc_set = set; }, set);
        f.store<tnv::DatastreamControl>(
            [&](tnv::DatastreamControl& r) {
                r.desc_set = set;
                r.enable   = true;
            },
            set);
    }

    f.store<tnv::GnssSbasSettings>([](tnv::GnssSbasSettings& r) { r.enable_sbas = 1; });
    f.store<tnv::GnssAssistedFix>(
        [](tnv::GnssAssistedFix& r) { r.option = tnv::GnssAssistedFix::AssistedFixOption::NONE; });
    f.store<tnv::PpsSource>([](tnv::PpsSource& r) { r.source = tnv::PpsSource::Source::RECEIVER_1; });
    f.storeZero<tnv::Sensor2VehicleTransformEuler>();
    f.store<tnv::Sensor2VehicleTransformQuaternion>(
        [](tnv::Sensor2VehicleTransformQuaternion& r) { r.q = IDENTITY_QUATERNION; });
    f.store<tnv::Sensor2VehicleTransformDcm>([](tnv::Sensor2VehicleTransformDcm& r) { r.dcm = IDENTITY_MATRIX; });
    f.storeZero<tnv::AccelBias>();
    f.storeZero<tnv::GyroBias>();
    f.storeZero<tnv::MagHardIronOffset>();
    f.store<tnv::MagSoftIronMatrix>([](tnv::MagSoftIronMatrix& r) { r.offset = IDENTITY_MATRIX; });
    f.store<tnv::ConingScullingEnable>([](tnv::ConingScullingEnable& r) { r.enable = true; });
    f.store<tnv::UartBaudrate>([](tnv::UartBaudrate& r) { r.baud = DEFAULT_BAUDRATE; });
    f.store<tnv::Odometer>([](tnv::Odometer& r) { r.mode = tnv::Odometer::Mode::DISABLED; });
    for (uint8_t target : features.imuLowpassFilterDescriptors)
        f.store<tnv::ImuLowpassFilter>(
            [&](tnv::ImuLowpassFilter& r) {
                r.target_descriptor = target;
                r.enable            = true;
            },
            target);
    f.store<tnv::ComplementaryFilter>([](tnv::ComplementaryFilter& r) {
        r.pitch_roll_enable        = true;
        r.heading_enable           = true;
        r.pitch_roll_time_constant = COMPLEMENTARY_TIME_CONSTANT_S;
        r.heading_time_constant    = COMPLEMENTARY_TIME_CONSTANT_S;
    });
    for (uint8_t type : features.getSupportedSensorRangeTypes())
        f.store<tnv::SensorRange>(
            [&](tnv::SensorRange& r) {
                r.sensor  = static_cast<tnv::SensorRangeType>(type);
                r.setting = 1;
            },
            type);
    for (norv::CompositeDescriptor target : features.lowpassFilterDescriptors)
        f.store<tnv::LowpassFilter>(
            [&](tnv::LowpassFilter& r) {
                r.desc_set   = target.descriptorSet;
                r.field_desc = target.fieldDescriptor;
                r.enable     = true;
            },
            target.as_u16());
}

void fillGnssAndAiding(Filler& f, const norv::DeviceFeatures& features)
{
    (void)features;
    f.store<gnss::SignalConfiguration>([](gnss::SignalConfiguration& r) {
        r.gps_enable     = 3;
        r.glonass_enable = 3;
        r.galileo_enable = 3;
    });
    f.storeZero<gnss::RtkDongleConfiguration>();
    f.store<aiding::EchoControl>([](aiding::EchoControl& r) { r.mode = aiding::EchoControl::Mode::STANDARD; });
    for (uint8_t id = 1; id <= FRAME_IDS; ++id)
        f.store<aiding::FrameConfig>(
            [&](aiding::FrameConfig& r) {
                r.frame_id = id;
                r.format   = aiding::FrameConfig::Format::EULER;
            },
            id);
}

void fillFilter(Filler& f, const norv::DeviceFeatures& features)
{
    f.store<filter::VehicleDynamicsMode>(
        [](filter::VehicleDynamicsMode& r) { r.mode = filter::VehicleDynamicsMode::DynamicsMode::PORTABLE; });
    f.storeZero<filter::SensorToVehicleRotationEuler>();
    f.storeZero<filter::SensorToVehicleOffset>();
    f.storeZero<filter::AntennaOffset>();
    // Every estimate from gyro bias to automatic soft iron.
    f.store<filter::EstimationControl>([](filter::EstimationControl& r) { r.enable = uint16_t(0x007F); });
    f.store<filter::GnssSource>([](filter::GnssSource& r) { r.source = filter::GnssSource::Source::ALL_INT; });
    f.store<filter::HeadingSource>([](filter::HeadingSource& r) { r.source = filter::HeadingSource::Source::NONE; });
    f.store<filter::AutoInitControl>([](filter::AutoInitControl& r) { r.enable = 1; });
    f.storeZero<filter::AccelNoise>();
    f.storeZero<filter::GyroNoise>();
    f.store<filter::AccelBiasModel>([](filter::AccelBiasModel& r) { r.beta = {{BIAS_BETA, BIAS_BETA, BIAS_BETA}}; });
    f.store<filter::GyroBiasModel>([](filter::GyroBiasModel& r) { r.beta = {{BIAS_BETA, BIAS_BETA, BIAS_BETA}}; });
    f.storeZero<filter::AutoZupt>();
    f.storeZero<filter::AutoAngularZupt>();
    f.storeZero<filter::ReferencePosition>();
    f.storeZero<filter::GravityNoise>();
    f.storeZero<filter::PressureAltitudeNoise>();
    f.storeZero<filter::HardIronOffsetNoise>();
    f.storeZero<filter::SoftIronMatrixNoise>();
    f.storeZero<filter::MagNoise>();
    f.store<filter::MagneticDeclinationSource>(
        [](filter::MagneticDeclinationSource& r) { r.source = filter::FilterMagParamSource::NONE; });
    f.store<filter::AccelMagnitudeErrorAdaptiveMeasurement>([](filter::AccelMagnitudeErrorAdaptiveMeasurement& r) {
        r.adaptive_measurement = filter::FilterAdaptiveMeasurement::DISABLED;
    });
    f.store<filter::MagMagnitudeErrorAdaptiveMeasurement>([](filter::MagMagnitudeErrorAdaptiveMeasurement& r) {
        r.adaptive_measurement = filter::FilterAdaptiveMeasurement::DISABLED;
    });
    f.storeZero<filter::MagDipAngleErrorAdaptiveMeasurement>();
    f.store<filter::AltitudeAiding>(
        [](filter::AltitudeAiding& r) { r.selector = filter::AltitudeAiding::AidingSelector::NONE; });
    f.store<filter::PitchRollAiding>(
        [](filter::PitchRollAiding& r) { r.source = filter::PitchRollAiding::AidingSource::NONE; });
    f.store<filter::InclinationSource>(
        [](filter::InclinationSource& r) { r.source = filter::FilterMagParamSource::NONE; });
    f.store<filter::MagFieldMagnitudeSource>(
        [](filter::MagFieldMagnitudeSource& r) { r.source = filter::FilterMagParamSource::NONE; });
    f.store<filter::SensorToVehicleRotationDcm>([](filter::SensorToVehicleRotationDcm& r) { r.dcm = IDENTITY_MATRIX; });
    f.store<filter::SensorToVehicleRotationQuaternion>(
        [](filter::SensorToVehicleRotationQuaternion& r) { r.quat = IDENTITY_QUATERNION; });
    for (auto source : features.aidingSources)
        f.store<filter::AidingMeasurementEnable>([&](filter::AidingMeasurementEnable& r) { r.aiding_source = source; },
                                                 uint16_t(source));
    f.storeZero<filter::KinematicConstraint>();
    f.store<filter::InitializationConfiguration>([](filter::InitializationConfiguration& r) {
        r.initial_cond_src         = filter::InitializationConfiguration::InitialConditionSource::AUTO_POS_VEL_ATT;
        r.reference_frame_selector = filter::FilterReferenceFrame::LLH;
    });
    f.store<filter::AdaptiveFilterOptions>([](filter::AdaptiveFilterOptions& r) {
        r.level      = 1;
        r.time_limit = 15000;
    });
    // Two antennas, whatever receivers the device lists.
    for (uint8_t receiver = 1; receiver <= 2; ++receiver)
        f.store<filter::MultiAntennaOffset>([&](filter::MultiAntennaOffset& r) { r.receiver_id = receiver; }, receiver);
    f.store<filter::RelPosConfiguration>(
        [](filter::RelPosConfiguration& r) { r.reference_frame_selector = filter::FilterReferenceFrame::LLH; });
    f.store<filter::RefPointLeverArm>([](filter::RefPointLeverArm& r) {
        r.ref_point_sel = filter::RefPointLeverArm::ReferencePointSelector::VEH;
    });
    // Index 0 here, unlike the index 1 a read from the device uses.
    f.store<filter::SpeedLeverArm>([](filter::SpeedLeverArm& r) { r.source = 1; });
    f.storeZero<filter::VerticalGyroConstraintControl>();
    f.storeZero<filter::WheeledVehicleConstraintControl>();
    f.store<filter::GnssAntennaCalControl>([](filter::GnssAntennaCalControl& r) { r.max_offset = 5.0f; });
}

} // namespace

bool getDefaultConfigForDevice(const norv::DeviceFeatures& features, Config& config)
{
    config.configLoaded.store(false, std::memory_order_release);
    Filler filler(features, config);
    fillTnv(filler, features);
    fillGnssAndAiding(filler, features);
    fillFilter(filler, features);
    config.configLoaded.store(true, std::memory_order_release);
    return true;
}

bool getDefaultConfigForDevice(const NorvDevice& device, Config& config)
{
    return getDefaultConfigForDevice(device.features(), config);
}

bool initDefaultConfig(Config& config)
{
    const NorvDevice* device = config.device();
    if (!device)
        return false;
    return getDefaultConfigForDevice(*device, config);
}

} // namespace Device
