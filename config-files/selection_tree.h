// The selection tree of configuration import: descriptor sets, commands and
// entries read from a file, each with a status, a shown and an enabled flag
// and a tri-state checkbox with which the user picks what to import.
//
// Nodes live in stable storage (each held through its own allocation), so
// the checkboxes' parent, child and link pointers stay valid while nodes are
// inserted around them. The checkbox graph itself (set over commands over
// entries, links between alternative commands) is rebuilt only by the
// update pass (updateCommandStates, then the linking of the import); nothing
// follows it before the first pass after the tree was built.
//
// Logic only: drawing is in selection_tree_draw.cpp, the device's features
// come in as a plain pointer, so the tree can be built and checked without
// a device or a frame.
#pragma once

#include "config-files/import_export_state.h"
#include "protocol/device_features.h"
#include "protocol/norv_descriptors.h"
#include "widgets/toolkit/multi_checkbox.h"

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Utility {
class NorvDefinitions;
}

namespace Widget {

// Entries (command and index, as the import reads them): those a device's
// own configuration image holds, or those its settings cache holds.
using DumpedEntries = std::set<norv::DescriptorId>;

// What the device answered for, beyond its features, for the update pass.
struct AnsweredEntries
{
    // The device's own image (for a dump): the placeholders are its entries.
    const DumpedEntries* image = nullptr;
    // The device's settings cache: its entries are supported.
    const DumpedEntries* cached = nullptr;

    bool holds(const norv::DescriptorId& id) const
    {
        return (image && image->count(id)) || (cached && cached->count(id));
    }
};

class CommandState
{
public:
    static constexpr uint8_t STATUS_IN_FILE       = 0x01; // entry read from the file
    static constexpr uint8_t STATUS_NOT_IN_FILE   = 0x02; // command (or placeholder entry) not in the file
    static constexpr uint8_t STATUS_READ_FAILED   = 0x04; // command in the file, no entry readable
    static constexpr uint8_t STATUS_NO_DEFINITION = 0x08; // the definitions lack the set or command

    // A status is clean when it is 0 or holds STATUS_IN_FILE.
    static bool clean(uint8_t status) { return status == 0 || (status & STATUS_IN_FILE) != 0; }

    virtual ~CommandState() = default;

    // Hiding also clears the enabled flag and detaches the checkbox from its
    // parent and its links.
    virtual void show(bool flag);
    bool         shown() const { return m_shown; }
    // Disabling deselects the checkbox and everything below it.
    virtual void enable(bool flag);
    bool         enabled() const { return m_enabled; }

    uint8_t            statusCode() const { return m_status; }
    void               addStatusCode(uint8_t bits) { m_status = uint8_t(m_status | bits); }
    void               removeStatusCode(uint8_t bits) { m_status = uint8_t(m_status & ~bits); }
    bool               isClean() const { return clean(m_status); }
    const std::string& name() const { return m_name; }

    // A new root checkbox: no parent, no children, no links, all selected.
    void freshCheckbox();

    MultiCheckbox nodeCheckbox{nullptr, MultiCheckbox::ALL};

protected:
    CommandState() = default;
    explicit CommandState(std::string name) : m_name(std::move(name)) {}
    CommandState(const CommandState&)            = delete;
    CommandState& operator=(const CommandState&) = delete;

    uint8_t     m_status = 0;
    std::string m_name;
    bool        m_shown   = false;
    bool        m_enabled = true;
};

// One configuration entry: the command record read from the file (or a
// placeholder holding nullptr for an index the device has and the file lacks).
class FieldConfigState : public CommandState
{
public:
    FieldConfigState(std::any value, std::string label, uint16_t index);

    const std::any& value() const { return m_value; }
    std::any        config() const { return m_value; }
    uint16_t        index() const { return m_index; }
    bool            isPlaceholder() const { return m_value.type() == typeid(std::nullptr_t); }

    // Shown; enabled (and its checkbox) when the status is clean.
    void updateCommandStates();
    // Takes over another entry's value, label, status and flags; the
    // checkbox becomes a fresh one with the other's selection.
    void assignFrom(FieldConfigState& other);

    // Drawing (frame thread).
    void draw(const std::string& label);

private:
    std::any m_value;
    uint16_t m_index = 0;
};

// One command: its entries in ascending index order.
class FieldState : public CommandState
{
public:
    using Entries = std::vector<std::unique_ptr<FieldConfigState>>;

    FieldState(uint8_t descriptorSet, uint8_t fieldDescriptor);
    FieldState(uint8_t descriptorSet, uint8_t fieldDescriptor, const Utility::NorvDefinitions& definitions);

    uint8_t                   descriptorSet() const { return m_set; }
    uint8_t                   fieldDescriptor() const { return m_field; }
    norv::CompositeDescriptor descriptor() const { return {m_set, m_field}; }
    const Entries&            entries() const { return m_entries; }

    FieldConfigState* find(uint16_t index) const;
    bool              contains(uint16_t index) const { return find(index) != nullptr; }
    // The entry of the index in the tree: inserted in index order when
    // absent; when present, overwritten with `replace`, else left as it is.
    FieldConfigState& emplace(std::unique_ptr<FieldConfigState> entry, bool replace);

    // Hiding (disabling) also hides (disables) every entry; showing does not
    // show the entries.
    void show(bool flag) override;
    void enable(bool flag) override;

    // Adds placeholders for the device's indices the file lacks, then gives
    // every entry a fresh checkbox and shows the supported ones under the
    // command's checkbox. The command's status becomes that of its shown
    // entries. With the device's own image the placeholders are its
    // entries; an entry the device answered for is supported.
    void updateCommandStates(const norv::DeviceFeatures* features, const AnsweredEntries& answered = {});
    void verifyStatuses(std::vector<std::string>& notInFile, std::vector<std::string>& notSupported);
    // Whether verifyStatuses names the entries the file lacks as "Not in
    // File" (not for a form whose alternative the file holds, nor for a
    // command the file's format never carries).
    void listMissing(bool flag) { m_listMissing = flag; }

    void draw(const std::string& label);

private:
    uint8_t m_set   = 0;
    uint8_t m_field = 0;
    Entries m_entries;
    bool    m_listMissing = true;
};

// One descriptor set: its commands in ascending field-descriptor order.
class DescriptorState : public CommandState
{
public:
    using Commands = std::vector<std::unique_ptr<FieldState>>;

    explicit DescriptorState(uint8_t descriptorSet);
    DescriptorState(uint8_t descriptorSet, const Utility::NorvDefinitions& definitions);

    uint8_t         descriptorSet() const { return m_set; }
    const Commands& commands() const { return m_commands; }

    FieldState* find(uint8_t fieldDescriptor) const;
    bool        contains(uint8_t fieldDescriptor) const { return find(fieldDescriptor) != nullptr; }
    // The command node of the field descriptor: the existing one unchanged,
    // or the given one inserted in order.
    FieldState& emplace(std::unique_ptr<FieldState> command);

    // Hiding (disabling) also hides (disables) every command with its
    // entries; showing shows the set node only.
    void show(bool flag) override;
    void enable(bool flag) override;

    // The supported commands updated and attached under the set's
    // checkbox; the others hidden.
    void updateCommandStates(const norv::DeviceFeatures* features, const AnsweredEntries& answered = {});
    void verifyStatuses(std::vector<std::string>& notInFile, std::vector<std::string>& notSupported);

    void draw(const std::string& label);

private:
    uint8_t  m_set = 0;
    Commands m_commands;
};

// The root: the file details and issue lists of ImportExportState, and the
// descriptor-set nodes in ascending set order.
class ImportSelectionState : public ImportExportState
{
public:
    using Sets = std::vector<std::unique_ptr<DescriptorState>>;

    const Sets& sets() const { return setNodes; }
    bool        empty() const { return setNodes.empty(); }

    DescriptorState* find(uint8_t descriptorSet) const;
    bool             contains(uint8_t descriptorSet) const { return find(descriptorSet) != nullptr; }
    FieldState*      find(uint8_t descriptorSet, uint8_t fieldDescriptor) const;
    FieldState*      find(norv::CompositeDescriptor descriptor) const
    {
        return find(descriptor.descriptorSet, descriptor.fieldDescriptor);
    }
    // The set node of the descriptor set: the existing one unchanged, or the
    // given one inserted in order.
    DescriptorState& emplace(std::unique_ptr<DescriptorState> set);

    // Every command node, in tree order.
    size_t commandCount() const;
    // Whether any set node is enabled.
    bool anyEnabled() const;

    // Statuses recomputed from the shown entries, the warning lists
    // appended to. True when a set node is enabled afterwards.
    bool verifyStatuses();

    // The update pass over the whole tree: every set gets a fresh checkbox
    // and is updated when the device supports any field of it, else hidden.
    void updateCommandStates(const norv::DeviceFeatures* features, const AnsweredEntries& answered = {});

    // Destroys every node (the checkbox graph goes with them).
    void clearTree() { setNodes.clear(); }
    // Forgets the file, its content (keeping its JSON type) and the tree,
    // and clears the issue lists.
    void reset();

    // Drawing (frame thread): every shown set.
    void drawOptions();

private:
    Sets setNodes;
};

// Whether the feature list holds any field of the set.
bool setSupported(const norv::DeviceFeatures* features, uint8_t descriptorSet);
// Whether the feature list holds the pair (field 0: any field of the set).
bool commandListed(const norv::DeviceFeatures* features, norv::CompositeDescriptor descriptor);

// The warning text of an entry: the command's name, then ": " and the
// label unless the label begins with "0x".
std::string entryWarningText(const std::string& commandName, const std::string& label);

} // namespace Widget
