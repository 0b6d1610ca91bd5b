/*
 * Edits the device's list of NMEA sentences as a table in which each row picks a sentence, talker,
 * source and rate. The functions in NmeaRules decide which values fit together and touch no
 * display, while the draw functions below them offer those values in combos and write the choice
 * into an entry. Each frame drawMenuPanel copies the list out of the shared configuration under
 * its mutex, lets the rows edit the copy, and stores it back under a second lock if something
 * changed. An entry's sentence drives the rest of its row: it limits talkers and sources, and the
 * source in turn sets the base rate behind the rate choices.
 */
#include "widgets/config/nmea.h"

#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "protocol/generated/set_numbers.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>

namespace Widget {

namespace tnv = norv::commands_tnv;
namespace sets = norv::sets;

// The sentence combo lists these in table order, and findSentence hands out pointers into the
// array, so it must outlive every row being drawn. The ids have gaps, so look an entry up by its
// id, never by its index.
const NmeaSentenceMetaEntry NMEA_SENTENCES[9] = {
    {"GGA", 0x01, false, true, true, false},  {"GLL", 0x02, false, true, true, false},
    {"GSV", 0x03, false, false, true, true},  {"RMC", 0x04, false, true, true, false},
    {"VTG", 0x05, false, true, true, false},  {"HDT", 0x06, false, true, true, false},
    {"ZDA", 0x07, false, true, true, false},  {"VLRA", 0x81, false, true, false, true},
    {"VLRR", 0x82, true, false, false, true},
};

// Indexed by the talker number itself, so the order must match the values that talkerChoices
// returns.
const char* const NMEA_TALKER_NAMES[5] = {"Ignored", "GN (GNSS)", "GP (GPS)", "GA (GALILEO)", "GL (GLONASS)"};

namespace NmeaRules {

namespace {

constexpr uint8_t SENSOR_SET = sets::DATA_SENSOR;
constexpr uint8_t FILTER_SET = sets::DATA_FILTER;
constexpr uint8_t FIRST_RECEIVER = sets::DATA_GNSS1;
// The sets a sentence can come from, in list order (0x93, RTK, never).
constexpr uint8_t SOURCE_ORDER[] = {sets::DATA_SENSOR, sets::DATA_FILTER, sets::DATA_GNSS1,
                                     sets::DATA_GNSS2,  sets::DATA_GNSS4,  sets::DATA_GNSS5};
// Must stay ascending: rateChoices stops at the first interval whose decimation does not fit in 16
// bits.
constexpr uint16_t SECONDS_CHOICES[] = {2, 5, 10, 20, 30, 60};

// DATA_GNSS3 is left out on purpose, so a sentence that accepts GNSS sources is still not offered
// that set.
bool isReceiver(uint8_t set)
{
    return set == sets::DATA_GNSS1 || set == sets::DATA_GNSS2 || set == sets::DATA_GNSS4 || set == sets::DATA_GNSS5;
}

// A null meta means the entry's sentence id is not in the table. Nothing is known about its limits
// then, so no source is ruled out.
bool allows(const NmeaSentenceMetaEntry* meta, uint8_t set)
{
    if (!meta)
        return true;
    if (set == SENSOR_SET)
        return meta->sensorSource;
    if (set == FILTER_SET)
        return meta->filterSource;
    return isReceiver(set) && meta->gnssSources;
}

} // namespace

// Null for an id outside the table, including the 0 of a blank entry. Callers pass that null on to
// the choice functions, which treat it as "no restrictions known".
const NmeaSentenceMetaEntry* findSentence(uint8_t messageId)
{
    for (const NmeaSentenceMetaEntry& e : NMEA_SENTENCES)
        if (e.messageId == messageId)
            return &e;
    return nullptr;
}

// The bound check matters because the number can come from the stored record: 4 is the last name,
// 5 and above give "Unknown".
const char* talkerName(uint8_t talker)
{
    return talker < std::size(NMEA_TALKER_NAMES) ? NMEA_TALKER_NAMES[talker] : "Unknown";
}

// Covers DATA_GNSS3 although the source combo does not offer it, so an entry that already holds
// that set still shows a name.
const char* sourceCellText(uint8_t set)
{
    switch (set)
    {
    case sets::DATA_SENSOR: return "IMU";
    case sets::DATA_FILTER: return "Filter";
    case sets::DATA_GNSS1: return "Recv 1";
    case sets::DATA_GNSS2: return "Recv 2";
    case sets::DATA_GNSS3: return "RTK";
    case sets::DATA_GNSS4: return "Usr Rx 1";
    case sets::DATA_GNSS5: return "Usr Rx 2";
    default: return "Unknown";
    }
}

// Needs a case for each set in SOURCE_ORDER, since the text becomes the label of the combo item.
const char* sourceListItem(uint8_t set)
{
    switch (set)
    {
    case sets::DATA_SENSOR: return "0x80 IMU";
    case sets::DATA_FILTER: return "0x82 Filter";
    case sets::DATA_GNSS1: return "0x91 Recv 1";
    case sets::DATA_GNSS2: return "0x92 Recv 2";
    case sets::DATA_GNSS4: return "0x94 User Recv 1";
    case sets::DATA_GNSS5: return "0x95 User Recv 2";
    default: return "";
    }
}

// A known sentence gets either talker 0 alone or the real talkers 1 to 4, never a mix. Only an
// unknown sentence is offered all five.
std::vector<uint8_t> talkerChoices(const NmeaSentenceMetaEntry* meta)
{
    if (meta && meta->talkerIgnored)
        return {0};
    if (meta)
        return {1, 2, 3, 4};
    return {0, 1, 2, 3, 4};
}

// Keeps the order of SOURCE_ORDER and asks hasSet only about sets the sentence accepts. The result
// is empty when the device has none of them.
std::vector<uint8_t> sourceChoices(const NmeaSentenceMetaEntry* meta, const std::function<bool(uint8_t)>& hasSet)
{
    std::vector<uint8_t> out;
    for (uint8_t set : SOURCE_ORDER)
        if (allows(meta, set) && hasSet(set))
            out.push_back(set);
    return out;
}

// Brings the decimation into the range used for the entry's source, because a value picked for one
// source can be far off for another. An entry moved from a receiver with decimation 1 to the
// filter gets 500; moved back, 500 is above 60 and becomes 1. Values already in range are kept,
// and a source outside both groups changes nothing.
void fitDecimationToSource(Message& entry)
{
    if (entry.source_desc_set == SENSOR_SET || entry.source_desc_set == FILTER_SET)
    {
        // The limit is inclusive: 100 is replaced, 101 stays.
        if (entry.decimation <= 100)
            entry.decimation = 500;
    }
    else if (entry.source_desc_set >= sets::DATA_GNSS1 && entry.source_desc_set <= sets::DATA_GNSS5)
    {
        if (entry.decimation == 0 || entry.decimation > 60)
            entry.decimation = 1;
    }
}

// Turns an entry, blank or in use, into a consistent one for the sentence. The source is the first
// accepted of filter, sensor and first receiver. The decimation is fitted last because its range
// depends on that source; a blank entry with decimation 0 ends up with 500 on the filter or 1 on a
// receiver.
void chooseSentence(Message& entry, const NmeaSentenceMetaEntry& meta)
{
    entry.message_id = Message::MessageID(meta.messageId);
    entry.talker_id = meta.talkerIgnored ? Message::TalkerID::IGNORED : Message::TalkerID::GNSS;
    entry.source_desc_set = meta.filterSource ? FILTER_SET : meta.sensorSource ? SENSOR_SET : FIRST_RECEIVER;
    fitDecimationToSource(entry);
}

// Builds label and decimation pairs from fast to slow. A base rate of 500 gives 10 Hz as 50, 4 Hz
// as 125, 1 Hz as 500 and 60 s as 30000. A base rate of 1 divides by none of the faster rates, so
// its list starts at 1 Hz. A base rate of 0, meaning unknown, gives no choices.
std::vector<RateChoice> rateChoices(uint16_t baseRate)
{
    std::vector<RateChoice> out;
    if (baseRate == 0)
        return out;
    for (uint16_t hz : {10, 5, 4, 2})
        if (baseRate % hz == 0)
            out.push_back({std::to_string(hz) + " Hz", uint16_t(baseRate / hz)});
    out.push_back({"1 Hz", baseRate});
    for (uint16_t s : SECONDS_CHOICES)
    {
        // Computed in 32 bits so that an overflow is seen instead of wrapping: at a base rate of
        // 2000, 30 s is 60000 and fits, 60 s is 120000 and ends the list.
        const uint32_t decimation = uint32_t(baseRate) * s;
        if (decimation > 0xFFFF)
            break;
        out.push_back({std::to_string(s) + " s", uint16_t(decimation)});
    }
    return out;
}

// Decimation 0 shows the base rate undivided, which also avoids a division by zero. 1000 with
// decimation 500 reads "2.0 Hz".
std::string ratePreview(uint16_t baseRate, uint16_t decimation)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.1f Hz", decimation ? double(baseRate) / decimation : double(baseRate));
    return buffer;
}

// Closes the gap and shortens the list by one. With three entries and index 1, entry 2 moves to
// place 1, place 2 is blanked and the count becomes 2. An index at or past the count does nothing,
// which also covers an empty list.
void removeEntry(tnv::NmeaMessageFormat& format, uint8_t index)
{
    const uint8_t count = std::min(format.count, MAX_SENTENCES);
    if (index >= count)
        return;
    // The ranges overlap, which std::copy permits here because the destination starts before the
    // source.
    std::copy(format.format_entries + index + 1, format.format_entries + count, format.format_entries + index);
    // The freed place is the one the "Add..." row edits next, so it must not keep the old entry's
    // values.
    format.format_entries[count - 1] = Message{};
    format.count = uint8_t(count - 1);
}

} // namespace NmeaRules

//============================================================================
// Page
//============================================================================

namespace {

namespace rules = NmeaRules;
using Message = rules::Message;

const char TITLE[] = "NMEA Message Format";

// Serves both kinds of row: with meta it edits an existing entry and offers "<Del>", with null it
// is the "Add..." row. True only in the frame an item is picked.
bool drawSentenceSelector(Message& entry, const NmeaSentenceMetaEntry** meta)
{
    bool chosen = false;
    ImGui::SetNextItemWidth(100);
    const char* preview = meta ? (*meta ? (*meta)->name : "Unknown") : "Add...";
    if (BeginTopMostCombo("##Sentence", preview, ImGuiComboFlags_HeightLarge))
    {
        if (meta)
        {
            if (ImGui::Selectable("<Del>", false))
            {
                // Deletion is only signalled here, by blanking the entry; the caller sees message
                // id 0 and removes it from the list.
                entry = Message{};
                chosen = true;
            }
            noteEditorItem(TITLE, "item <Del>");
        }
        for (const NmeaSentenceMetaEntry& sentence : NMEA_SENTENCES)
        {
            const bool current = meta && uint8_t(entry.message_id) == sentence.messageId;
            if (ImGui::Selectable(sentence.name, current))
            {
                rules::chooseSentence(entry, sentence);
                // Lets the talker and source cells, drawn later in the same frame, follow the new
                // sentence's limits.
                if (meta)
                    *meta = &sentence;
                chosen = true;
            }
            noteEditorItem(TITLE, (std::string("item ") + sentence.name).c_str());
            if (current)
                ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    return chosen;
}

bool drawTalkerSelector(Message& entry, const NmeaSentenceMetaEntry* meta)
{
    bool chosen = false;
    ImGui::SetNextItemWidth(150);
    if (BeginTopMostCombo("##Talker", rules::talkerName(uint8_t(entry.talker_id))))
    {
        for (uint8_t talker : rules::talkerChoices(meta))
        {
            if (ImGui::Selectable(rules::talkerName(talker), uint8_t(entry.talker_id) == talker))
            {
                entry.talker_id = Message::TalkerID(talker);
                chosen = true;
            }
            noteEditorItem(TITLE, rules::talkerName(talker));
        }
        ImGui::EndCombo();
    }
    return chosen;
}

// The list holds only sets that both the sentence and the device support. A new source can have a
// different base rate, so the decimation is fitted before returning.
bool drawSourceSelector(Message& entry, const NmeaSentenceMetaEntry* meta, const norv::DeviceFeatures& features)
{
    bool chosen = false;
    ImGui::SetNextItemWidth(100);
    if (BeginTopMostCombo("##Source", rules::sourceCellText(entry.source_desc_set)))
    {
        const auto item = [&](uint8_t set, const char* label) {
            if (ImGui::Selectable(label, entry.source_desc_set == set))
            {
                entry.source_desc_set = set;
                chosen = true;
            }
            noteEditorItem(TITLE, label);
        };
        const auto hasSet = [&](uint8_t set) { return features.isSupported(norv::CompositeDescriptor(set, 0)); };
        for (uint8_t set : rules::sourceChoices(meta, hasSet))
            item(set, rules::sourceListItem(set));
        ImGui::EndCombo();
    }
    if (chosen)
        rules::fitDecimationToSource(entry);
    return chosen;
}

bool drawRateSelector(Message& entry, const norv::DeviceFeatures& features)
{
    // A source without a known base rate counts as 0: the preview reads "0.0 Hz" and the combo
    // opens empty.
    const auto found = features.baseRates.find(entry.source_desc_set);
    const uint16_t baseRate = found == features.baseRates.end() ? 0 : found->second;
    bool chosen = false;
    ImGui::SetNextItemWidth(std::min(120.0f, ImGui::GetContentRegionAvail().x));
    if (BeginTopMostCombo("##Decimation", rules::ratePreview(baseRate, entry.decimation).c_str()))
    {
        for (const rules::RateChoice& choice : rules::rateChoices(baseRate))
        {
            if (ImGui::Selectable(choice.label.c_str(), choice.decimation == entry.decimation))
            {
                entry.decimation = choice.decimation;
                chosen = true;
            }
            noteEditorItem(TITLE, choice.label.c_str());
        }
        ImGui::EndCombo();
    }
    return chosen;
}

} // namespace

NmeaMessageFormatConfig::NmeaMessageFormatConfig() : SplitViewContent(TITLE, true, true) {}

bool NmeaMessageFormatConfig::isSupported(Device::NorvDevice& device) const
{
    return commandSupported(device, tnv::NmeaMessageFormat::DESCRIPTOR);
}

bool NmeaMessageFormatConfig::drawDetailPanel(Device::NorvDevice&)
{
    return true;
}

// False when the configuration holds no record of this type. True otherwise, also when the device
// features are not there yet and nothing is drawn.
bool NmeaMessageFormatConfig::drawMenuPanel(Device::NorvDevice& device)
{
    Device::Config& config = device.config();
    const norv::DescriptorId key(tnv::NmeaMessageFormat::DESCRIPTOR, 0);
    tnv::NmeaMessageFormat format;
    {
        // Held only for the copy, so the mutex is free while the page is drawn.
        std::lock_guard<std::mutex> lock(config.mutex());
        auto entry = config.entries().find(key);
        if (entry == config.entries().end())
            return false;
        // The pointer form of any_cast gives null on another type instead of throwing.
        const auto* record = std::any_cast<tnv::NmeaMessageFormat>(&entry->second.value);
        if (!record)
            return false;
        format = *record;
    }
    // The record holds 40 entries whatever count a device reports.
    format.count = std::min(format.count, rules::MAX_SENTENCES);
    const auto features = device.featuresSnapshot();
    if (!features)
        return true;
    // Read once, so the greyed-out state and the write at the end agree within a frame.
    const bool blocked = ConfigEditBlock::active() || configCacheBusy(config);
    bool changed = false;

    ImGui::BeginDisabled(blocked);
    if (ImGui::BeginTable("NmeaSentences", 4))
    {
        ImGui::TableSetupColumn("Sentence", ImGuiTableColumnFlags_WidthFixed, 100);
        ImGui::TableSetupColumn("Talker", ImGuiTableColumnFlags_WidthFixed, 150);
        ImGui::TableSetupColumn("Source", ImGuiTableColumnFlags_WidthFixed, 100);
        // The last column takes what is left, so the table fits a narrow pane.
        ImGui::TableSetupColumn("Rate", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableHeadersRow();
        // No increment here: after a removal the same index holds the next entry.
        for (uint8_t i = 0; i < format.count;)
        {
            Message& entry = format.format_entries[i];
            const NmeaSentenceMetaEntry* meta = rules::findSentence(uint8_t(entry.message_id));
            // The combos carry the same labels in each row, so the index is what keeps their ImGui
            // ids apart.
            ImGui::PushID(i);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            const bool chose = drawSentenceSelector(entry, &meta);
            changed |= chose;
            noteEditorItem(TITLE, ("sentence " + std::to_string(i)).c_str());
            ImGui::TableNextColumn();
            changed |= drawTalkerSelector(entry, meta);
            noteEditorItem(TITLE, ("talker " + std::to_string(i)).c_str());
            ImGui::TableNextColumn();
            changed |= drawSourceSelector(entry, meta, *features);
            noteEditorItem(TITLE, ("source " + std::to_string(i)).c_str());
            ImGui::TableNextColumn();
            changed |= drawRateSelector(entry, *features);
            noteEditorItem(TITLE, ("rate " + std::to_string(i)).c_str());
            ImGui::PopID();
            // "<Del>": the next entry moves into this place and is drawn now.
            if (chose && uint8_t(entry.message_id) == 0)
                rules::removeEntry(format, i);
            else
                ++i;
        }
        // The row edits the place just past the last entry, which exists only while the list is
        // not full. The count grows only once a sentence is picked.
        if (format.count < rules::MAX_SENTENCES)
        {
            // Row indices start at 0, so -1 cannot clash with one.
            ImGui::PushID(-1);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            if (drawSentenceSelector(format.format_entries[format.count], nullptr))
            {
                ++format.count;
                changed = true;
            }
            noteEditorItem(TITLE, "Add...");
            ImGui::PopID();
        }
        ImGui::EndTable();
    }

    theme()[Application::Theme::BUTTON].push();
    if (ImGui::Button("Clear"))
    {
        format.count = 0;
        changed = true;
    }
    theme()[Application::Theme::BUTTON].pop();
    noteEditorItem(TITLE, "Clear");
    ImGui::SameLine();
    theme()[Application::Theme::BUTTON_SMALL].push();
    // Nested in the outer disabled block, so the button needs both an unblocked page and a
    // non-empty list. "Clear" runs before this and disables it in the same frame.
    ImGui::BeginDisabled(format.count == 0);
    if (ImGui::Button("Poll"))
    {
        // The poll carries the list as it is now; later edits do not reach it.
        tnv::NmeaPollData poll{};
        poll.suppress_ack = false;
        poll.count = format.count;
        // Taken from the local copy, so edits made in this frame are included before they are
        // stored.
        std::copy(format.format_entries, format.format_entries + format.count, poll.format_entries);
        sendDeviceCommandTask(device, poll, 0, All, "NMEA Poll");
    }
    ImGui::EndDisabled();
    theme()[Application::Theme::BUTTON_SMALL].pop();
    noteEditorItem(TITLE, "Poll");
    ImGui::EndDisabled();

    if (changed && !blocked)
    {
        std::lock_guard<std::mutex> lock(config.mutex());
        // Looked up again because the entry may have gone or changed type while the mutex was
        // free; the edits are dropped then.
        auto entry = config.entries().find(key);
        if (entry != config.entries().end())
            if (auto* record = std::any_cast<tnv::NmeaMessageFormat>(&entry->second.value))
            {
                record->count = format.count;
                // Copies the whole array, not just the counted part, so a place blanked by a
                // removal is blank in the record too.
                std::copy(std::begin(format.format_entries), std::end(format.format_entries), record->format_entries);
                entry->second.setChanged(true);
            }
    }
    return true;
}

} // namespace Widget
