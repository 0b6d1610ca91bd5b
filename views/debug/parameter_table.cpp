// The packet builder's parameter tree and table: one node per parameter of
// the field's definition, each knowing its bytes in the payload, so that
// typed values and the hexadecimal payload follow each other.
#include "views/debug/parameter_table.h"

#include "views/debug/packet_builder.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/number_input.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <string>
#include <type_traits>

namespace Widget {

using Defs = Utility::NorvDefinitions;
using Kind = Defs::Type::Kind;
using Builder = PacketBuilder;

namespace {

// The kind a value is stored and sent as: enums and bit fields by their
// underlying type; None when that is not known.
Kind storageKind(const Defs::ParameterInfo& info)
{
    if (info.type == Kind::Enum)
        return info.enumInfo && Defs::Type::isBasic(info.enumInfo->type) ? info.enumInfo->type : Kind::None;
    if (info.type == Kind::Bitfield)
        return info.bitfieldInfo && Defs::Type::isBasic(info.bitfieldInfo->type) ? info.bitfieldInfo->type
                                                                                   : Kind::None;
    return info.type;
}

const std::vector<Defs::ParameterInfo>* memberDefinitions(const Defs::ParameterInfo& info)
{
    if (info.type == Kind::Struct && info.structInfo)
        return &info.structInfo->parameters;
    if (info.type == Kind::Union && info.unionInfo)
        return &info.unionInfo->variants;
    return nullptr;
}

const char* baseName(Kind kind)
{
    static const char* const NAMES[] = {"None", "Bool", "U8",     "S8",   "U16",      "S16",    "U32",  "S32",
                                        "U64",  "S64",  "Float", "Double", "Enum", "Bitfield", "Struct", "Union"};
    return kind <= Kind::Union ? NAMES[kind] : "Unknown";
}

const ImVec4 DARK_RED(0.545098f, 0.0f, 0.0f, 1.0f);

using RawValue = PacketBuilder::ParameterEntry::RawValue;
float  load(const RawValue& v, float) { return v.asFloat(); }
double load(const RawValue& v, double) { return v.asDouble(); }
void   store(RawValue& v, float x) { v.setFloat(x); }
void   store(RawValue& v, double x) { v.setDouble(x); }

// A cell's number input, kept per cell by its id.
Widget::NumberInputState& cellInput(const char* format)
{
    Widget::NumberInputState& state = Widget::numberInputStateFor(ImGui::GetID("##value"));
    state.format = format;
    state.width  = 120.0f;
    return state;
}

// A float or double through the toolkit's reader: exponents read, a number
// the type cannot hold (1e39 in a float) refused rather than clamped.
template<class T>
bool realInput(RawValue& value, const char* format)
{
    T x = load(value, T());
    if (!Widget::NumberInput(cellInput(format), x, {}, false, false))
        return false;
    store(value, x);
    return true;
}

// An integer of 8 to 32 bits: whole numbers of the kind's range only.
template<class T>
bool integerInput(RawValue& value, size_t bytes)
{
    const unsigned bits = unsigned(8 * bytes);
    T              x;
    if constexpr (std::is_signed_v<T>)
        x = T(int64_t(value.bits << (64 - bits)) >> (64 - bits)); // the payload's bytes, sign-extended
    else
        x = T(value.bits & (bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1));
    Widget::NumberInputState& state = cellInput("%.0lf");
    const double high = std::is_signed_v<T> ? std::ldexp(1.0, int(bits) - 1) - 1 : std::ldexp(1.0, int(bits)) - 1;
    if (!state.limitsHold || state.high != high)
    {
        state.setInclusiveLimits(std::is_signed_v<T> ? -high - 1 : 0.0, high, 0);
        state.limitsHold = true;
    }
    if (!Widget::NumberInput(state, x, {}, false, false))
        return false;
    value.bits = uint64_t(int64_t(x));
    return true;
}

} // namespace

// --- raw values -------------------------------------------------------------

float Builder::ParameterEntry::RawValue::asFloat() const
{
    const uint32_t low = uint32_t(bits);
    float v;
    std::memcpy(&v, &low, sizeof v);
    return v;
}

double Builder::ParameterEntry::RawValue::asDouble() const
{
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void Builder::ParameterEntry::RawValue::setFloat(float v)
{
    uint32_t low;
    std::memcpy(&low, &v, sizeof low);
    bits = low;
}

void Builder::ParameterEntry::RawValue::setDouble(double v) { std::memcpy(&bits, &v, sizeof bits); }

bool Builder::ParameterEntry::holdsInstances() const
{
    return info && (info->type == Kind::Struct || info->type == Kind::Union);
}

size_t Builder::ParameterEntry::elementSize() const
{
    return info && !holdsInstances() ? info->size() : 0;
}

// --- tree -------------------------------------------------------------------

void Builder::createStructEntryRecursive(StructEntry& entry, const std::vector<Defs::ParameterInfo>& defs,
                                         BytesInput* payload)
{
    entry.params.clear();
    entry.complete = true;
    entry.size = 0;
    entry.value_count = 0;
    entry.params.reserve(defs.size());
    for (const Defs::ParameterInfo& def : defs)
    {
        entry.params.emplace_back();
        ParameterEntry& param = entry.params.back();
        param.info = &def;
        param.offset = entry.offset + entry.size;
        // A conditional member starts absent: the next synchronisation adds
        // it, with its bytes, once its condition is known to hold. Built
        // without bytes, a later removal would erase bytes of its neighbours.
        if (param.holdsInstances())
            resizeParameterInstancesRecursive(param, def.conditionKeyIndex == 0xFF ? def.count : 0, payload);
        else
            resizeParameterValuesRecursive(param, def.count, payload);
        entry.size += param.size;
        entry.value_count += param.count;
        entry.complete = entry.complete && param.complete;
    }
}

bool Builder::resizeParameterValuesRecursive(ParameterEntry& param, uint64_t n, BytesInput* payload)
{
    // A payload holds at most 255 bytes, so no count may ask for more values
    // (a typed counter can be any 64-bit number).
    n = std::min<uint64_t>(n, MAX_PAYLOAD);
    const size_t element = param.elementSize();
    const uint64_t count = param.values.size();
    if (payload && element > 0 && n > count)
    {
        const size_t room = MAX_PAYLOAD - std::min(MAX_PAYLOAD, payload->bytes.size());
        n = std::min<uint64_t>(n, count + room / element);
    }
    if (n == count)
        return false;
    if (payload && element > 0 && param.offset <= payload->bytes.size())
    {
        const size_t end = std::min<size_t>(param.offset + count * element, payload->bytes.size());
        if (n > count)
            payload->insert(end, size_t(n - count) * element);
        else
        {
            const size_t from = param.offset + n * element;
            if (from < end)
                payload->erase(from, end - from);
        }
        param.complete = true;
    }
    param.values.resize(size_t(n));
    param.count = n;
    param.size = n * element;
    return true;
}

bool Builder::resizeParameterInstancesRecursive(ParameterEntry& param, uint64_t n, BytesInput* payload)
{
    n = std::min<uint64_t>(n, MAX_PAYLOAD);
    if (n == param.instances.size())
        return false;
    while (param.instances.size() > n)
    {
        const StructEntry& last = param.instances.back();
        param.size -= last.size;
        param.count -= last.value_count;
        if (payload && last.offset < payload->bytes.size())
            payload->erase(last.offset, last.size);
        param.instances.pop_back();
    }
    const auto* defs = param.info ? memberDefinitions(*param.info) : nullptr;
    while (param.instances.size() < n)
    {
        StructEntry instance;
        instance.offset = param.offset + param.size;
        if (defs)
            createStructEntryRecursive(instance, *defs, payload);
        param.size += instance.size;
        param.count += instance.value_count;
        param.complete = param.complete && instance.complete;
        param.instances.push_back(std::move(instance));
    }
    return true;
}

uint64_t Builder::determineParameterCount(const StructEntry& entry, size_t index, const StructEntry* enclosing)
{
    const Defs::ParameterInfo& def = *entry.params[index].info;
    if (enclosing && def.conditionKeyIndex < enclosing->params.size())
    {
        const ParameterEntry& key = enclosing->params[def.conditionKeyIndex];
        if (!key.info || key.values.empty())
            return 0;
        const uint64_t v = key.values[0].bits;
        switch (storageKind(*key.info))
        {
        case Kind::Bool:
            if (uint8_t(v) != uint8_t(def.conditionValue))
                return 0;
            break;
        case Kind::U8:
        case Kind::S8:
        case Kind::U16:
        case Kind::S16:
            if (int16_t(v) != int16_t(def.conditionValue))
                return 0;
            break;
        default:
            return 0;
        }
    }
    if (def.count != 0)
        return def.count;
    if (def.counterIndex >= entry.params.size())
        return 0;
    const ParameterEntry& counter = entry.params[def.counterIndex];
    if (!counter.info || counter.info->count != 1 || counter.info->type < Kind::Bool ||
        counter.info->type > Kind::S64 || counter.values.empty())
        return 0;
    const uint64_t v = counter.values[0].bits;
    return counter.info->type == Kind::Bool ? uint8_t(v) : v;
}

void Builder::updateStructEntry(FieldEntry& entry, bool fromBytes)
{
    if (entry.definition)
        updateStructEntryRecursive(entry.params, entry.payload, fromBytes, nullptr);
}

void Builder::updateStructEntryRecursive(StructEntry& entry, BytesInput& payload, bool fromBytes,
                                         const StructEntry* enclosing)
{
    entry.complete = true;
    uint64_t position = entry.offset;
    entry.size = 0;
    entry.value_count = 0;
    for (size_t i = 0; i < entry.params.size(); ++i)
    {
        ParameterEntry& param = entry.params[i];
        param.offset = position;
        const uint64_t n = determineParameterCount(entry, i, enclosing);
        if (param.holdsInstances())
        {
            param.changed = resizeParameterInstancesRecursive(param, n, fromBytes ? nullptr : &payload);
            param.complete = true;
            // Inner counters may have moved the instances: lay them out again.
            param.size = 0;
            param.count = 0;
            for (StructEntry& instance : param.instances)
            {
                instance.offset = param.offset + param.size;
                updateStructEntryRecursive(instance, payload, fromBytes, &entry);
                param.complete = param.complete && instance.complete;
                param.size += instance.size;
                param.count += instance.value_count;
            }
        }
        else if (fromBytes)
        {
            resizeParameterValuesRecursive(param, n, nullptr);
            extractParameterValues(param, payload.bytes);
        }
        else if (resizeParameterValuesRecursive(param, n, &payload))
            param.changed = true;
        entry.changed = entry.changed || param.changed;
        position += param.size;
        entry.size += param.size;
        entry.value_count += param.count;
        entry.complete = entry.complete && param.complete;
    }
}

void Builder::extractParameterValues(ParameterEntry& param, const std::vector<uint8_t>& bytes)
{
    param.changed = false;
    param.complete = true;
    const Kind kind = param.info ? storageKind(*param.info) : Kind::None;
    if (!Defs::Type::isBasic(kind))
    {
        param.complete = false;
        return;
    }
    const size_t element = Defs::Type::basicSize(kind);
    for (size_t k = 0; k < param.values.size(); ++k)
    {
        auto [v, ok] = Defs::Type::extractBasicType(kind, bytes.data(), bytes.size(), param.offset + k * element);
        if (!ok)
        {
            v = 0;
            param.complete = false;
        }
        ParameterEntry::RawValue next{v};
        ParameterEntry::RawValue& slot = param.values[k];
        bool differs = slot.bits != v;
        if (kind == Kind::Float)
            differs = slot.asFloat() != next.asFloat();
        else if (kind == Kind::Double)
            differs = slot.asDouble() != next.asDouble();
        param.changed = param.changed || differs;
        slot = next;
    }
}

void Builder::insertParameterValue(const ParameterEntry& param, size_t k, std::vector<uint8_t>& bytes)
{
    const Kind kind = param.info ? storageKind(*param.info) : Kind::None;
    const size_t element = Defs::Type::basicSize(kind);
    if (element == 0 || k >= param.values.size())
        return;
    const size_t at = param.offset + k * element;
    if (at > bytes.size() || bytes.size() - at < element)
        return;
    const uint64_t v = param.values[k].bits;
    for (size_t i = 0; i < element; ++i)
        bytes[at + i] = uint8_t(v >> (8 * (element - 1 - i)));
}

std::string Builder::typeText(const StructEntry& owner, const ParameterEntry& param)
{
    const Defs::ParameterInfo& def = *param.info;
    std::string base = baseName(def.type);
    const char* qualifier = nullptr;
    if (def.type == Kind::Enum && def.enumInfo)
    {
        base = baseName(def.enumInfo->type);
        qualifier = "Enum";
    }
    else if (def.type == Kind::Bitfield && def.bitfieldInfo)
    {
        base = baseName(def.bitfieldInfo->type);
        qualifier = "Bitfield";
    }
    std::string text = qualifier ? base + " " + qualifier : base;
    if (def.count == 1)
        return text;
    const std::string n = def.count > 1 ? std::to_string(def.count)
                          : def.counterIndex < owner.params.size() ? owner.params[def.counterIndex].info->name
                                                                   : std::string("...");
    return qualifier ? text + " [" + n + "]" : text + "[" + n + "]";
}

int Builder::functionSelector(const FieldEntry& entry)
{
    if (!entry.definition || entry.definition->functions == 0 || entry.params.params.empty() ||
        entry.params.params[0].values.empty())
        return 0;
    const uint64_t s = entry.params.params[0].values[0].bits;
    return s >= 1 && s <= 5 ? int(s) : 0;
}

bool Builder::sentWithSelector(const ParameterEntry& param, int selector)
{
    return selector == 0 || (param.info && (param.info->functions >> (selector - 1)) & 1);
}

// --- table --------------------------------------------------------------------

bool Builder::drawParameterTable(FieldEntry& entry)
{
    if (!entry.definition)
        return false;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 30.0f);
    const bool edited = drawParameterTableRecursive(entry.params, functionSelector(entry), entry.payload.bytes);
    ImGui::Separator();
    return edited;
}

bool Builder::drawParameterTableRecursive(StructEntry& entry, int selector, std::vector<uint8_t>& bytes)
{
    size_t columns = 0;
    for (const ParameterEntry& param : entry.params)
        columns += param.holdsInstances() ? param.instances.size() : param.values.size();
    if (columns == 0)
        return false;
    // The table library has a column limit; the payload stays editable as bytes.
    if (columns > 64)
    {
        ImGui::TextDisabled("%zu values: edit them in the payload", columns);
        return false;
    }
    bool edited = false;
    if (ImGui::BeginTable("Parameters", int(columns), ImGuiTableFlags_SizingFixedFit))
    {
        drawParameterTableHeader(entry);
        drawParameterTableTypeRow(entry, selector);
        edited = drawParameterTableValuesRecursive(entry, selector, bytes);
        ImGui::EndTable();
    }
    return edited;
}

void Builder::drawParameterTableHeader(const StructEntry& entry)
{
    for (const ParameterEntry& param : entry.params)
    {
        const size_t n = param.holdsInstances() ? param.instances.size() : param.values.size();
        for (size_t k = 0; k < n; ++k)
        {
            const std::string caption =
                param.info->count == 1 ? param.info->name : param.info->name + "[" + std::to_string(k) + "]";
            const float width =
                param.holdsInstances() ? 140.0f * float(std::max<uint64_t>(1, param.instances[k].value_count)) : 140.0f;
            ImGui::TableSetupColumn(caption.c_str(), ImGuiTableColumnFlags_WidthFixed, width);
        }
    }
    ImGui::TableHeadersRow();
}

void Builder::drawParameterTableTypeRow(const StructEntry& entry, int selector)
{
    ImGui::TableNextRow();
    for (const ParameterEntry& param : entry.params)
    {
        if (param.values.empty() && param.instances.empty())
            continue;
        ImGui::TableNextColumn();
        const std::string text = typeText(entry, param);
        if (sentWithSelector(param, selector))
            ImGui::TextUnformatted(text.c_str());
        else
            ImGui::TextDisabled("%s", text.c_str());
    }
}

bool Builder::drawParameterTableValuesRecursive(StructEntry& entry, int selector, std::vector<uint8_t>& bytes)
{
    bool edited = false;
    ImGui::TableNextRow();
    for (size_t i = 0; i < entry.params.size(); ++i)
    {
        ParameterEntry& param = entry.params[i];
        ImGui::PushID(int(i));
        for (size_t j = 0; j < param.instances.size(); ++j)
        {
            ImGui::TableNextColumn();
            ImGui::PushID(int(j));
            if (drawParameterTableRecursive(param.instances[j], 0, bytes))
                param.changed = entry.changed = edited = true;
            ImGui::PopID();
        }
        const bool greyed = !sentWithSelector(param, selector);
        for (size_t k = 0; k < param.values.size(); ++k)
        {
            ImGui::TableNextColumn();
            ImGui::PushID(int(k));
            const bool coloured = !param.complete || greyed;
            if (coloured)
                ImGui::PushStyleColor(ImGuiCol_Text,
                                      !param.complete ? DARK_RED : ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
            const bool valueEdited = drawParameterValue(param.values[k], *param.info);
            View::noteItem((m_rowKey + param.info->name + " " + std::to_string(k)).c_str());
            if (valueEdited)
            {
                insertParameterValue(param, k, bytes);
                param.changed = entry.changed = edited = true;
            }
            if (coloured)
                ImGui::PopStyleColor();
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    return edited;
}

bool Builder::drawParameterValue(ParameterEntry::RawValue& value, const Defs::ParameterInfo& info)
{
    ImGui::SetNextItemWidth(120.0f);
    switch (info.type)
    {
    case Kind::Bool: {
        bool b = (value.bits & 0xFF) != 0;
        if (!checkbox("##value", &b))
            return false;
        value.bits = b ? 1 : 0;
        return true;
    }
    case Kind::S8: return integerInput<int32_t>(value, 1);
    case Kind::S16: return integerInput<int32_t>(value, 2);
    case Kind::S32: return integerInput<int32_t>(value, 4);
    case Kind::U8: return integerInput<uint32_t>(value, 1);
    case Kind::U16: return integerInput<uint32_t>(value, 2);
    case Kind::U32: return integerInput<uint32_t>(value, 4);
    // 64-bit values go beyond what the toolkit's reader (a double) holds
    // exactly: ImGui's 64-bit input, whose out-of-range numbers keep their
    // low-order bytes in the payload.
    case Kind::S64:
        ImGui::InputScalar("##value", ImGuiDataType_S64, &value.bits);
        return ImGui::IsItemDeactivatedAfterEdit();
    case Kind::U64:
        ImGui::InputScalar("##value", ImGuiDataType_U64, &value.bits);
        return ImGui::IsItemDeactivatedAfterEdit();
    case Kind::Float:
        return realInput<float>(value, "%.3f");
    case Kind::Double:
        return realInput<double>(value, "%.3lf");
    case Kind::Enum:
        if (info.enumInfo)
            return norvEnum(&value.bits, *info.enumInfo);
        break;
    case Kind::Bitfield:
        if (info.bitfieldInfo)
            return norvBits(&value.bits, *info.bitfieldInfo);
        break;
    default:
        break;
    }
    ImGui::TextUnformatted("<>");
    return false;
}

// --- editors over the descriptor definitions -----------------------------------

bool norvEnum(uint64_t* value, const Defs::EnumInfo& info)
{
    const char* current = info.nameForValue(*value);
    const std::string preview = current ? std::string(current) : "<Invalid> (" + std::to_string(*value) + ")";
    bool picked = false;
    if (ImGui::BeginCombo("##value", preview.c_str()))
    {
        for (const auto& [v, name] : info.entries)
        {
            const std::string label = name + " (" + std::to_string(v) + ")";
            if (ImGui::Selectable(label.c_str(), v == *value))
            {
                picked = *value != v;
                *value = v;
            }
        }
        ImGui::EndCombo();
    }
    return picked;
}

bool norvBits(uint64_t* value, const Defs::BitfieldInfo& info)
{
    bool changed = false;
    for (size_t i = 0; i < info.entries.size(); ++i)
    {
        const auto& entry = info.entries[i];
        bool set = entry.mask != 0 && (*value & entry.mask) == entry.mask;
        ImGui::PushID(int(i));
        if (ImGui::Checkbox(entry.name.c_str(), &set))
        {
            *value = set ? *value | entry.mask : *value & ~entry.mask;
            changed = true;
        }
        ImGui::PopID();
    }
    return changed;
}

} // namespace Widget
