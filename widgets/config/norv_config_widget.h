// The editor of one setting command: the common draw pattern done once.
//
// Every frame the editor copies the command's cached values under the
// cache's lock, draws its controls on the copy and writes what the user
// changed back under the lock, with the entry's changed and valid marks. It
// never holds a cached value across the lock, so a device task that replaces
// entries (read, write, import) never meets a value an editor is changing.
// While such a task runs, or a task that writes the cache is queued, the
// controls are drawn disabled and nothing is stored.
#pragma once

#include "device/config_entry.h"
#include "device/norv_device.h"
#include "protocol/norv_definitions.h"
#include "widgets/toolkit/config_widget.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <any>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Widget {

// One row of the command editors' table: the heading and the ImGui ID scope
// the editor opens around its controls.
struct CommandRow
{
    enum Scope : uint8_t
    {
        NO_SCOPE,      // labels are unique already
        COMMAND_SCOPE, // the qualified name of the command's metadata
        FIXED_SCOPE,   // `scopeText`
    };
    norv::CompositeDescriptor descriptor;
    const char*               title;
    Scope                     scope;
    const char*               scopeText;
};

// The row of a command; null for a command no editor exists for.
const CommandRow* findCommandRow(norv::CompositeDescriptor descriptor);

// The device lists exactly that command (false before it reported any).
bool commandSupported(const Device::NorvDevice& device, norv::CompositeDescriptor descriptor);

// A device task is reading, writing or importing the cache.
bool configCacheBusy(const Device::Config& config);

// While one of these is alive with `block` set (the host knows a task that
// writes the cache is queued or running), editors draw disabled and store
// nothing. Main thread only.
class ConfigEditBlock
{
public:
    explicit ConfigEditBlock(bool block);
    ~ConfigEditBlock();
    ConfigEditBlock(const ConfigEditBlock&) = delete;
    ConfigEditBlock& operator=(const ConfigEditBlock&) = delete;
    static bool active();

private:
    bool m_block;
};

// Editors draw disabled and store nothing: a task is replacing the cache
// or an edit block is on.
bool configEditsBlocked(const Device::Config& config);

// Records where a control was drawn under "<title>/<name>" for the view
// tests; costs one branch when they are not running.
void noteEditorItem(const char* title, const char* name);

// The parameter at `position` of the command's metadata (0 is the function
// selector); null when the metadata has fewer.
const norv::metadata::ParameterInfo* commandParameter(const norv::metadata::FieldInfo* field, size_t position);
const norv::metadata::EnumInfo*      enumOf(const norv::metadata::ParameterInfo* parameter);
const norv::metadata::BitfieldInfo*  bitfieldOf(const norv::metadata::ParameterInfo* parameter);
const norv::metadata::StructInfo*    structOf(const norv::metadata::ParameterInfo* parameter);

template<class Cmd>
class NorvConfigWidget : public ConfigWidget
{
public:
    NorvConfigWidget()
        : metadata(&norv::metadata::MetadataFor<Cmd>::value), m_row(findCommandRow(Cmd::DESCRIPTOR)),
          m_link(norvCommandManualLink(Cmd::DESCRIPTOR_SET, Cmd::FIELD_DESCRIPTOR))
    {
        m_copies.reserve(1);
    }

    bool isSupported(const Device::NorvDevice& device) const override
    {
        return commandSupported(device, Cmd::DESCRIPTOR);
    }
    const char* title() const override { return m_row ? m_row->title : metadata->title; }
    const char* url() const override { return ""; }
    void        sectionHeading() override;

    void draw(Device::NorvDevice& device) final;

    const norv::metadata::FieldInfo* metadata;
    // The editor's copy of the first cached value this frame; null when the
    // cache has no usable entry.
    Cmd* value = nullptr;

protected:
    // Draws the controls on the copies (value, or copy(i) for editors of
    // every entry) and calls markEdited for each changed one.
    virtual void drawControls(Device::NorvDevice& device) = 0;
    // Editors of commands with one entry per index edit all of them; entries
    // of another type are then skipped instead of hiding the editor.
    virtual bool everyEntry() const { return false; }

    size_t copies() const { return m_copies.size(); }
    Cmd&   copy(size_t i) { return m_copies[i].record; }
    // The copy i was changed by the user; `valid` becomes the entry's mark.
    void markEdited(bool valid, size_t i = 0)
    {
        m_copies[i].edited = true;
        m_copies[i].valid  = valid;
    }
    bool blocked() const { return m_blocked; }
    // The copy i was repaired by the editor itself: it goes back to the
    // cache with the entry's marks untouched (written only once edited).
    void keepRepaired(size_t i = 0) { m_copies[i].repaired = true; }

private:
    struct Copy
    {
        norv::DescriptorId key;
        Cmd                record;
        bool               edited;
        bool               valid;
        bool               repaired = false;
    };

    bool fetch(Device::Config& config);
    void store(Device::Config& config);

    const CommandRow* m_row;
    std::string       m_link; // made once: the heading is drawn every frame
    std::vector<Copy> m_copies;
    bool              m_blocked = false;
};

template<class Cmd>
void NorvConfigWidget<Cmd>::sectionHeading()
{
    SectionHeading(title(), m_link.c_str());
}

template<class Cmd>
bool NorvConfigWidget<Cmd>::fetch(Device::Config& config)
{
    m_copies.clear();
    value = nullptr;
    std::lock_guard<std::mutex> lock(config.mutex());
    auto&      entries = config.entries();
    auto       entry   = entries.lower_bound(norv::DescriptorId(Cmd::DESCRIPTOR, 0));
    const auto end     = entries.upper_bound(norv::DescriptorId(Cmd::DESCRIPTOR, 0xFFFF));
    for (; entry != end; ++entry)
    {
        // The type is tested, never assumed: another record is not cast.
        const Cmd* record = std::any_cast<Cmd>(&entry->second.value);
        if (record)
            m_copies.push_back(Copy{entry->first, *record, false, true, false});
        if (!everyEntry())
            break;
    }
    if (m_copies.empty())
        return false;
    value = &m_copies.front().record;
    return true;
}

template<class Cmd>
void NorvConfigWidget<Cmd>::store(Device::Config& config)
{
    bool any = false;
    for (const Copy& c : m_copies)
        any = any || c.edited || c.repaired;
    if (!any)
        return;
    std::lock_guard<std::mutex> lock(config.mutex());
    for (const Copy& c : m_copies)
    {
        if (!c.edited && !c.repaired)
            continue;
        auto entry = config.entries().find(c.key);
        if (entry == config.entries().end())
            continue;
        Cmd* record = std::any_cast<Cmd>(&entry->second.value);
        if (!record)
            continue; // replaced by another type meanwhile: the edit is dropped
        *record = c.record;
        if (!c.edited)
            continue;
        entry->second.setChanged(true);
        entry->second.setValid(c.valid);
    }
}

template<class Cmd>
void NorvConfigWidget<Cmd>::draw(Device::NorvDevice& device)
{
    if (!isSupported(device))
        return;
    Device::Config& config = device.config();
    if (!fetch(config))
        return;
    sectionHeading();
    m_blocked = ConfigEditBlock::active() || configCacheBusy(config);
    ImGui::BeginDisabled(m_blocked);
    const bool scoped = m_row && m_row->scope != CommandRow::NO_SCOPE;
    if (scoped)
        ImGui::PushID(m_row->scope == CommandRow::FIXED_SCOPE ? m_row->scopeText : metadata->name);
    drawControls(device);
    if (scoped)
        ImGui::PopID();
    ImGui::EndDisabled();
    if (!m_blocked)
        store(config);
}

} // namespace Widget
