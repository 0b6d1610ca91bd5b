// The commands a configuration file can hold: one row per command, in the
// order the export writes them, with what sets it apart from the generic
// codec. Everything else about a command (parameters, types, counts, union
// selectors) comes from its record and the protocol metadata.
//
// The order is that of the device's command lists (TNV, filter, GNSS,
// message formats, system, communication); the aiding commands close the
// table and are only ever read from files.
#pragma once

#include "device/config_bulk.h"
#include "protocol/norv_descriptors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Widget {

// What a row changes about the generic codec.
enum ConfigFileFlags : uint16_t
{
    CONFIG_IMPORT_ONLY = 0x01, // read from files, never exported
    // Its own whole-command reader: the definitions need at least the
    // parameters written, "Values" may hold extra members, and an error of
    // the JSON library is reported as -26.
    CONFIG_OWN_READER = 0x02,
    // The record's last parameter (reserved bytes) is never in a file; a
    // read keeps the bytes the record had.
    CONFIG_OMIT_LAST = 0x04,
    // A fixed array whose used length is the parameter before it.
    CONFIG_COUNT_FROM_PREVIOUS = 0x08,
    // An empty counted list inside the command's union is written as null.
    CONFIG_EMPTY_LIST_NULL = 0x10,
};

template<class T, uint16_t Flags = 0>
struct ConfigFileRow
{
    using Command                                    = T;
    static constexpr uint16_t                  FLAGS = Flags;
    static constexpr norv::CompositeDescriptor DESCRIPTOR{T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR};
};

namespace ConfigFileTableDetail {
namespace tnv    = norv::commands_tnv;
namespace filter = norv::commands_filter;
namespace gnss   = norv::commands_gnss;
namespace aiding = norv::commands_aiding;
template<class T, uint16_t Flags = 0>
using Row = ConfigFileRow<T, Flags>;

using Table = Device::ConfigTypeList<
    // TNV
    Row<tnv::GnssSbasSettings>, Row<tnv::GnssAssistedFix>, Row<tnv::PpsSource>, Row<tnv::EventControl>,
    Row<tnv::EventTrigger>, Row<tnv::EventAction, CONFIG_EMPTY_LIST_NULL>, Row<tnv::Sensor2VehicleTransformEuler>,
    Row<tnv::Sensor2VehicleTransformQuaternion>, Row<tnv::Sensor2VehicleTransformDcm>, Row<tnv::AccelBias>,
    Row<tnv::GyroBias>, Row<tnv::MagHardIronOffset>, Row<tnv::MagSoftIronMatrix>, Row<tnv::ConingScullingEnable>,
    Row<tnv::GpioConfig>, Row<tnv::Odometer>, Row<tnv::ImuLowpassFilter>, Row<tnv::ComplementaryFilter>,
    Row<tnv::SensorRange>, Row<tnv::LowpassFilter>,
    // filter
    Row<filter::VehicleDynamicsMode>, Row<filter::SensorToVehicleRotationEuler>, Row<filter::SensorToVehicleOffset>,
    Row<filter::AntennaOffset>, Row<filter::EstimationControl>, Row<filter::GnssSource>, Row<filter::HeadingSource>,
    Row<filter::AutoInitControl>, Row<filter::AccelNoise>, Row<filter::GyroNoise>, Row<filter::AccelBiasModel>,
    Row<filter::GyroBiasModel>, Row<filter::AutoZupt>, Row<filter::AutoAngularZupt>, Row<filter::ReferencePosition>,
    Row<filter::GravityNoise>, Row<filter::PressureAltitudeNoise>, Row<filter::HardIronOffsetNoise>,
    Row<filter::SoftIronMatrixNoise>, Row<filter::MagNoise>, Row<filter::MagneticDeclinationSource>,
    Row<filter::AccelMagnitudeErrorAdaptiveMeasurement>, Row<filter::MagMagnitudeErrorAdaptiveMeasurement>,
    Row<filter::MagDipAngleErrorAdaptiveMeasurement>, Row<filter::AltitudeAiding>, Row<filter::PitchRollAiding>,
    Row<filter::InclinationSource>, Row<filter::MagFieldMagnitudeSource>, Row<filter::SensorToVehicleRotationDcm>,
    Row<filter::SensorToVehicleRotationQuaternion>, Row<filter::AidingMeasurementEnable>,
    Row<filter::KinematicConstraint>, Row<filter::InitializationConfiguration>, Row<filter::AdaptiveFilterOptions>,
    Row<filter::MultiAntennaOffset>, Row<filter::RelPosConfiguration>, Row<filter::RefPointLeverArm>,
    Row<filter::SpeedLeverArm>, Row<filter::VerticalGyroConstraintControl>,
    Row<filter::WheeledVehicleConstraintControl>, Row<filter::GnssAntennaCalControl>,
    // GNSS: the signal configuration's four reserved bytes stay out of files;
    // the RTK dongle writes as many reserved bytes as `enable` says, all
    // three when it says more.
    Row<gnss::SignalConfiguration, CONFIG_OWN_READER | CONFIG_OMIT_LAST>,
    Row<gnss::RtkDongleConfiguration, CONFIG_COUNT_FROM_PREVIOUS>, Row<gnss::SpartnConfiguration, CONFIG_OWN_READER>,
    // message formats and stream controls
    Row<tnv::ImuMessageFormat>, Row<tnv::GnssMessageFormat>, Row<tnv::FilterMessageFormat>, Row<tnv::NmeaMessageFormat>,
    Row<tnv::MessageFormat>, Row<tnv::DatastreamControl>,
    // system, communication
    Row<norv::commands_system::InterfaceControl>, Row<norv::commands_base::CommSpeed>, Row<tnv::UartBaudrate>,
    // aiding: read only
    Row<aiding::FrameConfig, CONFIG_IMPORT_ONLY | CONFIG_OWN_READER>, Row<aiding::EchoControl, CONFIG_IMPORT_ONLY>>;

template<class A, class B>
struct Concat;
template<class... A, class... B>
struct Concat<Device::ConfigTypeList<A...>, Device::ConfigTypeList<B...>>
{
    using type = Device::ConfigTypeList<A..., B...>;
};
template<class... Lists>
struct ConcatAll;
template<class L>
struct ConcatAll<L>
{
    using type = L;
};
template<class L, class... Rest>
struct ConcatAll<L, Rest...>
{
    using type = typename Concat<L, typename ConcatAll<Rest...>::type>::type;
};

template<class Rows>
struct CommandsOf;
template<class... Rows>
struct CommandsOf<Device::ConfigTypeList<Rows...>>
{
    using type = Device::ConfigTypeList<typename Rows::Command...>;
};

namespace lists = Device::ConfigLists;
// The table holds exactly the commands of the device's lists, in their order.
static_assert(std::is_same_v<typename CommandsOf<Table>::type,
                             typename ConcatAll<lists::Tnv, lists::Filter, lists::Gnss, lists::MessageFormat,
                                                lists::System, lists::Communication, lists::Aiding>::type>,
              "the configuration-file table must follow the device's command lists");
} // namespace ConfigFileTableDetail

using ConfigFileTable = ConfigFileTableDetail::Table;

// One row as plain data, for loops at run time.
struct ConfigFileCommand
{
    norv::CompositeDescriptor descriptor;
    uint16_t                  flags;
};

template<class... Rows>
constexpr std::array<ConfigFileCommand, sizeof...(Rows)> configFileCommands(Device::ConfigTypeList<Rows...>)
{
    return {{ConfigFileCommand{Rows::DESCRIPTOR, Rows::FLAGS}...}};
}

inline constexpr auto CONFIG_FILE_COMMANDS = configFileCommands(ConfigFileTable{});
static_assert(CONFIG_FILE_COMMANDS.size() == 75, "75 commands can be read from a configuration file");

// Flags of a command's row; 0 for a command that has none.
template<class T, class... Rows>
constexpr uint16_t configFileFlagsIn(Device::ConfigTypeList<Rows...>)
{
    return uint16_t((0 | ... | (std::is_same_v<T, typename Rows::Command> ? Rows::FLAGS : 0)));
}
template<class T>
constexpr uint16_t configFileFlags()
{
    return configFileFlagsIn<T>(ConfigFileTable{});
}

constexpr size_t configFileExportCount()
{
    size_t n = 0;
    for (const ConfigFileCommand& c : CONFIG_FILE_COMMANDS)
        n += (c.flags & CONFIG_IMPORT_ONLY) ? 0 : 1;
    return n;
}
static_assert(configFileExportCount() == 73, "73 commands are exported");

} // namespace Widget
