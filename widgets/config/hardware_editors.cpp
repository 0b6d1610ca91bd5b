/*
 * Draws the editors for port speeds, port protocols, the odometer input and sensor ranges, and
 * holds the rules that decide what each of them offers. Apart from the odometer, a frame starts
 * from a snapshot of the device's features, turns it into choices through the rule functions, and
 * writes a pick straight into the pending record. A markEdited call follows with a validity mark
 * and, for records kept per port or sensor, the entry's index. The protocol tables also carry
 * state between frames: rows are counted while they are drawn, and those counts decide which cells
 * are greyed in the next frame.
 */
#include "widgets/config/hardware_editors.h"

#include "app/text_format.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"
#include "protocol/connection.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Widget {

namespace tnv = norv::commands_tnv;
namespace sys = norv::commands_system;

//============================================================================
// Rules
//============================================================================

void commPortName(uint8_t port, char* out, size_t size)
{
    // The high four bits of a port id select its kind and the low four its number: 0x12 gives
    // "UART 2" and 0x21 gives "USB 1". When the high half is zero the whole id is looked at
    // instead, so 1 and 2 have names of their own and 0 or 3 to 15 read "Special".
    const unsigned high = port >> 4, low = port & 0x0F;
    if (high == 0)
        std::snprintf(out, size, "%s", port == 1 ? "Main" : port == 2 ? "Aux" : "Special");
    else
        std::snprintf(out, size, "%s %u", high == 1 ? "UART" : high == 2 ? "USB" : "Unknown", low);
}

norv::Capabilities::Span<uint32_t> baudRateList(const norv::DeviceFeatures* features, uint8_t port)
{
    // A link of this chain may be missing: no features yet, a model without a GPIO table, a port
    // the table does not list, or a port with an empty rate list. Each of these falls through to
    // the default rates.
    const auto* gpio = features ? features->staticCapabilities.gpio : nullptr;
    if (const auto* p = gpio ? gpio->port(port) : nullptr)
        if (!p->baudrates.empty())
            return p->baudrates;
    return Device::NorvDevice::BAUDRATES;
}

bool baudRateLocked(const char* connectionType, uint8_t port)
{
    // The type arrives as a plain C string, so it is wrapped in std::string to compare text rather
    // than addresses. A null type, which the selector passes when there is no connection, leaves
    // the port unlocked.
    return port == norv::MAIN && connectionType && std::string(connectionType) == "TCP";
}

// The previous count includes the row being judged. With a limit of 2 and two rows carrying the
// protocol, a third row is LIMITED while those two stay ENABLED, so the user can clear one to make
// room. The main port's NORV cell is decided first because it stays fixed whatever the counts are.
ProtocolCell protocolCell(uint32_t protocol, uint32_t limit, uint32_t previousCount, bool setOnRow, bool mainPort)
{
    if (protocol == sys::CommsProtocol::NORV && mainPort)
        return ProtocolCell::REQUIRED;
    // A port that carries the protocol can always let it go.
    if (previousCount >= limit && !setOnRow)
        return ProtocolCell::LIMITED;
    return ProtocolCell::ENABLED;
}

std::string protocolLimitText(const char* name, uint32_t limit)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s is limited to %u interface%s", name ? name : "", limit,
                  limit == 1 ? "" : "s");
    return text;
}

std::string interfaceName(uint8_t port)
{
    const auto* entry = findEnumEntry(norv::metadata::MetadataFor<sys::CommsInterface>::value, port);
    return entry ? Utility::prettyName(entry->name) : std::string();
}

std::string protocolName(uint32_t protocol)
{
    // Only an exact match yields a name, so a mask that joins several protocols gives an empty
    // string unless the enumeration lists that very value.
    for (const auto& entry : norv::metadata::MetadataFor<sys::CommsProtocol>::value.entries)
        if (entry.value == protocol)
            return Utility::prettyName(entry.name);
    return std::string();
}

bool repairOdometer(tnv::Odometer& record)
{
    // The test is for positive infinity alone: NaN, negative infinity and zero pass through
    // unchanged.
    constexpr float INF = std::numeric_limits<float>::infinity();
    bool repaired = false;
    if (record.uncertainty == INF)
    {
        record.uncertainty = 1.0f;
        repaired = true;
    }
    if (record.scaling == INF)
    {
        record.scaling = 1.0f;
        repaired = true;
    }
    return repaired;
}

bool odometerValid(const tnv::Odometer& record, NumberInputState& scaling, NumberInputState& uncertainty)
{
    if (record.mode == tnv::Odometer::Mode::DISABLED)
        return true; // the inputs are hidden and not sent as a pair the device checks
    // Both inputs are validated before the results are joined. Written as one && expression, a bad
    // scaling would keep the uncertainty input from being validated at all.
    const bool scalingOk     = scaling.validate(record.scaling);
    const bool uncertaintyOk = uncertainty.validate(record.uncertainty);
    return scalingOk && uncertaintyOk;
}

std::vector<norv::DeviceFeatures::SensorRange> sensorRanges(const norv::DeviceFeatures& features, uint8_t sensor)
{
    std::vector<norv::DeviceFeatures::SensorRange> out;
    // A sensor without entries gives two equal iterators and so an empty list, which the editor
    // treats like a single range: no row is drawn.
    const auto found = features.sensorRanges.equal_range(tnv::SensorRangeType(sensor));
    for (auto it = found.first; it != found.second; ++it)
        out.push_back(it->second);
    return out;
}

const char* sensorRangeUnit(uint8_t sensor)
{
    switch (tnv::SensorRangeType(sensor))
    {
    case tnv::SensorRangeType::ACCEL: return "g";
    case tnv::SensorRangeType::GYRO: return "°/s";
    case tnv::SensorRangeType::MAG: return "gauss";
    case tnv::SensorRangeType::PRESS: return "hPa";
    default: return "";
    }
}

std::string sensorRangePreview(const std::vector<norv::DeviceFeatures::SensorRange>& ranges, uint8_t setting)
{
    // The record stores the setting code, not the range, so the code is looked up to show the
    // physical value that belongs to it.
    for (const auto& range : ranges)
        if (range.setting == setting)
            return Utility::formatStringToTempUiBuffer("%g", double(range.range));
    return std::string();
}

//============================================================================
// Port speeds
//============================================================================

CommSpeedShared::CommSpeedShared()
{
    // The order is the preference: the per-port command comes before the UART baud rate command.
    widgets.push_back(std::make_unique<CommSpeed>());
    widgets.push_back(std::make_unique<UartBaudrate>());
}

// Shared by both speed editors. It writes the picked rate straight into the caller's record and
// leaves markEdited to the caller, which knows the entry's index. The combo has one fixed ID, so a
// caller that draws it more than once has to push an ID of its own around each call, as CommSpeed
// does.
bool CommSpeedShared::drawBaudSelector(Device::NorvDevice& device, unsigned int& baud, unsigned char port)
{
    const auto features = device.featuresSnapshot();
    const auto rates    = baudRateList(features.get(), port);
    // A snapshot: the link may be replaced by its thread while we look at it.
    const auto connection = device.connectionSnapshot();
    const bool locked     = baudRateLocked(connection ? connection->type().c_str() : nullptr, port);

    bool picked = false;
    ImGui::BeginDisabled(locked);
    char preview[16];
    // The preview comes from the record, not from the list, so a current rate that the list lacks
    // is still shown; then no item is highlighted.
    std::snprintf(preview, sizeof(preview), "%u", baud);
    if (BeginTopMostCombo("##Baud Selector", preview))
    {
        for (uint32_t rate : rates)
        {
            char item[16];
            std::snprintf(item, sizeof(item), "%u", rate);
            if (Selectable(item, rate == baud))
            {
                baud   = rate;
                picked = true;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
    if (locked)
        SetItemTopMostTooltip("%s", BAUD_LOCKED_TOOLTIP);
    ImGui::Spacing();
    return picked;
}

void UartBaudrate::drawControls(Device::NorvDevice& device)
{
    // This record names no port, so the rate list and the TCP lock are those of the main port.
    if (CommSpeedShared::drawBaudSelector(device, value->baud, norv::MAIN))
        markEdited(true);
    noteEditorItem(title(), "baud");
}

void CommSpeed::drawControls(Device::NorvDevice& device)
{
    for (size_t i = 0; i < copies(); ++i)
    {
        norv::commands_base::CommSpeed& record = copy(i);
        char name[16];
        commPortName(record.port, name, sizeof(name));
        SubSectionHeading(name);
        ImGui::PushID(name);
        if (CommSpeedShared::drawBaudSelector(device, record.baud, record.port))
            markEdited(true, i);
        noteEditorItem(title(), name);
        ImGui::PopID();
    }
}

//============================================================================
// Interface control
//============================================================================

bool beginSubSectionTable(const char* name, int columns)
{
    // The heading appears even when BeginTable returns false. The caller may call EndTable only
    // after a true result.
    SubSectionHeading(name);
    return ImGui::BeginTable(name, columns, ImGuiTableFlags_SizingStretchSame);
}

void InterfaceControl::tableSetupColumns(Parsers parsers)
{
    auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
    ImGui::TableSetupColumn("Interface", ImGuiTableColumnFlags_WidthFixed, 80.0f);
    // ImGui copies the column label during the call, so the temporary string behind c_str() may
    // die right after it. The columns have to be declared before TableHeadersRow, which draws
    // their names.
    for (const auto& parser : parsers)
        ImGui::TableSetupColumn(protocolName(parser.protocol).c_str(), ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableHeadersRow();
}

bool InterfaceControl::drawNextColumn(uint32_t* protocols, uint32_t protocol, bool disabled)
{
    // A false result means the column is not visible; the checkbox is then skipped and the mask
    // stays as it was.
    if (!ImGui::TableNextColumn())
        return false;
    ImGui::PushID(protocolName(protocol).c_str());
    // Greyed cells show the bit as it is: the toolkit's disabled flag
    // checkbox would clear it.
    ImGui::BeginDisabled(disabled);
    const bool toggled = CheckboxFlags("##enabled", protocols, protocol, true);
    ImGui::EndDisabled();
    ImGui::PopID();
    return toggled;
}

bool InterfaceControl::drawProtocols(const Counts& previous, Parsers parsers, uint32_t* protocols, Counts& current,
                                     bool mainPort, const char* row)
{
    bool changed = false;
    // The cells are judged by the previous frame's counts and counted anew for the next one.
    // Counting and judging in the same pass would make the result depend on row order, since upper
    // rows would not yet know what lower rows carry. In the first frame the counts are empty, so a
    // cell is limited only if its parser count is zero.
    for (const auto& parser : parsers)
    {
        const uint32_t p     = parser.protocol;
        const auto     found = previous.find(p);
        const uint32_t count = found == previous.end() ? 0 : found->second;
        const ProtocolCell cell = protocolCell(p, parser.count, count, (*protocols & p) == p, mainPort);
        // The |= keeps drawing the remaining cells after a change; a short-circuiting || would
        // drop them from the row for that frame.
        changed |= drawNextColumn(protocols, p, cell != ProtocolCell::ENABLED);
        if (row)
        {
            char key[64];
            std::snprintf(key, sizeof(key), "%s/%s", row, protocolName(p).c_str());
            noteEditorItem("Interface Control", key);
        }
        if (cell == ProtocolCell::REQUIRED)
            SetItemTopMostTooltip("%s", REQUIRED_TOOLTIP);
        else if (cell == ProtocolCell::LIMITED)
            SetItemTopMostTooltip("%s", protocolLimitText(protocolName(p).c_str(), parser.count).c_str());
        // Counted after the checkbox, so a tick made in this frame is already included. With a
        // limit of 1, clearing the one row that carries a protocol leaves its count at 0 and frees
        // the other rows in the next frame.
        if ((*protocols & p) == p)
            ++current[p];
    }
    return changed;
}

void InterfaceControl::drawTable(const char* name, Parsers parsers, bool incoming, Counts& counts)
{
    // One column more than there are parsers, for the port name. When the table is not drawn, the
    // counts of the last drawn frame stay in place.
    if (!beginSubSectionTable(name, int(parsers.size()) + 1))
        return;
    tableSetupColumns(parsers);
    Counts current;
    for (size_t i = 0; i < copies(); ++i)
    {
        sys::InterfaceControl& record = copy(i);
        const std::string      port   = interfaceName(uint8_t(record.port));
        ImGui::PushID(port.c_str());
        ImGui::PushID(int(i)); // ports outside the enumeration share the empty name
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        {
            auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
            ImGui::TextUnformatted(port.c_str());
        }
        // A reference into the pending record: the checkboxes flip bits of the chosen direction in
        // place.
        uint32_t& protocols = incoming ? record.protocols_incoming.value : record.protocols_outgoing.value;
        char row[48];
        std::snprintf(row, sizeof(row), "%s/%s", name, port.c_str());
        if (drawProtocols(counts, parsers, &protocols, current, record.port == sys::CommsInterface::MAIN, row))
            markEdited(true, i);
        ImGui::PopID();
        ImGui::PopID();
    }
    // Swapped only after the last row, so that the whole table is judged against the same set of
    // counts.
    counts.swap(current);
    ImGui::EndTable();
}

void InterfaceControl::drawControls(Device::NorvDevice& device)
{
    const auto  features   = device.featuresSnapshot();
    const auto* interfaces = features ? features->staticCapabilities.interfaces : nullptr;
    if (!interfaces || interfaces->interfaces.empty())
        return;
    // Input and output keep separate counts, so a parser limit reached in one direction does not
    // grey cells of the other.
    drawTable("Input", interfaces->inputParsers, true, inputCounts);
    ImGui::Separator();
    drawTable("Output", interfaces->outputParsers, false, outputCounts);
}

//============================================================================
// Odometer
//============================================================================

Odometer::Odometer() : modeEnum(&norv::metadata::MetadataFor<tnv::Odometer::Mode>::value)
{
    scalingInput().label = Utility::prettyName("scaling");
    scalingInput().setNotEqualToLimits(0, 3);
    uncertaintyInput().label = Utility::prettyName("uncertainty");
    uncertaintyInput().setGreaterThanLowLimit(0, 3);
}

void Odometer::drawControls(Device::NorvDevice& device)
{
    tnv::Odometer& record = *value;
    // The repair goes into the pending value unmarked: it is not the user's edit.
    if (repairOdometer(record) && !blocked())
    {
        // The cached entry gets the same repair, under the cache lock; otherwise it would go on
        // holding infinity while the editor shows 1. While editing is blocked only the pending
        // value is repaired and the cache is left alone.
        Device::Config&             config = device.config();
        std::lock_guard<std::mutex> lock(config.mutex());
        // Index 0 with lower_bound finds the first odometer entry whatever its index. When there
        // is none, the search lands on a later command's entry or the end, hence the two tests
        // that follow.
        const auto entry = config.entries().lower_bound(norv::DescriptorId(tnv::Odometer::DESCRIPTOR, 0));
        if (entry != config.entries().end() && norv::DescriptorId(entry->first).descriptor() == tnv::Odometer::DESCRIPTOR)
            if (auto* cached = std::any_cast<tnv::Odometer>(&entry->second.value))
                repairOdometer(*cached);
    }

    const auto* current = findEnumEntry(*modeEnum, uint32_t(record.mode));
    const std::string preview = current ? Utility::prettyName(current->name) : std::string();
    const bool open = BeginTopMostCombo("##OdometerModeSelector", preview.c_str());
    noteEditorItem(title(), "mode");
    if (open)
    {
        for (const auto& entry : modeEnum->entries)
        {
            if (Selectable(Utility::prettyName(entry.name).c_str(), entry.value == uint32_t(record.mode)))
            {
                record.mode = tnv::Odometer::Mode(entry.value);
                // A mode change alters which rules apply: DISABLED makes the entry valid whatever
                // the numbers are, and leaving it puts both numbers under validation again.
                markEdited(odometerValid(record, scalingInput(), uncertaintyInput()));
            }
        }
        ImGui::EndCombo();
    }

    if (record.mode != tnv::Odometer::Mode::DISABLED)
    {
        SubSectionHeading("Encoder Options");
        if (initializeNumberInputTable(inputs, 2, 1, true))
        {
            float* fields[2] = {&record.scaling, &record.uncertainty};
            bool   committed = false;
            for (int r = 0; r < 2; ++r)
            {
                ImGui::TableNextRow();
                // Both rows are drawn before validation, because the mark covers the pair: a good
                // scaling does not make the entry valid while the uncertainty is bad.
                committed |= NumberInput(inputs[r], *fields[r], {}, true, true);
                noteEditorItem(title(), r == 0 ? "scaling" : "uncertainty");
            }
            ImGui::EndTable();
            if (committed)
                markEdited(odometerValid(record, scalingInput(), uncertaintyInput()));
        }
    }
    ImGui::Spacing();
}

//============================================================================
// Sensor range
//============================================================================

SensorRange::SensorRange() : sensorTypeEnum(&norv::metadata::MetadataFor<tnv::SensorRangeType>::value) {}

float SensorRange::getLongestLabelLength(const std::vector<uint8_t>& types) const
{
    float widest = 0.0f;
    // Measured over the types passed in, including sensors whose row is later skipped, so the
    // combos line up in one column. A type without an enumeration entry adds no width.
    for (uint8_t type : types)
    {
        const auto* entry = sensorTypeEnum ? findEnumEntry(*sensorTypeEnum, type) : nullptr;
        const std::string name = entry ? Utility::prettyName(entry->name) : std::string();
        widest = std::max(widest, ImGui::CalcTextSize(name.c_str()).x);
    }
    return widest;
}

void SensorRange::drawControls(Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    if (!features)
        return;
    const float labelWidth = getLongestLabelLength(features->getSupportedSensorRangeTypes());
    for (size_t i = 0; i < copies(); ++i)
    {
        tnv::SensorRange& record = copy(i);
        const uint8_t     sensor = uint8_t(record.sensor);
        const auto        ranges = sensorRanges(*features, sensor);
        if (ranges.size() < 2)
            continue; // nothing to choose
        const std::string preview = sensorRangePreview(ranges, record.setting);
        const auto*       entry   = sensorTypeEnum ? findEnumEntry(*sensorTypeEnum, sensor) : nullptr;
        const std::string name    = entry ? Utility::prettyName(entry->name) : std::string();

        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(name.c_str());
        ImGui::SameLine(labelWidth + ImGui::GetStyle().ItemSpacing.x);
        // The unit is the visible label; the sensor keeps rows of one unit apart.
        char label[32];
        std::snprintf(label, sizeof(label), "%s##%u", sensorRangeUnit(sensor), unsigned(sensor));
        const bool open = BeginTopMostCombo(label, preview.c_str());
        noteEditorItem(title(), name.c_str());
        if (!open)
            continue;
        for (const auto& range : ranges)
        {
            // Scoped by the setting code, so two ranges that print the same "%g" text still have
            // different IDs.
            ImGui::PushID(range.setting);
            if (Selectable(Utility::formatStringToTempUiBuffer("%g", double(range.range)), range.setting == record.setting))
            {
                record.setting = range.setting;
                markEdited(true, i);
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
}

} // namespace Widget
