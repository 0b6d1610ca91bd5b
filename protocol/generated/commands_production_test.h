// generated from protocol/definitions/commands_production_test.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0xFE (ProductionTest Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_production_test {

// exit: Leaves production-test mode.
struct Exit
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// set_gpio_mode: Sets the mode of one GPIO pin.
struct SetGpioMode
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t port = {};
    uint8_t pin = {};
    uint8_t state = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_gpio: Reads one GPIO pin.
struct ReadGpio
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t port = {};
    uint8_t pin = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadGpio
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t port = {};
        uint8_t pin = {};
        bool state = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// initialize_adc: Initialises the internal ADC.
struct InitializeAdc
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// initialize_adc_channel: Initialises one internal ADC channel (0 to 9).
struct InitializeAdcChannel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t channel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_adc_channel: Reads one internal ADC channel.
struct ReadAdcChannel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x07;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t channel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadAdcChannel
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t adc = {};
        uint8_t channel = {};
        uint16_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// initialize_dac: Initialises one DAC.
struct InitializeDac
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t dac_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// set_dac_count: Sets a DAC's output count.
struct SetDacCount
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t dac_id = {};
    uint16_t value = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_dac_count: Reads a DAC's output count.
struct ReadDacCount
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t dac_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadDacCount
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// dac_output_value: Output value of one DAC.
struct DacOutputValue
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t dac_id = {};
    uint16_t data = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of DacOutputValue
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// enable_mainline_code: Runs or stops the device's main application code.
struct EnableMainlineCode
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of EnableMainlineCode
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8F;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// initialize_i2c: Initialises one I2C bus.
struct InitializeI2c
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t i2c_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_i2c: Reads bytes from an I2C device.
struct ReadI2c
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x11;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t i2c_id = {};
    uint8_t address = {};
    uint8_t num_bytes = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadI2c
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x83;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t i2c_id = {};
        uint8_t address = {};
        uint8_t data[253] = {};
        uint8_t data_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_i2c: Writes bytes to an I2C device.
struct WriteI2c
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x12;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t i2c_id = {};
    uint8_t address = {};
    bool stop = {};
    uint8_t data[253] = {};
    uint8_t data_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_register_i2c: Reads registers of an I2C device.
struct ReadRegisterI2c
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x13;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t i2c_id = {};
    uint8_t address = {};
    uint8_t register_ = {};
    uint8_t num_bytes = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadRegisterI2c
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x83;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t i2c_id = {};
        uint8_t address = {};
        uint8_t data[253] = {};
        uint8_t data_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_register_i2c: Writes registers of an I2C device.
struct WriteRegisterI2c
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x14;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t i2c_id = {};
    uint8_t device_id = {};
    uint8_t register_ = {};
    uint8_t data[253] = {};
    uint8_t data_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// initialize_spi: Initialises one SPI bus.
struct InitializeSpi
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x18;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t spi_id = {};
    uint8_t spi_mode = {};
    uint32_t clk_speed = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// initialize_spi_slave: Initialises one SPI slave.
struct InitializeSpiSlave
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x19;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t spi_id = {};
    uint8_t slave = {};
    uint8_t ss_port = {};
    uint8_t ss_pin = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// spi_transfer: Sends bytes over SPI and receives as many.
struct SpiTransfer
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t spi_id = {};
    uint8_t slave = {};
    uint8_t data[253] = {};
    uint8_t data_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SpiTransfer
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8D;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t spi_id = {};
        uint8_t slave = {};
        uint8_t data_out[253] = {};
        uint8_t data_out_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// initialize_serial: Initialises one UART.
struct InitializeSerial
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x20;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t uart_id = {};
    uint32_t baud = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_serial: Reads bytes from a UART.
struct ReadSerial
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x21;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t uart_id = {};
    uint8_t num_bytes = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadSerial
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x84;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t uart_id = {};
        uint8_t data[253] = {};
        uint8_t data_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_serial: Writes bytes to a UART.
struct WriteSerial
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x22;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t uart_id = {};
    uint8_t data[253] = {};
    uint8_t data_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// flush_serial: Empties a UART's buffers.
struct FlushSerial
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x23;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t uart_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// initialize_usb: Initialises the USB port.
struct InitializeUsb
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x25;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_usb: Reads bytes from the USB port.
struct ReadUsb
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x26;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t num_bytes = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadUsb
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x85;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t data[253] = {};
        uint8_t data_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_usb: Writes bytes to the USB port.
struct WriteUsb
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x27;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t data[253] = {};
    uint8_t data_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// initialize_eeprom: Initialises the emulated EEPROM.
struct InitializeEeprom
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x30;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_eeprom: Reads one word of the emulated EEPROM.
struct ReadEeprom
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x31;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint16_t address = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadEeprom
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x86;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t address = {};
        uint16_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_eeprom: Writes one word of the emulated EEPROM.
struct WriteEeprom
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x32;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint16_t address = {};
    uint16_t value = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_firmware_version: The firmware version as a decimal number.
struct ReadFirmwareVersion
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x40;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadFirmwareVersion
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x87;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint32_t version = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// read_device_id_string: Reads one identity string.
struct ReadDeviceIdString
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x41;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t string_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadDeviceIdString
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x88;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t string_id = {};
        char string_value[16] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_device_id_string: Writes one identity string.
struct WriteDeviceIdString
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x42;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t string_id = {};
    char string_value[16] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// get_raw_sensor_data: Makes the device send its raw sensor readings in a packet of its own.
struct GetRawSensorData
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x43;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// get_scaled_sensor_data: Makes the device send its scaled sensor readings in a packet of its own.
struct GetScaledSensorData
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x44;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// get_unique_id: Reads the processor's unique id.
struct GetUniqueId
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x45;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetUniqueId
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8B;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t length = {};
        uint8_t unique_id[253] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// self_test: Drives the sensors' self-test lines.
struct SelfTest
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x50;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// initialize_aux_adc: Initialises an auxiliary ADC.
struct InitializeAuxAdc
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x60;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t adc = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_aux_adc_channel: Reads one auxiliary ADC channel.
struct ReadAuxAdcChannel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x61;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t adc = {};
    uint8_t channel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadAuxAdcChannel
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x89;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t adc = {};
        uint8_t channel = {};
        uint8_t num_points = {};
        uint16_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// stream_aux_adc: Samples one auxiliary ADC channel at its operating rate.
struct StreamAuxAdc
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x62;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t enable = {};
    uint8_t adc = {};
    uint8_t channel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of StreamAuxAdc
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x89;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t adc = {};
        uint8_t channel = {};
        uint8_t num_points = {};
        uint16_t data[253] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// read_aux_adc_block_samples: Samples several auxiliary ADC channels.
struct ReadAuxAdcBlockSamples
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x63;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t adc = {};
    uint16_t num_points_per_channel = {};
    uint8_t num_channels = {};
    uint8_t channels[253] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadAuxAdcBlockSamples
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x89;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t adc = {};
        uint8_t channel = {};
        uint8_t num_points = {};
        uint16_t data[253] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// read_adc_channel_32bit: Reads one ADC channel at full resolution.
struct ReadAdcChannel32bit
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x64;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t adc = {};
    uint8_t channel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadAdcChannel32bit
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8C;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t adc = {};
        uint8_t channel = {};
        int8_t resolution = {};
        uint32_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// set_aux_gpio_direction: Sets the direction of one auxiliary GPIO pin.
struct SetAuxGpioDirection
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x65;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t port = {};
    uint8_t pin = {};
    uint8_t mode = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_aux_gpio: Reads one auxiliary GPIO pin.
struct ReadAuxGpio
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x66;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t port = {};
    uint8_t pin = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadAuxGpio
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0xFE;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8E;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t port = {};
        uint8_t pin = {};
        bool state = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

CmdResult exit(C::norv_interface& device);
CmdResult setGpioMode(C::norv_interface& device, uint8_t port, uint8_t pin, uint8_t state);
CmdResult readGpio(C::norv_interface& device, uint8_t port, uint8_t pin, bool* stateOut);
CmdResult initializeAdc(C::norv_interface& device);
CmdResult initializeAdcChannel(C::norv_interface& device, uint8_t channel);
CmdResult readAdcChannel(C::norv_interface& device, uint8_t channel, uint8_t* adcOut, uint16_t* valueOut);
CmdResult initializeDac(C::norv_interface& device, uint8_t dac_id);
CmdResult setDacCount(C::norv_interface& device, uint8_t dac_id, uint16_t value);
CmdResult readDacCount(C::norv_interface& device, uint8_t dac_id, uint16_t* valueOut);
CmdResult writeDacOutputValue(C::norv_interface& device, uint8_t dac_id, uint16_t data);
CmdResult readDacOutputValue(C::norv_interface& device, uint8_t dac_id, uint16_t* valueOut);
CmdResult writeEnableMainlineCode(C::norv_interface& device, uint8_t enable);
CmdResult readEnableMainlineCode(C::norv_interface& device, uint8_t* enableOut);
CmdResult initializeI2c(C::norv_interface& device, uint8_t i2c_id);
CmdResult readI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t address, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut);
CmdResult writeI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t address, bool stop, const uint8_t* data, uint8_t data_count);
CmdResult readRegisterI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t address, uint8_t register_, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut);
CmdResult writeRegisterI2c(C::norv_interface& device, uint8_t i2c_id, uint8_t device_id, uint8_t register_, const uint8_t* data, uint8_t data_count);
CmdResult initializeSpi(C::norv_interface& device, uint8_t spi_id, uint8_t spi_mode, uint32_t clk_speed);
CmdResult initializeSpiSlave(C::norv_interface& device, uint8_t spi_id, uint8_t slave, uint8_t ss_port, uint8_t ss_pin);
CmdResult spiTransfer(C::norv_interface& device, uint8_t spi_id, uint8_t slave, const uint8_t* data, uint8_t data_count, uint8_t* data_outOut, uint64_t data_outOutMax, uint8_t* data_out_countOut);
CmdResult initializeSerial(C::norv_interface& device, uint8_t uart_id, uint32_t baud);
CmdResult readSerial(C::norv_interface& device, uint8_t uart_id, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut);
CmdResult writeSerial(C::norv_interface& device, uint8_t uart_id, const uint8_t* data, uint8_t data_count);
CmdResult flushSerial(C::norv_interface& device, uint8_t uart_id);
CmdResult initializeUsb(C::norv_interface& device);
CmdResult readUsb(C::norv_interface& device, uint8_t num_bytes, uint8_t* dataOut, uint64_t dataOutMax, uint8_t* data_countOut);
CmdResult writeUsb(C::norv_interface& device, const uint8_t* data, uint8_t data_count);
CmdResult initializeEeprom(C::norv_interface& device);
CmdResult readEeprom(C::norv_interface& device, uint16_t address, uint16_t* valueOut);
CmdResult writeEeprom(C::norv_interface& device, uint16_t address, uint16_t value);
CmdResult readFirmwareVersion(C::norv_interface& device, uint32_t* versionOut);
CmdResult readDeviceIdString(C::norv_interface& device, uint8_t string_id, char* string_valueOut);
CmdResult writeDeviceIdString(C::norv_interface& device, uint8_t string_id, const char* string_value);
CmdResult getRawSensorData(C::norv_interface& device);
CmdResult getScaledSensorData(C::norv_interface& device);
CmdResult getUniqueId(C::norv_interface& device, uint8_t* lengthOut, uint8_t lengthOutMax, uint8_t* unique_idOut);
CmdResult selfTest(C::norv_interface& device);
CmdResult initializeAuxAdc(C::norv_interface& device, uint8_t adc);
CmdResult readAuxAdcChannel(C::norv_interface& device, uint8_t adc, uint8_t channel, uint8_t* num_pointsOut, uint16_t* valueOut);
CmdResult streamAuxAdc(C::norv_interface& device, uint8_t enable, uint8_t adc, uint8_t channel, uint8_t* num_pointsOut, uint8_t num_pointsOutMax, uint16_t* dataOut);
CmdResult readAuxAdcBlockSamples(C::norv_interface& device, uint8_t adc, uint16_t num_points_per_channel, uint8_t num_channels, const uint8_t* channels, uint8_t* channelOut, uint8_t* num_pointsOut, uint8_t num_pointsOutMax, uint16_t* dataOut);
CmdResult readAdcChannel32bit(C::norv_interface& device, uint8_t adc, uint8_t channel, int8_t* resolutionOut, uint32_t* valueOut);
CmdResult setAuxGpioDirection(C::norv_interface& device, uint8_t port, uint8_t pin, uint8_t mode);
CmdResult readAuxGpio(C::norv_interface& device, uint8_t port, uint8_t pin, bool* stateOut);

} // namespace commands_production_test
} // namespace norv
