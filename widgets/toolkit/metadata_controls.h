// Editors driven by the protocol metadata: enumeration combos, bit-field
// checkboxes, checkboxes named by their parameter, and the GPIO pin combo
// over a model's capabilities.
#pragma once

#include "protocol/capabilities.h"
#include "protocol/norv_definitions.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Widget {

// The label (display name of the parameter's name, else of the enumeration's),
// then a combo of the entries (only the allowed values when that list is
// not empty), each with its help text; "<Invalid>" previews a value that is
// no entry. True when an entry was clicked; it is stored.
bool norvEnum(uint32_t* value, const norv::metadata::EnumInfo& info, const norv::metadata::ParameterInfo* parameter = nullptr,
              norv::metadata::Span<uint32_t> allowed = {});

// The same for narrower enumeration members of the command records.
template<class T, std::enable_if_t<!std::is_same_v<T, uint32_t>, int> = 0>
bool norvEnum(T* value, const norv::metadata::EnumInfo& info, const norv::metadata::ParameterInfo* parameter = nullptr,
              norv::metadata::Span<uint32_t> allowed = {})
{
    static_assert(sizeof(T) <= sizeof(uint32_t), "enumerations are at most 32 bits wide");
    if (!value)
        return false;
    uint32_t wide = static_cast<uint32_t>(*value);
    if (!norvEnum(&wide, info, parameter, allowed))
        return false;
    *value = static_cast<T>(wide);
    return true;
}

// The display name and help of an entry, for tests and tooltips.
const norv::metadata::EnumInfo::Entry* findEnumEntry(const norv::metadata::EnumInfo& info, uint32_t value);

// One checkbox per entry with a bit in `shownMask`, ticked when all of the
// entry's bits are set. While not valid, ticked boxes use the error style
// and every box shows `errorText` in red; otherwise the entry's help.
bool norvBits(uint32_t* value, const norv::metadata::BitfieldInfo& info, uint32_t shownMask = ~0u, bool valid = true,
              const char* errorText = "");

// Checkboxes labelled with a parameter's name, with its help as tooltip. An
// 8-bit value shows ticked when it is 1 and is stored as 0 or 1.
bool checkbox(const norv::metadata::ParameterInfo* parameter, bool* value);
bool checkbox(const norv::metadata::ParameterInfo* parameter, uint8_t* value);

// The unit a parameter's help gives in brackets ("Speed ... [m/s]."), in
// the short form shown beside numbers ("[radians/second]" is "rad/s"); ""
// when the help names none. Text after ';' in the brackets is a remark.
std::string parameterUnit(const norv::metadata::ParameterInfo* parameter);
// The same for the record's parameter of that name; "" when it has none.
std::string parameterUnit(const norv::metadata::StructInfo& record, const char* name);
// The unit of each of a record's first `count` numbers in order, a vector
// parameter's unit for each of its members; "" past its parameters.
std::vector<std::string> valueUnits(const norv::metadata::StructInfo& record, size_t count);
// The parameter's name as a number editor's label: "Threshold##m/s", the
// unit after "##" (see NumberInputState::label).
std::string numberLabel(const norv::metadata::ParameterInfo* parameter);

// "GPIO %d (%s.%d)" with the connector when asked and known, else "GPIO %d".
std::string gpioPinName(const norv::Capabilities::Gpio& gpio, size_t position, bool withConnector);

// A combo of the model's pins by 1-based position. `pin.index` is the pin
// number; "Select..." previews it while it equals `pin.group`, the "none"
// value. Choosing a pin stores its position.
bool gpioCombo(const char* label, const norv::Capabilities::Gpio& gpio, velmora::Id* pin, bool withConnector = true);

} // namespace Widget
