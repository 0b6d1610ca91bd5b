// generated from protocol/definitions/commands_tnv.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_tnv.h"

namespace norv {
namespace commands_tnv {

void NmeaMessage::insert(velmora::Serializer& serializer) const
{
    serializer.insert(message_id);
    serializer.insert(talker_id);
    serializer.insert(source_desc_set);
    serializer.insert(decimation);
}

void NmeaMessage::extract(velmora::Serializer& serializer)
{
    serializer.extract(message_id);
    serializer.extract(talker_id);
    serializer.extract(source_desc_set);
    serializer.extract(decimation);
}

void ConstellationSettings::Settings::insert(velmora::Serializer& serializer) const
{
    serializer.insert(constellation_id);
    serializer.insert(enable);
    serializer.insert(reserved_channels);
    serializer.insert(max_channels);
    serializer.insert(option_flags);
}

void ConstellationSettings::Settings::extract(velmora::Serializer& serializer)
{
    serializer.extract(constellation_id);
    serializer.extract(enable);
    serializer.extract(reserved_channels);
    serializer.extract(max_channels);
    serializer.extract(option_flags);
}

void GetEventSupport::Info::insert(velmora::Serializer& serializer) const
{
    serializer.insert(type);
    serializer.insert(count);
}

void GetEventSupport::Info::extract(velmora::Serializer& serializer)
{
    serializer.extract(type);
    serializer.extract(count);
}

void GetEventTriggerStatus::Entry::insert(velmora::Serializer& serializer) const
{
    serializer.insert(type);
    serializer.insert(status);
}

void GetEventTriggerStatus::Entry::extract(velmora::Serializer& serializer)
{
    serializer.extract(type);
    serializer.extract(status);
}

void GetEventActionStatus::Entry::insert(velmora::Serializer& serializer) const
{
    serializer.insert(action_type);
    serializer.insert(trigger_id);
}

void GetEventActionStatus::Entry::extract(velmora::Serializer& serializer)
{
    serializer.extract(action_type);
    serializer.extract(trigger_id);
}

void EventTrigger::GpioParams::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pin);
    serializer.insert(mode);
}

void EventTrigger::GpioParams::extract(velmora::Serializer& serializer)
{
    serializer.extract(pin);
    serializer.extract(mode);
}

void EventTrigger::ThresholdParams::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(field_desc);
    serializer.insert(param_id);
    serializer.insert(type);
    if(static_cast<uint32_t>(type) == 1u)
        serializer.insert(low_thres);
    if(static_cast<uint32_t>(type) == 2u)
        serializer.insert(int_thres);
    if(static_cast<uint32_t>(type) == 1u)
        serializer.insert(high_thres);
    if(static_cast<uint32_t>(type) == 2u)
        serializer.insert(interval);
}

void EventTrigger::ThresholdParams::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extract(field_desc);
    serializer.extract(param_id);
    serializer.extract(type);
    if(static_cast<uint32_t>(type) == 1u)
        serializer.extract(low_thres);
    if(static_cast<uint32_t>(type) == 2u)
        serializer.extract(int_thres);
    if(static_cast<uint32_t>(type) == 1u)
        serializer.extract(high_thres);
    if(static_cast<uint32_t>(type) == 2u)
        serializer.extract(interval);
}

void EventTrigger::CombinationParams::insert(velmora::Serializer& serializer) const
{
    serializer.insert(logic_table);
    serializer.insert(input_triggers);
}

void EventTrigger::CombinationParams::extract(velmora::Serializer& serializer)
{
    serializer.extract(logic_table);
    serializer.extract(input_triggers);
}

void EventAction::GpioParams::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pin);
    serializer.insert(mode);
}

void EventAction::GpioParams::extract(velmora::Serializer& serializer)
{
    serializer.extract(pin);
    serializer.extract(mode);
}

void EventAction::MessageParams::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(decimation);
    serializer.insert(num_fields);
    if(num_fields > 20)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_fields);
}

void EventAction::MessageParams::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extract(decimation);
    serializer.extractCount(num_fields, 20);
    serializer.extract(descriptors, num_fields);
}

void CalibratedSensorRanges::Entry::insert(velmora::Serializer& serializer) const
{
    serializer.insert(setting);
    serializer.insert(range);
}

void CalibratedSensorRanges::Entry::extract(velmora::Serializer& serializer)
{
    serializer.extract(setting);
    serializer.extract(range);
}

void DeviceStatus::VeskarNavDiagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
    serializer.insert(value_06);
    serializer.insert(value_07);
    serializer.insert(value_08);
    serializer.insert(value_09);
    serializer.insert(value_10);
    serializer.insert(value_11);
    serializer.insert(value_12);
    serializer.insert(value_13);
    serializer.insert(value_14);
    serializer.insert(value_15);
    serializer.insert(value_16);
    serializer.insert(value_17);
    serializer.insert(value_18);
    serializer.insert(value_19);
    serializer.insert(value_20);
    serializer.insert(value_21);
}

void DeviceStatus::VeskarNavDiagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
    serializer.extract(value_06);
    serializer.extract(value_07);
    serializer.extract(value_08);
    serializer.extract(value_09);
    serializer.extract(value_10);
    serializer.extract(value_11);
    serializer.extract(value_12);
    serializer.extract(value_13);
    serializer.extract(value_14);
    serializer.extract(value_15);
    serializer.extract(value_16);
    serializer.extract(value_17);
    serializer.extract(value_18);
    serializer.extract(value_19);
    serializer.extract(value_20);
    serializer.extract(value_21);
}

void DeviceStatus::VeskarImuDiagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
    serializer.insert(value_06);
    serializer.insert(value_07);
    serializer.insert(value_08);
    serializer.insert(value_09);
    serializer.insert(value_10);
    serializer.insert(value_11);
    serializer.insert(value_12);
    serializer.insert(value_13);
    serializer.insert(value_14);
    serializer.insert(value_15);
    serializer.insert(value_16);
    serializer.insert(value_17);
    serializer.insert(value_18);
    serializer.insert(value_19);
    serializer.insert(value_20);
}

void DeviceStatus::VeskarImuDiagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
    serializer.extract(value_06);
    serializer.extract(value_07);
    serializer.extract(value_08);
    serializer.extract(value_09);
    serializer.extract(value_10);
    serializer.extract(value_11);
    serializer.extract(value_12);
    serializer.extract(value_13);
    serializer.extract(value_14);
    serializer.extract(value_15);
    serializer.extract(value_16);
    serializer.extract(value_17);
    serializer.extract(value_18);
    serializer.extract(value_19);
    serializer.extract(value_20);
}

void DeviceStatus::Zk7CommsDiagnostics::DataProcessingStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
}

void DeviceStatus::Zk7CommsDiagnostics::DataProcessingStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
}

void DeviceStatus::Zk7CommsDiagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
    serializer.insert(value_06);
    serializer.insert(value_07);
    serializer.insert(value_08);
    serializer.insert(value_09);
    serializer.insert(value_10);
    serializer.insert(value_11);
    serializer.insert(value_12);
    serializer.insert(value_13);
    serializer.insert(value_14);
    serializer.insert(value_15);
    serializer.insert(value_16);
    serializer.insert(value_17);
    serializer.insert(value_18);
    serializer.insert(value_19);
    serializer.insert(value_20);
    serializer.insert(value_21);
    serializer.insert(value_22);
    serializer.insert(value_23);
    serializer.insert(value_24);
    serializer.insert(value_25);
}

void DeviceStatus::Zk7CommsDiagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
    serializer.extract(value_06);
    serializer.extract(value_07);
    serializer.extract(value_08);
    serializer.extract(value_09);
    serializer.extract(value_10);
    serializer.extract(value_11);
    serializer.extract(value_12);
    serializer.extract(value_13);
    serializer.extract(value_14);
    serializer.extract(value_15);
    serializer.extract(value_16);
    serializer.extract(value_17);
    serializer.extract(value_18);
    serializer.extract(value_19);
    serializer.extract(value_20);
    serializer.extract(value_21);
    serializer.extract(value_22);
    serializer.extract(value_23);
    serializer.extract(value_24);
    serializer.extract(value_25);
}

void DeviceStatus::Zk7ImuDiagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
    serializer.insert(value_06);
    serializer.insert(value_07);
}

void DeviceStatus::Zk7ImuDiagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
    serializer.extract(value_06);
    serializer.extract(value_07);
}

void DeviceStatus::Zk7GnssDiagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
}

void DeviceStatus::Zk7GnssDiagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
}

void DeviceStatus::Zk7NavDiagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
}

void DeviceStatus::Zk7NavDiagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
}

void DeviceStatus::Zr7Diagnostics::TimingStats::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
}

void DeviceStatus::Zr7Diagnostics::TimingStats::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
}

void DeviceStatus::Zr7Diagnostics::CycleStats::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
    serializer.insert(value_06);
    serializer.insert(value_07);
    serializer.insert(value_08);
}

void DeviceStatus::Zr7Diagnostics::CycleStats::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
    serializer.extract(value_06);
    serializer.extract(value_07);
    serializer.extract(value_08);
}

void DeviceStatus::Zr7Diagnostics::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
    serializer.insert(value_04);
    serializer.insert(value_05);
    serializer.insert(value_06);
    serializer.insert(value_07);
    serializer.insert(value_08);
    serializer.insert(value_09);
    serializer.insert(value_10);
    serializer.insert(value_11);
    serializer.insert(value_12);
    serializer.insert(value_13);
    serializer.insert(value_14);
    serializer.insert(value_15);
    serializer.insert(value_16);
    serializer.insert(value_17);
    serializer.insert(value_18);
    serializer.insert(value_19);
    serializer.insert(value_20);
    serializer.insert(value_21);
    serializer.insert(value_22);
    serializer.insert(value_23);
    serializer.insert(value_24);
    serializer.insert(value_25);
    serializer.insert(value_26);
    serializer.insert(value_27);
    serializer.insert(value_28);
    serializer.insert(value_29);
    serializer.insert(value_30);
}

void DeviceStatus::Zr7Diagnostics::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
    serializer.extract(value_04);
    serializer.extract(value_05);
    serializer.extract(value_06);
    serializer.extract(value_07);
    serializer.extract(value_08);
    serializer.extract(value_09);
    serializer.extract(value_10);
    serializer.extract(value_11);
    serializer.extract(value_12);
    serializer.extract(value_13);
    serializer.extract(value_14);
    serializer.extract(value_15);
    serializer.extract(value_16);
    serializer.extract(value_17);
    serializer.extract(value_18);
    serializer.extract(value_19);
    serializer.extract(value_20);
    serializer.extract(value_21);
    serializer.extract(value_22);
    serializer.extract(value_23);
    serializer.extract(value_24);
    serializer.extract(value_25);
    serializer.extract(value_26);
    serializer.extract(value_27);
    serializer.extract(value_28);
    serializer.extract(value_29);
    serializer.extract(value_30);
}

void PollImuMessage::insert(velmora::Serializer& serializer) const
{
    serializer.insert(suppress_ack);
    serializer.insert(num_descriptors);
    if(num_descriptors > 83)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void PollImuMessage::extract(velmora::Serializer& serializer)
{
    serializer.extract(suppress_ack);
    serializer.extractCount(num_descriptors, 83);
    serializer.extract(descriptors, num_descriptors);
}

void PollGnssMessage::insert(velmora::Serializer& serializer) const
{
    serializer.insert(suppress_ack);
    serializer.insert(num_descriptors);
    if(num_descriptors > 83)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void PollGnssMessage::extract(velmora::Serializer& serializer)
{
    serializer.extract(suppress_ack);
    serializer.extractCount(num_descriptors, 83);
    serializer.extract(descriptors, num_descriptors);
}

void PollFilterMessage::insert(velmora::Serializer& serializer) const
{
    serializer.insert(suppress_ack);
    serializer.insert(num_descriptors);
    if(num_descriptors > 83)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void PollFilterMessage::extract(velmora::Serializer& serializer)
{
    serializer.extract(suppress_ack);
    serializer.extractCount(num_descriptors, 83);
    serializer.extract(descriptors, num_descriptors);
}

void NmeaPollData::insert(velmora::Serializer& serializer) const
{
    serializer.insert(suppress_ack);
    serializer.insert(count);
    if(count > 40)
        serializer.invalidate();
    else
        serializer.insert(format_entries, count);
}

void NmeaPollData::extract(velmora::Serializer& serializer)
{
    serializer.extract(suppress_ack);
    serializer.extractCount(count, 40);
    serializer.extract(format_entries, count);
}

void ImuGetBaseRate::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void ImuGetBaseRate::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void ImuGetBaseRate::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(rate);
}

void ImuGetBaseRate::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(rate);
}

void GnssGetBaseRate::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GnssGetBaseRate::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GnssGetBaseRate::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(rate);
}

void GnssGetBaseRate::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(rate);
}

void ImuMessageFormat::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(num_descriptors);
    if(detail::selectorIn(function, 0x01))
    {
        if(num_descriptors > 82)
            serializer.invalidate();
        else
            serializer.insert(descriptors, num_descriptors);
    }
}

void ImuMessageFormat::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(num_descriptors, 82);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(descriptors, num_descriptors);
}

void ImuMessageFormat::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(num_descriptors);
    if(num_descriptors > 82)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void ImuMessageFormat::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(num_descriptors, 82);
    serializer.extract(descriptors, num_descriptors);
}

void GnssMessageFormat::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(num_descriptors);
    if(detail::selectorIn(function, 0x01))
    {
        if(num_descriptors > 82)
            serializer.invalidate();
        else
            serializer.insert(descriptors, num_descriptors);
    }
}

void GnssMessageFormat::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(num_descriptors, 82);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(descriptors, num_descriptors);
}

void GnssMessageFormat::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(num_descriptors);
    if(num_descriptors > 82)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void GnssMessageFormat::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(num_descriptors, 82);
    serializer.extract(descriptors, num_descriptors);
}

void FilterMessageFormat::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(num_descriptors);
    if(detail::selectorIn(function, 0x01))
    {
        if(num_descriptors > 82)
            serializer.invalidate();
        else
            serializer.insert(descriptors, num_descriptors);
    }
}

void FilterMessageFormat::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(num_descriptors, 82);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(descriptors, num_descriptors);
}

void FilterMessageFormat::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(num_descriptors);
    if(num_descriptors > 82)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void FilterMessageFormat::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(num_descriptors, 82);
    serializer.extract(descriptors, num_descriptors);
}

void FilterGetBaseRate::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void FilterGetBaseRate::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void FilterGetBaseRate::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(rate);
}

void FilterGetBaseRate::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(rate);
}

void NmeaMessageFormat::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(count);
    if(detail::selectorIn(function, 0x01))
    {
        if(count > 40)
            serializer.invalidate();
        else
            serializer.insert(format_entries, count);
    }
}

void NmeaMessageFormat::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(count, 40);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(format_entries, count);
}

void NmeaMessageFormat::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(count);
    if(count > 40)
        serializer.invalidate();
    else
        serializer.insert(format_entries, count);
}

void NmeaMessageFormat::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(count, 40);
    serializer.extract(format_entries, count);
}

void PollData::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(suppress_ack);
    serializer.insert(num_descriptors);
    if(num_descriptors > 82)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void PollData::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extract(suppress_ack);
    serializer.extractCount(num_descriptors, 82);
    serializer.extract(descriptors, num_descriptors);
}

void GetBaseRate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
}

void GetBaseRate::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
}

void GetBaseRate::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(rate);
}

void GetBaseRate::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extract(rate);
}

void MessageFormat::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(desc_set);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(num_descriptors);
    if(detail::selectorIn(function, 0x01))
    {
        if(num_descriptors > 82)
            serializer.invalidate();
        else
            serializer.insert(descriptors, num_descriptors);
    }
}

void MessageFormat::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(desc_set);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(num_descriptors, 82);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(descriptors, num_descriptors);
}

void MessageFormat::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(num_descriptors);
    if(num_descriptors > 82)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void MessageFormat::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extractCount(num_descriptors, 82);
    serializer.extract(descriptors, num_descriptors);
}

void FactoryStreaming::insert(velmora::Serializer& serializer) const
{
    serializer.insert(action);
    serializer.insert(reserved);
}

void FactoryStreaming::extract(velmora::Serializer& serializer)
{
    serializer.extract(action);
    serializer.extract(reserved);
}

void DatastreamControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(desc_set);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void DatastreamControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(desc_set);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void DatastreamControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(enabled);
}

void DatastreamControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extract(enabled);
}

void ConstellationSettings::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(max_channels);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(config_count);
    if(detail::selectorIn(function, 0x01))
    {
        if(config_count > 42)
            serializer.invalidate();
        else
            serializer.insert(settings, config_count);
    }
}

void ConstellationSettings::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(max_channels);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(config_count, 42);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(settings, config_count);
}

void ConstellationSettings::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(max_channels_available);
    serializer.insert(max_channels_use);
    serializer.insert(config_count);
    if(config_count > 42)
        serializer.invalidate();
    else
        serializer.insert(settings, config_count);
}

void ConstellationSettings::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(max_channels_available);
    serializer.extract(max_channels_use);
    serializer.extractCount(config_count, 42);
    serializer.extract(settings, config_count);
}

void GnssSbasSettings::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable_sbas);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(sbas_options);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(num_included_prns);
    if(detail::selectorIn(function, 0x01))
    {
        if(num_included_prns > 39)
            serializer.invalidate();
        else
            serializer.insert(included_prns, num_included_prns);
    }
}

void GnssSbasSettings::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable_sbas);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(sbas_options);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(num_included_prns, 39);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(included_prns, num_included_prns);
}

void GnssSbasSettings::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable_sbas);
    serializer.insert(sbas_options);
    serializer.insert(num_included_prns);
    if(num_included_prns > 39)
        serializer.invalidate();
    else
        serializer.insert(included_prns, num_included_prns);
}

void GnssSbasSettings::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable_sbas);
    serializer.extract(sbas_options);
    serializer.extractCount(num_included_prns, 39);
    serializer.extract(included_prns, num_included_prns);
}

void GnssAssistedFix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(option);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(flags);
}

void GnssAssistedFix::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(option);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(flags);
}

void GnssAssistedFix::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(option);
    serializer.insert(flags);
}

void GnssAssistedFix::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(option);
    serializer.extract(flags);
}

void GnssTimeAssistance::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(tow);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(week_number);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(accuracy);
}

void GnssTimeAssistance::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(tow);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(week_number);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(accuracy);
}

void GnssTimeAssistance::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(tow);
    serializer.insert(week_number);
    serializer.insert(accuracy);
}

void GnssTimeAssistance::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(tow);
    serializer.extract(week_number);
    serializer.extract(accuracy);
}

void PpsSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
}

void PpsSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
}

void PpsSource::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
}

void PpsSource::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
}

void GetEventSupport::insert(velmora::Serializer& serializer) const
{
    serializer.insert(query);
}

void GetEventSupport::extract(velmora::Serializer& serializer)
{
    serializer.extract(query);
}

void GetEventSupport::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(query);
    serializer.insert(max_instances);
    serializer.insert(num_entries);
    if(num_entries > 126)
        serializer.invalidate();
    else
        serializer.insert(entries, num_entries);
}

void GetEventSupport::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(query);
    serializer.extract(max_instances);
    serializer.extractCount(num_entries, 126);
    serializer.extract(entries, num_entries);
}

void EventControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(instance);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(mode);
}

void EventControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(instance);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(mode);
}

void EventControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(instance);
    serializer.insert(mode);
}

void EventControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(instance);
    serializer.extract(mode);
}

void GetEventTriggerStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(requested_count);
    if(requested_count > 20)
        serializer.invalidate();
    else
        serializer.insert(requested_instances, requested_count);
}

void GetEventTriggerStatus::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(requested_count, 20);
    serializer.extract(requested_instances, requested_count);
}

void GetEventTriggerStatus::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(count);
    if(count > 20)
        serializer.invalidate();
    else
        serializer.insert(triggers, count);
}

void GetEventTriggerStatus::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(count, 20);
    serializer.extract(triggers, count);
}

void GetEventActionStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(requested_count);
    if(requested_count > 20)
        serializer.invalidate();
    else
        serializer.insert(requested_instances, requested_count);
}

void GetEventActionStatus::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(requested_count, 20);
    serializer.extract(requested_instances, requested_count);
}

void GetEventActionStatus::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(count);
    if(count > 20)
        serializer.invalidate();
    else
        serializer.insert(actions, count);
}

void GetEventActionStatus::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(count, 20);
    serializer.extract(actions, count);
}

void EventTrigger::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(instance);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(type);
    if(detail::selectorIn(function, 0x01))
    {
        switch(static_cast<uint32_t>(type))
        {
            case 1u:
                serializer.insert(parameters.gpio);
                break;
            case 2u:
                serializer.insert(parameters.threshold);
                break;
            case 3u:
                serializer.insert(parameters.combination);
                break;
            default:
                break; // no alternative: nothing follows
        }
    }
}

void EventTrigger::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(instance);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(type);
    if(detail::selectorIn(function, 0x01))
    {
        switch(static_cast<uint32_t>(type))
        {
            case 1u:
                serializer.extract(parameters.gpio);
                break;
            case 2u:
                serializer.extract(parameters.threshold);
                break;
            case 3u:
                serializer.extract(parameters.combination);
                break;
            default:
                break; // no alternative: nothing follows
        }
    }
}

void EventTrigger::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(instance);
    serializer.insert(type);
    switch(static_cast<uint32_t>(type))
    {
        case 1u:
            serializer.insert(parameters.gpio);
            break;
        case 2u:
            serializer.insert(parameters.threshold);
            break;
        case 3u:
            serializer.insert(parameters.combination);
            break;
        default:
            break; // no alternative: nothing follows
    }
}

void EventTrigger::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(instance);
    serializer.extract(type);
    switch(static_cast<uint32_t>(type))
    {
        case 1u:
            serializer.extract(parameters.gpio);
            break;
        case 2u:
            serializer.extract(parameters.threshold);
            break;
        case 3u:
            serializer.extract(parameters.combination);
            break;
        default:
            break; // no alternative: nothing follows
    }
}

void EventAction::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(instance);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(trigger);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(type);
    if(detail::selectorIn(function, 0x01))
    {
        switch(static_cast<uint32_t>(type))
        {
            case 1u:
                serializer.insert(parameters.gpio);
                break;
            case 2u:
                serializer.insert(parameters.message);
                break;
            default:
                break; // no alternative: nothing follows
        }
    }
}

void EventAction::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(instance);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(trigger);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(type);
    if(detail::selectorIn(function, 0x01))
    {
        switch(static_cast<uint32_t>(type))
        {
            case 1u:
                serializer.extract(parameters.gpio);
                break;
            case 2u:
                serializer.extract(parameters.message);
                break;
            default:
                break; // no alternative: nothing follows
        }
    }
}

void EventAction::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(instance);
    serializer.insert(trigger);
    serializer.insert(type);
    switch(static_cast<uint32_t>(type))
    {
        case 1u:
            serializer.insert(parameters.gpio);
            break;
        case 2u:
            serializer.insert(parameters.message);
            break;
        default:
            break; // no alternative: nothing follows
    }
}

void EventAction::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(instance);
    serializer.extract(trigger);
    serializer.extract(type);
    switch(static_cast<uint32_t>(type))
    {
        case 1u:
            serializer.extract(parameters.gpio);
            break;
        case 2u:
            serializer.extract(parameters.message);
            break;
        default:
            break; // no alternative: nothing follows
    }
}

void DeviceSettings::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
}

void DeviceSettings::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
}

void Sensor2VehicleTransformEuler::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(roll);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(pitch);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(yaw);
}

void Sensor2VehicleTransformEuler::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(roll);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(pitch);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(yaw);
}

void Sensor2VehicleTransformEuler::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(roll);
    serializer.insert(pitch);
    serializer.insert(yaw);
}

void Sensor2VehicleTransformEuler::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(roll);
    serializer.extract(pitch);
    serializer.extract(yaw);
}

void Sensor2VehicleTransformQuaternion::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(q);
}

void Sensor2VehicleTransformQuaternion::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(q);
}

void Sensor2VehicleTransformQuaternion::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(q);
}

void Sensor2VehicleTransformQuaternion::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(q);
}

void Sensor2VehicleTransformDcm::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(dcm);
}

void Sensor2VehicleTransformDcm::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(dcm);
}

void Sensor2VehicleTransformDcm::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dcm);
}

void Sensor2VehicleTransformDcm::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(dcm);
}

void AccelBias::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(bias);
}

void AccelBias::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(bias);
}

void AccelBias::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias);
}

void AccelBias::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias);
}

void GyroBias::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(bias);
}

void GyroBias::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(bias);
}

void GyroBias::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias);
}

void GyroBias::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias);
}

void CaptureGyroBias::insert(velmora::Serializer& serializer) const
{
    serializer.insert(averaging_time_ms);
}

void CaptureGyroBias::extract(velmora::Serializer& serializer)
{
    serializer.extract(averaging_time_ms);
}

void CaptureGyroBias::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias);
}

void CaptureGyroBias::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias);
}

void MagHardIronOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(offset);
}

void MagHardIronOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(offset);
}

void MagHardIronOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
}

void MagHardIronOffset::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset);
}

void MagSoftIronMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(offset);
}

void MagSoftIronMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(offset);
}

void MagSoftIronMatrix::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
}

void MagSoftIronMatrix::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset);
}

void ConingScullingEnable::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void ConingScullingEnable::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void ConingScullingEnable::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
}

void ConingScullingEnable::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
}

void UartBaudrate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(baud);
}

void UartBaudrate::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(baud);
}

void UartBaudrate::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(baud);
}

void UartBaudrate::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(baud);
}

void GpioConfig::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(pin);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(feature);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(behavior);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(pin_mode);
}

void GpioConfig::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(pin);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(feature);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(behavior);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(pin_mode);
}

void GpioConfig::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pin);
    serializer.insert(feature);
    serializer.insert(behavior);
    serializer.insert(pin_mode);
}

void GpioConfig::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(pin);
    serializer.extract(feature);
    serializer.extract(behavior);
    serializer.extract(pin_mode);
}

void GpioState::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(pin);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(state);
}

void GpioState::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(pin);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(state);
}

void GpioState::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pin);
    serializer.insert(state);
}

void GpioState::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(pin);
    serializer.extract(state);
}

void Odometer::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(mode);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(scaling);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(uncertainty);
}

void Odometer::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(mode);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(scaling);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(uncertainty);
}

void Odometer::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(mode);
    serializer.insert(scaling);
    serializer.insert(uncertainty);
}

void Odometer::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(mode);
    serializer.extract(scaling);
    serializer.extract(uncertainty);
}

void ImuLowpassFilter::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(target_descriptor);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(manual);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reserved);
}

void ImuLowpassFilter::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(target_descriptor);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(manual);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reserved);
}

void ImuLowpassFilter::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(target_descriptor);
    serializer.insert(enable);
    serializer.insert(manual);
    serializer.insert(frequency);
    serializer.insert(reserved);
}

void ImuLowpassFilter::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(target_descriptor);
    serializer.extract(enable);
    serializer.extract(manual);
    serializer.extract(frequency);
    serializer.extract(reserved);
}

void ComplementaryFilter::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(pitch_roll_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(heading_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(pitch_roll_time_constant);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(heading_time_constant);
}

void ComplementaryFilter::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(pitch_roll_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(heading_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(pitch_roll_time_constant);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(heading_time_constant);
}

void ComplementaryFilter::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pitch_roll_enable);
    serializer.insert(heading_enable);
    serializer.insert(pitch_roll_time_constant);
    serializer.insert(heading_time_constant);
}

void ComplementaryFilter::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(pitch_roll_enable);
    serializer.extract(heading_enable);
    serializer.extract(pitch_roll_time_constant);
    serializer.extract(heading_time_constant);
}

void SensorRange::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(sensor);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(setting);
}

void SensorRange::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(sensor);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(setting);
}

void SensorRange::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(sensor);
    serializer.insert(setting);
}

void SensorRange::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(sensor);
    serializer.extract(setting);
}

void CalibratedSensorRanges::insert(velmora::Serializer& serializer) const
{
    serializer.insert(sensor);
}

void CalibratedSensorRanges::extract(velmora::Serializer& serializer)
{
    serializer.extract(sensor);
}

void CalibratedSensorRanges::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(sensor);
    serializer.insert(num_ranges);
    if(num_ranges > 50)
        serializer.invalidate();
    else
        serializer.insert(ranges, num_ranges);
}

void CalibratedSensorRanges::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(sensor);
    serializer.extractCount(num_ranges, 50);
    serializer.extract(ranges, num_ranges);
}

void LowpassFilter::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(desc_set);
    serializer.insert(field_desc);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(manual);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(frequency);
}

void LowpassFilter::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(desc_set);
    serializer.extract(field_desc);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(manual);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(frequency);
}

void LowpassFilter::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(desc_set);
    serializer.insert(field_desc);
    serializer.insert(enable);
    serializer.insert(manual);
    serializer.insert(frequency);
}

void LowpassFilter::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(desc_set);
    serializer.extract(field_desc);
    serializer.extract(enable);
    serializer.extract(manual);
    serializer.extract(frequency);
}

void PpsPeriod::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(period_ns);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(active_ns);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(polarity);
}

void PpsPeriod::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(period_ns);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(active_ns);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(polarity);
}

void PpsPeriod::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(period_ns);
    serializer.insert(active_ns);
    serializer.insert(polarity);
}

void PpsPeriod::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(period_ns);
    serializer.extract(active_ns);
    serializer.extract(polarity);
}

void DeviceStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(model_number);
    serializer.insert(status_id);
}

void DeviceStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(model_number);
    serializer.extract(status_id);
}

void DeviceStatus::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(model_number);
    serializer.insert(status_id);
    if(status_count > 253)
        serializer.invalidate();
    else
        serializer.insert(status, status_count);
}

void DeviceStatus::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(model_number);
    serializer.extract(status_id);
    status_count = 0;
    while(serializer.remaining() > 0 && status_count < 253)
        serializer.extract(status[status_count++]);
}

CmdResult pollImuMessage(C::norv_interface& device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    PollImuMessage command;
    command.suppress_ack = suppress_ack;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 83)
        return detail::refuseRecord(__func__, PollImuMessage::DESCRIPTOR_SET, PollImuMessage::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult pollGnssMessage(C::norv_interface& device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    PollGnssMessage command;
    command.suppress_ack = suppress_ack;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 83)
        return detail::refuseRecord(__func__, PollGnssMessage::DESCRIPTOR_SET, PollGnssMessage::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult pollFilterMessage(C::norv_interface& device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    PollFilterMessage command;
    command.suppress_ack = suppress_ack;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 83)
        return detail::refuseRecord(__func__, PollFilterMessage::DESCRIPTOR_SET, PollFilterMessage::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult nmeaPollData(C::norv_interface& device, bool suppress_ack, uint8_t count, const NmeaMessage* format_entries)
{
    NmeaPollData command;
    command.suppress_ack = suppress_ack;
    command.count = count;
    if(count > 40)
        return detail::refuseRecord(__func__, NmeaPollData::DESCRIPTOR_SET, NmeaPollData::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < count; ++i)
        command.format_entries[i] = format_entries[i];
    return detail::sendRecord(device, command);
}

CmdResult imuGetBaseRate(C::norv_interface& device, uint16_t* rateOut)
{
    ImuGetBaseRate command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ImuGetBaseRate::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*rateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult gnssGetBaseRate(C::norv_interface& device, uint16_t* rateOut)
{
    GnssGetBaseRate command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssGetBaseRate::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*rateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeImuMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    ImuMessageFormat command;
    command.function = FunctionSelector::WRITE;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 82)
        return detail::refuseRecord(__func__, ImuMessageFormat::DESCRIPTOR_SET, ImuMessageFormat::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult readImuMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    ImuMessageFormat command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ImuMessageFormat::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*num_descriptorsOut, num_descriptorsOutMax);
    deserializer.extract(descriptorsOut, *num_descriptorsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveImuMessageFormat(C::norv_interface& device)
{
    ImuMessageFormat command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadImuMessageFormat(C::norv_interface& device)
{
    ImuMessageFormat command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultImuMessageFormat(C::norv_interface& device)
{
    ImuMessageFormat command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGnssMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    GnssMessageFormat command;
    command.function = FunctionSelector::WRITE;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 82)
        return detail::refuseRecord(__func__, GnssMessageFormat::DESCRIPTOR_SET, GnssMessageFormat::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult readGnssMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    GnssMessageFormat command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssMessageFormat::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*num_descriptorsOut, num_descriptorsOutMax);
    deserializer.extract(descriptorsOut, *num_descriptorsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGnssMessageFormat(C::norv_interface& device)
{
    GnssMessageFormat command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGnssMessageFormat(C::norv_interface& device)
{
    GnssMessageFormat command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGnssMessageFormat(C::norv_interface& device)
{
    GnssMessageFormat command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeFilterMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    FilterMessageFormat command;
    command.function = FunctionSelector::WRITE;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 82)
        return detail::refuseRecord(__func__, FilterMessageFormat::DESCRIPTOR_SET, FilterMessageFormat::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult readFilterMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    FilterMessageFormat command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, FilterMessageFormat::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*num_descriptorsOut, num_descriptorsOutMax);
    deserializer.extract(descriptorsOut, *num_descriptorsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveFilterMessageFormat(C::norv_interface& device)
{
    FilterMessageFormat command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadFilterMessageFormat(C::norv_interface& device)
{
    FilterMessageFormat command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultFilterMessageFormat(C::norv_interface& device)
{
    FilterMessageFormat command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult filterGetBaseRate(C::norv_interface& device, uint16_t* rateOut)
{
    FilterGetBaseRate command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, FilterGetBaseRate::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*rateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeNmeaMessageFormat(C::norv_interface& device, uint8_t count, const NmeaMessage* format_entries)
{
    NmeaMessageFormat command;
    command.function = FunctionSelector::WRITE;
    command.count = count;
    if(count > 40)
        return detail::refuseRecord(__func__, NmeaMessageFormat::DESCRIPTOR_SET, NmeaMessageFormat::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < count; ++i)
        command.format_entries[i] = format_entries[i];
    return detail::sendRecord(device, command);
}

CmdResult readNmeaMessageFormat(C::norv_interface& device, uint8_t* countOut, uint8_t countOutMax, NmeaMessage* format_entriesOut)
{
    NmeaMessageFormat command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, NmeaMessageFormat::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*countOut, countOutMax);
    deserializer.extract(format_entriesOut, *countOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveNmeaMessageFormat(C::norv_interface& device)
{
    NmeaMessageFormat command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadNmeaMessageFormat(C::norv_interface& device)
{
    NmeaMessageFormat command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultNmeaMessageFormat(C::norv_interface& device)
{
    NmeaMessageFormat command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult pollData(C::norv_interface& device, uint8_t desc_set, bool suppress_ack, uint8_t num_descriptors, const uint8_t* descriptors)
{
    PollData command;
    command.desc_set = desc_set;
    command.suppress_ack = suppress_ack;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 82)
        return detail::refuseRecord(__func__, PollData::DESCRIPTOR_SET, PollData::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult getBaseRate(C::norv_interface& device, uint8_t desc_set, uint16_t* rateOut)
{
    GetBaseRate command;
    command.desc_set = desc_set;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetBaseRate::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of desc_set, not compared
    deserializer.extract(*rateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeMessageFormat(C::norv_interface& device, uint8_t desc_set, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    MessageFormat command;
    command.function = FunctionSelector::WRITE;
    command.desc_set = desc_set;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 82)
        return detail::refuseRecord(__func__, MessageFormat::DESCRIPTOR_SET, MessageFormat::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult readMessageFormat(C::norv_interface& device, uint8_t desc_set, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    MessageFormat command;
    command.function = FunctionSelector::READ;
    command.desc_set = desc_set;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MessageFormat::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of desc_set, not compared
    deserializer.extractCount(*num_descriptorsOut, num_descriptorsOutMax);
    deserializer.extract(descriptorsOut, *num_descriptorsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMessageFormat(C::norv_interface& device, uint8_t desc_set)
{
    MessageFormat command;
    command.function = FunctionSelector::SAVE;
    command.desc_set = desc_set;
    return detail::sendRecord(device, command);
}

CmdResult loadMessageFormat(C::norv_interface& device, uint8_t desc_set)
{
    MessageFormat command;
    command.function = FunctionSelector::LOAD;
    command.desc_set = desc_set;
    return detail::sendRecord(device, command);
}

CmdResult defaultMessageFormat(C::norv_interface& device, uint8_t desc_set)
{
    MessageFormat command;
    command.function = FunctionSelector::DEFAULT;
    command.desc_set = desc_set;
    return detail::sendRecord(device, command);
}

CmdResult factoryStreaming(C::norv_interface& device, FactoryStreaming::Action action, uint8_t reserved)
{
    FactoryStreaming command;
    command.action = action;
    command.reserved = reserved;
    return detail::sendRecord(device, command);
}

CmdResult writeDatastreamControl(C::norv_interface& device, uint8_t desc_set, bool enable)
{
    DatastreamControl command;
    command.function = FunctionSelector::WRITE;
    command.desc_set = desc_set;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readDatastreamControl(C::norv_interface& device, uint8_t desc_set, bool* enabledOut)
{
    DatastreamControl command;
    command.function = FunctionSelector::READ;
    command.desc_set = desc_set;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, DatastreamControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of desc_set, not compared
    deserializer.extract(*enabledOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveDatastreamControl(C::norv_interface& device, uint8_t desc_set)
{
    DatastreamControl command;
    command.function = FunctionSelector::SAVE;
    command.desc_set = desc_set;
    return detail::sendRecord(device, command);
}

CmdResult loadDatastreamControl(C::norv_interface& device, uint8_t desc_set)
{
    DatastreamControl command;
    command.function = FunctionSelector::LOAD;
    command.desc_set = desc_set;
    return detail::sendRecord(device, command);
}

CmdResult defaultDatastreamControl(C::norv_interface& device, uint8_t desc_set)
{
    DatastreamControl command;
    command.function = FunctionSelector::DEFAULT;
    command.desc_set = desc_set;
    return detail::sendRecord(device, command);
}

CmdResult writeConstellationSettings(C::norv_interface& device, uint16_t max_channels, uint8_t config_count, const ConstellationSettings::Settings* settings)
{
    ConstellationSettings command;
    command.function = FunctionSelector::WRITE;
    command.max_channels = max_channels;
    command.config_count = config_count;
    if(config_count > 42)
        return detail::refuseRecord(__func__, ConstellationSettings::DESCRIPTOR_SET, ConstellationSettings::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < config_count; ++i)
        command.settings[i] = settings[i];
    return detail::sendRecord(device, command);
}

CmdResult readConstellationSettings(C::norv_interface& device, uint16_t* max_channels_availableOut, uint16_t* max_channels_useOut, uint8_t* config_countOut, uint8_t config_countOutMax, ConstellationSettings::Settings* settingsOut)
{
    ConstellationSettings command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ConstellationSettings::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*max_channels_availableOut);
    deserializer.extract(*max_channels_useOut);
    deserializer.extractCount(*config_countOut, config_countOutMax);
    deserializer.extract(settingsOut, *config_countOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveConstellationSettings(C::norv_interface& device)
{
    ConstellationSettings command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadConstellationSettings(C::norv_interface& device)
{
    ConstellationSettings command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultConstellationSettings(C::norv_interface& device)
{
    ConstellationSettings command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGnssSbasSettings(C::norv_interface& device, uint8_t enable_sbas, GnssSbasSettings::SBASOptions sbas_options, uint8_t num_included_prns, const uint16_t* included_prns)
{
    GnssSbasSettings command;
    command.function = FunctionSelector::WRITE;
    command.enable_sbas = enable_sbas;
    command.sbas_options = sbas_options;
    command.num_included_prns = num_included_prns;
    if(num_included_prns > 39)
        return detail::refuseRecord(__func__, GnssSbasSettings::DESCRIPTOR_SET, GnssSbasSettings::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_included_prns; ++i)
        command.included_prns[i] = included_prns[i];
    return detail::sendRecord(device, command);
}

CmdResult readGnssSbasSettings(C::norv_interface& device, uint8_t* enable_sbasOut, GnssSbasSettings::SBASOptions* sbas_optionsOut, uint8_t* num_included_prnsOut, uint8_t num_included_prnsOutMax, uint16_t* included_prnsOut)
{
    GnssSbasSettings command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssSbasSettings::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enable_sbasOut);
    deserializer.extract(*sbas_optionsOut);
    deserializer.extractCount(*num_included_prnsOut, num_included_prnsOutMax);
    deserializer.extract(included_prnsOut, *num_included_prnsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGnssSbasSettings(C::norv_interface& device)
{
    GnssSbasSettings command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGnssSbasSettings(C::norv_interface& device)
{
    GnssSbasSettings command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGnssSbasSettings(C::norv_interface& device)
{
    GnssSbasSettings command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGnssAssistedFix(C::norv_interface& device, GnssAssistedFix::AssistedFixOption option, uint8_t flags)
{
    GnssAssistedFix command;
    command.function = FunctionSelector::WRITE;
    command.option = option;
    command.flags = flags;
    return detail::sendRecord(device, command);
}

CmdResult readGnssAssistedFix(C::norv_interface& device, GnssAssistedFix::AssistedFixOption* optionOut, uint8_t* flagsOut)
{
    GnssAssistedFix command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssAssistedFix::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*optionOut);
    deserializer.extract(*flagsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGnssAssistedFix(C::norv_interface& device)
{
    GnssAssistedFix command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGnssAssistedFix(C::norv_interface& device)
{
    GnssAssistedFix command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGnssAssistedFix(C::norv_interface& device)
{
    GnssAssistedFix command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGnssTimeAssistance(C::norv_interface& device, double tow, uint16_t week_number, float accuracy)
{
    GnssTimeAssistance command;
    command.function = FunctionSelector::WRITE;
    command.tow = tow;
    command.week_number = week_number;
    command.accuracy = accuracy;
    return detail::sendRecord(device, command);
}

CmdResult readGnssTimeAssistance(C::norv_interface& device, double* towOut, uint16_t* week_numberOut, float* accuracyOut)
{
    GnssTimeAssistance command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssTimeAssistance::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*towOut);
    deserializer.extract(*week_numberOut);
    deserializer.extract(*accuracyOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writePpsSource(C::norv_interface& device, PpsSource::Source source)
{
    PpsSource command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult readPpsSource(C::norv_interface& device, PpsSource::Source* sourceOut)
{
    PpsSource command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, PpsSource::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult savePpsSource(C::norv_interface& device)
{
    PpsSource command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadPpsSource(C::norv_interface& device)
{
    PpsSource command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultPpsSource(C::norv_interface& device)
{
    PpsSource command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult getEventSupport(C::norv_interface& device, GetEventSupport::Query query, uint8_t* max_instancesOut, uint8_t* num_entriesOut, uint8_t num_entriesOutMax, GetEventSupport::Info* entriesOut)
{
    GetEventSupport command;
    command.query = query;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetEventSupport::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of query, not compared
    deserializer.extract(*max_instancesOut);
    deserializer.extractCount(*num_entriesOut, num_entriesOutMax);
    deserializer.extract(entriesOut, *num_entriesOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeEventControl(C::norv_interface& device, uint8_t instance, EventControl::Mode mode)
{
    EventControl command;
    command.function = FunctionSelector::WRITE;
    command.instance = instance;
    command.mode = mode;
    return detail::sendRecord(device, command);
}

CmdResult readEventControl(C::norv_interface& device, uint8_t instance, EventControl::Mode* modeOut)
{
    EventControl command;
    command.function = FunctionSelector::READ;
    command.instance = instance;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, EventControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of instance, not compared
    deserializer.extract(*modeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveEventControl(C::norv_interface& device, uint8_t instance)
{
    EventControl command;
    command.function = FunctionSelector::SAVE;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult loadEventControl(C::norv_interface& device, uint8_t instance)
{
    EventControl command;
    command.function = FunctionSelector::LOAD;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult defaultEventControl(C::norv_interface& device, uint8_t instance)
{
    EventControl command;
    command.function = FunctionSelector::DEFAULT;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult getEventTriggerStatus(C::norv_interface& device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, GetEventTriggerStatus::Entry* triggersOut)
{
    GetEventTriggerStatus command;
    command.requested_count = requested_count;
    if(requested_count > 20)
        return detail::refuseRecord(__func__, GetEventTriggerStatus::DESCRIPTOR_SET, GetEventTriggerStatus::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < requested_count; ++i)
        command.requested_instances[i] = requested_instances[i];
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetEventTriggerStatus::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*countOut, countOutMax);
    deserializer.extract(triggersOut, *countOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult getEventActionStatus(C::norv_interface& device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, GetEventActionStatus::Entry* actionsOut)
{
    GetEventActionStatus command;
    command.requested_count = requested_count;
    if(requested_count > 20)
        return detail::refuseRecord(__func__, GetEventActionStatus::DESCRIPTOR_SET, GetEventActionStatus::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < requested_count; ++i)
        command.requested_instances[i] = requested_instances[i];
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetEventActionStatus::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*countOut, countOutMax);
    deserializer.extract(actionsOut, *countOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeEventTrigger(C::norv_interface& device, uint8_t instance, EventTrigger::Type type, const EventTrigger::Parameters& parameters)
{
    EventTrigger command;
    command.function = FunctionSelector::WRITE;
    command.instance = instance;
    command.type = type;
    command.parameters = parameters;
    return detail::sendRecord(device, command);
}

CmdResult readEventTrigger(C::norv_interface& device, uint8_t instance, EventTrigger::Type* typeOut, EventTrigger::Parameters* parametersOut)
{
    EventTrigger command;
    command.function = FunctionSelector::READ;
    command.instance = instance;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, EventTrigger::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of instance, not compared
    deserializer.extract(*typeOut);
    switch(static_cast<uint32_t>(*typeOut))
    {
        case 1u:
            deserializer.extract(parametersOut->gpio);
            break;
        case 2u:
            deserializer.extract(parametersOut->threshold);
            break;
        case 3u:
            deserializer.extract(parametersOut->combination);
            break;
        default:
            break;
    }
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveEventTrigger(C::norv_interface& device, uint8_t instance)
{
    EventTrigger command;
    command.function = FunctionSelector::SAVE;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult loadEventTrigger(C::norv_interface& device, uint8_t instance)
{
    EventTrigger command;
    command.function = FunctionSelector::LOAD;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult defaultEventTrigger(C::norv_interface& device, uint8_t instance)
{
    EventTrigger command;
    command.function = FunctionSelector::DEFAULT;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult writeEventAction(C::norv_interface& device, uint8_t instance, uint8_t trigger, EventAction::Type type, const EventAction::Parameters& parameters)
{
    EventAction command;
    command.function = FunctionSelector::WRITE;
    command.instance = instance;
    command.trigger = trigger;
    command.type = type;
    command.parameters = parameters;
    return detail::sendRecord(device, command);
}

CmdResult readEventAction(C::norv_interface& device, uint8_t instance, uint8_t* triggerOut, EventAction::Type* typeOut, EventAction::Parameters* parametersOut)
{
    EventAction command;
    command.function = FunctionSelector::READ;
    command.instance = instance;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, EventAction::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of instance, not compared
    deserializer.extract(*triggerOut);
    deserializer.extract(*typeOut);
    switch(static_cast<uint32_t>(*typeOut))
    {
        case 1u:
            deserializer.extract(parametersOut->gpio);
            break;
        case 2u:
            deserializer.extract(parametersOut->message);
            break;
        default:
            break;
    }
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveEventAction(C::norv_interface& device, uint8_t instance)
{
    EventAction command;
    command.function = FunctionSelector::SAVE;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult loadEventAction(C::norv_interface& device, uint8_t instance)
{
    EventAction command;
    command.function = FunctionSelector::LOAD;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult defaultEventAction(C::norv_interface& device, uint8_t instance)
{
    EventAction command;
    command.function = FunctionSelector::DEFAULT;
    command.instance = instance;
    return detail::sendRecord(device, command);
}

CmdResult saveDeviceSettings(C::norv_interface& device)
{
    DeviceSettings command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadDeviceSettings(C::norv_interface& device)
{
    DeviceSettings command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultDeviceSettings(C::norv_interface& device)
{
    DeviceSettings command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensor2VehicleTransformEuler(C::norv_interface& device, float roll, float pitch, float yaw)
{
    Sensor2VehicleTransformEuler command;
    command.function = FunctionSelector::WRITE;
    command.roll = roll;
    command.pitch = pitch;
    command.yaw = yaw;
    return detail::sendRecord(device, command);
}

CmdResult readSensor2VehicleTransformEuler(C::norv_interface& device, float* rollOut, float* pitchOut, float* yawOut)
{
    Sensor2VehicleTransformEuler command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, Sensor2VehicleTransformEuler::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*rollOut);
    deserializer.extract(*pitchOut);
    deserializer.extract(*yawOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensor2VehicleTransformEuler(C::norv_interface& device)
{
    Sensor2VehicleTransformEuler command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensor2VehicleTransformEuler(C::norv_interface& device)
{
    Sensor2VehicleTransformEuler command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensor2VehicleTransformEuler(C::norv_interface& device)
{
    Sensor2VehicleTransformEuler command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensor2VehicleTransformQuaternion(C::norv_interface& device, const float* q)
{
    Sensor2VehicleTransformQuaternion command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 4; ++i)
        command.q[i] = q[i];
    return detail::sendRecord(device, command);
}

CmdResult readSensor2VehicleTransformQuaternion(C::norv_interface& device, float* qOut)
{
    Sensor2VehicleTransformQuaternion command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, Sensor2VehicleTransformQuaternion::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(qOut, 4);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensor2VehicleTransformQuaternion(C::norv_interface& device)
{
    Sensor2VehicleTransformQuaternion command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensor2VehicleTransformQuaternion(C::norv_interface& device)
{
    Sensor2VehicleTransformQuaternion command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensor2VehicleTransformQuaternion(C::norv_interface& device)
{
    Sensor2VehicleTransformQuaternion command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensor2VehicleTransformDcm(C::norv_interface& device, const float* dcm)
{
    Sensor2VehicleTransformDcm command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 9; ++i)
        command.dcm[i] = dcm[i];
    return detail::sendRecord(device, command);
}

CmdResult readSensor2VehicleTransformDcm(C::norv_interface& device, float* dcmOut)
{
    Sensor2VehicleTransformDcm command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, Sensor2VehicleTransformDcm::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(dcmOut, 9);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensor2VehicleTransformDcm(C::norv_interface& device)
{
    Sensor2VehicleTransformDcm command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensor2VehicleTransformDcm(C::norv_interface& device)
{
    Sensor2VehicleTransformDcm command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensor2VehicleTransformDcm(C::norv_interface& device)
{
    Sensor2VehicleTransformDcm command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAccelBias(C::norv_interface& device, const float* bias)
{
    AccelBias command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.bias[i] = bias[i];
    return detail::sendRecord(device, command);
}

CmdResult readAccelBias(C::norv_interface& device, float* biasOut)
{
    AccelBias command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AccelBias::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(biasOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAccelBias(C::norv_interface& device)
{
    AccelBias command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAccelBias(C::norv_interface& device)
{
    AccelBias command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAccelBias(C::norv_interface& device)
{
    AccelBias command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGyroBias(C::norv_interface& device, const float* bias)
{
    GyroBias command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.bias[i] = bias[i];
    return detail::sendRecord(device, command);
}

CmdResult readGyroBias(C::norv_interface& device, float* biasOut)
{
    GyroBias command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GyroBias::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(biasOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGyroBias(C::norv_interface& device)
{
    GyroBias command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGyroBias(C::norv_interface& device)
{
    GyroBias command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGyroBias(C::norv_interface& device)
{
    GyroBias command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult captureGyroBias(C::norv_interface& device, uint16_t averaging_time_ms, float* biasOut)
{
    CaptureGyroBias command;
    command.averaging_time_ms = averaging_time_ms;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, CaptureGyroBias::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength, averaging_time_ms);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(biasOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeMagHardIronOffset(C::norv_interface& device, const float* offset)
{
    MagHardIronOffset command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.offset[i] = offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readMagHardIronOffset(C::norv_interface& device, float* offsetOut)
{
    MagHardIronOffset command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagHardIronOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagHardIronOffset(C::norv_interface& device)
{
    MagHardIronOffset command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagHardIronOffset(C::norv_interface& device)
{
    MagHardIronOffset command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagHardIronOffset(C::norv_interface& device)
{
    MagHardIronOffset command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagSoftIronMatrix(C::norv_interface& device, const float* offset)
{
    MagSoftIronMatrix command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 9; ++i)
        command.offset[i] = offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readMagSoftIronMatrix(C::norv_interface& device, float* offsetOut)
{
    MagSoftIronMatrix command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagSoftIronMatrix::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(offsetOut, 9);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagSoftIronMatrix(C::norv_interface& device)
{
    MagSoftIronMatrix command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagSoftIronMatrix(C::norv_interface& device)
{
    MagSoftIronMatrix command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagSoftIronMatrix(C::norv_interface& device)
{
    MagSoftIronMatrix command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeConingScullingEnable(C::norv_interface& device, bool enable)
{
    ConingScullingEnable command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readConingScullingEnable(C::norv_interface& device, bool* enableOut)
{
    ConingScullingEnable command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ConingScullingEnable::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveConingScullingEnable(C::norv_interface& device)
{
    ConingScullingEnable command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadConingScullingEnable(C::norv_interface& device)
{
    ConingScullingEnable command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultConingScullingEnable(C::norv_interface& device)
{
    ConingScullingEnable command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeUartBaudrate(C::norv_interface& device, uint32_t baud)
{
    UartBaudrate command;
    command.function = FunctionSelector::WRITE;
    command.baud = baud;
    return detail::sendRecord(device, command);
}

CmdResult readUartBaudrate(C::norv_interface& device, uint32_t* baudOut)
{
    UartBaudrate command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, UartBaudrate::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*baudOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveUartBaudrate(C::norv_interface& device)
{
    UartBaudrate command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadUartBaudrate(C::norv_interface& device)
{
    UartBaudrate command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultUartBaudrate(C::norv_interface& device)
{
    UartBaudrate command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGpioConfig(C::norv_interface& device, uint8_t pin, GpioConfig::Feature feature, GpioConfig::Behavior behavior, GpioConfig::PinMode pin_mode)
{
    GpioConfig command;
    command.function = FunctionSelector::WRITE;
    command.pin = pin;
    command.feature = feature;
    command.behavior = behavior;
    command.pin_mode = pin_mode;
    return detail::sendRecord(device, command);
}

CmdResult readGpioConfig(C::norv_interface& device, uint8_t pin, GpioConfig::Feature* featureOut, GpioConfig::Behavior* behaviorOut, GpioConfig::PinMode* pin_modeOut)
{
    GpioConfig command;
    command.function = FunctionSelector::READ;
    command.pin = pin;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GpioConfig::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of pin, not compared
    deserializer.extract(*featureOut);
    deserializer.extract(*behaviorOut);
    deserializer.extract(*pin_modeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGpioConfig(C::norv_interface& device, uint8_t pin)
{
    GpioConfig command;
    command.function = FunctionSelector::SAVE;
    command.pin = pin;
    return detail::sendRecord(device, command);
}

CmdResult loadGpioConfig(C::norv_interface& device, uint8_t pin)
{
    GpioConfig command;
    command.function = FunctionSelector::LOAD;
    command.pin = pin;
    return detail::sendRecord(device, command);
}

CmdResult defaultGpioConfig(C::norv_interface& device, uint8_t pin)
{
    GpioConfig command;
    command.function = FunctionSelector::DEFAULT;
    command.pin = pin;
    return detail::sendRecord(device, command);
}

CmdResult writeGpioState(C::norv_interface& device, uint8_t pin, bool state)
{
    GpioState command;
    command.function = FunctionSelector::WRITE;
    command.pin = pin;
    command.state = state;
    return detail::sendRecord(device, command);
}

CmdResult readGpioState(C::norv_interface& device, uint8_t pin, bool* stateOut)
{
    GpioState command;
    command.function = FunctionSelector::READ;
    command.pin = pin;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GpioState::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of pin, not compared
    deserializer.extract(*stateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeOdometer(C::norv_interface& device, Odometer::Mode mode, float scaling, float uncertainty)
{
    Odometer command;
    command.function = FunctionSelector::WRITE;
    command.mode = mode;
    command.scaling = scaling;
    command.uncertainty = uncertainty;
    return detail::sendRecord(device, command);
}

CmdResult readOdometer(C::norv_interface& device, Odometer::Mode* modeOut, float* scalingOut, float* uncertaintyOut)
{
    Odometer command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, Odometer::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*modeOut);
    deserializer.extract(*scalingOut);
    deserializer.extract(*uncertaintyOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveOdometer(C::norv_interface& device)
{
    Odometer command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadOdometer(C::norv_interface& device)
{
    Odometer command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultOdometer(C::norv_interface& device)
{
    Odometer command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor, bool enable, bool manual, uint16_t frequency, uint8_t reserved)
{
    ImuLowpassFilter command;
    command.function = FunctionSelector::WRITE;
    command.target_descriptor = target_descriptor;
    command.enable = enable;
    command.manual = manual;
    command.frequency = frequency;
    command.reserved = reserved;
    return detail::sendRecord(device, command);
}

CmdResult readImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor, bool* enableOut, bool* manualOut, uint16_t* frequencyOut, uint8_t* reservedOut)
{
    ImuLowpassFilter command;
    command.function = FunctionSelector::READ;
    command.target_descriptor = target_descriptor;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ImuLowpassFilter::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of target_descriptor, not compared
    deserializer.extract(*enableOut);
    deserializer.extract(*manualOut);
    deserializer.extract(*frequencyOut);
    deserializer.extract(*reservedOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor)
{
    ImuLowpassFilter command;
    command.function = FunctionSelector::SAVE;
    command.target_descriptor = target_descriptor;
    return detail::sendRecord(device, command);
}

CmdResult loadImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor)
{
    ImuLowpassFilter command;
    command.function = FunctionSelector::LOAD;
    command.target_descriptor = target_descriptor;
    return detail::sendRecord(device, command);
}

CmdResult defaultImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor)
{
    ImuLowpassFilter command;
    command.function = FunctionSelector::DEFAULT;
    command.target_descriptor = target_descriptor;
    return detail::sendRecord(device, command);
}

CmdResult writeComplementaryFilter(C::norv_interface& device, bool pitch_roll_enable, bool heading_enable, float pitch_roll_time_constant, float heading_time_constant)
{
    ComplementaryFilter command;
    command.function = FunctionSelector::WRITE;
    command.pitch_roll_enable = pitch_roll_enable;
    command.heading_enable = heading_enable;
    command.pitch_roll_time_constant = pitch_roll_time_constant;
    command.heading_time_constant = heading_time_constant;
    return detail::sendRecord(device, command);
}

CmdResult readComplementaryFilter(C::norv_interface& device, bool* pitch_roll_enableOut, bool* heading_enableOut, float* pitch_roll_time_constantOut, float* heading_time_constantOut)
{
    ComplementaryFilter command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ComplementaryFilter::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*pitch_roll_enableOut);
    deserializer.extract(*heading_enableOut);
    deserializer.extract(*pitch_roll_time_constantOut);
    deserializer.extract(*heading_time_constantOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveComplementaryFilter(C::norv_interface& device)
{
    ComplementaryFilter command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadComplementaryFilter(C::norv_interface& device)
{
    ComplementaryFilter command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultComplementaryFilter(C::norv_interface& device)
{
    ComplementaryFilter command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensorRange(C::norv_interface& device, SensorRangeType sensor, uint8_t setting)
{
    SensorRange command;
    command.function = FunctionSelector::WRITE;
    command.sensor = sensor;
    command.setting = setting;
    return detail::sendRecord(device, command);
}

CmdResult readSensorRange(C::norv_interface& device, SensorRangeType sensor, uint8_t* settingOut)
{
    SensorRange command;
    command.function = FunctionSelector::READ;
    command.sensor = sensor;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SensorRange::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of sensor, not compared
    deserializer.extract(*settingOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensorRange(C::norv_interface& device, SensorRangeType sensor)
{
    SensorRange command;
    command.function = FunctionSelector::SAVE;
    command.sensor = sensor;
    return detail::sendRecord(device, command);
}

CmdResult loadSensorRange(C::norv_interface& device, SensorRangeType sensor)
{
    SensorRange command;
    command.function = FunctionSelector::LOAD;
    command.sensor = sensor;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensorRange(C::norv_interface& device, SensorRangeType sensor)
{
    SensorRange command;
    command.function = FunctionSelector::DEFAULT;
    command.sensor = sensor;
    return detail::sendRecord(device, command);
}

CmdResult calibratedSensorRanges(C::norv_interface& device, SensorRangeType sensor, uint8_t* num_rangesOut, uint8_t num_rangesOutMax, CalibratedSensorRanges::Entry* rangesOut)
{
    CalibratedSensorRanges command;
    command.sensor = sensor;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, CalibratedSensorRanges::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of sensor, not compared
    deserializer.extractCount(*num_rangesOut, num_rangesOutMax);
    deserializer.extract(rangesOut, *num_rangesOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc, bool enable, bool manual, float frequency)
{
    LowpassFilter command;
    command.function = FunctionSelector::WRITE;
    command.desc_set = desc_set;
    command.field_desc = field_desc;
    command.enable = enable;
    command.manual = manual;
    command.frequency = frequency;
    return detail::sendRecord(device, command);
}

CmdResult readLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc, bool* enableOut, bool* manualOut, float* frequencyOut)
{
    LowpassFilter command;
    command.function = FunctionSelector::READ;
    command.desc_set = desc_set;
    command.field_desc = field_desc;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, LowpassFilter::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of desc_set, not compared
    deserializer.getPtrAndAdvance(1); // echo of field_desc, not compared
    deserializer.extract(*enableOut);
    deserializer.extract(*manualOut);
    deserializer.extract(*frequencyOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc)
{
    LowpassFilter command;
    command.function = FunctionSelector::SAVE;
    command.desc_set = desc_set;
    command.field_desc = field_desc;
    return detail::sendRecord(device, command);
}

CmdResult loadLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc)
{
    LowpassFilter command;
    command.function = FunctionSelector::LOAD;
    command.desc_set = desc_set;
    command.field_desc = field_desc;
    return detail::sendRecord(device, command);
}

CmdResult defaultLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc)
{
    LowpassFilter command;
    command.function = FunctionSelector::DEFAULT;
    command.desc_set = desc_set;
    command.field_desc = field_desc;
    return detail::sendRecord(device, command);
}

CmdResult writePpsPeriod(C::norv_interface& device, uint64_t period_ns, uint64_t active_ns, bool polarity)
{
    PpsPeriod command;
    command.function = FunctionSelector::WRITE;
    command.period_ns = period_ns;
    command.active_ns = active_ns;
    command.polarity = polarity;
    return detail::sendRecord(device, command);
}

CmdResult readPpsPeriod(C::norv_interface& device, uint64_t* period_nsOut, uint64_t* active_nsOut, bool* polarityOut)
{
    PpsPeriod command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, PpsPeriod::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*period_nsOut);
    deserializer.extract(*active_nsOut);
    deserializer.extract(*polarityOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult savePpsPeriod(C::norv_interface& device)
{
    PpsPeriod command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadPpsPeriod(C::norv_interface& device)
{
    PpsPeriod command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultPpsPeriod(C::norv_interface& device)
{
    PpsPeriod command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult deviceStatus(C::norv_interface& device, uint16_t model_number, uint8_t status_id, uint8_t* statusOut, uint64_t statusOutMax, uint8_t* status_countOut)
{
    DeviceStatus command;
    command.model_number = model_number;
    command.status_id = status_id;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, DeviceStatus::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(2); // echo of model_number, not compared
    deserializer.getPtrAndAdvance(1); // echo of status_id, not compared
    *status_countOut = 0;
    while(deserializer.remaining() > 0 && *status_countOut < statusOutMax && *status_countOut < 255)
        deserializer.extract(statusOut[(*status_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

} // namespace commands_tnv
} // namespace norv
