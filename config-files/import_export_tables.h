// What the Import/Export pages show of one entry and of an operation's
// issues: the entry's label (its port, instance, data set ...), the sizes
// of the issue tables and the tables themselves.
#pragma once

#include "app/norv_definitions.h"
#include "protocol/norv_descriptors.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Widget {

// The label of one entry of a command, from the definitions' names; "0x%02X"
// of the index when the name it needs is not there. Built in a buffer of
// its own: the device thread calls it too.
std::string getSelectorLabel(const norv::DescriptorId& id);
std::string getSelectorLabel(const norv::DescriptorId& id, const Utility::NorvDefinitions& definitions);

// A definitions' name as the pages show it: a bare identifier
// ("rtk_dongle_configuration") in its display form, any other name as it is.
std::string displayName(const std::string& definitionsName);

// A setting's display name, the one every row, tree node and toast of the
// pages shows: its definition's name (internal fields excluded) through
// displayName; empty when the definitions have none.
std::string settingDisplayName(norv::CompositeDescriptor descriptor, const Utility::NorvDefinitions& definitions);

// A command's display name for an issue row: settingDisplayName, else
// "0x%02X,0x%02X 0x%02X" of set, field and index.
std::string issueCommandName(const norv::DescriptorId& id, const Utility::NorvDefinitions& definitions);

ImVec2 calculateTableWindowSize();
float  calculateTableWidth(uint8_t count);

// One issue table: a column of texts, or name and reason of pairs.
void drawErrorTable(float width, const char* title, const std::vector<std::string>& rows);
void drawErrorTable(float width, const char* title, const std::vector<std::pair<std::string, std::string>>& rows);

} // namespace Widget
