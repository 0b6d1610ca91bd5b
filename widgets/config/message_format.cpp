/*
 * Lets the user choose which fields each data set streams, how often, and whether the stream is
 * on. In each frame MessageFormatSelector copies a set's format and stream switch out of the
 * configuration cache under its lock (fetch), draws and edits that copy without the lock, and
 * writes back only the changed parts under the lock (store). The functions in MessageFormatRules
 * work on plain lists and do no drawing; the selector state keeps the hovered remove button, the
 * default decimation and the typed filter between frames. The page draws one selector for each
 * supported set and blocks edits while the factory streaming task is busy.
 */
#include "widgets/config/message_format.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/table_styles.h"
#include "app/ui-style/theme.h"
#include "device/config_message_format.h"
#include "device/factory_streaming.h"
#include "widgets/toolkit/number_input.h"
#include "device/norv_device.h"
#include "protocol/generated/set_numbers.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/task_button.h"
#include "widgets/toolkit/top_most.h"

#include <optional>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace Widget {

namespace sets = norv::sets;

//============================================================================
// State
//============================================================================

void MessageFormatSelectorState::setRemoveHovered(uint16_t descriptor, bool hovered)
{
    // Each remove button reports here as it is drawn, most of them with false. A button that is
    // not hovered may clear the mark only if the mark is its own; otherwise the row drawn after
    // the hovered one would wipe it out. Zero stands for no button.
    if (descriptor == hoveredRemoveDescriptor)
        hoveredRemoveDescriptor = hovered ? descriptor : 0;
    else if (hovered)
        hoveredRemoveDescriptor = descriptor;
}

bool MessageFormatSelectorState::isRemoveHovered(uint16_t descriptor) const
{
    // Hovering "Remove All" counts as hovering each button, which colours all rows at once.
    return hoveredRemoveDescriptor == MessageFormatRules::REMOVE_ALL || hoveredRemoveDescriptor == descriptor;
}

//============================================================================
// Rules
//============================================================================

namespace MessageFormatRules {

namespace {

// isTimeField accepts this field in every set, beside the set's own time field.
constexpr uint8_t SHARED_GPS_TIMESTAMP = 0xD3;

bool isGnssSet(uint8_t set)
{
    // The range test relies on the numbers from DATA_GNSS1 to DATA_GNSS5 being contiguous;
    // DATA_GNSS lies apart and is tested by itself.
    return set == sets::DATA_GNSS || (set >= sets::DATA_GNSS1 && set <= sets::DATA_GNSS5);
}

// The set's own time field; 0 for sets without one.
uint8_t ownTimeField(uint8_t set)
{
    if (set == sets::DATA_SENSOR)
        return 0x12;
    if (set == sets::DATA_FILTER)
        return 0x11;
    return isGnssSet(set) ? 0x09 : 0;
}

} // namespace

bool isTimeField(uint8_t descriptorSet, uint8_t field)
{
    // The test for zero is needed because ownTimeField returns 0 for a set without a time field,
    // and an empty slot would then pass as one.
    return field == SHARED_GPS_TIMESTAMP || (field != 0 && field == ownTimeField(descriptorSet));
}

uint8_t timeFieldFor(uint8_t descriptorSet, bool sharedTimestampSupported)
{
    // The result is 0 when the set has no time field and the shared one is not supported;
    // insertTimeField refuses that value.
    return sharedTimestampSupported ? SHARED_GPS_TIMESTAMP : ownTimeField(descriptorSet);
}

bool hasTimeField(uint8_t descriptorSet, const List& list)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const norv::DescriptorRate& e) { return isTimeField(descriptorSet, e.descriptor); });
}

bool insertTimeField(List& list, uint8_t timeField, uint16_t defaultDecimation)
{
    // A full list or a missing time field leaves the list untouched.
    if (timeField == 0 || list.size() >= Device::MESSAGE_FORMAT_CAPACITY)
        return false;
    uint16_t decimation = defaultDecimation;
    // The time field takes the smallest decimation in the list, which is the fastest rate, so that
    // the fastest field does not outrun its time. Fields at 10, 5 and 20 give a time field at 5;
    // only an empty list uses the default.
    if (!list.empty())
        decimation = std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
                         return a.decimation < b.decimation;
                     })->decimation;
    list.insert(list.begin(), norv::DescriptorRate{timeField, decimation});
    return true;
}

void removeTimeFields(List& list, uint8_t descriptorSet)
{
    // Removes the shared time field and the set's own one alike, so a list that holds both is left
    // with neither.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const norv::DescriptorRate& e) { return isTimeField(descriptorSet, e.descriptor); }),
               list.end());
}

bool passesFilter(const std::string& name, const char* filterText)
{
    // Exclusions are tested before inclusions, so that the order of the
    // terms does not matter ("acc,-raw" keeps out raw names).
    const auto contains = [&name](const std::string& term) {
        // Plain substring search without regard to case. The casts to unsigned char are required,
        // because std::tolower is undefined for negative char values.
        return std::search(name.begin(), name.end(), term.begin(), term.end(), [](char a, char b) {
                   return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
               }) != name.end();
    };
    // An inclusion is only noted until the loop ends, because a later exclusion may still reject
    // the name. With "acc,-raw" the name "Raw Accel" is first included by "acc" and then rejected
    // by "-raw".
    bool anyInclude = false;
    bool included = false;
    std::string term;
    const std::string text = filterText ? filterText : "";
    for (size_t start = 0; start <= text.size();)
    {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        term = text.substr(start, end - start);
        // For a term made of spaces, the first search returns npos and the erase empties the
        // string; the second then also returns npos, and adding 1 wraps it to 0, which is a valid
        // position in an empty string. Spaces inside a term are kept.
        term.erase(0, term.find_first_not_of(' '));
        term.erase(term.find_last_not_of(' ') + 1);
        start = end + 1;
        // A lone "-" is what the user has typed on the way to an exclusion. Taken literally it
        // would exclude every name, since an empty term is found in any non-empty text.
        if (term.empty() || term == "-")
            continue;
        if (term[0] == '-')
        {
            if (contains(term.substr(1)))
                return false;
            continue;
        }
        anyInclude = true;
        included = included || contains(term);
    }
    // With no inclusion typed, whatever was not excluded passes; so an empty or null filter lets
    // every name through.
    return !anyInclude || included;
}

// Keeps the order of the supported list. Time fields are left out because they have a switch of
// their own, and fields already in the list because a field is offered only once. A full list
// offers nothing.
std::vector<uint8_t> addableFields(uint8_t descriptorSet, const std::vector<uint8_t>& supportedInSet, const List& list,
                                   const char* filterText, const std::function<std::string(uint8_t)>& nameOf)
{
    std::vector<uint8_t> out;
    if (list.size() >= Device::MESSAGE_FORMAT_CAPACITY)
        return out;
    for (uint8_t field : supportedInSet)
    {
        // The name is looked up last, only for fields that the cheaper tests let through.
        if (field == 0 || isTimeField(descriptorSet, field))
            continue;
        if (std::any_of(list.begin(), list.end(), [&](const norv::DescriptorRate& e) { return e.descriptor == field; }))
            continue;
        if (!passesFilter(nameOf(field), filterText))
            continue;
        out.push_back(field);
    }
    return out;
}

std::vector<std::pair<uint16_t, unsigned>> rateChoices(uint16_t baseRate)
{
    std::vector<std::pair<uint16_t, unsigned>> out;
    // Counting the decimation down makes the rates go up. A base rate of 100 gives 1, 2, 4, 5, 10,
    // 20, 25, 50 and 100 Hz from the decimations 100, 50, 25, 20, 10, 5, 4, 2 and 1. A base rate
    // of 0 never enters the loop and gives an empty list.
    for (unsigned d = baseRate; d >= 1; --d)
    {
        const double rate = double(baseRate) / d;
        double whole = 0;
        // Only rates that are whole numbers are offered: 100 / 3 leaves a fraction of 0.33 and is
        // skipped. Up to a base rate of 1000 just the exact divisors pass the tolerance.
        if (std::modf(rate, &whole) < 0.001)
            out.emplace_back(uint16_t(d), unsigned(whole));
    }
    return out;
}

std::string ratePreview(uint16_t baseRate, uint16_t decimation)
{
    if (decimation == 0)
        return std::string();
    // Integer division, so the text is rounded down: a base rate of 100 with decimation 3 reads
    // "33 Hz", and a decimation above the base rate reads "0 Hz". Zero is caught above because it
    // cannot divide.
    return std::to_string(baseRate / decimation) + " Hz";
}

} // namespace MessageFormatRules

//============================================================================
// Selector
//============================================================================

namespace {

namespace tnv = norv::commands_tnv;
namespace rules = MessageFormatRules;

constexpr float REMOVE_WIDTH = 25;

// The key of one cache entry. The index is the descriptor set for commands that serve several
// sets, and 0 for the older format commands, which serve one set each.
struct CacheSlot
{
    norv::CompositeDescriptor descriptor{0, 0};
    uint16_t                  index = 0;
};

// Calls fn(count, entries) on the format record the value holds when it is
// of the slot's command; false for any other value.
template<class F>
bool withFormat(std::any& value, norv::CompositeDescriptor descriptor, F fn)
{
    // The four record types have the same two members, so one generic lambda serves them. The
    // pointer form of any_cast gives null instead of throwing when the value holds another type.
    // Count and entries are handed over in place, which lets store write through them.
    auto visit = [&](auto* record) {
        if (!record)
            return false;
        fn(record->num_descriptors, record->descriptors);
        return true;
    };
    switch (descriptor.fieldDescriptor)
    {
    case tnv::MessageFormat::FIELD_DESCRIPTOR: return visit(std::any_cast<tnv::MessageFormat>(&value));
    case tnv::ImuMessageFormat::FIELD_DESCRIPTOR: return visit(std::any_cast<tnv::ImuMessageFormat>(&value));
    case tnv::GnssMessageFormat::FIELD_DESCRIPTOR: return visit(std::any_cast<tnv::GnssMessageFormat>(&value));
    case tnv::FilterMessageFormat::FIELD_DESCRIPTOR: return visit(std::any_cast<tnv::FilterMessageFormat>(&value));
    default: return false;
    }
}

// The general command is preferred and indexed by the set. Without it, only the filter, GNSS and
// sensor sets have a command of their own; for other sets the function returns false, leaves the
// slot as it was, and the selector draws nothing.
bool chooseFormat(uint8_t set, const norv::DeviceFeatures& features, CacheSlot& slot)
{
    if (features.isSupported(tnv::MessageFormat::DESCRIPTOR))
    {
        slot = {tnv::MessageFormat::DESCRIPTOR, set};
        return true;
    }
    const norv::CompositeDescriptor older = set == sets::DATA_FILTER ? tnv::FilterMessageFormat::DESCRIPTOR
        : set == sets::DATA_GNSS                                   ? tnv::GnssMessageFormat::DESCRIPTOR
        : set == sets::DATA_SENSOR                                   ? tnv::ImuMessageFormat::DESCRIPTOR
                                                        : norv::CompositeDescriptor(0, 0);
    if (older.descriptorSet == 0 || !features.isSupported(older))
        return false;
    slot = {older, 0};
    return true;
}

// Under the cache lock.
Device::Config::ConfigDataState* findEntry(Device::Config& config, const CacheSlot& slot)
{
    // The pointer leads into the map of entries, so it must not be used after the lock is
    // released.
    auto entry = config.entries().find(norv::DescriptorId(slot.descriptor, slot.index));
    return entry == config.entries().end() ? nullptr : &entry->second;
}

// Under the cache lock: the stream switch of the set, or null.
Device::Config::ConfigDataState* findStream(Device::Config& config, uint8_t set, const norv::DeviceFeatures& features,
                                            CacheSlot& slot)
{
    // The slot is left on the index that was tried last. When the entry is found, store can find
    // it again with the same slot.
    slot = {tnv::DatastreamControl::DESCRIPTOR, set};
    Device::Config::ConfigDataState* state = findEntry(config, slot);
    if (!state && set >= sets::DATA_SENSOR && set <= sets::DATA_FILTER
        && features.isSupported(tnv::DatastreamControl::DESCRIPTOR))
    {
        // The subtraction maps 0x80, 0x81 and 0x82 to 1, 2 and 3. It is tried only when no entry
        // exists under the set number itself.
        slot.index = uint16_t(set - 0x7F); // devices that number their streams 1 to 3
        state = findEntry(config, slot);
    }
    if (state && !std::any_cast<tnv::DatastreamControl>(&state->value))
        return nullptr;
    return state;
}

std::string fieldName(uint8_t set, uint8_t field)
{
    std::string name;
    if (const Device::NorvDataDictionary* dictionary = Application::getDataDictionary())
        dictionary->getName(norv::CompositeDescriptor(set, field), name);
    // The dictionary may be absent or may not know the field; the hexadecimal pair still tells
    // such fields apart in the table and in the add list.
    if (name.empty())
    {
        char buffer[40];
        std::snprintf(buffer, sizeof(buffer), "Unknown Data (0x%02x, 0x%02x)", set, field);
        name = buffer;
    }
    return name;
}

// Edits the decimation in place and returns true only in a frame that changed it. With a known
// base rate it shows a combo in Hz, without one a plain count of samples. The label becomes part
// of the widget IDs, so callers put the set's name in front of it.
bool draw_rate_selector(const std::string& label, uint16_t baseRate, uint16_t& decimation)
{
    // A field that is switched off has no rate to show, so nothing is drawn.
    if (decimation == 0)
        return false;
    bool changed = false;
    if (baseRate != 0)
    {
        ImGui::SetNextItemWidth(-1);
        const std::string preview = rules::ratePreview(baseRate, decimation);
        if (BeginTopMostCombo(("##rate" + label).c_str(), preview.c_str(), ImGuiComboFlags_NoArrowButton))
        {
            for (const auto& [d, hz] : rules::rateChoices(baseRate))
            {
                ImGui::PushID(d);
                if (ImGui::Selectable(std::to_string(hz).c_str(), false))
                {
                    // The list shows Hz but the decimation is stored: picking 25 at a base rate of
                    // 100 stores 4.
                    decimation = d;
                    changed = true;
                }
                noteEditorItem(label.c_str(), std::to_string(hz).c_str());
                ImGui::PopID();
            }
            ImGui::EndCombo();
        }
        noteEditorItem(label.c_str(), "rate");
        return changed;
    }
    // A count of samples: 1 to 65535 (0 would switch the field off).
    NumberInputState& samples = numberInputStateFor(ImGui::GetID(("Samples ##" + label).c_str()));
    samples.label      = "Samples";
    samples.limitsHold = true;
    samples.setInclusiveLimits(1, 0xFFFF, 0);
    // Leaves room for the word "Samples" drawn behind the input, but never goes below 40 pixels in
    // a narrow column.
    samples.width = std::max(40.0f, ImGui::CalcItemWidth() - ImGui::CalcTextSize("Samples ").x);
    changed |= NumberInput(samples, decimation, {}, false, false);
    noteEditorItem(label.c_str(), "samples");
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::TextUnformatted("Samples");
    return changed;
}

// The selector's working copy of one frame.
struct Working
{
    // Slots rather than pointers, because the cache lock is released between fetch and store;
    // store looks the entries up again.
    CacheSlot   format;
    CacheSlot   stream;
    rules::List list;
    bool        enable = false;
    // Two flags, so that editing the list does not write back the stream switch, or the other way
    // round.
    bool        formatChanged = false;
    bool        streamChanged = false;
};

bool fetch(Device::Config& config, uint8_t set, const norv::DeviceFeatures& features, Working& w)
{
    if (!chooseFormat(set, features, w.format))
        return false;
    // One lock covers both reads, so the list and the stream switch belong to the same moment.
    std::lock_guard<std::mutex> lock(config.mutex());
    Device::Config::ConfigDataState* format = findEntry(config, w.format);
    if (!format || !withFormat(format->value, w.format.descriptor, [&](uint8_t count, norv::DescriptorRate* entries) {
            // The count comes from the record and is cut to the array's capacity before it is used
            // as a length.
            w.list.assign(entries, entries + std::min(count, Device::MESSAGE_FORMAT_CAPACITY));
        }))
        return false;
    Device::Config::ConfigDataState* stream = findStream(config, set, features, w.stream);
    // A format without a stream switch is treated as unavailable, and the caller then draws
    // nothing for the set.
    if (!stream)
        return false;
    w.enable = std::any_cast<tnv::DatastreamControl>(&stream->value)->enable;
    return true;
}

// Writes the edits back; true when either entry has changes pending.
bool store(Device::Config& config, const Working& w)
{
    std::lock_guard<std::mutex> lock(config.mutex());
    bool pending = false;
    // An entry that has gone since fetch is skipped. Parts without an edit are not written, since
    // the cache may have received newer values while the frame was being drawn and the old copy
    // would overwrite them.
    if (Device::Config::ConfigDataState* format = findEntry(config, w.format))
    {
        if (w.formatChanged)
            withFormat(format->value, w.format.descriptor, [&](uint8_t& count, norv::DescriptorRate* entries) {
                const size_t n = std::min<size_t>(w.list.size(), Device::MESSAGE_FORMAT_CAPACITY);
                std::copy(w.list.begin(), w.list.begin() + n, entries);
                // Array elements past n keep their old contents; the count alone tells how many
                // are in use.
                count = uint8_t(n);
                format->setChanged(true);
            });
        // Read from the entry and not from this frame's flags, so an edit made in an earlier frame
        // still counts as pending.
        pending = format->changed;
    }
    if (Device::Config::ConfigDataState* stream = findEntry(config, w.stream))
    {
        auto* control = std::any_cast<tnv::DatastreamControl>(&stream->value);
        if (control && w.streamChanged)
        {
            control->enable = w.enable;
            stream->setChanged(true);
        }
        pending = pending || stream->changed;
    }
    return pending;
}

void hoverTooltip(const char* text)
{
    // Without this flag the warnings would vanish while the section is greyed out.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        SetTopMostTooltip("%s", text);
}

} // namespace

// The button is a bare glyph rather than an ImGui button, so the click is put together from hover
// and mouse state and fires on the press, not on the release. Callers check for blocked editing
// themselves.
bool RemoveButton(uint16_t descriptor, float width, MessageFormatSelectorState& state)
{
    ImGui::AlignTextToFramePadding();
    bool clicked = false;
    {
        Icon icon(20);
        // Measured while the icon font is active, as the width would be that of another font
        // outside this block. The offset stays at 0 when the glyph is wider than the column.
        const float glyph = ImGui::CalcTextSize(icon_close2).x;
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (width - glyph) / 2));
        ImGui::TextUnformatted(icon_close2);
    }
    state.setRemoveHovered(descriptor, ImGui::IsItemHovered());
    clicked = ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    return clicked;
}

namespace {

// The stream switch and the time field's switch; RTK corrections carry no
// time of their own.
void drawStreamSwitches(MessageFormatSelectorState& state, Working& w, const norv::DeviceFeatures& features)
{
    const uint8_t set = state.descriptorSet;
    const std::string& name = state.name;
    // Stream switch: a format that will not stream is worth a warning.
    const bool streamWarning = !w.enable && !w.list.empty();
    // The warning is decided before the checkbox is drawn and kept in a constant. A click changes
    // w.enable at once, and asking again afterwards could leave the colour push and pop
    // unbalanced.
    if (streamWarning)
        ImGui::PushStyleColor(ImGuiCol_Text, COLOR_WARNING_TEXT);
    if (ImGui::Checkbox(("Enable Data Stream##" + name).c_str(), &w.enable))
        w.streamChanged = true;
    if (streamWarning)
    {
        ImGui::PopStyleColor();
        hoverTooltip("Warning: Message format has been defined, but the datastream is not enabled.  Is this what you want?");
    }
    noteEditorItem(name.c_str(), "Enable Data Stream");

    // RTK corrections carry no time of their own.
    if (set != sets::DATA_GNSS3)
    {
        // A local copy for the checkbox: the truth is whether the list holds a time field, so the
        // click is carried out by changing the list. The warning below is fixed before the click
        // for the same balance of push and pop.
        bool timed = rules::hasTimeField(set, w.list);
        const bool timeWarning = !timed && !w.list.empty();
        if (timeWarning)
            ImGui::PushStyleColor(ImGuiCol_Text, COLOR_ERROR);
        if (ImGui::Checkbox(("GPS Time##" + name).c_str(), &timed))
        {
            if (timed)
                rules::insertTimeField(
                    w.list, rules::timeFieldFor(set, features.isSupported(norv::CompositeDescriptor(set, 0xD3))),
                    state.defaultDecimation);
            else
                rules::removeTimeFields(w.list, set);
            w.formatChanged = true;
        }
        if (timeWarning)
        {
            ImGui::PopStyleColor();
            hoverTooltip("Warning: No Time Field Selected!");
        }
        noteEditorItem(name.c_str(), "GPS Time");
    }
}

// The table of chosen fields with their rates, and the "Remove All" row.
void drawFieldTable(MessageFormatSelectorState& state, Working& w, const TableStyle& table, uint16_t baseRate,
                    bool blocked)
{
    const uint8_t set = state.descriptorSet;
    const std::string& name = state.name;
    const float rateWidth = baseRate ? 130.0f : 200.0f;
    // What is left for the name column after the fixed columns and the padding on both sides of
    // three columns; it is used to centre the heading.
    const float nameWidth =
        std::max(0.0f, ImGui::GetContentRegionAvail().x - REMOVE_WIDTH - 6 * table.cellPadding.x - rateWidth);
    if (ImGui::BeginTable((name + "MessageFormatTable").c_str(), 3, table.tableFlags))
    {
        ImGui::TableSetupColumn(("##" + name).c_str(), ImGuiTableColumnFlags_WidthFixed, REMOVE_WIDTH);
        ImGui::TableSetupColumn(("Data Field##" + name).c_str(), ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn(((baseRate ? "Data Rate (hz)##" : "Decimation##") + name).c_str(),
                                ImGuiTableColumnFlags_WidthFixed, rateWidth);

        ImGui::TableNextRow();
        {
            TableHeader header;
            ImGui::TableNextColumn();
            if (RemoveButton(rules::REMOVE_ALL, REMOVE_WIDTH, state) && !blocked)
            {
                // This also drops the time field, which has no row in the table.
                w.list.clear();
                w.formatChanged = true;
            }
            noteEditorItem(name.c_str(), "Remove All");
            // The row shows the rate the fields stream at: theirs when they
            // share one, else it says they differ (choosing one sets them all).
            std::optional<uint16_t> common;
            bool differ = false;
            for (const norv::DescriptorRate& e : w.list)
                if (e.descriptor != 0 && !rules::isTimeField(set, e.descriptor))
                {
                    // The first field sets the common decimation and later ones are compared with
                    // it: 10, 10, 10 gives 10, while 10, 10, 5 marks them as differing. Time
                    // fields are passed over, because their rate follows the others and is not
                    // chosen in a row.
                    differ = differ || (common && *common != e.decimation);
                    common = common ? common : std::optional<uint16_t>(e.decimation);
                }
            // The shared decimation becomes the default for fields added later. If the fields
            // differ, the last default stays; a 0 is not taken over, because the rate selector
            // draws nothing for it and the heading row would lose its control.
            if (common && !differ && *common != 0)
                state.defaultDecimation = *common;
            const char* allFields = differ ? "All Fields (rates differ)" : "All Fields";
            ImGui::TableNextColumn();
            setCursorToCenterTextX(allFields, nameWidth, true);
            ImGui::TextUnformatted(allFields);
            ImGui::TableNextColumn();
            ForceTextColor force(state.isRemoveHovered(rules::REMOVE_ALL) ? COLOR_ERROR : BLACK);
            if (draw_rate_selector(name + "all_fields", baseRate, state.defaultDecimation))
            {
                // Time fields are included here, so the time keeps pace with the fields.
                for (norv::DescriptorRate& e : w.list)
                    e.decimation = state.defaultDecimation;
                w.formatChanged = true;
            }
        }

        // The row to remove is only remembered, and erased after the loop. Erasing at once would
        // shift the later rows and leave the reference to the current entry, still needed for its
        // name and rate, pointing at another one.
        int erase = -1;
        for (size_t i = 0; i < w.list.size(); ++i)
        {
            norv::DescriptorRate& e = w.list[i];
            // Skipped entries still count in i, so the remembered index fits the full list.
            if (e.descriptor == 0 || rules::isTimeField(set, e.descriptor))
                continue;
            ImGui::PushID(int(i));
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            {
                // The colour is chosen before the button reports its hover, so it follows the
                // mouse one frame late.
                ForceTextColor force(state.isRemoveHovered(e.descriptor) ? COLOR_ERROR : PLACEHOLDER_COLOR);
                if (RemoveButton(e.descriptor, REMOVE_WIDTH, state) && !blocked)
                    erase = int(i);
            }
            const std::string full = fieldName(set, e.descriptor);
            noteEditorItem(name.c_str(), ("remove " + full).c_str());
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            // Wrapped in its column: cut, a long name hides which field it is.
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextUnformatted(full.c_str());
            ImGui::PopTextWrapPos();
            ImGui::TableNextColumn();
            if (draw_rate_selector(name + full, baseRate, e.decimation))
                w.formatChanged = true;
            ImGui::PopID();
        }
        if (erase >= 0)
        {
            w.list.erase(w.list.begin() + erase);
            w.formatChanged = true;
        }
        ImGui::EndTable();
    }

}

// The "+ Add Field" list, filtered by what the user types.
void drawAddField(MessageFormatSelectorState& state, Working& w, const norv::DeviceFeatures& features, bool blocked)
{
    const uint8_t set = state.descriptorSet;
    const std::string& name = state.name;
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (BeginTopMostComboInputText(("##" + name + "MessageFormatSelector").c_str(), "+ Add Field", state.filterText,
                                   sizeof(state.filterText), nullptr, ImGuiComboFlags_NoArrowButton))
    {
        // The offer is a separate vector, so appending to the list inside the loop does not
        // disturb the iteration.
        const auto offered = rules::addableFields(set, features.getSupportedDescriptorsInSet(set), w.list,
                                                  state.filterText,
                                                  [set](uint8_t field) { return fieldName(set, field); });
        for (uint8_t field : offered)
        {
            ImGui::PushID(field);
            if (ImGui::Selectable(fieldName(set, field).c_str(), false) && !blocked)
            {
                w.list.push_back(norv::DescriptorRate{field, state.defaultDecimation});
                w.formatChanged = true;
                // Clears the filter so that the next opening starts with the full offer.
                state.filterText[0] = '\0';
                // The items sit in a child window: close the list as a combo would.
                ImGui::CloseCurrentPopup();
            }
            noteEditorItem(name.c_str(), ("add " + fieldName(set, field)).c_str());
            ImGui::PopID();
        }
        ImGui::EndComboInputText();
    }
    noteEditorItem(name.c_str(), "Add Field");
    // The typed filter lives only while the list is open.
    if (ImGui::IsWindowFocused() && state.filterText[0] != '\0')
        state.filterText[0] = '\0';
}

} // namespace

// Returns whether the set has changes waiting to be sent. It is false as well when the set is not
// available or editing is blocked, so false does not prove that the cache is unchanged.
bool MessageFormatSelector(MessageFormatSelectorState& state, Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    if (!features || features->supportedDescriptors.empty())
        return false;
    const uint8_t set = state.descriptorSet;
    const auto rate = features->baseRates.find(set);
    // Zero marks an unknown base rate and switches the table from Hz to sample counts.
    const uint16_t baseRate = rate == features->baseRates.end() ? 0 : rate->second;

    Device::Config& config = device.config();
    Working w;
    // Fetched before the first widget, so a set without entries leaves no heading behind.
    if (!fetch(config, set, *features, w))
        return false;
    // Evaluated once, so that the greying, the click checks and the decision to store agree within
    // the frame.
    const bool blocked = ConfigEditBlock::active() || configCacheBusy(config);

    ImGui::Spacing();
    SectionHeading(state.name.c_str(), "");
    ImGui::Spacing();
    ImGui::BeginDisabled(blocked);
    drawStreamSwitches(state, w, *features);
    ImGui::Spacing();
    {
        // The add list is drawn in the table's style too.
        TableStyle table;
        // The table goes first because it refreshes the default decimation that the add list gives
        // to new fields.
        drawFieldTable(state, w, table, baseRate, blocked);
        drawAddField(state, w, *features, blocked);
    }
    ImGui::EndDisabled();

    // The working copy is dropped, so nothing is written into the cache while it is busy.
    if (blocked)
        return false;
    return store(config, w);
}

//============================================================================
// Page
//============================================================================

namespace {

// The name identifies the task: the page's button and factoryStreamingBusy build their handles
// from the same name and device.
const char FACTORY_STREAMING_TASK[] = "Factory Streaming";

using FactoryHandle = DeviceTaskButton<>;

bool anyAck(const norv::CompositeResult& result)
{
    // One acknowledged command is enough, so a partly failed run still counts as having changed
    // the device.
    return result.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
}

norv::CompositeResult factoryStreaming(Device::NorvDevice& device)
{
    norv::CompositeResult result = Device::setFactoryStreaming(device);
    // The factory command reads the formats back itself; written presets do not.
    if (!device.features().isSupported(tnv::FactoryStreaming::DESCRIPTOR) && anyAck(result))
        Device::readMessageFormatAndControl(device.config(), result);
    return result;
}

} // namespace

MessageFormatConfig::MessageFormatConfig() : SplitViewContent("Message Format", true, false)
{
    // Field 0 stands for the set as a whole, the same form that supportsSet asks the device's
    // features about.
    for (uint8_t set : {sets::DATA_SYSTEM, sets::DATA_SENSOR, sets::DATA_FILTER, sets::DATA_GNSS, sets::DATA_GNSS1,
                        sets::DATA_GNSS2, sets::DATA_GNSS3, sets::DATA_GNSS4, sets::DATA_GNSS5})
        descriptors.push_back(norv::CompositeDescriptor(set, 0));
}

bool MessageFormatConfig::factoryStreamingBusy(Device::NorvDevice& device)
{
    return FactoryHandle(FACTORY_STREAMING_TASK, &device).isBusy();
}

bool MessageFormatConfig::drawMenuPanel(Device::NorvDevice& device)
{
    ImGui::TextUnformatted(" ");
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x / 2 - 90);
    const auto font = Application::FontManager::useSize(24);

    FactoryHandle handle(FACTORY_STREAMING_TASK, &device);
    theme()[Application::Theme::BUTTON_SMALL].push();
    // The button can be used only while the device is connected and running.
    const bool clicked = handle.draw(device.isConnected() && device.isRunning());
    theme()[Application::Theme::BUTTON_SMALL].pop();
    noteEditorItem("Message Format", "Factory Streaming");
    if (clicked)
        handle.queue(factoryStreaming);
    else if (handle.resolveIfComplete())
    {
        // Reached in a later frame, once the queued task has finished. The plot buffers are
        // resized if any command was accepted, even when others failed and are reported below.
        const norv::CompositeResult& result = handle.task()->result;
        if (anyAck(result))
            Application::resizePlotBuffers();
        showNotificationForResults(result, Failures, FACTORY_STREAMING_TASK);
    }

    // The task rewrites these formats on the device thread.
    const ConfigEditBlock block(handle.isBusy());
    const auto supportsSet = [&device](uint8_t set) {
        const auto features = device.featuresSnapshot();
        return features && features->isSupported(norv::CompositeDescriptor(set, 0));
    };
    // This table runs parallel to order: entry i of one belongs to entry i of the other, so a set
    // has to be added to both at the same place. The first GNSS state appears twice because two
    // sets share it.
    MessageFormatSelectorState* states[] = {&sensor, &filter, &gnss1, &gnss1,     &gnss2,
                                            &rtk,    &userGnss1, &userGnss2, &system};
    const uint8_t order[] = {sets::DATA_SENSOR, sets::DATA_FILTER, sets::DATA_GNSS,  sets::DATA_GNSS1, sets::DATA_GNSS2,
                             sets::DATA_GNSS3,  sets::DATA_GNSS4,  sets::DATA_GNSS5, sets::DATA_SYSTEM};
    for (size_t i = 0; i < std::size(order); ++i)
    {
        if (!supportsSet(order[i]))
            continue;
        // Set before each draw, because a shared state serves one set and then the other within
        // the same frame.
        states[i]->descriptorSet = order[i];
        // 0x81 and 0x91 share a state: each draw gets its own ID scope.
        ImGui::PushID(order[i]);
        MessageFormatSelector(*states[i], device);
        ImGui::PopID();
    }
    return true;
}

} // namespace Widget
