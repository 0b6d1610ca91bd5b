// generated from protocol/definitions/commands_production_test.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_production_test.h"

namespace norv {
namespace commands_production_test {

void Exit::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Exit::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void SetGpioMode::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(pin);
    serializer.insert(state);
}

void SetGpioMode::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(pin);
    serializer.extract(state);
}

void ReadGpio::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(pin);
}

void ReadGpio::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(pin);
}

void ReadGpio::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(pin);
    serializer.insert(state);
}

void ReadGpio::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(pin);
    serializer.extract(state);
}

void InitializeAdc::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void InitializeAdc::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void InitializeAdcChannel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(channel);
}

void InitializeAdcChannel::extract(velmora::Serializer& serializer)
{
    serializer.extract(channel);
}

void ReadAdcChannel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(channel);
}

void ReadAdcChannel::extract(velmora::Serializer& serializer)
{
    serializer.extract(channel);
}

void ReadAdcChannel::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
    serializer.insert(value);
}

void ReadAdcChannel::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
    serializer.extract(value);
}

void InitializeDac::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dac_id);
}

void InitializeDac::extract(velmora::Serializer& serializer)
{
    serializer.extract(dac_id);
}

void SetDacCount::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dac_id);
    serializer.insert(value);
}

void SetDacCount::extract(velmora::Serializer& serializer)
{
    serializer.extract(dac_id);
    serializer.extract(value);
}

void ReadDacCount::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dac_id);
}

void ReadDacCount::extract(velmora::Serializer& serializer)
{
    serializer.extract(dac_id);
}

void ReadDacCount::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value);
}

void ReadDacCount::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(value);
}

void DacOutputValue::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(dac_id);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(data);
}

void DacOutputValue::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(dac_id);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(data);
}

void DacOutputValue::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value);
}

void DacOutputValue::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(value);
}

void EnableMainlineCode::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void EnableMainlineCode::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void EnableMainlineCode::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
}

void EnableMainlineCode::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
}

void InitializeI2c::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
}

void InitializeI2c::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
}

void ReadI2c::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
    serializer.insert(address);
    serializer.insert(num_bytes);
}

void ReadI2c::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
    serializer.extract(address);
    serializer.extract(num_bytes);
}

void ReadI2c::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
    serializer.insert(address);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void ReadI2c::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
    serializer.extract(address);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void WriteI2c::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
    serializer.insert(address);
    serializer.insert(stop);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void WriteI2c::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
    serializer.extract(address);
    serializer.extract(stop);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void ReadRegisterI2c::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
    serializer.insert(address);
    serializer.insert(register_);
    serializer.insert(num_bytes);
}

void ReadRegisterI2c::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
    serializer.extract(address);
    serializer.extract(register_);
    serializer.extract(num_bytes);
}

void ReadRegisterI2c::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
    serializer.insert(address);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void ReadRegisterI2c::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
    serializer.extract(address);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void WriteRegisterI2c::insert(velmora::Serializer& serializer) const
{
    serializer.insert(i2c_id);
    serializer.insert(device_id);
    serializer.insert(register_);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void WriteRegisterI2c::extract(velmora::Serializer& serializer)
{
    serializer.extract(i2c_id);
    serializer.extract(device_id);
    serializer.extract(register_);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void InitializeSpi::insert(velmora::Serializer& serializer) const
{
    serializer.insert(spi_id);
    serializer.insert(spi_mode);
    serializer.insert(clk_speed);
}

void InitializeSpi::extract(velmora::Serializer& serializer)
{
    serializer.extract(spi_id);
    serializer.extract(spi_mode);
    serializer.extract(clk_speed);
}

void InitializeSpiSlave::insert(velmora::Serializer& serializer) const
{
    serializer.insert(spi_id);
    serializer.insert(slave);
    serializer.insert(ss_port);
    serializer.insert(ss_pin);
}

void InitializeSpiSlave::extract(velmora::Serializer& serializer)
{
    serializer.extract(spi_id);
    serializer.extract(slave);
    serializer.extract(ss_port);
    serializer.extract(ss_pin);
}

void SpiTransfer::insert(velmora::Serializer& serializer) const
{
    serializer.insert(spi_id);
    serializer.insert(slave);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void SpiTransfer::extract(velmora::Serializer& serializer)
{
    serializer.extract(spi_id);
    serializer.extract(slave);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void SpiTransfer::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(spi_id);
    serializer.insert(slave);
    if(data_out_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data_out, data_out_count);
}

void SpiTransfer::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(spi_id);
    serializer.extract(slave);
    data_out_count = 0;
    while(serializer.remaining() > 0 && data_out_count < 253)
        serializer.extract(data_out[data_out_count++]);
}

void InitializeSerial::insert(velmora::Serializer& serializer) const
{
    serializer.insert(uart_id);
    serializer.insert(baud);
}

void InitializeSerial::extract(velmora::Serializer& serializer)
{
    serializer.extract(uart_id);
    serializer.extract(baud);
}

void ReadSerial::insert(velmora::Serializer& serializer) const
{
    serializer.insert(uart_id);
    serializer.insert(num_bytes);
}

void ReadSerial::extract(velmora::Serializer& serializer)
{
    serializer.extract(uart_id);
    serializer.extract(num_bytes);
}

void ReadSerial::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(uart_id);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void ReadSerial::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(uart_id);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void WriteSerial::insert(velmora::Serializer& serializer) const
{
    serializer.insert(uart_id);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void WriteSerial::extract(velmora::Serializer& serializer)
{
    serializer.extract(uart_id);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void FlushSerial::insert(velmora::Serializer& serializer) const
{
    serializer.insert(uart_id);
}

void FlushSerial::extract(velmora::Serializer& serializer)
{
    serializer.extract(uart_id);
}

void InitializeUsb::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void InitializeUsb::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void ReadUsb::insert(velmora::Serializer& serializer) const
{
    serializer.insert(num_bytes);
}

void ReadUsb::extract(velmora::Serializer& serializer)
{
    serializer.extract(num_bytes);
}

void ReadUsb::Response::insert(velmora::Serializer& serializer) const
{
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void ReadUsb::Response::extract(velmora::Serializer& serializer)
{
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void WriteUsb::insert(velmora::Serializer& serializer) const
{
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void WriteUsb::extract(velmora::Serializer& serializer)
{
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

void InitializeEeprom::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void InitializeEeprom::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void ReadEeprom::insert(velmora::Serializer& serializer) const
{
    serializer.insert(address);
}

void ReadEeprom::extract(velmora::Serializer& serializer)
{
    serializer.extract(address);
}

void ReadEeprom::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(address);
    serializer.insert(value);
}

void ReadEeprom::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(address);
    serializer.extract(value);
}

void WriteEeprom::insert(velmora::Serializer& serializer) const
{
    serializer.insert(address);
    serializer.insert(value);
}

void WriteEeprom::extract(velmora::Serializer& serializer)
{
    serializer.extract(address);
    serializer.extract(value);
}

void ReadFirmwareVersion::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void ReadFirmwareVersion::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void ReadFirmwareVersion::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(version);
}

void ReadFirmwareVersion::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(version);
}

void ReadDeviceIdString::insert(velmora::Serializer& serializer) const
{
    serializer.insert(string_id);
}

void ReadDeviceIdString::extract(velmora::Serializer& serializer)
{
    serializer.extract(string_id);
}

void ReadDeviceIdString::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(string_id);
    serializer.insert(string_value);
}

void ReadDeviceIdString::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(string_id);
    serializer.extract(string_value);
}

void WriteDeviceIdString::insert(velmora::Serializer& serializer) const
{
    serializer.insert(string_id);
    serializer.insert(string_value);
}

void WriteDeviceIdString::extract(velmora::Serializer& serializer)
{
    serializer.extract(string_id);
    serializer.extract(string_value);
}

void GetRawSensorData::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GetRawSensorData::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetScaledSensorData::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GetScaledSensorData::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetUniqueId::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GetUniqueId::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetUniqueId::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(length);
    if(length > 253)
        serializer.invalidate();
    else
        serializer.insert(unique_id, length);
}

void GetUniqueId::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(length, 253);
    serializer.extract(unique_id, length);
}

void SelfTest::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void SelfTest::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void InitializeAuxAdc::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
}

void InitializeAuxAdc::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
}

void ReadAuxAdcChannel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
}

void ReadAuxAdcChannel::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
}

void ReadAuxAdcChannel::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
    serializer.insert(num_points);
    serializer.insert(value);
}

void ReadAuxAdcChannel::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
    serializer.extract(num_points);
    serializer.extract(value);
}

void StreamAuxAdc::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(adc);
    serializer.insert(channel);
}

void StreamAuxAdc::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(adc);
    serializer.extract(channel);
}

void StreamAuxAdc::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
    serializer.insert(num_points);
    if(num_points > 253)
        serializer.invalidate();
    else
        serializer.insert(data, num_points);
}

void StreamAuxAdc::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
    serializer.extractCount(num_points, 253);
    serializer.extract(data, num_points);
}

void ReadAuxAdcBlockSamples::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(num_points_per_channel);
    serializer.insert(num_channels);
    if(num_channels > 253)
        serializer.invalidate();
    else
        serializer.insert(channels, num_channels);
}

void ReadAuxAdcBlockSamples::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(num_points_per_channel);
    serializer.extractCount(num_channels, 253);
    serializer.extract(channels, num_channels);
}

void ReadAuxAdcBlockSamples::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
    serializer.insert(num_points);
    if(num_points > 253)
        serializer.invalidate();
    else
        serializer.insert(data, num_points);
}

void ReadAuxAdcBlockSamples::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
    serializer.extractCount(num_points, 253);
    serializer.extract(data, num_points);
}

void ReadAdcChannel32bit::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
}

void ReadAdcChannel32bit::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
}

void ReadAdcChannel32bit::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adc);
    serializer.insert(channel);
    serializer.insert(resolution);
    serializer.insert(value);
}

void ReadAdcChannel32bit::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adc);
    serializer.extract(channel);
    serializer.extract(resolution);
    serializer.extract(value);
}

void SetAuxGpioDirection::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(pin);
    serializer.insert(mode);
}

void SetAuxGpioDirection::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(pin);
    serializer.extract(mode);
}

void ReadAuxGpio::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(pin);
}

void ReadAuxGpio::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(pin);
}

void ReadAuxGpio::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(pin);
    serializer.insert(state);
}

void ReadAuxGpio::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(pin);
    serializer.extract(state);
}

CmdResult exit(C::norv_interface& device)
{
    Exit command;
    return detail::sendRecord(device, command);
}

CmdResult setGpioMode(C::norv_interface& device, uint8_t port, uint8_t pin, uint8_t state)
{
    SetGpioMode command;
    command.port = port;
    command.pin = pin;
    command.state = state;
    return detail::sendRecord(device, command);
}

CmdResult readGpio(C::norv_interface& device, uint8_t port, uint8_t pin, bool* stateOut)
{
    ReadGpio command;
    command.port = port;
    command.pin = pin;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadGpio::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of port, not compared
    deserializer.getPtrAndAdvance(1); // echo of pin, not compared
    deserializer.extract(*stateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult initializeAdc(C::norv_interface& device)
{
    InitializeAdc command;
    return detail::sendRecord(device, command);
}

CmdResult initializeAdcChannel(C::norv_interface& device, uint8_t channel)
{
    InitializeAdcChannel command;
    command.channel = channel;
    return detail::sendRecord(device, command);
}

CmdResult readAdcChannel(C::norv_interface& device, uint8_t channel, uint8_t* adcOut, uint16_t* valueOut)
{
    ReadAdcChannel command;
    command.channel = channel;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadAdcChannel::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*adcOut);
    deserializer.getPtrAndAdvance(1); // echo of channel, not compared
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult initializeDac(C::norv_interface& device, uint8_t dac_id)
{
    InitializeDac command;
    command.dac_id = dac_id;
    return detail::sendRecord(device, command);
}

CmdResult setDacCount(C::norv_interface& device, uint8_t dac_id, uint16_t value)
{
    SetDacCount command;
    command.dac_id = dac_id;
    command.value = value;
    return detail::sendRecord(device, command);
}

CmdResult readDacCount(C::norv_interface& device, uint8_t dac_id, uint16_t* valueOut)
{
    ReadDacCount command;
    command.dac_id = dac_id;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadDacCount::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeDacOutputValue(C::norv_interface& device, uint8_t dac_id, uint16_t data)
{
    DacOutputValue command;
    command.function = FunctionSelector::WRITE;
    command.dac_id = dac_id;
    command.data = data;
    return detail::sendRecord(device, command);
}

CmdResult readDacOutputValue(C::norv_interface& device, uint8_t dac_id, uint16_t* valueOut)
{
    DacOutputValue command;
    command.function = FunctionSelector::READ;
    command.dac_id = dac_id;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, DacOutputValue::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeEnableMainlineCode(C::norv_interface& device, uint8_t enable)
{
    EnableMainlineCode command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readEnableMainlineCode(C::norv_interface& device, uint8_t* enableOut)
{
    EnableMainlineCode command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, EnableMainlineCode::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult initializeI2c(C::norv_interface& device, uint8_t i2c_id)
{
    InitializeI2c command;
    command.i2c_id = i2c_id;
    return detail::sendRecord(device, command);
}

CmdResult readI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t address, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut)
{
    ReadI2c command;
    command.i2c_id = i2c_id;
    command.address = address;
    command.num_bytes = num_bytes;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadI2c::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of i2c_id, not compared
    deserializer.getPtrAndAdvance(1); // echo of address, not compared
    *data_countOut = 0;
    while(deserializer.remaining() > 0 && *data_countOut < dataOutMax && *data_countOut < 255)
        deserializer.extract(dataOut[(*data_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t address, bool stop, const uint8_t* data, uint8_t data_count)
{
    WriteI2c command;
    command.i2c_id = i2c_id;
    command.address = address;
    command.stop = stop;
    if(data_count > 253)
        return detail::refuseRecord(__func__, WriteI2c::DESCRIPTOR_SET, WriteI2c::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < data_count; ++i)
        command.data[i] = data[i];
    command.data_count = data_count;
    return detail::sendRecord(device, command);
}

CmdResult readRegisterI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t address, uint8_t register_, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut)
{
    ReadRegisterI2c command;
    command.i2c_id = i2c_id;
    command.address = address;
    command.register_ = register_;
    command.num_bytes = num_bytes;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadRegisterI2c::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of i2c_id, not compared
    deserializer.getPtrAndAdvance(1); // echo of address, not compared
    *data_countOut = 0;
    while(deserializer.remaining() > 0 && *data_countOut < dataOutMax && *data_countOut < 255)
        deserializer.extract(dataOut[(*data_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeRegisterI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t device_id, uint8_t register_, const uint8_t* data, uint8_t data_count)
{
    WriteRegisterI2c command;
    command.i2c_id = i2c_id;
    command.device_id = device_id;
    command.register_ = register_;
    if(data_count > 253)
        return detail::refuseRecord(__func__, WriteRegisterI2c::DESCRIPTOR_SET, WriteRegisterI2c::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < data_count; ++i)
        command.data[i] = data[i];
    command.data_count = data_count;
    return detail::sendRecord(device, command);
}

CmdResult initializeSpi(C::norv_interface& device, uint8_t spi_id, uint8_t spi_mode, uint32_t clk_speed)
{
    InitializeSpi command;
    command.spi_id = spi_id;
    command.spi_mode = spi_mode;
    command.clk_speed = clk_speed;
    return detail::sendRecord(device, command);
}

CmdResult initializeSpiSlave(C::norv_interface& device, uint8_t spi_id, uint8_t slave, uint8_t ss_port, uint8_t ss_pin)
{
    InitializeSpiSlave command;
    command.spi_id = spi_id;
    command.slave = slave;
    command.ss_port = ss_port;
    command.ss_pin = ss_pin;
    return detail::sendRecord(device, command);
}

CmdResult spiTransfer(C::norv_interface& device, uint8_t spi_id, uint8_t slave, const uint8_t* data, uint8_t data_count, uint8_t* data_outOut, uint64_t data_outOutMax, uint8_t* data_out_countOut)
{
    SpiTransfer command;
    command.spi_id = spi_id;
    command.slave = slave;
    if(data_count > 253)
        return detail::refuseRecord(__func__, SpiTransfer::DESCRIPTOR_SET, SpiTransfer::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < data_count; ++i)
        command.data[i] = data[i];
    command.data_count = data_count;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SpiTransfer::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of spi_id, not compared
    deserializer.getPtrAndAdvance(1); // echo of slave, not compared
    *data_out_countOut = 0;
    while(deserializer.remaining() > 0 && *data_out_countOut < data_outOutMax && *data_out_countOut < 255)
        deserializer.extract(data_outOut[(*data_out_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult initializeSerial(C::norv_interface& device, uint8_t uart_id, uint32_t baud)
{
    InitializeSerial command;
    command.uart_id = uart_id;
    command.baud = baud;
    return detail::sendRecord(device, command);
}

CmdResult readSerial(C::norv_interface& device, uint8_t uart_id, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut)
{
    ReadSerial command;
    command.uart_id = uart_id;
    command.num_bytes = num_bytes;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadSerial::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of uart_id, not compared
    *data_countOut = 0;
    while(deserializer.remaining() > 0 && *data_countOut < dataOutMax && *data_countOut < 255)
        deserializer.extract(dataOut[(*data_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeSerial(C::norv_interface& device, uint8_t uart_id, const uint8_t* data, uint8_t data_count)
{
    WriteSerial command;
    command.uart_id = uart_id;
    if(data_count > 253)
        return detail::refuseRecord(__func__, WriteSerial::DESCRIPTOR_SET, WriteSerial::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < data_count; ++i)
        command.data[i] = data[i];
    command.data_count = data_count;
    return detail::sendRecord(device, command);
}

CmdResult flushSerial(C::norv_interface& device, uint8_t uart_id)
{
    FlushSerial command;
    command.uart_id = uart_id;
    return detail::sendRecord(device, command);
}

CmdResult initializeUsb(C::norv_interface& device)
{
    InitializeUsb command;
    return detail::sendRecord(device, command);
}

CmdResult readUsb(C::norv_interface& device, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut)
{
    ReadUsb command;
    command.num_bytes = num_bytes;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadUsb::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    *data_countOut = 0;
    while(deserializer.remaining() > 0 && *data_countOut < dataOutMax && *data_countOut < 255)
        deserializer.extract(dataOut[(*data_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeUsb(C::norv_interface& device, const uint8_t* data, uint8_t data_count)
{
    WriteUsb command;
    if(data_count > 253)
        return detail::refuseRecord(__func__, WriteUsb::DESCRIPTOR_SET, WriteUsb::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < data_count; ++i)
        command.data[i] = data[i];
    command.data_count = data_count;
    return detail::sendRecord(device, command);
}

CmdResult initializeEeprom(C::norv_interface& device)
{
    InitializeEeprom command;
    return detail::sendRecord(device, command);
}

CmdResult readEeprom(C::norv_interface& device, uint16_t address, uint16_t* valueOut)
{
    ReadEeprom command;
    command.address = address;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadEeprom::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(2); // echo of address, not compared
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeEeprom(C::norv_interface& device, uint16_t address, uint16_t value)
{
    WriteEeprom command;
    command.address = address;
    command.value = value;
    return detail::sendRecord(device, command);
}

CmdResult readFirmwareVersion(C::norv_interface& device, uint32_t* versionOut)
{
    ReadFirmwareVersion command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadFirmwareVersion::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*versionOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult readDeviceIdString(C::norv_interface& device, uint8_t string_id, char* string_valueOut)
{
    ReadDeviceIdString command;
    command.string_id = string_id;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadDeviceIdString::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of string_id, not compared
    deserializer.extract(string_valueOut, 16);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeDeviceIdString(C::norv_interface& device, uint8_t string_id, const char* string_value)
{
    WriteDeviceIdString command;
    command.string_id = string_id;
    for(size_t i = 0; i < 16; ++i)
        command.string_value[i] = string_value[i];
    return detail::sendRecord(device, command);
}

CmdResult getRawSensorData(C::norv_interface& device)
{
    GetRawSensorData command;
    return detail::sendRecord(device, command);
}

CmdResult getScaledSensorData(C::norv_interface& device)
{
    GetScaledSensorData command;
    return detail::sendRecord(device, command);
}

CmdResult getUniqueId(C::norv_interface& device, uint8_t* lengthOut, uint8_t lengthOutMax, uint8_t* unique_idOut)
{
    GetUniqueId command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetUniqueId::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*lengthOut, lengthOutMax);
    deserializer.extract(unique_idOut, *lengthOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult selfTest(C::norv_interface& device)
{
    SelfTest command;
    return detail::sendRecord(device, command);
}

CmdResult initializeAuxAdc(C::norv_interface& device, uint8_t adc)
{
    InitializeAuxAdc command;
    command.adc = adc;
    return detail::sendRecord(device, command);
}

CmdResult readAuxAdcChannel(C::norv_interface& device, uint8_t adc, uint8_t channel, uint8_t* num_pointsOut, uint16_t* valueOut)
{
    ReadAuxAdcChannel command;
    command.adc = adc;
    command.channel = channel;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadAuxAdcChannel::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of adc, not compared
    deserializer.getPtrAndAdvance(1); // echo of channel, not compared
    deserializer.extract(*num_pointsOut);
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult streamAuxAdc(C::norv_interface& device, uint8_t enable, uint8_t adc, uint8_t channel, uint8_t* num_pointsOut, uint8_t num_pointsOutMax, uint16_t* dataOut)
{
    StreamAuxAdc command;
    command.enable = enable;
    command.adc = adc;
    command.channel = channel;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, StreamAuxAdc::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of adc, not compared
    deserializer.getPtrAndAdvance(1); // echo of channel, not compared
    deserializer.extractCount(*num_pointsOut, num_pointsOutMax);
    deserializer.extract(dataOut, *num_pointsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult readAuxAdcBlockSamples(C::norv_interface& device, uint8_t adc, uint16_t num_points_per_channel, uint8_t num_channels, const uint8_t* channels, uint8_t* channelOut, uint8_t* num_pointsOut, uint8_t num_pointsOutMax, uint16_t* dataOut)
{
    ReadAuxAdcBlockSamples command;
    command.adc = adc;
    command.num_points_per_channel = num_points_per_channel;
    command.num_channels = num_channels;
    if(num_channels > 253)
        return detail::refuseRecord(__func__, ReadAuxAdcBlockSamples::DESCRIPTOR_SET, ReadAuxAdcBlockSamples::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_channels; ++i)
        command.channels[i] = channels[i];
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadAuxAdcBlockSamples::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of adc, not compared
    deserializer.extract(*channelOut);
    deserializer.extractCount(*num_pointsOut, num_pointsOutMax);
    deserializer.extract(dataOut, *num_pointsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult readAdcChannel32bit(C::norv_interface& device, uint8_t adc, uint8_t channel, int8_t* resolutionOut, uint32_t* valueOut)
{
    ReadAdcChannel32bit command;
    command.adc = adc;
    command.channel = channel;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadAdcChannel32bit::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of adc, not compared
    deserializer.getPtrAndAdvance(1); // echo of channel, not compared
    deserializer.extract(*resolutionOut);
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult setAuxGpioDirection(C::norv_interface& device, uint8_t port, uint8_t pin, uint8_t mode)
{
    SetAuxGpioDirection command;
    command.port = port;
    command.pin = pin;
    command.mode = mode;
    return detail::sendRecord(device, command);
}

CmdResult readAuxGpio(C::norv_interface& device, uint8_t port, uint8_t pin, bool* stateOut)
{
    ReadAuxGpio command;
    command.port = port;
    command.pin = pin;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadAuxGpio::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of port, not compared
    deserializer.getPtrAndAdvance(1); // echo of pin, not compared
    deserializer.extract(*stateOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

} // namespace commands_production_test
} // namespace norv
