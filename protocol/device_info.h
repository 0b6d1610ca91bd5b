// The host's copy of a device's identity: firmware version and the five
// identity texts of GetDeviceInfo, trimmed, plus the numeric model taken
// from the serial number.
#pragma once

#include "protocol/firmware_version.h"
#include "protocol/norv_device_models.h"
#include "protocol/norv_result.h"

#include <string>

namespace norv {

class Interface;

namespace commands_base {
struct BaseDeviceInfo;
} // namespace commands_base

class DeviceInfo
{
public:
    FirmwareVersion firmwareVersion; // 0 when not known

    // Replaces every field from the wire record. True when the identity looks
    // complete: a '-' in the model number, a non-zero firmware version, a
    // model name and a '.' in the serial number. Fields are filled either way.
    bool fromDevice(const commands_base::BaseDeviceInfo& info);
    // Writes every wire field, right-justified and blank-padded. False when
    // the firmware version is outside 1..9999 or a text had to be cut to 16.
    bool toDevice(commands_base::BaseDeviceInfo& info) const;
    void clear();

    const std::string& modelNumber() const { return m_modelNumber; }
    const std::string& serialNumber() const { return m_serialNumber; }
    const std::string& modelName() const { return m_modelName; }
    const std::string& options() const { return m_options; }
    const std::string& lotNumber() const { return m_lotNumber; }
    norv_model_number  model() const { return m_model; }

    void setModelNumber(std::string text) { m_modelNumber = std::move(text); }
    void setModelName(std::string text) { m_modelName = std::move(text); }
    // Also recomputes the numeric model from the serial number.
    void setSerialNumber(std::string text);
    // The numeric model from a model number alone, for a device known by its
    // model only: no serial number is made up for it.
    void setModelFromNumber(const std::string& modelNumber);
    void setLotNumber(std::string text) { m_lotNumber = std::move(text); }
    void setOptions(std::string text) { m_options = std::move(text); }

    bool operator==(const DeviceInfo& other) const;
    bool operator!=(const DeviceInfo& other) const { return !(*this == other); }

private:
    std::string       m_modelNumber;  // "6284-4220": model, '-', option code
    std::string       m_serialNumber; // "6284.000123": model, '.', unit number
    std::string       m_modelName;
    std::string       m_options;
    std::string       m_lotNumber;
    norv_model_number m_model = 0;
};

// Runs GetDeviceInfo; on ACK fills info (whether or not it looks complete).
// Any other result leaves info untouched.
CmdResult getDeviceInfo(Interface& device, DeviceInfo& info);

} // namespace norv
