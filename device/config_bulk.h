// Bulk read and bulk write of a device's settings through its setting
// cache, one command per cached instance, with one result entry per command
// sent. Both run on the device's own thread as the body of a device task and
// block on its protocol interface; the cache mutex is taken only inside the
// cache operations they call.
//
// The walks are member-like templates over compile-time command lists
// (ConfigTypeList), head first. One exchange reads one instance: READ plus
// the index, the reply decoded exactly into the record. A write sends every
// changed entry of a supported command with the WRITE selector; after an ACK
// multi-form settings are read back and a new baud rate is followed by the
// link.
//
// Sections:
//   [lists]   command lists and their order
//   [read]    one exchange, one list
//   [write]   one command, one list, rules after an ACK
//   [bulk]    the whole read and write
#pragma once

#include "device/config_entry.h"
#include "device/config_support.h"
#include "protocol/commands_aiding.h"
#include "protocol/commands_base.h"
#include "protocol/commands_filter.h"
#include "protocol/commands_gnss.h"
#include "protocol/commands_system.h"
#include "protocol/commands_tnv.h"
#include "protocol/norv_records.h"
#include "protocol/norv_result.h"

#include <mutex>
#include <vector>

#include <any>
#include <cstdint>
#include <type_traits>

namespace Device {

// Application status codes of the write (the user range, -10 and below).
constexpr norv_cmd_result STATUS_USER_BAUDRATE_FAILED = norv_cmd_result(-14); // device took the rate, our link did not
constexpr norv_cmd_result STATUS_USER_READBACK_FAILED = norv_cmd_result(-15); // written, but no form could be read back
constexpr norv_cmd_result STATUS_USER_NOTHING_READ    = norv_cmd_result(-16); // a read that read no setting at all

// Extra reply time of each written setting: some settings take the device
// a while to apply.
constexpr uint64_t CONFIG_WRITE_EXTRA_TIMEOUT_MS = 2000;

//============================================================================
// [lists]
//============================================================================

template<class... Ts>
struct ConfigTypeList
{
};

namespace ConfigLists {

namespace tnv    = norv::commands_tnv;
namespace filter = norv::commands_filter;

using MessageFormat = ConfigTypeList<tnv::ImuMessageFormat, tnv::GnssMessageFormat, tnv::FilterMessageFormat,
                                     tnv::NmeaMessageFormat, tnv::MessageFormat, tnv::DatastreamControl>;

using Tnv = ConfigTypeList<tnv::GnssSbasSettings, tnv::GnssAssistedFix, tnv::PpsSource, tnv::EventControl,
                           tnv::EventTrigger, tnv::EventAction, tnv::Sensor2VehicleTransformEuler,
                           tnv::Sensor2VehicleTransformQuaternion, tnv::Sensor2VehicleTransformDcm, tnv::AccelBias,
                           tnv::GyroBias, tnv::MagHardIronOffset, tnv::MagSoftIronMatrix, tnv::ConingScullingEnable,
                           tnv::GpioConfig, tnv::Odometer, tnv::ImuLowpassFilter, tnv::ComplementaryFilter,
                           tnv::SensorRange, tnv::LowpassFilter>;

using Gnss = ConfigTypeList<norv::commands_gnss::SignalConfiguration, norv::commands_gnss::RtkDongleConfiguration,
                            norv::commands_gnss::SpartnConfiguration>;

using Filter = ConfigTypeList<
    filter::VehicleDynamicsMode, filter::SensorToVehicleRotationEuler, filter::SensorToVehicleOffset,
    filter::AntennaOffset, filter::EstimationControl, filter::GnssSource, filter::HeadingSource,
    filter::AutoInitControl, filter::AccelNoise, filter::GyroNoise, filter::AccelBiasModel, filter::GyroBiasModel,
    filter::AutoZupt, filter::AutoAngularZupt, filter::ReferencePosition, filter::GravityNoise,
    filter::PressureAltitudeNoise, filter::HardIronOffsetNoise, filter::SoftIronMatrixNoise, filter::MagNoise,
    filter::MagneticDeclinationSource, filter::AccelMagnitudeErrorAdaptiveMeasurement,
    filter::MagMagnitudeErrorAdaptiveMeasurement, filter::MagDipAngleErrorAdaptiveMeasurement,
    filter::AltitudeAiding, filter::PitchRollAiding, filter::InclinationSource, filter::MagFieldMagnitudeSource,
    filter::SensorToVehicleRotationDcm, filter::SensorToVehicleRotationQuaternion, filter::AidingMeasurementEnable,
    filter::KinematicConstraint, filter::InitializationConfiguration, filter::AdaptiveFilterOptions,
    filter::MultiAntennaOffset, filter::RelPosConfiguration, filter::RefPointLeverArm, filter::SpeedLeverArm,
    filter::VerticalGyroConstraintControl, filter::WheeledVehicleConstraintControl, filter::GnssAntennaCalControl>;

using Aiding = ConfigTypeList<norv::commands_aiding::FrameConfig, norv::commands_aiding::EchoControl>;

using System = ConfigTypeList<norv::commands_system::InterfaceControl>;

using Communication = ConfigTypeList<norv::commands_base::CommSpeed, tnv::UartBaudrate>;

// Forms of one setting: after one form is written the others are read back,
// so they are no longer marked changed and are not written over it.
using LowpassReadback = ConfigTypeList<tnv::LowpassFilter, tnv::ImuLowpassFilter>;
using TnvTransformReadback = ConfigTypeList<tnv::Sensor2VehicleTransformEuler, tnv::Sensor2VehicleTransformQuaternion,
                                            tnv::Sensor2VehicleTransformDcm>;
using FilterRotationReadback =
    ConfigTypeList<filter::SensorToVehicleRotationEuler, filter::SensorToVehicleRotationQuaternion,
                   filter::SensorToVehicleRotationDcm>;

} // namespace ConfigLists

template<class T, class List>
struct InConfigList;
template<class T, class... Ts>
struct InConfigList<T, ConfigTypeList<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)>
{
};

//============================================================================
// [read]
//============================================================================

namespace detail {

// How an index travels in a READ request.
enum class IndexForm
{
    Plain,     // none for 0, one byte up to 255, else two bytes
    TwoBytes,  // always two bytes (aiding sources: 0 is a source)
    WithEuler, // plain, then the format EULER: the rotation is reported as angles
};

template<class T>
constexpr IndexForm indexForm()
{
    if constexpr (std::is_same_v<T, norv::commands_filter::AidingMeasurementEnable>)
        return IndexForm::TwoBytes;
    else if constexpr (std::is_same_v<T, norv::commands_aiding::FrameConfig>)
        return IndexForm::WithEuler;
    else
        return IndexForm::Plain;
}

// The interface of the cache's device; null without one.
norv::C::norv_interface* configInterface(Config& config);

// READ payload of an index: selector, index bytes, suffix. Returns its
// length; indexLength receives how many bytes carry the index.
uint8_t readRequestPayload(uint16_t index, IndexForm form, uint8_t* payload, uint8_t* indexLength);

// One READ exchange. On ACK, replyLength holds the reply bytes. A reply
// that echoes another index than the one asked for is refused (-6): filing
// it under the asked key would put one instance's values on another.
norv::CmdResult readExchange(Config& config, norv::CompositeDescriptor command, uint8_t replyField, uint16_t index,
                             IndexForm form, uint8_t* reply, uint8_t* replyLength);

void logUndecodedReply(norv::CompositeDescriptor command, uint16_t index, size_t expected, size_t received);

// Copies the reply's parameters into the record by their wire positions
// (a settings record after its selector holds exactly the reply's
// parameters); the record's selector stays as it was.
template<class T>
bool copyResponse(const typename T::Response& response, T& record)
{
    uint8_t             buffer[1 + 255];
    velmora::Serializer out(buffer, sizeof(buffer));
    out.insert(norv::FunctionSelector::WRITE);
    response.insert(out);
    if (!out.isOk())
        return false;
    T                   decoded{};
    velmora::Serializer in(static_cast<const uint8_t*>(buffer), out.usedLength());
    decoded.extract(in);
    if (!in.isComplete())
        return false;
    decoded.function = record.function;
    record           = decoded;
    return true;
}

} // namespace detail

// One READ exchange for one index. On ACK fills the record's parameters from
// the reply (selector untouched) and returns 0; -6 when the reply does not
// decode exactly; otherwise the command's result. The record is left as it
// was on any failure.
template<class T>
norv::CmdResult readConfig(Config& config, T& record, uint16_t index)
{
    uint8_t         reply[255];
    uint8_t         replyLength = sizeof(reply);
    norv::CmdResult result      = detail::readExchange(config, T::DESCRIPTOR, T::Response::FIELD_DESCRIPTOR, index,
                                                       detail::indexForm<T>(), reply, &replyLength);
    if (result != norv::CmdResult::ACK_OK)
        return result;

    typename T::Response response{};
    velmora::Serializer  serializer(static_cast<const uint8_t*>(reply), replyLength);
    response.extract(serializer);
    if (serializer.usedLength() != replyLength || !detail::copyResponse(response, record))
    {
        detail::logUndecodedReply(T::DESCRIPTOR, index, serializer.usedLength(), replyLength);
        return norv::CmdResult::STATUS_ERROR;
    }
    return result;
}

inline void readConfig(Config&, ConfigTypeList<>, norv::CompositeResult&) {}

// Reads every instance of every supported command of the list, one entry
// per exchange, storing acknowledged values as read from the device. No
// failure stops the list.
template<class T, class... Rest>
void readConfig(Config& config, ConfigTypeList<T, Rest...>, norv::CompositeResult& result)
{
    if (isSupported(config, T::DESCRIPTOR, false))
    {
        uint16_t index = 0xFFFF;
        while (getConfigIndex(config, T::DESCRIPTOR, index))
        {
            T                     record{};
            const norv::CmdResult code = readConfig(config, record, index);
            result.append(code, norv::DescriptorId(T::DESCRIPTOR, index));
            if (code == norv::CmdResult::ACK_OK)
                config.setConfig(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, index,
                                 Config::ConfigDataState(std::any(record), true));
        }
    }
    readConfig(config, ConfigTypeList<Rest...>{}, result);
}

//============================================================================
// [write]
//============================================================================

namespace detail {

// Reads a read-back list into a list of its own: -15 when it read something
// and nothing was acknowledged, else ACK.
template<class List>
norv::CmdResult readBack(Config& config, List list)
{
    norv::CompositeResult separate;
    readConfig(config, list, separate);
    if (!separate.empty() && !separate.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); }))
        return STATUS_USER_READBACK_FAILED;
    return norv::CmdResult::ACK_OK;
}

// The link follows a new baud rate; false when the port cannot be reopened.
bool followBaudrate(Config& config, uint32_t baudrate);

// What happens after a write was acknowledged: the entry's final result.
// endList: the rest of the command list is not written.
template<class T>
norv::CmdResult afterWriteAck(Config& config, const T& sent, bool& endList)
{
    using namespace ConfigLists;
    if constexpr (std::is_same_v<T, norv::commands_base::CommSpeed>)
    {
        // Only port 1 is the one our link may be on.
        if (sent.port == norv::MAIN && !followBaudrate(config, sent.baud))
        {
            endList = true;
            return STATUS_USER_BAUDRATE_FAILED;
        }
    }
    else if constexpr (std::is_same_v<T, norv::commands_tnv::UartBaudrate>)
    {
        if (!followBaudrate(config, sent.baud))
        {
            endList = true;
            return STATUS_USER_BAUDRATE_FAILED;
        }
    }
    else if constexpr (InConfigList<T, LowpassReadback>::value)
        return readBack(config, LowpassReadback{});
    else if constexpr (InConfigList<T, TnvTransformReadback>::value)
        return readBack(config, TnvTransformReadback{});
    else if constexpr (InConfigList<T, FilterRotationReadback>::value)
        return readBack(config, FilterRotationReadback{});
    return norv::CmdResult::ACK_OK;
}

// Writes the changed entries of one command. False: a failure ends the list.
template<class T>
bool writeCommand(Config& config, norv::CompositeResult& result)
{
    if (!isSupported(config, T::DESCRIPTOR, false))
        return true;
    norv::C::norv_interface* device = configInterface(config);
    if (!device)
        return true;

    // What to send is copied under the cache's lock: the frame thread edits
    // entries, and read-backs replace them, while these writes run.
    struct Pending
    {
        norv::DescriptorId key;
        bool               typed; // the entry holds a T
        T                  record;
    };
    std::vector<Pending> pending;
    for (const auto& [id, state] : config.getConfigRange(T::DESCRIPTOR))
    {
        if (!state.hasChanges())
            continue;
        const T* record = std::any_cast<T>(&state.value);
        pending.push_back(Pending{id, record != nullptr, record ? *record : T{}});
    }

    for (Pending& p : pending)
    {
        if (!p.typed)
        {
            result.append(norv::CmdResult::STATUS_ERROR, p.key);
            continue;
        }
        T& sent = p.record;
        sent.function = norv::FunctionSelector::WRITE;
        norv::CmdResult code = norv::runCommand(*device, sent, CONFIG_WRITE_EXTRA_TIMEOUT_MS);
        if (code == norv::CmdResult::ACK_OK)
        {
            {
                // The device now holds what was sent.
                std::lock_guard<std::mutex> lock(config.mutex());
                auto entry = config.entries().find(p.key);
                if (entry != config.entries().end())
                {
                    entry->second.value = std::any(sent);
                    entry->second.updateDeviceData();
                }
            }
            bool endList = false;
            code         = afterWriteAck(config, sent, endList);
            result.append(code, p.key);
            if (endList)
                return false;
            continue;
        }
        result.append(code, p.key);
        if (code == norv::CmdResult::NACK_COMMAND_UNKNOWN)
            return true; // the device does not know it: its other instances neither
        if (code.isStatus())
            return false; // no answer: the rest of this list would fare no better
    }
    return true;
}

} // namespace detail

inline void writeConfig(Config&, ConfigTypeList<>, norv::CompositeResult&) {}

// Writes the changed entries of every supported command of the list, in
// list order and index order.
template<class T, class... Rest>
void writeConfig(Config& config, ConfigTypeList<T, Rest...>, norv::CompositeResult& result)
{
    if (!detail::writeCommand<T>(config, result))
        return;
    writeConfig(config, ConfigTypeList<Rest...>{}, result);
}

//============================================================================
// [bulk]
//============================================================================

// Idle, identity check, message formats and controls, then the TNV, GNSS,
// filter, aiding, system and communication lists, then resume when the
// device was streaming. A read that read no setting ends with an entry
// STATUS_USER_NOTHING_READ. Sets configLoaded when some setting was read and
// every other one was refused (a refusal is the device's answer; a lost
// reply is not, and leaves the cache to be read again).
void bulkRead(Config& config, norv::CompositeResult& result);

// Idle, message formats and controls, then the TNV, filter, GNSS, aiding,
// system and communication lists, then resume when the device was streaming.
void bulkWrite(Config& config, norv::CompositeResult& result);

} // namespace Device
