#include "config-files/import_export_tables.h"

#include "app/state.h"
#include "app/text_format.h"
#include "config-files/import_export_state.h"
#include "widgets/toolkit/controls.h"
#include "protocol/generated/set_numbers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Widget {

namespace {

using Definitions = Utility::NorvDefinitions;

std::string hexIndex(uint16_t index)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%02X", unsigned(index));
    return text;
}

// The command's first parameter after the function selector.
const Definitions::ParameterInfo* firstParameter(const Definitions::FieldInfo& field)
{
    const size_t first = field.functions != 0 ? 1 : 0;
    return field.parameters.size() > first ? &field.parameters[first] : nullptr;
}

// A data set's name for a message-format entry; "" when there is none.
std::string dataSetLabel(uint8_t set, uint16_t index, const Definitions& definitions)
{
    char text[128];
    if (norv_is_gnss_data_descriptor_set(set) && set != norv::sets::DATA_GNSS)
    {
        const Definitions::DescriptorSetInfo* gnss = definitions.findDescriptorSet(norv::sets::DATA_GNSS);
        if (!gnss || gnss->name.empty())
            return {};
        std::snprintf(text, sizeof(text), "%s %u", gnss->name.c_str(), unsigned(index & 0x0F));
        return text;
    }
    const Definitions::DescriptorSetInfo* info = definitions.findDescriptorSet(set);
    if (!info || info->name.empty())
        return {};
    std::snprintf(text, sizeof(text), "%s", Utility::setDisplayName(info->name.c_str()).c_str());
    return text;
}

} // namespace

std::string getSelectorLabel(const norv::DescriptorId& id)
{
    return getSelectorLabel(id, Application::getNorvDefinitions());
}

std::string getSelectorLabel(const norv::DescriptorId& id, const Definitions& definitions)
{
    const uint8_t  set   = id.descriptorSet();
    const uint8_t  field = id.fieldDescriptor();
    const uint16_t index = id.index();
    const uint8_t  low   = uint8_t(index);
    const uint8_t  high  = uint8_t(index >> 8);
    const uint16_t key   = uint16_t(set) << 8 | field;

    std::string label;
    char        text[128];
    switch (key)
    {
    case 0x0109: case 0x0C2B: case 0x0C2E: case 0x0C2F: case 0x0C41: case 0x0D54: case 0x1301:
        if (const Definitions::FieldInfo* info = definitions.findField(set, field, true, false))
            if (const Definitions::ParameterInfo* p = firstParameter(*info))
            {
                std::snprintf(text, sizeof(text), "%s %hu", p->name.c_str(), index);
                label = text;
            }
        break;
    case 0x0C52: case 0x0D50:
        if (const Definitions::FieldInfo* info = definitions.findField(set, field, true, false))
            if (const Definitions::ParameterInfo* p = firstParameter(*info);
                p && p->type == Definitions::Type::Enum && p->enumInfo)
                if (const char* name = p->enumInfo->nameForValue(index))
                {
                    std::snprintf(text, sizeof(text), "%s", name);
                    label = text;
                }
        break;
    case 0x0C0F:
        label = dataSetLabel(low, index, definitions);
        break;
    case 0x0C11:
        if (norv_is_data_descriptor_set(low))
            label = dataSetLabel(low, index, definitions);
        else if (low >= 1 && low <= 3)
            label = low == 1 ? "Legacy IMU" : low == 2 ? "Legacy GNSS" : "Legacy Filter";
        break;
    case 0x0C50:
        if (const Definitions::FieldInfo* info = definitions.findField(norv::sets::DATA_SENSOR, low, true, false))
            label = displayName(info->name);
        break;
    case 0x0C54:
        if (const Definitions::FieldInfo* info = definitions.findField(high, low, true, false))
            label = displayName(info->name);
        break;
    default: break;
    }
    if (label.empty())
        return hexIndex(index);
    return label.substr(0, sizeof(text) - 1);
}

std::string displayName(const std::string& definitionsName)
{
    const auto identifierChar = [](char c) {
        return c == '_' || std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    };
    const bool identifier =
        !definitionsName.empty() && std::all_of(definitionsName.begin(), definitionsName.end(), identifierChar);
    return identifier ? Utility::prettyName(definitionsName.c_str()) : definitionsName;
}

std::string settingDisplayName(norv::CompositeDescriptor descriptor, const Definitions& definitions)
{
    const Definitions::FieldInfo* info =
        definitions.findField(descriptor.descriptorSet, descriptor.fieldDescriptor, false, false);
    return info ? displayName(info->name) : std::string();
}

std::string issueCommandName(const norv::DescriptorId& id, const Definitions& definitions)
{
    const std::string name = settingDisplayName(id.descriptor(), definitions);
    if (!name.empty())
        return name;
    char text[32];
    std::snprintf(text, sizeof(text), "0x%02X,0x%02X 0x%02X", unsigned(id.descriptorSet()),
                  unsigned(id.fieldDescriptor()), unsigned(id.index()));
    return text;
}

ImVec2 calculateTableWindowSize()
{
    const float available = ImGui::GetContentRegionAvail().x;
    return ImVec2(available > 690.0f ? available : 690.0f, 200.0f);
}

float calculateTableWidth(uint8_t count)
{
    float width = ImGui::GetContentRegionAvail().x;
    if (count > 1)
        width = (width - float(count - 1) * ImGui::GetStyle().ItemSpacing.x) / float(count);
    return std::clamp(width, 300.0f, 550.0f);
}

namespace {

template<class Rows, bool Pairs>
void drawTable(float width, const char* title, const Rows& rows)
{
    char id[64];
    std::snprintf(id, sizeof(id), "%s Error Table", title);
    const ImGuiTableFlags flags = ImGuiTableFlags_BordersOuterH | ImGuiTableFlags_BordersOuterV |
                                  ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_ScrollX |
                                  ImGuiTableFlags_ScrollY;
    if (!ImGui::BeginTable(id, Pairs ? 2 : 1, flags, ImVec2(width, 0), 0.0f))
        return;
    char header[64];
    std::snprintf(header, sizeof(header), "%s:", title);
    ImGui::TableSetupColumn(header);
    if constexpr (Pairs)
        ImGui::TableSetupColumn("Reason:");
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableHeadersRow();
    ImGui::TableNextRow();
    for (const auto& row : rows)
    {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        if constexpr (Pairs)
        {
            ImGui::TextUnformatted(row.first.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.second.c_str());
        }
        else
            ImGui::TextUnformatted(row.c_str());
    }
    ImGui::EndTable();
}

} // namespace

void drawErrorTable(float width, const char* title, const std::vector<std::string>& rows)
{
    drawTable<std::vector<std::string>, false>(width, title, rows);
}

void drawErrorTable(float width, const char* title, const std::vector<std::pair<std::string, std::string>>& rows)
{
    drawTable<std::vector<std::pair<std::string, std::string>>, true>(width, title, rows);
}

void ImportExportState::drawWarnings(const std::string& title)
{
    if (notInFileWarnings.empty() && notSupportedWarnings.empty())
        return;
    ImGui::PushID(this);
    SubSectionHeading(title.c_str(), "");
    char id[64];
    std::snprintf(id, sizeof(id), "Import Export Warning Tables##%p", static_cast<void*>(this));
    if (ImGui::BeginChild(id, calculateTableWindowSize(), false, 0))
    {
        if (notSupportedWarnings.empty())
            drawErrorTable(calculateTableWidth(1), "Not in File", notInFileWarnings);
        else if (notInFileWarnings.empty())
            drawErrorTable(calculateTableWidth(1), "Not Supported", notSupportedWarnings);
        else
        {
            const float width = calculateTableWidth(2);
            drawErrorTable(width, "Not in File", notInFileWarnings);
            ImGui::SameLine(0, -1);
            drawErrorTable(width, "Not Supported", notSupportedWarnings);
        }
    }
    ImGui::EndChild();
    ImGui::PopID();
}

void ImportExportState::drawErrors(const std::string& title) const
{
    if (errorRows.empty())
        return;
    ImGui::PushID(this);
    SubSectionHeading(title.c_str(), "");
    if (ImGui::BeginChild("Import Export Error Tables", calculateTableWindowSize(), false, 0))
        drawErrorTable(calculateTableWidth(1), "Failed", errorRows);
    ImGui::EndChild();
    ImGui::PopID();
}

} // namespace Widget
