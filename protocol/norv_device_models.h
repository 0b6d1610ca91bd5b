// Model numbers of the device families and their product names.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A device model as its four-digit number (6284 and so on); 0 means none.
using norv_model_number = uint32_t;

// The number at the start of a model-number ("6284-4220") or serial-number
// ("6284.000123") text, after optional leading white space; 0 when the text
// does not start with at least four digits followed by '-', '.' or its end.
norv_model_number get_model_from_string(const char* text);

// Product name used wherever the system names a model by its number;
// the empty text for models it does not list. Never null.
const char* get_model_name_from_number(norv_model_number model);

namespace norv {

// Views into the caller's text; nothing is copied.
std::string_view getShortModelNumber(std::string_view modelNumber);       // before the first '-', else all
std::string_view getShortSerialNumber(std::string_view serialNumber);     // after the first '.', else empty
std::string_view getShortModelNumberFromSerial(std::string_view serial); // before the first '.', else empty

// Names a serial port from the model part of its USB serial number. This
// table differs from get_model_name_from_number in two rows and two
// spellings; each caller keeps the answer of its own table.
extern const std::map<std::string, const char*, std::less<>> model_number_to_model_name_mapping;

// Name from model_number_to_model_name_mapping, "Unknown" when absent.
const char* getModelNameFromSerial(std::string_view serial);

} // namespace norv
