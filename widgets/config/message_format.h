// The Message Format page: per data set, which fields the device streams at
// which rate, its stream switch and its GPS time field, plus the button
// that puts the device back into its factory streaming.
//
// The list rules are plain functions so that they are checked without a
// display; the selector only draws them.
#pragma once

#include "protocol/generated/set_numbers.h"
#include "protocol/norv_descriptors.h"
#include "widgets/toolkit/split_view.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

struct MessageFormatSelectorState
{
    MessageFormatSelectorState(std::string name_, uint8_t set) : name(std::move(name_)), descriptorSet(set) {}

    // 0 = no remove button hovered; 0xFFFF = the remove-all button.
    void setRemoveHovered(uint16_t descriptor, bool hovered);
    bool isRemoveHovered(uint16_t descriptor) const;

    uint16_t    defaultDecimation = 1;
    std::string name;
    uint8_t     descriptorSet;
    char        filterText[128] = {};
    uint16_t    hoveredRemoveDescriptor = 0;
};

namespace MessageFormatRules {

using List = std::vector<norv::DescriptorRate>;

constexpr uint16_t REMOVE_ALL = 0xFFFF;

bool isTimeField(uint8_t descriptorSet, uint8_t field);
// The field "GPS Time" inserts: the shared GPS timestamp when the device has
// it in the set, else the set's own time field; 0 for none.
uint8_t timeFieldFor(uint8_t descriptorSet, bool sharedTimestampSupported);
bool    hasTimeField(uint8_t descriptorSet, const List& list);
// At the front, at the smallest decimation of the list (the default one on
// an empty list). False (nothing inserted) without a time field or when the
// list is full.
bool insertTimeField(List& list, uint8_t timeField, uint16_t defaultDecimation);
void removeTimeFields(List& list, uint8_t descriptorSet);
// Comma-separated terms, case-insensitive substrings; a leading '-' excludes.
bool passesFilter(const std::string& name, const char* filterText);
// The fields of the set the add list offers: supported, not 0, no time
// field, not listed yet, accepted by the filter text; none on a full list.
std::vector<uint8_t> addableFields(uint8_t descriptorSet, const std::vector<uint8_t>& supportedInSet, const List& list,
                                   const char* filterText, const std::function<std::string(uint8_t)>& nameOf);
// (decimation, whole Hz) for every decimation giving a whole rate, rates ascending.
std::vector<std::pair<uint16_t, unsigned>> rateChoices(uint16_t baseRate);
std::string ratePreview(uint16_t baseRate, uint16_t decimation);

} // namespace MessageFormatRules

// Draws the selector of the state's set; false without drawing when the
// device has nothing to edit for it. True when its format or stream entry
// has changes pending.
bool MessageFormatSelector(MessageFormatSelectorState& state, Device::NorvDevice& device);
bool RemoveButton(uint16_t descriptor, float width, MessageFormatSelectorState& state);

class MessageFormatConfig : public SplitViewContent
{
public:
    MessageFormatConfig();
    bool drawMenuPanel(Device::NorvDevice& device) override;

    // The factory-streaming task of this device is queued or running.
    static bool factoryStreamingBusy(Device::NorvDevice& device);

    MessageFormatSelectorState sensor{"Sensor Data", norv::sets::DATA_SENSOR};
    MessageFormatSelectorState filter{"Estimation Filter", norv::sets::DATA_FILTER};
    MessageFormatSelectorState gnss1{"GNSS Receiver 1", norv::sets::DATA_GNSS1};
    MessageFormatSelectorState gnss2{"GNSS Receiver 2", norv::sets::DATA_GNSS2};
    MessageFormatSelectorState rtk{"RTK Corrections", norv::sets::DATA_GNSS3};
    MessageFormatSelectorState userGnss1{"User GNSS Receiver 1", norv::sets::DATA_GNSS4};
    MessageFormatSelectorState userGnss2{"User GNSS Receiver 2", norv::sets::DATA_GNSS5};
    MessageFormatSelectorState system{"System Data", norv::sets::DATA_SYSTEM};
};

} // namespace Widget
