// generated from protocol/definitions/commands_production_test.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_production_test_metadata.h"

namespace norv {
namespace metadata {

const FieldInfo MetadataFor<commands_production_test::Exit>::value = {
    {"commands_production_test::Exit", "exit", "Leaves production-test mode.", {0, nullptr}},
    {0xFE, 0x01}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::SetGpioMode>::parameters[3] = {
    {"port", "Port, A = 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pin", "Pin from 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state", "Pin mode (device-specific).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::SetGpioMode>::value = {
    {"commands_production_test::SetGpioMode", "set_gpio_mode", "Sets the mode of one GPIO pin.", {3, parameters}},
    {0xFE, 0x02}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadGpio>::parameters[2] = {
    {"port", "Port, A = 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"pin", "Pin from 0.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadGpio>::value = {
    {"commands_production_test::ReadGpio", "read_gpio", "Reads one GPIO pin.", {2, parameters}},
    {0xFE, 0x04}, 0x80, &MetadataFor<commands_production_test::ReadGpio::Response>::value};

const FieldInfo MetadataFor<commands_production_test::InitializeAdc>::value = {
    {"commands_production_test::InitializeAdc", "initialize_adc", "Initialises the internal ADC.", {0, nullptr}},
    {0xFE, 0x05}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::InitializeAdcChannel>::parameters[1] = {
    {"channel", "Channel.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeAdcChannel>::value = {
    {"commands_production_test::InitializeAdcChannel", "initialize_adc_channel", "Initialises one internal ADC channel (0 to 9).", {1, parameters}},
    {0xFE, 0x06}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAdcChannel>::parameters[1] = {
    {"channel", "Channel; 10 temperature, 11 reference voltage.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAdcChannel>::value = {
    {"commands_production_test::ReadAdcChannel", "read_adc_channel", "Reads one internal ADC channel.", {1, parameters}},
    {0xFE, 0x07}, 0x80, &MetadataFor<commands_production_test::ReadAdcChannel::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::InitializeDac>::parameters[1] = {
    {"dac_id", "DAC from 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeDac>::value = {
    {"commands_production_test::InitializeDac", "initialize_dac", "Initialises one DAC.", {1, parameters}},
    {0xFE, 0x08}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::SetDacCount>::parameters[2] = {
    {"dac_id", "DAC from 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "12-bit count.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::SetDacCount>::value = {
    {"commands_production_test::SetDacCount", "set_dac_count", "Sets a DAC's output count.", {2, parameters}},
    {0xFE, 0x09}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadDacCount>::parameters[1] = {
    {"dac_id", "DAC from 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadDacCount>::value = {
    {"commands_production_test::ReadDacCount", "read_dac_count", "Reads a DAC's output count.", {1, parameters}},
    {0xFE, 0x0A}, 0x80, &MetadataFor<commands_production_test::ReadDacCount::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::DacOutputValue>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"dac_id", "DAC from 0.", 3, nullptr, nullptr, 0x03, 1, 0, 0, 0, 0},
    {"data", "12-bit count.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::DacOutputValue>::value = {
    {"commands_production_test::DacOutputValue", "dac_output_value", "Output value of one DAC.", {3, parameters}},
    {0xFE, 0x0B}, 0x83, &MetadataFor<commands_production_test::DacOutputValue::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::EnableMainlineCode>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "1 enabled, 0 disabled.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::EnableMainlineCode>::value = {
    {"commands_production_test::EnableMainlineCode", "enable_mainline_code", "Runs or stops the device's main application code.", {2, parameters}},
    {0xFE, 0x0C}, 0x83, &MetadataFor<commands_production_test::EnableMainlineCode::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::InitializeI2c>::parameters[1] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeI2c>::value = {
    {"commands_production_test::InitializeI2c", "initialize_i2c", "Initialises one I2C bus.", {1, parameters}},
    {0xFE, 0x10}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadI2c>::parameters[3] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"address", "Device address.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_bytes", "Bytes to read.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadI2c>::value = {
    {"commands_production_test::ReadI2c", "read_i2c", "Reads bytes from an I2C device.", {3, parameters}},
    {0xFE, 0x11}, 0x80, &MetadataFor<commands_production_test::ReadI2c::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::WriteI2c>::parameters[5] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"address", "Device address.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"stop", "Send a stop condition.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Bytes to write.", 3, nullptr, nullptr, 0x01, 0, 5, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::WriteI2c>::value = {
    {"commands_production_test::WriteI2c", "write_i2c", "Writes bytes to an I2C device.", {5, parameters}},
    {0xFE, 0x12}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadRegisterI2c>::parameters[4] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"address", "Device address.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"register_", "First register.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_bytes", "Bytes to read.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadRegisterI2c>::value = {
    {"commands_production_test::ReadRegisterI2c", "read_register_i2c", "Reads registers of an I2C device.", {4, parameters}},
    {0xFE, 0x13}, 0x80, &MetadataFor<commands_production_test::ReadRegisterI2c::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::WriteRegisterI2c>::parameters[5] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"device_id", "Device address.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"register_", "First register.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Bytes to write.", 3, nullptr, nullptr, 0x01, 0, 5, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::WriteRegisterI2c>::value = {
    {"commands_production_test::WriteRegisterI2c", "write_register_i2c", "Writes registers of an I2C device.", {5, parameters}},
    {0xFE, 0x14}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::InitializeSpi>::parameters[3] = {
    {"spi_id", "Bus from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"spi_mode", "Mode 0 to 3.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"clk_speed", "Clock [Hz].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeSpi>::value = {
    {"commands_production_test::InitializeSpi", "initialize_spi", "Initialises one SPI bus.", {3, parameters}},
    {0xFE, 0x18}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::InitializeSpiSlave>::parameters[4] = {
    {"spi_id", "Bus from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"slave", "Slave 1 to 12.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ss_port", "Slave-select port, 0 none.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ss_pin", "Slave-select pin 0 to 15.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeSpiSlave>::value = {
    {"commands_production_test::InitializeSpiSlave", "initialize_spi_slave", "Initialises one SPI slave.", {4, parameters}},
    {0xFE, 0x19}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::SpiTransfer>::parameters[4] = {
    {"spi_id", "Bus from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"slave", "Slave 1 to 12.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"data", "Bytes to send.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::SpiTransfer>::value = {
    {"commands_production_test::SpiTransfer", "spi_transfer", "Sends bytes over SPI and receives as many.", {4, parameters}},
    {0xFE, 0x1A}, 0x80, &MetadataFor<commands_production_test::SpiTransfer::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::InitializeSerial>::parameters[2] = {
    {"uart_id", "UART from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeSerial>::value = {
    {"commands_production_test::InitializeSerial", "initialize_serial", "Initialises one UART.", {2, parameters}},
    {0xFE, 0x20}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadSerial>::parameters[2] = {
    {"uart_id", "UART from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_bytes", "Bytes to read.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadSerial>::value = {
    {"commands_production_test::ReadSerial", "read_serial", "Reads bytes from a UART.", {2, parameters}},
    {0xFE, 0x21}, 0x80, &MetadataFor<commands_production_test::ReadSerial::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::WriteSerial>::parameters[3] = {
    {"uart_id", "UART from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Bytes to write.", 3, nullptr, nullptr, 0x01, 0, 3, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::WriteSerial>::value = {
    {"commands_production_test::WriteSerial", "write_serial", "Writes bytes to a UART.", {3, parameters}},
    {0xFE, 0x22}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::FlushSerial>::parameters[1] = {
    {"uart_id", "UART from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::FlushSerial>::value = {
    {"commands_production_test::FlushSerial", "flush_serial", "Empties a UART's buffers.", {1, parameters}},
    {0xFE, 0x23}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_production_test::InitializeUsb>::value = {
    {"commands_production_test::InitializeUsb", "initialize_usb", "Initialises the USB port.", {0, nullptr}},
    {0xFE, 0x25}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadUsb>::parameters[1] = {
    {"num_bytes", "Bytes to read.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadUsb>::value = {
    {"commands_production_test::ReadUsb", "read_usb", "Reads bytes from the USB port.", {1, parameters}},
    {0xFE, 0x26}, 0x80, &MetadataFor<commands_production_test::ReadUsb::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::WriteUsb>::parameters[2] = {
    {"data", "Bytes to write.", 3, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::WriteUsb>::value = {
    {"commands_production_test::WriteUsb", "write_usb", "Writes bytes to the USB port.", {2, parameters}},
    {0xFE, 0x27}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_production_test::InitializeEeprom>::value = {
    {"commands_production_test::InitializeEeprom", "initialize_eeprom", "Initialises the emulated EEPROM.", {0, nullptr}},
    {0xFE, 0x30}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadEeprom>::parameters[1] = {
    {"address", "Virtual address up to 0x7FE.", 5, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadEeprom>::value = {
    {"commands_production_test::ReadEeprom", "read_eeprom", "Reads one word of the emulated EEPROM.", {1, parameters}},
    {0xFE, 0x31}, 0x80, &MetadataFor<commands_production_test::ReadEeprom::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::WriteEeprom>::parameters[2] = {
    {"address", "Virtual address up to 0x7FE.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "The word.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::WriteEeprom>::value = {
    {"commands_production_test::WriteEeprom", "write_eeprom", "Writes one word of the emulated EEPROM.", {2, parameters}},
    {0xFE, 0x32}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_production_test::ReadFirmwareVersion>::value = {
    {"commands_production_test::ReadFirmwareVersion", "read_firmware_version", "The firmware version as a decimal number.", {0, nullptr}},
    {0xFE, 0x40}, 0x80, &MetadataFor<commands_production_test::ReadFirmwareVersion::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::ReadDeviceIdString>::parameters[1] = {
    {"string_id", "0 model number, 1 serial, 2 model name, 3 options, 4 lot.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadDeviceIdString>::value = {
    {"commands_production_test::ReadDeviceIdString", "read_device_id_string", "Reads one identity string.", {1, parameters}},
    {0xFE, 0x41}, 0x80, &MetadataFor<commands_production_test::ReadDeviceIdString::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::WriteDeviceIdString>::parameters[2] = {
    {"string_id", "0 model number, 1 serial, 2 model name, 3 options, 4 lot.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"string_value", "16 characters, padded with spaces on the left.", 1, nullptr, nullptr, 0x01, 16, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::WriteDeviceIdString>::value = {
    {"commands_production_test::WriteDeviceIdString", "write_device_id_string", "Writes one identity string.", {2, parameters}},
    {0xFE, 0x42}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_production_test::GetRawSensorData>::value = {
    {"commands_production_test::GetRawSensorData", "get_raw_sensor_data", "Makes the device send its raw sensor readings in a packet of its own.", {0, nullptr}},
    {0xFE, 0x43}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_production_test::GetScaledSensorData>::value = {
    {"commands_production_test::GetScaledSensorData", "get_scaled_sensor_data", "Makes the device send its scaled sensor readings in a packet of its own.", {0, nullptr}},
    {0xFE, 0x44}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_production_test::GetUniqueId>::value = {
    {"commands_production_test::GetUniqueId", "get_unique_id", "Reads the processor's unique id.", {0, nullptr}},
    {0xFE, 0x45}, 0x80, &MetadataFor<commands_production_test::GetUniqueId::Response>::value};

const FieldInfo MetadataFor<commands_production_test::SelfTest>::value = {
    {"commands_production_test::SelfTest", "self_test", "Drives the sensors' self-test lines.", {0, nullptr}},
    {0xFE, 0x50}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::InitializeAuxAdc>::parameters[1] = {
    {"adc", "Converter from 1; 0 all.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::InitializeAuxAdc>::value = {
    {"commands_production_test::InitializeAuxAdc", "initialize_aux_adc", "Initialises an auxiliary ADC.", {1, parameters}},
    {0xFE, 0x60}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAuxAdcChannel>::parameters[2] = {
    {"adc", "Converter from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAuxAdcChannel>::value = {
    {"commands_production_test::ReadAuxAdcChannel", "read_aux_adc_channel", "Reads one auxiliary ADC channel.", {2, parameters}},
    {0xFE, 0x61}, 0x80, &MetadataFor<commands_production_test::ReadAuxAdcChannel::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::StreamAuxAdc>::parameters[3] = {
    {"enable", "Start or stop.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"adc", "Converter from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::StreamAuxAdc>::value = {
    {"commands_production_test::StreamAuxAdc", "stream_aux_adc", "Samples one auxiliary ADC channel at its operating rate.", {3, parameters}},
    {0xFE, 0x62}, 0x80, &MetadataFor<commands_production_test::StreamAuxAdc::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::ReadAuxAdcBlockSamples>::parameters[4] = {
    {"adc", "Converter from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_points_per_channel", "Samples per channel.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_channels", "Channels that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"channels", "Channels.", 3, nullptr, nullptr, 0x01, 253, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAuxAdcBlockSamples>::value = {
    {"commands_production_test::ReadAuxAdcBlockSamples", "read_aux_adc_block_samples", "Samples several auxiliary ADC channels.", {4, parameters}},
    {0xFE, 0x63}, 0x80, &MetadataFor<commands_production_test::ReadAuxAdcBlockSamples::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::ReadAdcChannel32bit>::parameters[2] = {
    {"adc", "Converter.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAdcChannel32bit>::value = {
    {"commands_production_test::ReadAdcChannel32bit", "read_adc_channel_32bit", "Reads one ADC channel at full resolution.", {2, parameters}},
    {0xFE, 0x64}, 0x80, &MetadataFor<commands_production_test::ReadAdcChannel32bit::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::SetAuxGpioDirection>::parameters[3] = {
    {"port", "Port, A = 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pin", "Pin from 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mode", "Direction (device-specific).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::SetAuxGpioDirection>::value = {
    {"commands_production_test::SetAuxGpioDirection", "set_aux_gpio_direction", "Sets the direction of one auxiliary GPIO pin.", {3, parameters}},
    {0xFE, 0x65}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAuxGpio>::parameters[2] = {
    {"port", "Port, A = 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"pin", "Pin from 0.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAuxGpio>::value = {
    {"commands_production_test::ReadAuxGpio", "read_aux_gpio", "Reads one auxiliary GPIO pin.", {2, parameters}},
    {0xFE, 0x66}, 0x80, &MetadataFor<commands_production_test::ReadAuxGpio::Response>::value};

const ParameterInfo MetadataFor<commands_production_test::ReadGpio::Response>::parameters[3] = {
    {"port", "Port, A = 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"pin", "Pin from 0.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"state", "Input level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadGpio::Response>::value = {
    {"commands_production_test::ReadGpio::Response", "response", "", {3, parameters}},
    {0xFE, 0x81}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAdcChannel::Response>::parameters[3] = {
    {"adc", "Converter.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"value", "Reading.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAdcChannel::Response>::value = {
    {"commands_production_test::ReadAdcChannel::Response", "response", "", {3, parameters}},
    {0xFE, 0x82}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadI2c::Response>::parameters[4] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"address", "Device address.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"data", "Bytes read.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadI2c::Response>::value = {
    {"commands_production_test::ReadI2c::Response", "response", "", {4, parameters}},
    {0xFE, 0x83}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadRegisterI2c::Response>::parameters[4] = {
    {"i2c_id", "Bus from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"address", "Device address.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"data", "Bytes read.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadRegisterI2c::Response>::value = {
    {"commands_production_test::ReadRegisterI2c::Response", "response", "", {4, parameters}},
    {0xFE, 0x83}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadSerial::Response>::parameters[3] = {
    {"uart_id", "UART from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"data", "Bytes read.", 3, nullptr, nullptr, 0x01, 0, 3, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadSerial::Response>::value = {
    {"commands_production_test::ReadSerial::Response", "response", "", {3, parameters}},
    {0xFE, 0x84}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadUsb::Response>::parameters[2] = {
    {"data", "Bytes read.", 3, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
    {"data_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadUsb::Response>::value = {
    {"commands_production_test::ReadUsb::Response", "response", "", {2, parameters}},
    {0xFE, 0x85}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadEeprom::Response>::parameters[2] = {
    {"address", "Virtual address up to 0x7FE.", 5, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"value", "The word.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadEeprom::Response>::value = {
    {"commands_production_test::ReadEeprom::Response", "response", "", {2, parameters}},
    {0xFE, 0x86}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadFirmwareVersion::Response>::parameters[1] = {
    {"version", "1102 means 1.1.02.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadFirmwareVersion::Response>::value = {
    {"commands_production_test::ReadFirmwareVersion::Response", "response", "", {1, parameters}},
    {0xFE, 0x87}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadDeviceIdString::Response>::parameters[2] = {
    {"string_id", "0 model number, 1 serial, 2 model name, 3 options, 4 lot.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"string_value", "16 characters, padded with spaces on the left.", 1, nullptr, nullptr, 0x01, 16, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadDeviceIdString::Response>::value = {
    {"commands_production_test::ReadDeviceIdString::Response", "response", "", {2, parameters}},
    {0xFE, 0x88}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAuxAdcChannel::Response>::parameters[4] = {
    {"adc", "Converter from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_points", "Always 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "Reading.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAuxAdcChannel::Response>::value = {
    {"commands_production_test::ReadAuxAdcChannel::Response", "response", "", {4, parameters}},
    {0xFE, 0x89}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::StreamAuxAdc::Response>::parameters[4] = {
    {"adc", "Converter from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_points", "Samples.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Samples.", 5, nullptr, nullptr, 0x01, 253, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::StreamAuxAdc::Response>::value = {
    {"commands_production_test::StreamAuxAdc::Response", "response", "", {4, parameters}},
    {0xFE, 0x89}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAuxAdcBlockSamples::Response>::parameters[4] = {
    {"adc", "Converter from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel of these samples.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_points", "Samples.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Samples.", 5, nullptr, nullptr, 0x01, 253, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAuxAdcBlockSamples::Response>::value = {
    {"commands_production_test::ReadAuxAdcBlockSamples::Response", "response", "", {4, parameters}},
    {0xFE, 0x89}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadDacCount::Response>::parameters[1] = {
    {"value", "12-bit count.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadDacCount::Response>::value = {
    {"commands_production_test::ReadDacCount::Response", "response", "", {1, parameters}},
    {0xFE, 0x8A}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::DacOutputValue::Response>::parameters[1] = {
    {"value", "12-bit count.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::DacOutputValue::Response>::value = {
    {"commands_production_test::DacOutputValue::Response", "response", "", {1, parameters}},
    {0xFE, 0x8A}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::GetUniqueId::Response>::parameters[2] = {
    {"length", "Bytes of the id.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"unique_id", "The id.", 3, nullptr, nullptr, 0x01, 253, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::GetUniqueId::Response>::value = {
    {"commands_production_test::GetUniqueId::Response", "response", "", {2, parameters}},
    {0xFE, 0x8B}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAdcChannel32bit::Response>::parameters[4] = {
    {"adc", "Converter.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"resolution", "Bits; negative for a signed quantity.", 4, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "Reading, sign-extended.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAdcChannel32bit::Response>::value = {
    {"commands_production_test::ReadAdcChannel32bit::Response", "response", "", {4, parameters}},
    {0xFE, 0x8C}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::SpiTransfer::Response>::parameters[4] = {
    {"spi_id", "Bus from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"slave", "Slave 1 to 12.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"data_out", "Bytes received.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
    {"data_out_count", "Entries in the list.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::SpiTransfer::Response>::value = {
    {"commands_production_test::SpiTransfer::Response", "response", "", {4, parameters}},
    {0xFE, 0x8D}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::ReadAuxGpio::Response>::parameters[3] = {
    {"port", "Port, A = 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"pin", "Pin from 0.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"state", "Input level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::ReadAuxGpio::Response>::value = {
    {"commands_production_test::ReadAuxGpio::Response", "response", "", {3, parameters}},
    {0xFE, 0x8E}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_production_test::EnableMainlineCode::Response>::parameters[1] = {
    {"enable", "1 enabled, 0 disabled.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_production_test::EnableMainlineCode::Response>::value = {
    {"commands_production_test::EnableMainlineCode::Response", "response", "", {1, parameters}},
    {0xFE, 0x8F}, 0x80, nullptr};

static const FieldInfo* const FULL_COMMANDS_PRODUCTION_TEST_FIELDS[62] = {
    &MetadataFor<commands_production_test::Exit>::value,
    &MetadataFor<commands_production_test::SetGpioMode>::value,
    &MetadataFor<commands_production_test::ReadGpio>::value,
    &MetadataFor<commands_production_test::InitializeAdc>::value,
    &MetadataFor<commands_production_test::InitializeAdcChannel>::value,
    &MetadataFor<commands_production_test::ReadAdcChannel>::value,
    &MetadataFor<commands_production_test::InitializeDac>::value,
    &MetadataFor<commands_production_test::SetDacCount>::value,
    &MetadataFor<commands_production_test::ReadDacCount>::value,
    &MetadataFor<commands_production_test::DacOutputValue>::value,
    &MetadataFor<commands_production_test::EnableMainlineCode>::value,
    &MetadataFor<commands_production_test::InitializeI2c>::value,
    &MetadataFor<commands_production_test::ReadI2c>::value,
    &MetadataFor<commands_production_test::WriteI2c>::value,
    &MetadataFor<commands_production_test::ReadRegisterI2c>::value,
    &MetadataFor<commands_production_test::WriteRegisterI2c>::value,
    &MetadataFor<commands_production_test::InitializeSpi>::value,
    &MetadataFor<commands_production_test::InitializeSpiSlave>::value,
    &MetadataFor<commands_production_test::SpiTransfer>::value,
    &MetadataFor<commands_production_test::InitializeSerial>::value,
    &MetadataFor<commands_production_test::ReadSerial>::value,
    &MetadataFor<commands_production_test::WriteSerial>::value,
    &MetadataFor<commands_production_test::FlushSerial>::value,
    &MetadataFor<commands_production_test::InitializeUsb>::value,
    &MetadataFor<commands_production_test::ReadUsb>::value,
    &MetadataFor<commands_production_test::WriteUsb>::value,
    &MetadataFor<commands_production_test::InitializeEeprom>::value,
    &MetadataFor<commands_production_test::ReadEeprom>::value,
    &MetadataFor<commands_production_test::WriteEeprom>::value,
    &MetadataFor<commands_production_test::ReadFirmwareVersion>::value,
    &MetadataFor<commands_production_test::ReadDeviceIdString>::value,
    &MetadataFor<commands_production_test::WriteDeviceIdString>::value,
    &MetadataFor<commands_production_test::GetRawSensorData>::value,
    &MetadataFor<commands_production_test::GetScaledSensorData>::value,
    &MetadataFor<commands_production_test::GetUniqueId>::value,
    &MetadataFor<commands_production_test::SelfTest>::value,
    &MetadataFor<commands_production_test::InitializeAuxAdc>::value,
    &MetadataFor<commands_production_test::ReadAuxAdcChannel>::value,
    &MetadataFor<commands_production_test::StreamAuxAdc>::value,
    &MetadataFor<commands_production_test::ReadAuxAdcBlockSamples>::value,
    &MetadataFor<commands_production_test::ReadAdcChannel32bit>::value,
    &MetadataFor<commands_production_test::SetAuxGpioDirection>::value,
    &MetadataFor<commands_production_test::ReadAuxGpio>::value,
    &MetadataFor<commands_production_test::ReadGpio::Response>::value,
    &MetadataFor<commands_production_test::ReadAdcChannel::Response>::value,
    &MetadataFor<commands_production_test::ReadI2c::Response>::value,
    &MetadataFor<commands_production_test::ReadRegisterI2c::Response>::value,
    &MetadataFor<commands_production_test::ReadSerial::Response>::value,
    &MetadataFor<commands_production_test::ReadUsb::Response>::value,
    &MetadataFor<commands_production_test::ReadEeprom::Response>::value,
    &MetadataFor<commands_production_test::ReadFirmwareVersion::Response>::value,
    &MetadataFor<commands_production_test::ReadDeviceIdString::Response>::value,
    &MetadataFor<commands_production_test::ReadAuxAdcChannel::Response>::value,
    &MetadataFor<commands_production_test::StreamAuxAdc::Response>::value,
    &MetadataFor<commands_production_test::ReadAuxAdcBlockSamples::Response>::value,
    &MetadataFor<commands_production_test::ReadDacCount::Response>::value,
    &MetadataFor<commands_production_test::DacOutputValue::Response>::value,
    &MetadataFor<commands_production_test::GetUniqueId::Response>::value,
    &MetadataFor<commands_production_test::ReadAdcChannel32bit::Response>::value,
    &MetadataFor<commands_production_test::SpiTransfer::Response>::value,
    &MetadataFor<commands_production_test::ReadAuxGpio::Response>::value,
    &MetadataFor<commands_production_test::EnableMainlineCode::Response>::value,
};
const DescriptorSetInfo FULL_COMMANDS_PRODUCTION_TEST = {0xFE, "ProductionTest Commands", {62, FULL_COMMANDS_PRODUCTION_TEST_FIELDS}};

} // namespace metadata
} // namespace norv
