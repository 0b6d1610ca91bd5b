/*
 * Keeps a selection tree of root, descriptor sets, commands and entries, and decides what is
 * shown, enabled and reported for a device. updateCommandStates runs from the root downwards, adds
 * placeholders and builds the checkbox graph, while flags and status bits are gathered back up
 * from the children. verifyStatuses gathers them again from the current flags and collects the
 * warning texts, so it belongs after the update and after any step in between that hides nodes.
 * Children are unique and sorted by their key, and each is owned through a pointer whose target
 * stays put when the vector grows.
 */
#include "config-files/selection_tree.h"

#include "app/norv_definitions.h"
#include "app/state.h"
#include "app/text_format.h"
#include "config-files/import_export_tables.h"
#include "device/config_support.h"

#include <algorithm>

namespace Widget {

//============================================================================
// Support tests
//============================================================================

bool setSupported(const norv::DeviceFeatures* features, uint8_t descriptorSet)
{
    if (!features)
        return false;
    const auto& list  = features->supportedDescriptors;
    // The list is ordered by set and then field, so the first element not below (set, 0) tells
    // whether the set occurs. With only 0x0C,0x0F listed, asking for 0x0C lands on it and matches;
    // asking for 0x0B lands there too, but the set differs.
    const auto  first = list.lower_bound(norv::CompositeDescriptor(descriptorSet, 0));
    return first != list.end() && first->descriptorSet == descriptorSet;
}

bool commandListed(const norv::DeviceFeatures* features, norv::CompositeDescriptor descriptor)
{
    if (!features || features->supportedDescriptors.empty())
        return false;
    // Field 0 stands for the set as a whole, so one listed command of the set is enough.
    if (descriptor.fieldDescriptor == 0)
        return setSupported(features, descriptor.descriptorSet);
    return features->supportedDescriptors.count(descriptor) != 0;
}

std::string entryWarningText(const std::string& commandName, const std::string& label)
{
    // Searching backwards from position 0 tests only the start of the label. A label "0x01" adds
    // nothing to the command name, while "Port 2" under "Baud" gives "Baud: Port 2".
    if (label.rfind("0x", 0) == 0)
        return commandName;
    return commandName + ": " + label;
}

//============================================================================
// Base
//============================================================================

void CommandState::show(bool flag)
{
    m_shown = flag;
    // Hiding also disables the node and takes its checkbox out of the graph. Showing restores
    // neither, so callers set the enabled flag after this call.
    if (!flag)
    {
        m_enabled = false;
        nodeCheckbox.remove();
    }
}

void CommandState::enable(bool flag)
{
    m_enabled = flag;
    nodeCheckbox.enable(flag);
}

void CommandState::freshCheckbox()
{
    // Nothing is carried over from the old checkbox, so every update starts again from a full
    // selection.
    nodeCheckbox = MultiCheckbox(nullptr, MultiCheckbox::ALL);
}

//============================================================================
// Entry
//============================================================================

FieldConfigState::FieldConfigState(std::any value, std::string label, uint16_t index)
    : CommandState(std::move(label)), m_value(std::move(value)), m_index(index)
{
}

void FieldConfigState::updateCommandStates()
{
    m_shown   = true;
    // An entry that is not clean stays visible but cannot be selected.
    m_enabled = isClean();
    nodeCheckbox.enable(m_enabled);
}

void FieldConfigState::assignFrom(FieldConfigState& other)
{
    // The old checkbox leaves whatever graph it was in before it is reused.
    nodeCheckbox.remove();
    // Only the selection is taken over, not the other entry's checkbox itself or its links.
    const uint32_t selection = other.nodeCheckbox.state();
    nodeCheckbox             = MultiCheckbox(nullptr, selection);
    m_status                 = other.m_status;
    m_name                   = other.m_name;
    m_shown                  = other.m_shown;
    m_enabled                = other.m_enabled;
    m_value                  = other.m_value;
    m_index                  = other.m_index;
}

//============================================================================
// Command
//============================================================================

FieldState::FieldState(uint8_t descriptorSet, uint8_t fieldDescriptor)
    : FieldState(descriptorSet, fieldDescriptor, Application::getNorvDefinitions())
{
}

FieldState::FieldState(uint8_t descriptorSet, uint8_t fieldDescriptor, const Utility::NorvDefinitions& definitions)
    : m_set(descriptorSet), m_field(fieldDescriptor)
{
    m_name = settingDisplayName(norv::CompositeDescriptor{descriptorSet, fieldDescriptor}, definitions);
    // A command without a definition is kept in the tree and marked, not rejected.
    if (m_name.empty())
        m_status = STATUS_NO_DEFINITION;
}

FieldConfigState* FieldState::find(uint16_t index) const
{
    for (const auto& entry : m_entries)
        if (entry->index() == index)
            return entry.get();
    return nullptr;
}

FieldConfigState& FieldState::emplace(std::unique_ptr<FieldConfigState> entry, bool replace)
{
    // When the index is already held, the passed entry is freed on return, so callers must go on
    // with the returned reference and not with a pointer of their own.
    if (FieldConfigState* held = find(entry->index()))
    {
        if (replace)
            held->assignFrom(*entry);
        return *held;
    }
    // Inserting before the first larger index keeps the order: 2 goes between 1 and 3, and a new
    // largest index goes to the end.
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const auto& e) { return e->index() > entry->index(); });
    return **m_entries.insert(at, std::move(entry));
}

void FieldState::show(bool flag)
{
    CommandState::show(flag);
    // Only hiding is passed down. Showing a command leaves its entries alone, because each one's
    // own support decides.
    if (!flag)
        for (auto& entry : m_entries)
            entry->CommandState::show(false);
}

void FieldState::enable(bool flag)
{
    CommandState::enable(flag);
    if (!flag)
        for (auto& entry : m_entries)
            entry->enable(false);
}

void FieldState::updateCommandStates(const norv::DeviceFeatures* features, const AnsweredEntries& answered)
{
    // Placeholders for the indices the device has and the file lacks; for a
    // dump, those its own image holds: what that image never holds no dump
    // can lack.
    const auto addPlaceholder = [&](uint16_t index) {
        // An index that is already in the tree is left alone, so an entry read from the file does
        // not get the not-in-file status below.
        if (contains(index))
            return;
        const norv::DescriptorId id(descriptor(), index);
        auto placeholder = std::make_unique<FieldConfigState>(std::any(nullptr), getSelectorLabel(id), index);
        emplace(std::move(placeholder), false).addStatusCode(STATUS_NOT_IN_FILE);
    };
    if (const DumpedEntries* image = answered.image)
    {
        // The image is ordered by id, so the command's entries form one run, from the first id at
        // or above index 0 up to the next descriptor.
        for (auto at = image->lower_bound(norv::DescriptorId(descriptor(), 0));
             at != image->end() && at->descriptor() == descriptor(); ++at)
            addPlaceholder(at->index());
    }
    else
    {
        uint16_t index = 0xFFFF;
        while (Device::getConfigIndex(features, descriptor(), index))
            addPlaceholder(index);
    }

    m_status          = 0;
    bool anyShown     = false;
    bool anyEnabled   = false;
    for (auto& entry : m_entries)
    {
        entry->freshCheckbox();
        const norv::DescriptorId id(descriptor(), entry->index());
        // Either the features or the device's own answer is enough. An entry that fails both is
        // hidden but keeps its status, from which verifyStatuses can later list it as not
        // supported.
        if (!Device::isSupported(features, id, false) && !answered.holds(id))
        {
            entry->CommandState::show(false);
            continue;
        }
        entry->updateCommandStates();
        if (entry->shown())
        {
            // Only shown entries become children, so a hidden one has no part in the command's
            // checkbox.
            nodeCheckbox.addChild(&entry->nodeCheckbox);
            addStatusCode(entry->statusCode());
        }
        anyShown   = anyShown || entry->shown();
        anyEnabled = anyEnabled || entry->enabled();
    }
    show(anyShown);
    // One enabled entry enables the command: with two shown entries of which one is clean, the
    // command is enabled and the other entry stays disabled.
    enable(anyEnabled);
}

void FieldState::verifyStatuses(std::vector<std::string>& notInFile, std::vector<std::string>& notSupported)
{
    // The status is rebuilt from the entries because nodes may have been hidden since the update.
    m_status        = 0;
    bool anyShown   = false;
    bool anyEnabled = false;
    for (const auto& entry : m_entries)
    {
        anyShown                = anyShown || entry->shown();
        anyEnabled              = anyEnabled || entry->enabled();
        const std::string text = entryWarningText(m_name, entry->name());
        // A shown entry passes its status up, and a missing one is listed only when the command's
        // flag asks for it. A hidden entry is listed as not supported only if it came from the
        // file.
        if (entry->shown())
        {
            addStatusCode(entry->statusCode());
            if ((entry->statusCode() & STATUS_NOT_IN_FILE) && m_listMissing)
                notInFile.push_back(text);
        }
        else if (entry->statusCode() & STATUS_IN_FILE)
            notSupported.push_back(text);
    }
    show(anyShown);
    enable(anyEnabled);
}

//============================================================================
// Descriptor set
//============================================================================

DescriptorState::DescriptorState(uint8_t descriptorSet)
    : DescriptorState(descriptorSet, Application::getNorvDefinitions())
{
}

DescriptorState::DescriptorState(uint8_t descriptorSet, const Utility::NorvDefinitions& definitions)
    : m_set(descriptorSet)
{
    if (const auto* set = definitions.findDescriptorSet(descriptorSet))
        m_name = Utility::setDisplayName(set->name.c_str());
    else
        m_status = STATUS_NO_DEFINITION;
}

FieldState* DescriptorState::find(uint8_t fieldDescriptor) const
{
    for (const auto& command : m_commands)
        if (command->fieldDescriptor() == fieldDescriptor)
            return command.get();
    return nullptr;
}

FieldState& DescriptorState::emplace(std::unique_ptr<FieldState> command)
{
    // The held command wins and the new one is dropped without merging its entries, so entries
    // must be added through the returned reference.
    if (FieldState* held = find(command->fieldDescriptor()))
        return *held;
    const auto at = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&](const auto& c) { return c->fieldDescriptor() > command->fieldDescriptor(); });
    return **m_commands.insert(at, std::move(command));
}

void DescriptorState::show(bool flag)
{
    CommandState::show(flag);
    // Hiding runs through each command's own show and so reaches the entries as well.
    if (!flag)
        for (auto& command : m_commands)
            command->show(false);
}

void DescriptorState::enable(bool flag)
{
    CommandState::enable(flag);
    if (!flag)
        for (auto& command : m_commands)
            command->enable(false);
}

void DescriptorState::updateCommandStates(const norv::DeviceFeatures* features, const AnsweredEntries& answered)
{
    m_status = 0;
    if (m_commands.empty())
    {
        show(false);
        enable(false);
        return;
    }
    bool anyShown   = false;
    bool anyEnabled = false;
    for (auto& command : m_commands)
    {
        // This must come before the command's update, which attaches the entries to this checkbox;
        // renewing it afterwards would replace the one they were linked to.
        command->freshCheckbox();
        if (!commandListed(features, command->descriptor()))
        {
            command->show(false);
            continue;
        }
        command->updateCommandStates(features, answered);
        if (command->shown())
        {
            nodeCheckbox.addChild(&command->nodeCheckbox);
            addStatusCode(command->statusCode());
        }
        anyShown   = anyShown || command->shown();
        anyEnabled = anyEnabled || command->enabled();
    }
    // Showing the set leaves unsupported commands hidden: they take no part
    // in the linking that follows.
    CommandState::show(anyShown);
    // The base call above changes only the set's own node; this one also hides its commands and
    // their entries.
    if (!anyShown)
        show(false);
    enable(anyEnabled);
}

void DescriptorState::verifyStatuses(std::vector<std::string>& notInFile, std::vector<std::string>& notSupported)
{
    m_status        = 0;
    bool anyShown   = false;
    bool anyEnabled = false;
    for (auto& command : m_commands)
    {
        // The command recalculates its flags and status here, so they may be read only after this
        // call.
        command->verifyStatuses(notInFile, notSupported);
        anyShown   = anyShown || command->shown();
        anyEnabled = anyEnabled || command->enabled();
        if (command->shown())
            addStatusCode(command->statusCode());
    }
    CommandState::show(anyShown);
    if (!anyShown)
        show(false);
    enable(anyEnabled);
}

//============================================================================
// Root
//============================================================================

DescriptorState* ImportSelectionState::find(uint8_t descriptorSet) const
{
    for (const auto& set : setNodes)
        if (set->descriptorSet() == descriptorSet)
            return set.get();
    return nullptr;
}

FieldState* ImportSelectionState::find(uint8_t descriptorSet, uint8_t fieldDescriptor) const
{
    const DescriptorState* set = find(descriptorSet);
    return set ? set->find(fieldDescriptor) : nullptr;
}

DescriptorState& ImportSelectionState::emplace(std::unique_ptr<DescriptorState> set)
{
    if (DescriptorState* held = find(set->descriptorSet()))
        return *held;
    const auto at = std::find_if(setNodes.begin(), setNodes.end(),
                                 [&](const auto& s) { return s->descriptorSet() > set->descriptorSet(); });
    return **setNodes.insert(at, std::move(set));
}

size_t ImportSelectionState::commandCount() const
{
    // Hidden commands are counted too.
    size_t n = 0;
    for (const auto& set : setNodes)
        n += set->commands().size();
    return n;
}

bool ImportSelectionState::anyEnabled() const
{
    for (const auto& set : setNodes)
        if (set->enabled())
            return true;
    return false;
}

bool ImportSelectionState::verifyStatuses()
{
    for (auto& set : setNodes)
        set->verifyStatuses(notInFileWarnings, notSupportedWarnings);
    // Read after the loop, since each set's enabled flag is only settled there.
    return anyEnabled();
}

void ImportSelectionState::updateCommandStates(const norv::DeviceFeatures* features, const AnsweredEntries& answered)
{
    for (auto& set : setNodes)
    {
        set->freshCheckbox();
        // An unsupported set gets no placeholders. Hiding it reaches down to the entries, whose
        // statuses are left as they were.
        if (setSupported(features, set->descriptorSet()))
            set->updateCommandStates(features, answered);
        else
            set->show(false);
    }
}

void ImportSelectionState::reset()
{
    fileDetails.filePath.clear();
    fileDetails.fileName.clear();
    fileDetails.binaryConfigSize = 0;
    // Clearing empties an object or array but keeps its type; null and discarded content is left
    // as it is.
    if (!fileDetails.fileContent.is_null() && !fileDetails.fileContent.is_discarded())
        fileDetails.fileContent.clear();
    clearTree();
    clearAllIssues();
}

} // namespace Widget
