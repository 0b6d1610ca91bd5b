// generated from protocol/definitions/commands_calibration.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x61 (Calibration Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_calibration {

// The device's identity strings.
enum class NorvCalibrationStringId : uint8_t
{
    MODEL_NUMBER = 0x00,
    SERIAL_NUMBER = 0x01,
    MODEL_NAME = 0x02,
    DEVICE_OPTIONS = 0x03,
    LOT_NUMBER = 0x04,
};

// Alignment value record (14 bytes); its use is left to the device.
struct CalibrationSensorAlignment
{
    uint8_t value_01 = {};
    uint8_t value_02 = {};
    norv::Vector3f value_03 = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// enable: Switches calibration mode; opens the set.
struct Enable
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t security_key = {};
    uint8_t enable = {};
    uint8_t databits = {};
    uint32_t datarate = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_eeprom: Reads one 16-bit EEPROM word.
struct ReadEeprom
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t address = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadEeprom
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x80;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint32_t address = {};
        uint16_t value = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_eeprom: Writes one 16-bit EEPROM word (0xFFFF to 0xFFFFFFFF erases all, on some devices).
struct WriteEeprom
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t address = {};
    uint16_t value = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// read_firmware_version: The firmware version as one number.
struct ReadFirmwareVersion
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadFirmwareVersion
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint32_t version = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// read_device_id_string: Reads one 16-character identity string.
struct ReadDeviceIdString
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReadDeviceIdString
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t id = {};
        char string[16] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// write_device_id_string: Writes one 16-character identity string.
struct WriteDeviceIdString
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t id = {};
    char string[16] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// surveyed_gyro_matrix: Rotation matrix of the gyroscopes' surveyed alignment.
struct SurveyedGyroMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Matrix3f rotation_matrix = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SurveyedGyroMatrix
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x84;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Matrix3f rotation_matrix = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// surveyed_gyro_offset: Surveyed offset of the gyroscopes.
struct SurveyedGyroOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SurveyedGyroOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x85;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// surveyed_accel_matrix: Rotation matrix of the accelerometers' surveyed alignment.
struct SurveyedAccelMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Matrix3f rotation_matrix = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SurveyedAccelMatrix
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x86;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Matrix3f rotation_matrix = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// surveyed_accel_offset: Surveyed offset of the accelerometers.
struct SurveyedAccelOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SurveyedAccelOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x87;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// mag_cal_offset: Periodic magnetometer calibration offset pulse.
struct MagCalOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    bool enabled = {};
    uint32_t period_ms = {};
    uint32_t pulse_width_ms = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagCalOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x88;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        bool enabled = {};
        uint32_t period_ms = {};
        uint32_t pulse_width_ms = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// factory_bits: Factory option bits.
struct FactoryBits
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint32_t bits = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of FactoryBits
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x89;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint32_t bits = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// message_format: Calibration message format.
struct MessageFormat
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[84] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MessageFormat
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t num_descriptors = {};
        norv::DescriptorRate descriptors[84] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// gyro_test_offset: Periodic gyroscope test offset.
struct GyroTestOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x12;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    bool enabled = {};
    bool offset_applied = {};
    uint32_t period_ms = {};
    uint32_t pulse_width_ms = {};
    uint32_t offset_start_time_ms = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// tables: Moves the calibration tables: DEFAULT clears in RAM, SAVE to flash, LOAD from flash.
struct Tables
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x18;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t bits = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// accel_coefficients: One entry of the accelerometer coefficient tables in RAM.
struct AccelCoefficients
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x19;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t temp_index = {};
    uint8_t sensor_index = {};
    uint8_t column_index = {};
    float temperature = {};
    float coefficient = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AccelCoefficients
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x99;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t temp_index = {};
        uint8_t sensor_index = {};
        uint8_t column_index = {};
        float temperature = {};
        float coefficient = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// gyro_coefficients: One entry of the gyroscope coefficient tables in RAM.
struct GyroCoefficients
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t temp_index = {};
    uint8_t sensor_index = {};
    uint8_t column_index = {};
    float temperature = {};
    float coefficient = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GyroCoefficients
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t temp_index = {};
        uint8_t sensor_index = {};
        uint8_t column_index = {};
        float temperature = {};
        float coefficient = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// mag_coefficients: One entry of the magnetometer coefficient tables in RAM.
struct MagCoefficients
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t temp_index = {};
    uint8_t sensor_index = {};
    uint8_t column_index = {};
    float temperature = {};
    float coefficient = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagCoefficients
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9B;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t temp_index = {};
        uint8_t sensor_index = {};
        uint8_t column_index = {};
        float temperature = {};
        float coefficient = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// sensor_test: Self-test of the MEMS sensors.
struct SensorTest
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x6F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Sensor under self-test.
    enum class SensorType : uint8_t
    {
        ACCEL = 0x01,
        GYRO = 0x02,
        MAG = 0x03,
        PRESS = 0x04,
    };

    FunctionSelector function = {};
    SensorTest::SensorType sensor = {};
    uint8_t axis = {};
    uint8_t range = {};
    uint8_t mode = {};
    uint8_t reserved = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SensorTest
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x61;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xEF;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        SensorTest::SensorType sensor = {};
        uint8_t axis = {};
        uint8_t range = {};
        uint8_t mode = {};
        uint8_t reserved = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

CmdResult enable(C::norv_interface& device, uint32_t security_key, uint8_t enable, uint8_t databits, uint32_t datarate);
CmdResult readEeprom(C::norv_interface& device, uint32_t address, uint16_t* valueOut);
CmdResult writeEeprom(C::norv_interface& device, uint32_t address, uint16_t value);
CmdResult readFirmwareVersion(C::norv_interface& device, uint32_t* versionOut);
CmdResult readDeviceIdString(C::norv_interface& device, uint8_t id, char* stringOut);
CmdResult writeDeviceIdString(C::norv_interface& device, uint8_t id, const char* string);
CmdResult writeSurveyedGyroMatrix(C::norv_interface& device, const float* rotation_matrix);
CmdResult readSurveyedGyroMatrix(C::norv_interface& device, float* rotation_matrixOut);
CmdResult saveSurveyedGyroMatrix(C::norv_interface& device);
CmdResult loadSurveyedGyroMatrix(C::norv_interface& device);
CmdResult defaultSurveyedGyroMatrix(C::norv_interface& device);
CmdResult writeSurveyedGyroOffset(C::norv_interface& device, const float* offset);
CmdResult readSurveyedGyroOffset(C::norv_interface& device, float* offsetOut);
CmdResult saveSurveyedGyroOffset(C::norv_interface& device);
CmdResult loadSurveyedGyroOffset(C::norv_interface& device);
CmdResult defaultSurveyedGyroOffset(C::norv_interface& device);
CmdResult writeSurveyedAccelMatrix(C::norv_interface& device, const float* rotation_matrix);
CmdResult readSurveyedAccelMatrix(C::norv_interface& device, float* rotation_matrixOut);
CmdResult saveSurveyedAccelMatrix(C::norv_interface& device);
CmdResult loadSurveyedAccelMatrix(C::norv_interface& device);
CmdResult defaultSurveyedAccelMatrix(C::norv_interface& device);
CmdResult writeSurveyedAccelOffset(C::norv_interface& device, const float* offset);
CmdResult readSurveyedAccelOffset(C::norv_interface& device, float* offsetOut);
CmdResult saveSurveyedAccelOffset(C::norv_interface& device);
CmdResult loadSurveyedAccelOffset(C::norv_interface& device);
CmdResult defaultSurveyedAccelOffset(C::norv_interface& device);
CmdResult writeMagCalOffset(C::norv_interface& device, bool enabled, uint32_t period_ms, uint32_t pulse_width_ms);
CmdResult readMagCalOffset(C::norv_interface& device, bool* enabledOut, uint32_t* period_msOut, uint32_t* pulse_width_msOut);
CmdResult writeFactoryBits(C::norv_interface& device, uint32_t bits);
CmdResult readFactoryBits(C::norv_interface& device, uint32_t* bitsOut);
CmdResult saveFactoryBits(C::norv_interface& device);
CmdResult loadFactoryBits(C::norv_interface& device);
CmdResult defaultFactoryBits(C::norv_interface& device);
CmdResult writeMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult readMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
CmdResult saveMessageFormat(C::norv_interface& device);
CmdResult loadMessageFormat(C::norv_interface& device);
CmdResult defaultMessageFormat(C::norv_interface& device);
CmdResult gyroTestOffset(C::norv_interface& device, bool enabled, bool offset_applied, uint32_t period_ms, uint32_t pulse_width_ms, uint32_t offset_start_time_ms);
CmdResult saveTables(C::norv_interface& device);
CmdResult loadTables(C::norv_interface& device);
CmdResult defaultTables(C::norv_interface& device, uint8_t bits);
CmdResult writeAccelCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float temperature, float coefficient);
CmdResult readAccelCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float* temperatureOut, float* coefficientOut);
CmdResult writeGyroCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float temperature, float coefficient);
CmdResult readGyroCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float* temperatureOut, float* coefficientOut);
CmdResult writeMagCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float temperature, float coefficient);
CmdResult readMagCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float* temperatureOut, float* coefficientOut);
CmdResult writeSensorTest(C::norv_interface& device, SensorTest::SensorType sensor, uint8_t axis, uint8_t range, uint8_t mode, uint8_t reserved);
CmdResult readSensorTest(C::norv_interface& device, SensorTest::SensorType sensor, uint8_t axis, uint8_t* rangeOut, uint8_t* modeOut, uint8_t* reservedOut);

} // namespace commands_calibration
} // namespace norv
