// Editors over the application's descriptor definitions, for the packet
// builder's parameter table (its tree operations are members of
// Widget::PacketBuilder, in parameter_table.cpp).
#pragma once

#include "app/norv_definitions.h"

#include <cstdint>

namespace Widget {

// A combo of the enumeration's entries; "<Invalid> (n)" previews a value
// that is no entry. True when another entry was picked.
bool norvEnum(uint64_t* value, const Utility::NorvDefinitions::EnumInfo& info);
// One checkbox per bit-field entry; true when one was toggled.
bool norvBits(uint64_t* value, const Utility::NorvDefinitions::BitfieldInfo& info);

} // namespace Widget
