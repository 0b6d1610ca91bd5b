// Key texts of configuration files. Every writer and reader takes them from
// here so that the current and the legacy layout are spelled in one place.
#pragma once

namespace JsonKeys {

namespace Document {
constexpr const char* VERSION       = "Version";
constexpr const char* CREATION_DATE = "Creation Date";
} // namespace Document

namespace Version {
constexpr const char* MAJOR = "Major";
constexpr const char* MINOR = "Minor";
constexpr const char* PATCH = "Patch";
} // namespace Version

namespace Device {
constexpr const char* DEVICE   = "Device";
constexpr const char* NAME     = "Name";
constexpr const char* MODEL    = "Model";
constexpr const char* SERIAL   = "Serial";
constexpr const char* FIRMWARE = "Firmware";
constexpr const char* OPTIONS  = "Options";
} // namespace Device

namespace Settings {
constexpr const char* SETTINGS    = "Settings";
constexpr const char* DESCRIPTION = "Description";
constexpr const char* CONFIG      = "Config";
constexpr const char* VALUE       = "Value";
constexpr const char* VALUES      = "Values";
} // namespace Settings

// Files of the older tool: read, never written.
namespace Legacy {
namespace Document {
constexpr const char* DOCUMENT   = "document";
constexpr const char* MX_VERSION = "metriscopeVersion";
} // namespace Document
namespace Device {
constexpr const char* DEVICE           = "device";
constexpr const char* NAME             = "name";
constexpr const char* MODEL_NUMBER     = "modelNumber";
constexpr const char* SERIAL_NUMBER    = "serialNumber";
constexpr const char* FIRMWARE_VERSION = "firmwareVersion";
} // namespace Device
namespace State {
constexpr const char* STATE    = "state";
constexpr const char* COMMANDS = "commands";
} // namespace State
} // namespace Legacy

} // namespace JsonKeys
