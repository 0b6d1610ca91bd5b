// generated from protocol/definitions/commands_production_test.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_production_test.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_production_test::Exit>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::SetGpioMode>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::ReadGpio>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::InitializeAdc>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::InitializeAdcChannel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::ReadAdcChannel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::InitializeDac>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::SetDacCount>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadDacCount>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::DacOutputValue>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::EnableMainlineCode>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::InitializeI2c>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::ReadI2c>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::WriteI2c>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_production_test::ReadRegisterI2c>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::WriteRegisterI2c>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_production_test::InitializeSpi>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::InitializeSpiSlave>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::SpiTransfer>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::InitializeSerial>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadSerial>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::WriteSerial>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::FlushSerial>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::InitializeUsb>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::ReadUsb>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::WriteUsb>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::InitializeEeprom>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::ReadEeprom>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::WriteEeprom>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadFirmwareVersion>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::ReadDeviceIdString>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::WriteDeviceIdString>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::GetRawSensorData>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::GetScaledSensorData>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::GetUniqueId>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::SelfTest>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_production_test::InitializeAuxAdc>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::ReadAuxAdcChannel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::StreamAuxAdc>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::ReadAuxAdcBlockSamples>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::ReadAdcChannel32bit>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::SetAuxGpioDirection>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::ReadAuxGpio>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadGpio::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::ReadAdcChannel::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::ReadI2c::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::ReadRegisterI2c::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::ReadSerial::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::ReadUsb::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadEeprom::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadFirmwareVersion::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::ReadDeviceIdString::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadAuxAdcChannel::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::StreamAuxAdc::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::ReadAuxAdcBlockSamples::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::ReadDacCount::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::DacOutputValue::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_production_test::GetUniqueId::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_production_test::ReadAdcChannel32bit::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::SpiTransfer::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_production_test::ReadAuxGpio::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_production_test::EnableMainlineCode::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
extern const DescriptorSetInfo FULL_COMMANDS_PRODUCTION_TEST;

} // namespace metadata
} // namespace norv
