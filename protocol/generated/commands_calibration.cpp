// generated from protocol/definitions/commands_calibration.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_calibration.h"

namespace norv {
namespace commands_calibration {

void CalibrationSensorAlignment::insert(velmora::Serializer& serializer) const
{
    serializer.insert(value_01);
    serializer.insert(value_02);
    serializer.insert(value_03);
}

void CalibrationSensorAlignment::extract(velmora::Serializer& serializer)
{
    serializer.extract(value_01);
    serializer.extract(value_02);
    serializer.extract(value_03);
}

void Enable::insert(velmora::Serializer& serializer) const
{
    serializer.insert(security_key);
    serializer.insert(enable);
    serializer.insert(databits);
    serializer.insert(datarate);
}

void Enable::extract(velmora::Serializer& serializer)
{
    serializer.extract(security_key);
    serializer.extract(enable);
    serializer.extract(databits);
    serializer.extract(datarate);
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
    serializer.insert(id);
}

void ReadDeviceIdString::extract(velmora::Serializer& serializer)
{
    serializer.extract(id);
}

void ReadDeviceIdString::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(id);
    serializer.insert(string);
}

void ReadDeviceIdString::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(id);
    serializer.extract(string);
}

void WriteDeviceIdString::insert(velmora::Serializer& serializer) const
{
    serializer.insert(id);
    serializer.insert(string);
}

void WriteDeviceIdString::extract(velmora::Serializer& serializer)
{
    serializer.extract(id);
    serializer.extract(string);
}

void SurveyedGyroMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(rotation_matrix);
}

void SurveyedGyroMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(rotation_matrix);
}

void SurveyedGyroMatrix::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(rotation_matrix);
}

void SurveyedGyroOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(offset);
}

void SurveyedGyroOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(offset);
}

void SurveyedGyroOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
}

void SurveyedAccelMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(rotation_matrix);
}

void SurveyedAccelMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(rotation_matrix);
}

void SurveyedAccelMatrix::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(rotation_matrix);
}

void SurveyedAccelOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(offset);
}

void SurveyedAccelOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(offset);
}

void SurveyedAccelOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
}

void MagCalOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enabled);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(period_ms);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(pulse_width_ms);
}

void MagCalOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enabled);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(period_ms);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(pulse_width_ms);
}

void MagCalOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enabled);
    serializer.insert(period_ms);
    serializer.insert(pulse_width_ms);
}

void MagCalOffset::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enabled);
    serializer.extract(period_ms);
    serializer.extract(pulse_width_ms);
}

void FactoryBits::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(bits);
}

void FactoryBits::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(bits);
}

void FactoryBits::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bits);
}

void FactoryBits::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(bits);
}

void MessageFormat::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(num_descriptors);
    if(detail::selectorIn(function, 0x01))
    {
        if(num_descriptors > 84)
            serializer.invalidate();
        else
            serializer.insert(descriptors, num_descriptors);
    }
}

void MessageFormat::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extractCount(num_descriptors, 84);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(descriptors, num_descriptors);
}

void MessageFormat::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(num_descriptors);
    if(num_descriptors > 84)
        serializer.invalidate();
    else
        serializer.insert(descriptors, num_descriptors);
}

void MessageFormat::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(num_descriptors, 84);
    serializer.extract(descriptors, num_descriptors);
}

void GyroTestOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enabled);
    serializer.insert(offset_applied);
    serializer.insert(period_ms);
    serializer.insert(pulse_width_ms);
    serializer.insert(offset_start_time_ms);
}

void GyroTestOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(enabled);
    serializer.extract(offset_applied);
    serializer.extract(period_ms);
    serializer.extract(pulse_width_ms);
    serializer.extract(offset_start_time_ms);
}

void Tables::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x11))
        serializer.insert(bits);
}

void Tables::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x11))
        serializer.extract(bits);
}

void AccelCoefficients::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(temp_index);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(sensor_index);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(column_index);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(temperature);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(coefficient);
}

void AccelCoefficients::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(temp_index);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(sensor_index);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(column_index);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(temperature);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(coefficient);
}

void AccelCoefficients::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(temp_index);
    serializer.insert(sensor_index);
    serializer.insert(column_index);
    serializer.insert(temperature);
    serializer.insert(coefficient);
}

void AccelCoefficients::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(temp_index);
    serializer.extract(sensor_index);
    serializer.extract(column_index);
    serializer.extract(temperature);
    serializer.extract(coefficient);
}

void GyroCoefficients::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(temp_index);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(sensor_index);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(column_index);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(temperature);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(coefficient);
}

void GyroCoefficients::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(temp_index);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(sensor_index);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(column_index);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(temperature);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(coefficient);
}

void GyroCoefficients::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(temp_index);
    serializer.insert(sensor_index);
    serializer.insert(column_index);
    serializer.insert(temperature);
    serializer.insert(coefficient);
}

void GyroCoefficients::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(temp_index);
    serializer.extract(sensor_index);
    serializer.extract(column_index);
    serializer.extract(temperature);
    serializer.extract(coefficient);
}

void MagCoefficients::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(temp_index);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(sensor_index);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(column_index);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(temperature);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(coefficient);
}

void MagCoefficients::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(temp_index);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(sensor_index);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(column_index);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(temperature);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(coefficient);
}

void MagCoefficients::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(temp_index);
    serializer.insert(sensor_index);
    serializer.insert(column_index);
    serializer.insert(temperature);
    serializer.insert(coefficient);
}

void MagCoefficients::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(temp_index);
    serializer.extract(sensor_index);
    serializer.extract(column_index);
    serializer.extract(temperature);
    serializer.extract(coefficient);
}

void SensorTest::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(sensor);
    if(detail::selectorIn(function, 0x03))
        serializer.insert(axis);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(range);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(mode);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reserved);
}

void SensorTest::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(sensor);
    if(detail::selectorIn(function, 0x03))
        serializer.extract(axis);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(range);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(mode);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reserved);
}

void SensorTest::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(sensor);
    serializer.insert(axis);
    serializer.insert(range);
    serializer.insert(mode);
    serializer.insert(reserved);
}

void SensorTest::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(sensor);
    serializer.extract(axis);
    serializer.extract(range);
    serializer.extract(mode);
    serializer.extract(reserved);
}

CmdResult enable(C::norv_interface& device, uint32_t security_key, uint8_t enable, uint8_t databits, uint32_t datarate)
{
    Enable command;
    command.security_key = security_key;
    command.enable = enable;
    command.databits = databits;
    command.datarate = datarate;
    return detail::sendRecord(device, command);
}

CmdResult readEeprom(C::norv_interface& device, uint32_t address, uint16_t* valueOut)
{
    ReadEeprom command;
    command.address = address;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadEeprom::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(4); // echo of address, not compared
    deserializer.extract(*valueOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeEeprom(C::norv_interface& device, uint32_t address, uint16_t value)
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

CmdResult readDeviceIdString(C::norv_interface& device, uint8_t id, char* stringOut)
{
    ReadDeviceIdString command;
    command.id = id;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReadDeviceIdString::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of id, not compared
    deserializer.extract(stringOut, 16);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeDeviceIdString(C::norv_interface& device, uint8_t id, const char* string)
{
    WriteDeviceIdString command;
    command.id = id;
    for(size_t i = 0; i < 16; ++i)
        command.string[i] = string[i];
    return detail::sendRecord(device, command);
}

CmdResult writeSurveyedGyroMatrix(C::norv_interface& device, const float* rotation_matrix)
{
    SurveyedGyroMatrix command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 9; ++i)
        command.rotation_matrix[i] = rotation_matrix[i];
    return detail::sendRecord(device, command);
}

CmdResult readSurveyedGyroMatrix(C::norv_interface& device, float* rotation_matrixOut)
{
    SurveyedGyroMatrix command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SurveyedGyroMatrix::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(rotation_matrixOut, 9);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSurveyedGyroMatrix(C::norv_interface& device)
{
    SurveyedGyroMatrix command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSurveyedGyroMatrix(C::norv_interface& device)
{
    SurveyedGyroMatrix command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSurveyedGyroMatrix(C::norv_interface& device)
{
    SurveyedGyroMatrix command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSurveyedGyroOffset(C::norv_interface& device, const float* offset)
{
    SurveyedGyroOffset command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.offset[i] = offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readSurveyedGyroOffset(C::norv_interface& device, float* offsetOut)
{
    SurveyedGyroOffset command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SurveyedGyroOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSurveyedGyroOffset(C::norv_interface& device)
{
    SurveyedGyroOffset command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSurveyedGyroOffset(C::norv_interface& device)
{
    SurveyedGyroOffset command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSurveyedGyroOffset(C::norv_interface& device)
{
    SurveyedGyroOffset command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSurveyedAccelMatrix(C::norv_interface& device, const float* rotation_matrix)
{
    SurveyedAccelMatrix command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 9; ++i)
        command.rotation_matrix[i] = rotation_matrix[i];
    return detail::sendRecord(device, command);
}

CmdResult readSurveyedAccelMatrix(C::norv_interface& device, float* rotation_matrixOut)
{
    SurveyedAccelMatrix command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SurveyedAccelMatrix::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(rotation_matrixOut, 9);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSurveyedAccelMatrix(C::norv_interface& device)
{
    SurveyedAccelMatrix command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSurveyedAccelMatrix(C::norv_interface& device)
{
    SurveyedAccelMatrix command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSurveyedAccelMatrix(C::norv_interface& device)
{
    SurveyedAccelMatrix command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSurveyedAccelOffset(C::norv_interface& device, const float* offset)
{
    SurveyedAccelOffset command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.offset[i] = offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readSurveyedAccelOffset(C::norv_interface& device, float* offsetOut)
{
    SurveyedAccelOffset command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SurveyedAccelOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSurveyedAccelOffset(C::norv_interface& device)
{
    SurveyedAccelOffset command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSurveyedAccelOffset(C::norv_interface& device)
{
    SurveyedAccelOffset command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSurveyedAccelOffset(C::norv_interface& device)
{
    SurveyedAccelOffset command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagCalOffset(C::norv_interface& device, bool enabled, uint32_t period_ms, uint32_t pulse_width_ms)
{
    MagCalOffset command;
    command.function = FunctionSelector::WRITE;
    command.enabled = enabled;
    command.period_ms = period_ms;
    command.pulse_width_ms = pulse_width_ms;
    return detail::sendRecord(device, command);
}

CmdResult readMagCalOffset(C::norv_interface& device, bool* enabledOut, uint32_t* period_msOut, uint32_t* pulse_width_msOut)
{
    MagCalOffset command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagCalOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enabledOut);
    deserializer.extract(*period_msOut);
    deserializer.extract(*pulse_width_msOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeFactoryBits(C::norv_interface& device, uint32_t bits)
{
    FactoryBits command;
    command.function = FunctionSelector::WRITE;
    command.bits = bits;
    return detail::sendRecord(device, command);
}

CmdResult readFactoryBits(C::norv_interface& device, uint32_t* bitsOut)
{
    FactoryBits command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, FactoryBits::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*bitsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveFactoryBits(C::norv_interface& device)
{
    FactoryBits command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadFactoryBits(C::norv_interface& device)
{
    FactoryBits command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultFactoryBits(C::norv_interface& device)
{
    FactoryBits command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    MessageFormat command;
    command.function = FunctionSelector::WRITE;
    command.num_descriptors = num_descriptors;
    if(num_descriptors > 84)
        return detail::refuseRecord(__func__, MessageFormat::DESCRIPTOR_SET, MessageFormat::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < num_descriptors; ++i)
        command.descriptors[i] = descriptors[i];
    return detail::sendRecord(device, command);
}

CmdResult readMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    MessageFormat command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MessageFormat::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*num_descriptorsOut, num_descriptorsOutMax);
    deserializer.extract(descriptorsOut, *num_descriptorsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMessageFormat(C::norv_interface& device)
{
    MessageFormat command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMessageFormat(C::norv_interface& device)
{
    MessageFormat command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMessageFormat(C::norv_interface& device)
{
    MessageFormat command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult gyroTestOffset(C::norv_interface& device, bool enabled, bool offset_applied, uint32_t period_ms, uint32_t pulse_width_ms, uint32_t offset_start_time_ms)
{
    GyroTestOffset command;
    command.enabled = enabled;
    command.offset_applied = offset_applied;
    command.period_ms = period_ms;
    command.pulse_width_ms = pulse_width_ms;
    command.offset_start_time_ms = offset_start_time_ms;
    return detail::sendRecord(device, command);
}

CmdResult saveTables(C::norv_interface& device)
{
    Tables command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadTables(C::norv_interface& device)
{
    Tables command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultTables(C::norv_interface& device, uint8_t bits)
{
    Tables command;
    command.function = FunctionSelector::DEFAULT;
    command.bits = bits;
    return detail::sendRecord(device, command);
}

CmdResult writeAccelCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float temperature, float coefficient)
{
    AccelCoefficients command;
    command.function = FunctionSelector::WRITE;
    command.temp_index = temp_index;
    command.sensor_index = sensor_index;
    command.column_index = column_index;
    command.temperature = temperature;
    command.coefficient = coefficient;
    return detail::sendRecord(device, command);
}

CmdResult readAccelCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float* temperatureOut, float* coefficientOut)
{
    AccelCoefficients command;
    command.function = FunctionSelector::READ;
    command.temp_index = temp_index;
    command.sensor_index = sensor_index;
    command.column_index = column_index;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AccelCoefficients::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of temp_index, not compared
    deserializer.getPtrAndAdvance(1); // echo of sensor_index, not compared
    deserializer.getPtrAndAdvance(1); // echo of column_index, not compared
    deserializer.extract(*temperatureOut);
    deserializer.extract(*coefficientOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeGyroCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float temperature, float coefficient)
{
    GyroCoefficients command;
    command.function = FunctionSelector::WRITE;
    command.temp_index = temp_index;
    command.sensor_index = sensor_index;
    command.column_index = column_index;
    command.temperature = temperature;
    command.coefficient = coefficient;
    return detail::sendRecord(device, command);
}

CmdResult readGyroCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float* temperatureOut, float* coefficientOut)
{
    GyroCoefficients command;
    command.function = FunctionSelector::READ;
    command.temp_index = temp_index;
    command.sensor_index = sensor_index;
    command.column_index = column_index;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GyroCoefficients::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of temp_index, not compared
    deserializer.getPtrAndAdvance(1); // echo of sensor_index, not compared
    deserializer.getPtrAndAdvance(1); // echo of column_index, not compared
    deserializer.extract(*temperatureOut);
    deserializer.extract(*coefficientOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeMagCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float temperature, float coefficient)
{
    MagCoefficients command;
    command.function = FunctionSelector::WRITE;
    command.temp_index = temp_index;
    command.sensor_index = sensor_index;
    command.column_index = column_index;
    command.temperature = temperature;
    command.coefficient = coefficient;
    return detail::sendRecord(device, command);
}

CmdResult readMagCoefficients(C::norv_interface& device, uint8_t temp_index, uint8_t sensor_index, uint8_t column_index, float* temperatureOut, float* coefficientOut)
{
    MagCoefficients command;
    command.function = FunctionSelector::READ;
    command.temp_index = temp_index;
    command.sensor_index = sensor_index;
    command.column_index = column_index;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagCoefficients::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of temp_index, not compared
    deserializer.getPtrAndAdvance(1); // echo of sensor_index, not compared
    deserializer.getPtrAndAdvance(1); // echo of column_index, not compared
    deserializer.extract(*temperatureOut);
    deserializer.extract(*coefficientOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeSensorTest(C::norv_interface& device, SensorTest::SensorType sensor, uint8_t axis, uint8_t range, uint8_t mode, uint8_t reserved)
{
    SensorTest command;
    command.function = FunctionSelector::WRITE;
    command.sensor = sensor;
    command.axis = axis;
    command.range = range;
    command.mode = mode;
    command.reserved = reserved;
    return detail::sendRecord(device, command);
}

CmdResult readSensorTest(C::norv_interface& device, SensorTest::SensorType sensor, uint8_t axis, uint8_t* rangeOut, uint8_t* modeOut, uint8_t* reservedOut)
{
    SensorTest command;
    command.function = FunctionSelector::READ;
    command.sensor = sensor;
    command.axis = axis;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SensorTest::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of sensor, not compared
    deserializer.getPtrAndAdvance(1); // echo of axis, not compared
    deserializer.extract(*rangeOut);
    deserializer.extract(*modeOut);
    deserializer.extract(*reservedOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

} // namespace commands_calibration
} // namespace norv
