// Default file names for files made from a device (recordings, settings).
#pragma once

#include <ctime>
#include <string>

namespace norv {
class Device;
class DeviceInfo;
} // namespace norv

namespace Widget {

// Model name, else the name of the model number, else the model number
// text; "_" and the serial number when known (the serial alone without a
// name); then "_" and the local time as YYYY-MM-DD_HH-MM-SS. Every '/'
// becomes '_'. No extension.
std::string deviceFileName(const norv::Device& device);
std::string deviceFileName(const norv::DeviceInfo& info, std::time_t now);

} // namespace Widget
