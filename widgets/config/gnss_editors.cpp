#include "widgets/config/gnss_editors.h"

#include "app/text_format.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/generated/data_gnss_metadata.h"
#include "widgets/config/setting_editors.h"
#include "widgets/toolkit/bytes_input.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Widget {

//============================================================================
// Rules
//============================================================================

namespace gnss_rules {

std::vector<uint16_t> includedPrns(const norv::commands_tnv::GnssSbasSettings& settings)
{
    // A device may report more than the array holds: only the room counts.
    const size_t n = std::min<size_t>(settings.num_included_prns, MAX_SBAS_PRNS);
    return std::vector<uint16_t>(settings.included_prns, settings.included_prns + n);
}

void setIncludedPrns(norv::commands_tnv::GnssSbasSettings& settings, std::vector<uint16_t> prns)
{
    std::sort(prns.begin(), prns.end());
    prns.erase(std::unique(prns.begin(), prns.end()), prns.end());
    if (prns.size() > MAX_SBAS_PRNS)
        prns.resize(MAX_SBAS_PRNS);
    std::fill(std::begin(settings.included_prns), std::end(settings.included_prns), uint16_t(0));
    std::copy(prns.begin(), prns.end(), settings.included_prns);
    settings.num_included_prns = uint8_t(prns.size());
}

std::vector<uint16_t> prnsOffered(const std::vector<uint16_t>& list)
{
    std::vector<uint16_t> out;
    if (list.size() >= MAX_SBAS_PRNS)
        return out;
    for (uint16_t prn = FIRST_SBAS_PRN; prn <= LAST_SBAS_PRN; ++prn)
        if (std::find(list.begin(), list.end(), prn) == list.end())
            out.push_back(prn);
    return out;
}

std::vector<uint16_t> addPrn(std::vector<uint16_t> list, uint16_t prn)
{
    if (list.size() >= MAX_SBAS_PRNS || std::find(list.begin(), list.end(), prn) != list.end())
        return list;
    list.push_back(prn);
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<uint16_t> removePrn(std::vector<uint16_t> list, uint16_t prn)
{
    list.erase(std::remove(list.begin(), list.end(), prn), list.end());
    std::sort(list.begin(), list.end());
    return list;
}

uint8_t signalFlags(uint32_t model, const BandCapabilities& capabilities, uint8_t gps, uint8_t glonass,
                    uint8_t galileo, uint8_t beidou)
{
    uint8_t flags = 0;
    if (gps == 0 && galileo == 0)
        flags |= NO_SBAS_CONSTELLATION;
    if (gps == 0 && glonass == 0 && galileo == 0 && beidou == 0)
        flags |= NO_CONSTELLATION;
    if (gps == 1 && beidou == 1)
        flags |= GPS_BEIDOU_L1_ONLY;
    if (model == 6284)
        return flags;
    uint8_t glonassMask = 0, galileoMask = 0;
    for (const auto& [id, mask] : capabilities)
    {
        if (id == uint8_t(norv::data_gnss::GnssConstellationId::GLONASS))
            glonassMask = mask;
        else if (id == uint8_t(norv::data_gnss::GnssConstellationId::GALILEO))
            galileoMask = mask;
    }
    if (gps != 0 && !(gps & 0x1))
        flags |= GPS_WITHOUT_L1;
    if (glonass != 0 && glonass != glonassMask)
        flags |= GLONASS_BANDS;
    if (galileo != 0 && galileo != galileoMask)
        flags |= GALILEO_BANDS;
    if (beidou != 0 && !(beidou & 0x1))
        flags |= BEIDOU_WITHOUT_B1;
    return flags;
}

size_t keyLength(const uint8_t (&field)[SPARTN_KEY_FIELD])
{
    size_t n = 0;
    while (n < SPARTN_KEY_FIELD && field[n] != 0)
        ++n;
    return n;
}

std::string keyText(const uint8_t (&field)[SPARTN_KEY_FIELD])
{
    std::string text;
    updateTextFromBytes(text, std::vector<uint8_t>(field, field + keyLength(field)), false);
    return text;
}

void parseKey(const char* text, uint8_t (&field)[SPARTN_KEY_FIELD])
{
    const size_t length = text ? std::strlen(text) : 0;
    const size_t pairs  = std::min(length / 2, SPARTN_KEY_BYTES);
    for (size_t i = 0; i < SPARTN_KEY_FIELD; ++i)
    {
        field[i] = 0;
        if (i >= pairs)
            continue;
        const int high = hexValue(text[2 * i]), low = hexValue(text[2 * i + 1]);
        if (high >= 0 && low >= 0)
            field[i] = uint8_t(high << 4 | low);
    }
}

bool keyAcceptable(const uint8_t (&field)[SPARTN_KEY_FIELD])
{
    const size_t n = keyLength(field);
    return n == 0 || n == SPARTN_KEY_BYTES;
}

bool spartnValid(const norv::commands_gnss::SpartnConfiguration& c)
{
    return keyAcceptable(c.current_key) && keyAcceptable(c.next_key) && c.current_key_week <= MAX_GPS_WEEK &&
           c.next_key_week <= MAX_GPS_WEEK && c.current_key_tow <= MAX_GPS_TOW && c.next_key_tow <= MAX_GPS_TOW;
}

} // namespace gnss_rules

//============================================================================
// SBAS
//============================================================================

GnssSbasSettings::GnssSbasSettings()
    : enableSbas(commandParameter(metadata, 1)), sbasOptions(commandParameter(metadata, 2)),
      includedPrnsParameter(commandParameter(metadata, 4)),
      optionBits(&norv::metadata::MetadataFor<norv::commands_tnv::GnssSbasSettings::SBASOptions>::value)
{
    std::vector<uint16_t> all;
    for (uint16_t prn = gnss_rules::FIRST_SBAS_PRN; prn <= gnss_rules::LAST_SBAS_PRN; ++prn)
        all.push_back(prn);
    prnCategories[ALL_KNOWN] = {"All Known", all};
    prnCategories[WAAS]      = {"WAAS", {122, 133, 134, 135, 138}};
    prnCategories[EGNOS]     = {"EGNOS", {120, 124, 126, 131}};
    prnCategories[MSAS]      = {"MSAS", {129, 137}};
    prnCategories[GAGAN]     = {"GAGAN", {127, 128}};
    prnCategories[SDCM]      = {"SDCM", {125, 140, 141}};
    m_optionsHeading = Utility::prettyName("sbas_options");
    m_prnsHeading    = Utility::prettyName("included_prns");
}

void GnssSbasSettings::updateIncludedPrns(const std::vector<uint16_t>& prns)
{
    gnss_rules::setIncludedPrns(*value, prns);
    markEdited(true);
}

void GnssSbasSettings::drawControls(Device::NorvDevice&)
{
    ImGui::PushID(metadata->name);
    if (enableSbas && checkbox(enableSbas, &value->enable_sbas))
        markEdited(true);
    noteEditorItem(title(), "enable_sbas");
    if (value->enable_sbas != 0)
    {
        ImGui::Spacing();
        SubSectionHeading(m_optionsHeading.c_str());
        uint32_t bits = value->sbas_options;
        if (norvBits(&bits, *optionBits, 0x7))
        {
            value->sbas_options = uint16_t(bits);
            markEdited(true);
        }
        ImGui::Spacing();
        SubSectionHeading(m_prnsHeading.c_str());
        const std::string comboLabel = "##" + m_prnsHeading;
        const bool open = ImGui::BeginCombo(comboLabel.c_str(), "PRNs by Subsystem");
        noteEditorItem(title(), "PRNs by Subsystem");
        if (open)
        {
            for (const auto& [category, row] : prnCategories)
                if (ImGui::Selectable(row.first))
                    updateIncludedPrns(row.second);
            ImGui::EndCombo();
        }
        drawPrnSelector();
        drawIncludedPrns();
    }
    ImGui::PopID();
}

void GnssSbasSettings::drawPrnSelector()
{
    std::vector<uint16_t> list = gnss_rules::includedPrns(*value);
    const size_t before = list.size();
    const bool open = BeginTopMostCombo("##PrnSelector", "+ Add PRN");
    noteEditorItem(title(), "+ Add PRN");
    if (open)
    {
        for (uint16_t prn : gnss_rules::prnsOffered(list))
        {
            char label[8];
            std::snprintf(label, sizeof label, "%u", unsigned(prn));
            if (ImGui::Selectable(label))
                list = gnss_rules::addPrn(list, prn);
        }
        ImGui::EndCombo();
    }
    if (list.size() != before)
        updateIncludedPrns(list);
}

void GnssSbasSettings::drawIncludedPrns()
{
    const std::vector<uint16_t> list = gnss_rules::includedPrns(*value);
    if (list.empty())
        return;
    theme()[Application::Theme::BUTTON_RED].push();
    const bool clear = ImGui::Button("Clear");
    theme()[Application::Theme::BUTTON_RED].pop();
    noteEditorItem(title(), "Clear");
    if (ImGui::IsItemHovered())
        SetTopMostTooltip("%s", "Clear all PRNs");
    if (clear)
    {
        hoveredPrn = 0;
        updateIncludedPrns({});
        return;
    }
    int  clicked      = -1;
    bool stillHovered = false;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (i % 5 != 0)
            ImGui::SameLine();
        char label[8];
        std::snprintf(label, sizeof label, "%u", unsigned(list[i]));
        const int style = list[i] == hoveredPrn ? Application::Theme::BUTTON_RED : Application::Theme::BUTTON;
        theme()[style].push();
        if (ImGui::Button(label))
            clicked = int(i);
        theme()[style].pop();
        noteEditorItem(title(), label);
        if (ImGui::IsItemHovered())
        {
            hoveredPrn   = list[i];
            stillHovered = true;
            SetTopMostTooltip("Remove PRN %d", int(list[i]));
        }
    }
    if (!stillHovered)
        hoveredPrn = 0;
    if (clicked >= 0)
        updateIncludedPrns(gnss_rules::removePrn(list, list[size_t(clicked)]));
}

//============================================================================
// Signal bands
//============================================================================

SignalConfiguration::SignalConfiguration()
    : constellations(&norv::metadata::MetadataFor<norv::data_gnss::GnssConstellationId>::value)
{
}

uint8_t* SignalConfiguration::getEnableBitsForConstellation(uint8_t constellation) const
{
    if (!value)
        return nullptr;
    switch (constellation)
    {
    case 1: return &value->gps_enable;
    case 2: return &value->glonass_enable;
    case 3: return &value->galileo_enable;
    case 4: return &value->beidou_enable;
    default: return nullptr;
    }
}

bool SignalConfiguration::is_valid(uint32_t model, const gnss_rules::BandCapabilities& capabilities,
                                   uint8_t& flags) const
{
    flags = gnss_rules::signalFlags(model, capabilities, value->gps_enable, value->glonass_enable,
                              value->galileo_enable, value->beidou_enable);
    return flags == 0;
}

namespace {

struct Band
{
    const char* name;
    uint8_t     bit;
};
const Band BANDS[] = {{"L1", norv::GNSS_BAND_L1}, {"L2", norv::GNSS_BAND_L2}, {"L5", norv::GNSS_BAND_L5}};

std::string constellationName(const norv::metadata::EnumInfo* info, uint8_t id)
{
    const auto* entry = info ? findEnumEntry(*info, id) : nullptr;
    return entry ? Utility::prettyName(entry->name) : std::to_string(id);
}

} // namespace

void SignalConfiguration::drawControls(Device::NorvDevice& device)
{
    const auto     features = device.featuresSnapshot();
    const uint32_t model    = features ? features->deviceInfo.model() : 0;
    const auto     caps     = norv::getGnssSignalBandCapabilitiesForModel(model);

    m_columns.clear();
    for (const Band& band : BANDS)
        if (std::any_of(caps.begin(), caps.end(), [&](const auto& p) { return p.second & band.bit; }))
            m_columns.push_back(band.name);

    uint8_t flags = 0;
    is_valid(model, caps, flags);

    if (!ImGui::BeginTable("##GNSSSignalConfigTable", int(1 + m_columns.size())))
        return;
    {
        auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
        ImGui::TableSetupColumn("Constellation");
        for (const char* column : m_columns)
            ImGui::TableSetupColumn(column);
        ImGui::TableHeadersRow();
    }
    bool    clicked = false;
    uint8_t rowBit  = 1;
    for (const auto& pair : caps)
    {
        uint8_t* enable = getEnableBitsForConstellation(pair.first);
        if (!enable)
            continue;
        const uint8_t before = *enable;
        const bool    click  = drawRow(pair, enable, (flags & rowBit) == 0, flags & 0xF0, rowBit);
        // This model tracks a constellation on all its bands or not at all.
        if (click && model == 6284)
            *enable = before != 0 ? 0 : pair.second;
        clicked = clicked || click;
        rowBit  = uint8_t(rowBit << 1);
    }
    ImGui::EndTable();
    if (clicked)
        markEdited(is_valid(model, caps, flags));
}

bool SignalConfiguration::drawRow(const std::pair<uint8_t, uint8_t>& pair, uint8_t* enable, bool rowValid,
                                  uint8_t highFlags, uint8_t rowBit) const
{
    const std::string name = constellationName(constellations, pair.first);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(name.c_str());
    auto warn = [&](const std::string& text) {
        ImGui::SameLine();
        IconWarning(true, text.c_str());
        noteEditorItem(title(), (name + "/" + text).c_str());
    };
    if (!rowValid)
        warn("Invalid " + name + " signal combination.");
    if (highFlags & gnss_rules::NO_CONSTELLATION)
        warn("Must have at least one major constellation enabled (GPS/GLONASS/Galileo/BeiDou).");
    if ((highFlags & gnss_rules::NO_SBAS_CONSTELLATION) && (rowBit == 1 || rowBit == 4))
        warn("Must have at least one SBAS compatible constellation enabled (GPS/Galileo).");
    if ((highFlags & gnss_rules::GPS_BEIDOU_L1_ONLY) && (rowBit == 1 || rowBit == 8))
        warn("May not have GPS and BeiDou L1-only.");

    bool clicked = false;
    for (const char* column : m_columns)
    {
        const Band* band = std::find_if(std::begin(BANDS), std::end(BANDS),
                                        [&](const Band& b) { return std::strcmp(b.name, column) == 0; });
        ImGui::TableNextColumn();
        ImGui::PushID((name + column).c_str());
        const bool supported = (pair.second & band->bit) != 0;
        uint32_t   bits      = *enable;
        clicked              = CheckboxFlags("##band_enable", &bits, band->bit, supported) || clicked;
        *enable              = uint8_t(bits);
        noteEditorItem(title(), (name + "/" + column).c_str());
        if (!supported && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
            SetTopMostTooltip("%s", "Not supported");
        ImGui::PopID();
    }
    return clicked;
}

//============================================================================
// SPARTN
//============================================================================

SpartnConfiguration::SpartnConfiguration()
    : enable(commandParameter(metadata, 1)), type(commandParameter(metadata, 2))
{
    currentWeek.setInclusiveLimits(0, gnss_rules::MAX_GPS_WEEK, 0);
    currentTow.setInclusiveLimits(0, gnss_rules::MAX_GPS_TOW, 0);
    nextWeek.setInclusiveLimits(0, gnss_rules::MAX_GPS_WEEK, 0);
    nextTow.setInclusiveLimits(0, gnss_rules::MAX_GPS_TOW, 0);
    m_typeLabel = Utility::prettyName("type");
}

bool SpartnConfiguration::entryValid() const
{
    // Both keys and the four numbers: out-of-range input is never written as valid.
    return currentKeyValid && nextKeyValid && gnss_rules::spartnValid(*value) && currentWeek.isValid() &&
           currentTow.isValid() && nextWeek.isValid() && nextTow.isValid();
}

void SpartnConfiguration::drawControls(Device::NorvDevice&)
{
    ImGui::PushID(metadata->name);
    if (enable && checkbox(enable, &value->enable))
        markEdited(entryValid());
    noteEditorItem(title(), "enable");
    if (value->enable == 0)
    {
        ImGui::PopID();
        return;
    }
    if (value->type != 0)
    {
        ImGui::SameLine();
        IconWarning(true, "Enabling SPARTN with a specific correction source will disable RTCM corrections.");
        noteEditorItem(title(), "RTCM warning");
    }
    ImGui::Spacing();
    SubSectionHeading("SPARTN Options");

    static const char* const TYPES[] = {"None", "Network (AUX)"};
    unsigned index = value->type;
    ImGui::TextUnformatted(m_typeLabel.c_str());
    ImGui::SameLine();
    const std::string comboLabel = "##" + m_typeLabel;
    if (EnumCombo(comboLabel.c_str(), &index, TYPES, std::size(TYPES)))
    {
        value->type = uint8_t(index);
        markEdited(entryValid());
    }
    noteEditorItem(title(), "type");

    const ImGuiTableFlags flags = ImGuiTableFlags_SizingStretchProp;
    if (ImGui::BeginTable("##SpartnConfigTable", 4, flags))
    {
        {
            auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
            ImGui::TableSetupColumn("Key", ImGuiTableColumnFlags_WidthStretch | ImGuiTableColumnFlags_NoResize, 2);
            ImGui::TableSetupColumn("Week", ImGuiTableColumnFlags_WidthStretch | ImGuiTableColumnFlags_NoResize, 2);
            ImGui::TableSetupColumn("TOW", ImGuiTableColumnFlags_WidthStretch | ImGuiTableColumnFlags_NoResize, 2);
            ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthStretch | ImGuiTableColumnFlags_NoResize, 8);
            ImGui::TableHeadersRow();
        }
        keyRow("Current", "##Current key", value->current_key_week, value->current_key_tow, value->current_key,
               currentKeyValid, currentWeek, currentTow);
        keyRow("Next", "##Next key", value->next_key_week, value->next_key_tow, value->next_key, nextKeyValid,
               nextWeek, nextTow);
        ImGui::EndTable();
    }
    ImGui::PopID();
}

void SpartnConfiguration::keyRow(const char* name, const char* keyLabel, uint16_t& week, uint32_t& tow,
                                 uint8_t (&key)[gnss_rules::SPARTN_KEY_FIELD], bool& keyValid,
                                 NumberInputState& weekInput, NumberInputState& towInput)
{
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(name);
    bool edited = false;

    // The input moves to its own column.
    double entered = week;
    if (NumberInput(weekInput, entered, {}, true, false))
    {
        week   = gnss_rules::clampInto<uint16_t>(entered);
        edited = true;
    }
    noteEditorItem(title(), (std::string(name) + " week").c_str());

    entered = tow;
    if (NumberInput(towInput, entered, {}, true, false))
    {
        tow    = gnss_rules::clampInto<uint32_t>(entered);
        edited = true;
    }
    noteEditorItem(title(), (std::string(name) + " TOW").c_str());

    ImGui::TableNextColumn();
    edited = keyInput(keyLabel, key, keyValid) || edited;
    noteEditorItem(title(), keyLabel + 2);

    if (edited)
        markEdited(entryValid());
}

bool SpartnConfiguration::keyInput(const char* label, uint8_t (&field)[gnss_rules::SPARTN_KEY_FIELD], bool& valid)
{
    // 32 digits and the terminator. The text is a secret: it is shown in
    // this input only and never logged.
    char text[2 * gnss_rules::SPARTN_KEY_BYTES + 1] = {};
    const std::string shown = gnss_rules::keyText(field);
    std::snprintf(text, sizeof text, "%s", shown.c_str());

    const bool wasValid = valid;
    if (!wasValid)
        ImGui::PushStyleColor(ImGuiCol_Text, COLOR_ERROR);
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool edited = ImGui::InputText(label, text, sizeof text,
                                         ImGuiInputTextFlags_CharsHexadecimal | ImGuiInputTextFlags_CharsNoBlank);
    if (!wasValid)
        ImGui::PopStyleColor();
    if (edited)
        gnss_rules::parseKey(text, field);
    if (!wasValid && ImGui::IsItemHovered())
        SetTopMostTooltip("%s", "Key must be blank or 16 non-zero bytes long.");
    valid = text[0] == '\0' || gnss_rules::keyLength(field) == gnss_rules::SPARTN_KEY_BYTES;
    std::memset(text, 0, sizeof text);
    return edited;
}

} // namespace Widget
