#include "widgets/toolkit/descriptor_selector.h"

#include "app/state.h"
#include "app/text_format.h"
#include "app/ui-style/font_manager.h"
#include "protocol/device.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>

namespace Widget {

namespace {

constexpr const char* SELECT_TEXT = "Select...";
constexpr const char* UNKNOWN_TEXT = "Unknown";
constexpr const char* CUSTOM_TEXT = "<custom>";
constexpr const char* REMOVE_TEXT = "<Remove>";
// The metadata files the shared data fields (0xD0 and up) under this set.
constexpr uint8_t SHARED_DATA_SET = 0xFF;

bool isSupported(const DescriptorSelectorBase& state, uint8_t set, uint8_t field)
{
    if (!state.device)
        return true;
    const auto features = state.device->featuresSnapshot();
    return features && features->isSupported(norv::CompositeDescriptor(set, field));
}

bool setOffered(const DescriptorSelectorBase& state, uint8_t set)
{
    if (set == 0 || norv_is_reserved_descriptor_set(set))
        return false;
    return norv_is_data_descriptor_set(set) ? state.dataSets : state.commandSets;
}

// The two catalogues behind one set of pickers.
class Catalogue
{
public:
    virtual ~Catalogue() = default;
    // Sets in ascending order (reserved and shared sets left out).
    virtual void forEachSet(const std::function<void(uint8_t, const char*)>& fn) const = 0;
    virtual const char* setName(uint8_t set) const = 0;
    // Fields of a set in ascending order, the shared ones when asked.
    virtual void forEachField(uint8_t set, bool shared, const std::function<void(uint8_t, std::string)>& fn) const = 0;
    virtual bool hasField(uint8_t set, uint8_t field, bool shared) const = 0;
    virtual std::string fieldName(uint8_t set, uint8_t field, bool shared) const = 0;
    // Keeps the state's resolved pointers in step with the bound values.
    virtual void resolve() = 0;
};

class DefinitionsCatalogue : public Catalogue
{
public:
    explicit DefinitionsCatalogue(DescriptorSelectorState& state)
        : m_state(state), m_defs(state.definitions ? *state.definitions : Application::getNorvDefinitions())
    {
    }

    void forEachSet(const std::function<void(uint8_t, const char*)>& fn) const override
    {
        for (unsigned id = 1; id < Utility::NorvDefinitions::SHARED_DATA_SET; ++id)
            if (const auto* set = m_defs.findDescriptorSet(static_cast<uint8_t>(id)))
                fn(set->descriptorSet, set->name.c_str());
    }
    const char* setName(uint8_t id) const override
    {
        const auto* set = m_defs.findDescriptorSet(id);
        return set ? set->name.c_str() : nullptr;
    }
    void forEachField(uint8_t id, bool shared, const std::function<void(uint8_t, std::string)>& fn) const override
    {
        const auto* set = m_defs.findDescriptorSet(id);
        if (set)
            for (const auto& [field, info] : set->fields)
                if (!info.internal)
                    fn(field, Utility::prettyName(info.name.c_str()));
        if (shared && norv_is_data_descriptor_set(id))
            if (const auto* common = m_defs.findDescriptorSet(Utility::NorvDefinitions::SHARED_DATA_SET))
                for (const auto& [field, info] : common->fields)
                    if (!info.internal && norv_is_shared_data_field_descriptor(field))
                        fn(field, Utility::prettyName(info.name.c_str()));
    }
    bool hasField(uint8_t set, uint8_t field, bool shared) const override
    {
        return m_defs.findField(set, field, shared) != nullptr;
    }
    std::string fieldName(uint8_t set, uint8_t field, bool shared) const override
    {
        const auto* info = m_defs.findField(set, field, shared);
        return info ? Utility::prettyName(info->name.c_str()) : std::string();
    }
    void resolve() override
    {
        const uint8_t set = m_state.descriptorSet ? *m_state.descriptorSet : 0;
        const uint8_t field = m_state.fieldDescriptor ? *m_state.fieldDescriptor : 0;
        m_state.setInfo = set ? m_defs.findDescriptorSet(set) : nullptr;
        m_state.fieldInfo = (set && field) ? m_defs.findField(set, field, m_state.sharedDataFields) : nullptr;
    }

private:
    DescriptorSelectorState&        m_state;
    const Utility::NorvDefinitions& m_defs;
};

class MetadataCatalogue : public Catalogue
{
public:
    explicit MetadataCatalogue(MetadataDescriptorSelectorState& state) : m_state(state)
    {
        m_sets = state.sets.empty() ? (Application::isFullDevModeEnabled() ? norv::metadata::FULL_DESCRIPTOR_SETS
                                                                            : norv::metadata::ALL_DESCRIPTOR_SETS)
                                    : state.sets;
    }

    void forEachSet(const std::function<void(uint8_t, const char*)>& fn) const override
    {
        for (const norv::metadata::DescriptorSetInfo* set : m_sets)
            if (set && set->descriptorSet != SHARED_DATA_SET)
                fn(set->descriptorSet, set->name);
    }
    const char* setName(uint8_t id) const override
    {
        const auto* set = norv::metadata::findDescriptorSet(m_sets, id);
        return set ? set->name : nullptr;
    }
    void forEachField(uint8_t id, bool shared, const std::function<void(uint8_t, std::string)>& fn) const override
    {
        if (const auto* set = norv::metadata::findDescriptorSet(m_sets, id))
            for (const norv::metadata::FieldInfo* info : set->fields)
                if (info && !(info->functions & norv::metadata::FIELD_INTERNAL))
                    fn(info->descriptor.fieldDescriptor, displayName(*info));
        if (shared && norv_is_data_descriptor_set(id))
            if (const auto* common = norv::metadata::findDescriptorSet(norv::metadata::FULL_DESCRIPTOR_SETS,
                                                                       SHARED_DATA_SET))
                for (const norv::metadata::FieldInfo* info : common->fields)
                    if (info && norv_is_shared_data_field_descriptor(info->descriptor.fieldDescriptor))
                        fn(info->descriptor.fieldDescriptor, displayName(*info));
    }
    bool hasField(uint8_t set, uint8_t field, bool shared) const override { return find(set, field, shared) != nullptr; }
    std::string fieldName(uint8_t set, uint8_t field, bool shared) const override
    {
        const auto* info = find(set, field, shared);
        return info ? displayName(*info) : std::string();
    }
    void resolve() override
    {
        const uint8_t set = m_state.descriptorSet ? *m_state.descriptorSet : 0;
        const uint8_t field = m_state.fieldDescriptor ? *m_state.fieldDescriptor : 0;
        m_state.setInfo = set ? norv::metadata::findDescriptorSet(m_sets, set) : nullptr;
        m_state.fieldInfo = (set && field) ? find(set, field, m_state.sharedDataFields) : nullptr;
    }

private:
    static std::string displayName(const norv::metadata::FieldInfo& info)
    {
        return (info.title && *info.title) ? std::string(info.title) : Utility::prettyName(info.name);
    }
    const norv::metadata::FieldInfo* find(uint8_t set, uint8_t field, bool shared) const
    {
        if (!shared && norv_is_data_descriptor_set(set) && norv_is_shared_data_field_descriptor(field))
        {
            const auto* info = norv::metadata::findDescriptorSet(m_sets, set);
            return info ? norv::metadata::findField(*info, field, false) : nullptr;
        }
        return norv::metadata::findField(m_sets, norv::CompositeDescriptor(set, field));
    }

    MetadataDescriptorSelectorState&  m_state;
    norv::metadata::DescriptorSetList m_sets;
};

std::vector<DescriptorChoice> setChoices(const DescriptorSelectorBase& state, const Catalogue& catalogue, bool devMode)
{
    std::vector<DescriptorChoice> choices;
    catalogue.forEachSet([&](uint8_t id, const char* name) {
        if (!setOffered(state, id))
            return;
        const bool supported = isSupported(state, id, 0);
        if (supported || devMode)
            choices.push_back({id, Utility::setDisplayName(name), supported});
    });
    return choices;
}

std::vector<DescriptorChoice> fieldChoices(const DescriptorSelectorBase& state, const Catalogue& catalogue, bool devMode)
{
    std::vector<DescriptorChoice> choices;
    const uint8_t set = state.descriptorSet ? *state.descriptorSet : 0;
    if (!set)
        return choices;
    catalogue.forEachField(set, state.sharedDataFields, [&](uint8_t id, std::string name) {
        // The reply field follows every command; it is never chosen on its own.
        if (norv_is_cmd_descriptor_set(set) && norv_is_reply_field_descriptor(id))
            return;
        const bool supported = isSupported(state, set, id);
        if (supported || devMode)
            choices.push_back({id, std::move(name), supported});
    });
    return choices;
}

// "<custom>": a hexadecimal byte typed in the list.
bool customEntry(uint8_t* value)
{
    ImGui::TextUnformatted(CUSTOM_TEXT);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(60.0f);
    // Two hexadecimal digits at most: no typed value is beyond a byte, so
    // none is cut or clamped to another descriptor.
    char text[3];
    std::snprintf(text, sizeof(text), "%02X", unsigned(*value));
    if (ImGui::InputText("##custom", text, sizeof(text),
                         ImGuiInputTextFlags_CharsHexadecimal | ImGuiInputTextFlags_EnterReturnsTrue) &&
        text[0] != '\0')
    {
        *value = uint8_t(std::strtoul(text, nullptr, 16));
        ImGui::CloseCurrentPopup();
        return true;
    }
    return false;
}

bool choiceList(const std::vector<DescriptorChoice>& choices, uint8_t* value, bool devMode)
{
    bool changed = false;
    for (const DescriptorChoice& choice : choices)
    {
        char label[320];
        std::snprintf(label, sizeof(label), "%s (0x%02X)##%u", choice.name.c_str(), choice.id, choice.id);
        // In developer mode every entry is listed; the supported ones stand out.
        auto font = Application::FontManager::useVariant(devMode && choice.supported ? Application::FontManager::Medium
                                                                                     : Application::FontManager::Regular);
        if (Selectable(label, choice.id == *value))
        {
            *value = choice.id;
            changed = true;
        }
    }
    return changed;
}

bool setCombo(const char* label, DescriptorSelectorBase& state, Catalogue& catalogue)
{
    catalogue.resolve();
    if (!state.descriptorSet)
        return false;
    const uint8_t set = *state.descriptorSet;
    const char* name = set ? catalogue.setName(set) : nullptr;
    const std::string preview = set == 0 ? SELECT_TEXT : (name ? Utility::setDisplayName(name) : UNKNOWN_TEXT);
    if (!BeginTopMostCombo(label, preview.c_str()))
        return false;
    const bool devMode = Application::isDevModeEnabled();
    bool changed = choiceList(setChoices(state, catalogue, devMode), state.descriptorSet, devMode);
    if (state.customEntry)
        changed = customEntry(state.descriptorSet) || changed;
    ImGui::EndCombo();
    if (changed && *state.descriptorSet != set && state.fieldDescriptor)
        *state.fieldDescriptor = 0;
    catalogue.resolve();
    return changed;
}

bool fieldCombo(const char* label, DescriptorSelectorBase& state, Catalogue& catalogue)
{
    catalogue.resolve();
    if (!state.descriptorSet || !state.fieldDescriptor)
        return false;
    const uint8_t set = *state.descriptorSet;
    const uint8_t field = *state.fieldDescriptor;
    std::string name = (set && field) ? catalogue.fieldName(set, field, state.sharedDataFields) : std::string();
    const char* preview = field == 0 ? SELECT_TEXT : (name.empty() ? UNKNOWN_TEXT : name.c_str());
    if (!BeginTopMostCombo(label, preview))
        return false;
    const bool devMode = Application::isDevModeEnabled();
    bool changed = choiceList(fieldChoices(state, catalogue, devMode), state.fieldDescriptor, devMode);
    if (state.customEntry)
        changed = customEntry(state.fieldDescriptor) || changed;
    if (state.removeEntry && field != 0 && ImGui::Selectable(REMOVE_TEXT))
    {
        *state.fieldDescriptor = 0;
        changed = true;
    }
    ImGui::EndCombo();
    catalogue.resolve();
    return changed;
}

// Leaves of nested structures are named "parent.leaf".
void flattenParameters(const norv::metadata::StructInfo& info, const std::string& prefix, std::vector<std::string>& out,
                       int depth)
{
    for (const norv::metadata::ParameterInfo& parameter : info.parameters)
    {
        // The function selector is how a command is sent, not a quantity.
        if (parameter.accessor)
            continue;
        const std::string name = prefix + (parameter.name ? parameter.name : "");
        const bool nested = parameter.typeCode == norv::metadata::TYPE_STRUCT && parameter.typeInfo && depth < 8;
        if (nested)
        {
            flattenParameters(*static_cast<const norv::metadata::StructInfo*>(parameter.typeInfo), name + ".", out,
                              depth + 1);
            continue;
        }
        char item[256];
        std::snprintf(item, sizeof(item), "(%zu) %s", out.size() + 1, name.c_str());
        out.push_back(item);
    }
}

} // namespace

std::vector<DescriptorChoice> descriptorSetChoices(DescriptorSelectorState& state, bool devMode)
{
    DefinitionsCatalogue catalogue(state);
    return setChoices(state, catalogue, devMode);
}

std::vector<DescriptorChoice> descriptorSetChoices(MetadataDescriptorSelectorState& state, bool devMode)
{
    MetadataCatalogue catalogue(state);
    return setChoices(state, catalogue, devMode);
}

std::vector<DescriptorChoice> fieldDescriptorChoices(DescriptorSelectorState& state, bool devMode)
{
    DefinitionsCatalogue catalogue(state);
    return fieldChoices(state, catalogue, devMode);
}

std::vector<DescriptorChoice> fieldDescriptorChoices(MetadataDescriptorSelectorState& state, bool devMode)
{
    MetadataCatalogue catalogue(state);
    return fieldChoices(state, catalogue, devMode);
}

std::vector<std::string> parameterChoices(MetadataDescriptorSelectorState& state)
{
    MetadataCatalogue catalogue(state);
    catalogue.resolve();
    std::vector<std::string> items;
    if (state.fieldInfo)
        flattenParameters(*state.fieldInfo, "", items, 0);
    return items;
}

bool descriptorSetCombo(const char* label, DescriptorSelectorState& state)
{
    DefinitionsCatalogue catalogue(state);
    return setCombo(label, state, catalogue);
}

bool descriptorSetCombo(const char* label, MetadataDescriptorSelectorState& state)
{
    MetadataCatalogue catalogue(state);
    const uint8_t before = state.descriptorSet ? *state.descriptorSet : 0;
    const bool changed = setCombo(label, state, catalogue);
    if (changed && state.parameter && state.descriptorSet && *state.descriptorSet != before)
        *state.parameter = 0;
    return changed;
}

bool fieldDescriptorCombo(const char* label, DescriptorSelectorState& state)
{
    DefinitionsCatalogue catalogue(state);
    return fieldCombo(label, state, catalogue);
}

bool fieldDescriptorCombo(const char* label, MetadataDescriptorSelectorState& state)
{
    MetadataCatalogue catalogue(state);
    const uint8_t before = state.fieldDescriptor ? *state.fieldDescriptor : 0;
    const bool changed = fieldCombo(label, state, catalogue);
    if (changed && state.parameter && state.fieldDescriptor && *state.fieldDescriptor != before)
        *state.parameter = 0;
    return changed;
}

bool parameterCombo(const char* label, MetadataDescriptorSelectorState& state)
{
    if (!state.parameter || !state.fieldDescriptor || *state.fieldDescriptor == 0)
        return false;
    const std::vector<std::string> items = parameterChoices(state);
    const unsigned current = *state.parameter;
    const char* preview = (current >= 1 && current <= items.size()) ? items[current - 1].c_str() : SELECT_TEXT;
    if (!BeginTopMostCombo(label, preview))
        return false;
    bool changed = false;
    for (size_t i = 0; i < items.size(); ++i)
    {
        ImGui::PushID(static_cast<int>(i));
        if (Selectable(items[i].c_str(), i + 1 == current))
        {
            *state.parameter = static_cast<uint8_t>(i + 1);
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

} // namespace Widget
