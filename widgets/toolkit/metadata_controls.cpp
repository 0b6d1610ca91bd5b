/*
 * Builds ImGui editors and labels from metadata tables, so names, choices, help and units come
 * from the protocol description. The editors write through the caller's pointer only when the user
 * clicks and return true for that frame, which lets callers react to a change. parameterUnit()
 * extracts a unit from help text, and valueUnits() and numberLabel() build on it. gpioCombo()
 * takes its texts from gpioPinName().
 */
#include "widgets/toolkit/metadata_controls.h"

#include "app/text_format.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/theme.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <cstdio>
#include <utility>
#include <string>

namespace Widget {

namespace {
constexpr const char* INVALID_TEXT = "Invalid";

bool allowedValue(norv::metadata::Span<uint32_t> allowed, uint32_t value)
{
    // An empty list means no restriction, not that nothing is allowed.
    if (allowed.empty())
        return true;
    for (uint32_t a : allowed)
        if (a == value)
            return true;
    return false;
}

// Belongs directly after the control it explains. The "%s" keeps a percent sign in the help from
// being read as a format.
void helpTooltip(const char* help)
{
    if (help && *help)
        SetItemTopMostTooltip("%s", help);
}
} // namespace

const norv::metadata::EnumInfo::Entry* findEnumEntry(const norv::metadata::EnumInfo& info, uint32_t value)
{
    for (const auto& entry : info.entries)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

bool norvEnum(uint32_t* value, const norv::metadata::EnumInfo& info, const norv::metadata::ParameterInfo* parameter,
              norv::metadata::Span<uint32_t> allowed)
{
    if (!value)
        return false;
    const char* rawName = (parameter && parameter->name && *parameter->name) ? parameter->name : info.name;
    const std::string label = Utility::prettyName(rawName);
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine();

    const auto* current = findEnumEntry(info, *value);
    // A value the list does not hold is named with its number: "<Invalid>"
    // alone says nothing of what the unit holds.
    const std::string preview =
        current ? Utility::prettyName(current->name) : std::string(INVALID_TEXT) + " value " + std::to_string(*value);
    // Text after "##" is not shown but still forms the ID, as the label is already drawn above.
    // Two editors of the same name in one ID scope would share it.
    const std::string id = "##" + label;
    const bool open = BeginTopMostCombo(id.c_str(), preview.c_str());
    // Comes before the early return so that a closed combo has its help too.
    if (parameter)
        helpTooltip(parameter->help);
    if (!open)
        return false;
    bool changed = false;
    for (size_t i = 0; i < info.entries.size(); ++i)
    {
        const auto& entry = info.entries[i];
        if (!allowedValue(allowed, entry.value))
            continue;
        // The index keeps entries apart when their display names are equal.
        ImGui::PushID(static_cast<int>(i));
        if (Selectable(Utility::prettyName(entry.name).c_str(), entry.value == *value))
        {
            *value = entry.value;
            changed = true;
        }
        helpTooltip(entry.help);
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

bool norvBits(uint32_t* value, const norv::metadata::BitfieldInfo& info, uint32_t shownMask, bool valid,
              const char* errorText)
{
    if (!value)
        return false;
    bool changed = false;
    for (size_t i = 0; i < info.entries.size(); ++i)
    {
        const auto& entry = info.entries[i];
        const uint32_t mask = entry.value;
        // An empty mask would always pass the ticked test below, since (value & 0) == 0.
        if (mask == 0 || (mask & shownMask) == 0)
            continue;
        // For a mask of 0x6, a value of 0x2 shows unticked. Ticking sets both bits, and unticking
        // clears both, including a bit that another entry shares.
        bool ticked = (*value & mask) == mask;
        // Fixed before the checkbox runs: a click changes `ticked`, and the pop must match the
        // push.
        const bool errorStyle = !valid && ticked;
        ImGui::PushID(static_cast<int>(i));
        if (errorStyle)
            theme()[Application::Theme::ERROR_TEXT].push();
        if (checkbox(entry.name, &ticked, ""))
        {
            *value = ticked ? (*value | mask) : (*value & ~mask);
            changed = true;
        }
        if (errorStyle)
            theme()[Application::Theme::ERROR_TEXT].pop();
        if (!valid)
        {
            if (errorText && *errorText && isItemHoveredFor(0.0f) && BeginTopMostTooltip())
            {
                ImGui::TextColored(COLOR_ERROR, "%s", errorText);
                ImGui::EndTooltip();
            }
        }
        else
        {
            helpTooltip(entry.help);
        }
        ImGui::PopID();
    }
    return changed;
}

bool checkbox(const norv::metadata::ParameterInfo* parameter, bool* value)
{
    if (!parameter)
        return false;
    return checkbox(parameter->name, value, parameter->help ? parameter->help : "");
}

bool checkbox(const norv::metadata::ParameterInfo* parameter, uint8_t* value)
{
    if (!parameter || !value)
        return false;
    // A stored 2 shows unticked and stays 2 until a click, which makes it 1.
    bool ticked = *value == 1;
    if (!checkbox(parameter, &ticked))
        return false;
    *value = ticked ? 1 : 0;
    return true;
}

std::string gpioPinName(const norv::Capabilities::Gpio& gpio, size_t position, bool withConnector)
{
    char text[96];
    // Positions count from 1. The empty result tells gpioCombo() that the model has no such pin.
    if (position == 0 || position > gpio.pins.size())
        return {};
    const auto& pin = gpio.pins[position - 1];
    const uint32_t connector = pin.connector.index;
    // The connector index counts from 1 as well; when it is out of range or its connector has no
    // name, the short form is used.
    if (withConnector && connector >= 1 && connector <= gpio.connectors.size() && gpio.connectors[connector - 1].name)
        std::snprintf(text, sizeof(text), "GPIO %zu (%s.%u)", position, gpio.connectors[connector - 1].name,
                      pin.connectorPin.index);
    else
        std::snprintf(text, sizeof(text), "GPIO %zu", position);
    return text;
}

bool gpioCombo(const char* label, const norv::Capabilities::Gpio& gpio, velmora::Id* pin, bool withConnector)
{
    if (!pin)
        return false;
    const bool none = pin->index == pin->group;
    std::string preview = none ? std::string("Select...") : gpioPinName(gpio, pin->index, withConnector);
    // A number beyond the model's pins is still shown, so the user sees what is stored although no
    // row matches it.
    if (preview.empty())
    {
        char text[32];
        std::snprintf(text, sizeof(text), "GPIO %u", pin->index);
        preview = text;
    }
    if (!BeginTopMostCombo(label, preview.c_str()))
        return false;
    bool changed = false;
    for (size_t position = 1; position <= gpio.pins.size(); ++position)
    {
        ImGui::PushID(static_cast<int>(position));
        if (Selectable(gpioPinName(gpio, position, withConnector).c_str(), !none && pin->index == position))
        {
            pin->index = static_cast<uint32_t>(position);
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

std::string parameterUnit(const norv::metadata::ParameterInfo* parameter)
{
    if (!parameter || !parameter->help)
        return {};
    const std::string help = parameter->help;
    // The last '[' counts, so earlier brackets in the help do no harm: "Limit [0 to 5] of speed
    // [m/s; at rest]" yields "m/s; at rest", which the next step cuts to "m/s".
    const size_t open = help.rfind('[');
    const size_t close = open == std::string::npos ? std::string::npos : help.find(']', open);
    if (close == std::string::npos)
        return {};
    std::string unit = help.substr(open + 1, close - open - 1);
    // Without a separator the search gives npos, and erasing from there would throw; the minimum
    // makes it erase nothing.
    unit.erase(std::min(unit.size(), unit.find_first_of(";,")));
    static const std::pair<const char*, const char*> SHORT[] = {
        {"radians/second", "rad/s"}, {"radians/sec", "rad/s"}, {"radians", "rad"}, {"degrees", "deg"},
        {"meters", "m"}, {"meters/second", "m/s"}, {"meters/second^2", "m/s\u00b2"}, {"seconds", "s"},
        {"milliseconds", "ms"}, {"microseconds", "\u00b5s"}, {"nanoseconds", "ns"}, {"seconds/second", "s/s"},
        {"Gauss", "gauss"}, {"g*sec", "g\u00b7s"}, {"mBar", "mbar"}, {"milliBar", "mbar"}, {"m/s^2", "m/s\u00b2"},
        // The device's documentation gives none: say so rather than leave a bare number.
        {"unit not stated", "(unit not stated)"},
    };
    // Whole spellings are compared, so "meters" does not touch "meters/second". A unit not in the
    // table is returned as written.
    for (const auto& [spelled, shown] : SHORT)
        if (unit == spelled)
            return shown;
    return unit;
}

std::string parameterUnit(const norv::metadata::StructInfo& record, const char* name)
{
    for (const norv::metadata::ParameterInfo& p : record.parameters)
        if (std::string(p.name) == name)
            return parameterUnit(&p);
    return {};
}

std::vector<std::string> valueUnits(const norv::metadata::StructInfo& record, size_t count)
{
    std::vector<std::string> units;
    for (const norv::metadata::ParameterInfo& p : record.parameters)
    {
        // `typeInfo` is read as a record only under this type code; other parameters take their
        // width from `count`, with 0 counting as 1.
        const auto* members = p.typeCode == norv::metadata::TYPE_STRUCT
                                  ? static_cast<const norv::metadata::StructInfo*>(p.typeInfo)
                                  : nullptr;
        const size_t width = members ? std::max<size_t>(1, members->parameters.size()) : std::max<uint32_t>(1, p.count);
        // Never grows past `count`, and the inner minimum keeps the unsigned subtraction from
        // wrapping. With `count` 5, a three-member record in m/s and then a single value in s give
        // m/s three times, s, and one empty text from the resize.
        units.insert(units.end(), std::min(width, count - std::min(count, units.size())), parameterUnit(&p));
        if (units.size() >= count)
            break;
    }
    units.resize(count);
    return units;
}

std::string numberLabel(const norv::metadata::ParameterInfo* parameter)
{
    if (!parameter)
        return {};
    const std::string unit = parameterUnit(parameter);
    // A parameter without a unit gets its plain name, with no trailing "##".
    return Utility::prettyName(parameter->name) + (unit.empty() ? "" : "##" + unit);
}

} // namespace Widget
