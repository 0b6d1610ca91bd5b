/*
 * Draws the two event lists in the menu panel and the editor of the selected record in the detail
 * panel. The menu pass collects the records, lets both lists edit them and hands the set to
 * rules::store; the detail pass fetches one record as a copy, edits it and writes it back. The
 * passes meet in the lists' selected positions, and a hit in one list clears the selection of the
 * other. What differs between triggers and actions sits in ListTraits, so one draw template serves
 * both. While edits are blocked the controls are disabled and neither pass stores.
 */
#include "widgets/config/event_config.h"

#include "app/ui-style/font_manager.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <any>
#include <cstdio>
#include <string>

namespace Widget {

namespace tnv = norv::commands_tnv;
namespace rules = EventRules;

namespace {

constexpr const char* PROMPT = "Select a trigger or action on the left to configure it.";

// What differs between the two lists.
template<class Record>
struct ListTraits;

// The on/off state of a trigger is not part of its record: it is the mode of the control at the
// same index. So p.controls needs an entry for each trigger that gets a row.
template<>
struct ListTraits<tnv::EventTrigger>
{
    using Type = tnv::EventTrigger::Type;
    static constexpr const char* TREE = "Triggers";
    static constexpr const char* LAST_COLUMN = "State";
    static constexpr float LAST_WIDTH = 150.0f;
    static constexpr const char* const* NAMES = rules::TRIGGER_TYPE_NAMES;
    // The combo's number is cast straight to Type, so entry n of NAMES has to name the type whose
    // value is n, and this count has to match the table.
    static constexpr size_t NAME_COUNT = 4;

    static std::vector<tnv::EventTrigger*>& records(EventConfigPtr& p) { return p.triggers; }
    static std::vector<int> free(const EventConfigPtr& p) { return rules::freeTriggers(p); }
    static void remove(EventConfigPtr& p, size_t k) { rules::removeTrigger(p, k); }
    static void retype(EventConfigPtr& p, size_t k, uint8_t t) { rules::retypeTrigger(p, k, Type(t)); }
    static bool used(const EventConfigPtr& p, size_t k) { return p.triggerUsed[k]; }

    // The combo works on a local number, so the control is left alone until a state has been
    // chosen and goes through rules::setTriggerState.
    static void lastColumn(EventConfigPtr& p, size_t k)
    {
        ImGui::SetNextItemWidth(LAST_WIDTH);
        unsigned mode = static_cast<unsigned>(p.controls[k]->mode);
        const bool chosen = EnumCombo("##State", &mode, rules::TRIGGER_STATE_NAMES, 3);
        View::noteItem(("Trigger state " + std::to_string(k + 1)).c_str());
        if (chosen)
            rules::setTriggerState(p, k, tnv::EventControl::Mode(mode));
    }
};

// The last column holds the 1-based number of the trigger that the action listens to.
template<>
struct ListTraits<tnv::EventAction>
{
    using Type = tnv::EventAction::Type;
    static constexpr const char* TREE = "Actions";
    static constexpr const char* LAST_COLUMN = "Trigger";
    static constexpr float LAST_WIDTH = 100.0f;
    static constexpr const char* const* NAMES = rules::ACTION_TYPE_NAMES;
    static constexpr size_t NAME_COUNT = 3;

    static std::vector<tnv::EventAction*>& records(EventConfigPtr& p) { return p.actions; }
    static std::vector<int> free(const EventConfigPtr& p) { return rules::freeActions(p); }
    static void remove(EventConfigPtr& p, size_t k) { rules::removeAction(p, k); }
    static void retype(EventConfigPtr& p, size_t k, uint8_t t) { rules::retypeAction(p, k, Type(t)); }
    // Actions have no in-use mark, so their row numbers keep the plain text colour.
    static bool used(const EventConfigPtr&, size_t) { return false; }

    static void lastColumn(EventConfigPtr& p, size_t k)
    {
        tnv::EventAction& action = *p.actions[k];
        char preview[8];
        std::snprintf(preview, sizeof preview, "%d", int(action.trigger));
        ImGui::SetNextItemWidth(LAST_WIDTH);
        const bool open = BeginTopMostCombo("##Trig", preview);
        // Noted before the early return, so that the closed combo is noted too.
        View::noteItem(("Action trigger " + std::to_string(k + 1)).c_str());
        if (!open)
            return;
        // Slots without a type are offered as well, in the regular font, so an action can be tied
        // to a trigger that is defined later. Slot t is shown and stored as t + 1.
        for (size_t t = 0; t < p.triggers.size(); ++t)
        {
            const bool defined = p.triggers[t]->type != tnv::EventTrigger::Type::NONE;
            auto font = Application::FontManager::useVariant(defined ? Application::FontManager::Medium
                                                                     : Application::FontManager::Regular);
            char item[8];
            std::snprintf(item, sizeof item, "%d", int(t + 1));
            if (ImGui::Selectable(item, action.trigger == t + 1))
                rules::setActionTrigger(p, k, uint8_t(t + 1));
        }
        // Dear ImGui wants EndCombo only after a begin that returned true, which the return above
        // ensures.
        ImGui::EndCombo();
    }
};

} // namespace

// Draws the tree header, a row for each record that has a type, then the add row. A record of type
// 0 is a free slot: it gets no row but keeps its position. With types 1, 0, 2 the rows are
// positions 1 and 3, and as 2 of 3 slots are taken the add row is drawn too.
template<class Record>
bool EventConfig::LeftViewState<Record>::draw(EventConfigPtr& ptr)
{
    using Traits = ListTraits<Record>;
    const ImVec4 black(0, 0, 0, 1);
    ImGui::PushStyleColor(ImGuiCol_Text, black);
    const bool open = ImGui::TreeNodeEx(Traits::TREE, ImGuiTreeNodeFlags_DefaultOpen);
    ImGui::PopStyleColor();
    View::noteItem(Traits::TREE);
    // A folded list gives up its selection and reports no hit, so the other list keeps its own.
    // The node is not open, so there is no TreePop on this path.
    if (!open)
    {
        selected = 0;
        return false;
    }

    bool result = false;
    auto& records = Traits::records(ptr);
    // The list is collected anew each frame and may have become shorter, so a position past its
    // end is dropped before a row or the detail panel uses it.
    if (selected > int32_t(records.size()))
        selected = 0;
    if (ImGui::BeginTable("##Table", 4, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg))
    {
        ImGui::TableSetupColumn("X", ImGuiTableColumnFlags_WidthFixed, 20.0f);
        ImGui::TableSetupColumn("#", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Type", ImGuiTableColumnFlags_WidthFixed, 150.0f);
        ImGui::TableSetupColumn(Traits::LAST_COLUMN, ImGuiTableColumnFlags_WidthFixed, Traits::LAST_WIDTH);
        ImGui::TableHeadersRow();

        // Counts the slots that have a type; fewer than records.size() means that a free one is
        // left for the add row.
        size_t rows = 0;
        for (size_t k = 0; k < records.size(); ++k)
        {
            Record& record = *records[k];
            if (static_cast<uint8_t>(record.type) == 0)
                continue;
            ++rows;
            const int position = int(k + 1);
            const std::string row = std::string(Traits::TREE) + " " + std::to_string(position);
            ImGui::TableNextRow();
            // The labels of the remove button and of the combos repeat from row to row, and the
            // position keeps their ImGui IDs apart.
            ImGui::PushID(position);

            ImGui::TableNextColumn();
            const bool removed = x_button();
            View::noteItem((row + " remove").c_str());
            if (removed)
            {
                // The rest of the row is skipped, so no control acts on the record just removed.
                // The continue also passes by the PopID at the end of the loop, hence the one
                // here. The result stays as it was: a removal does not clear the other list's
                // selection.
                Traits::remove(ptr, k);
                selected = 0;
                ImGui::PopID();
                continue;
            }

            ImGui::TableNextColumn();
            char number[8];
            // The text is the record's own instance number, while selection and IDs go by list
            // position.
            std::snprintf(number, sizeof number, "%d", int(record.instance));
            // The same test guards the pop below. Nothing between the two changes ptr, so pushes
            // and pops stay balanced.
            if (Traits::used(ptr, k))
                ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.0f, 127.0f / 255.0f, 0.0f, 1.0f));
            if (Selectable(number, selected == position))
            {
                selected = position;
                result = true;
            }
            if (Traits::used(ptr, k))
                ImGui::PopStyleColor();
            View::noteItem(row.c_str());

            ImGui::TableNextColumn();
            ImGui::SetNextItemWidth(150.0f);
            unsigned type = static_cast<uint8_t>(record.type);
            if (EnumCombo("##Type", &type, Traits::NAMES, Traits::NAME_COUNT))
            {
                Traits::retype(ptr, k, uint8_t(type));
                result = true;
            }
            View::noteItem((row + " type").c_str());

            ImGui::TableNextColumn();
            Traits::lastColumn(ptr, k);
            ImGui::PopID();
        }

        // The add row, while some entry is free.
        if (rows < records.size())
        {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TableNextColumn();
            char preview[16];
            if (newEntryId == 0)
                std::snprintf(preview, sizeof preview, "Add...");
            else
                std::snprintf(preview, sizeof preview, "%d", int(newEntryId));
            const bool open = BeginTopMostCombo("##NewEntryId", preview);
            View::noteItem((std::string(Traits::TREE) + " add").c_str());
            if (open)
            {
                for (int position : Traits::free(ptr))
                {
                    char item[8];
                    std::snprintf(item, sizeof item, "%d", position);
                    if (ImGui::Selectable(item, newEntryId == position))
                        newEntryId = position;
                }
                ImGui::EndCombo();
            }
            // Adding takes two steps: first a slot, then a type, whose combo appears once a slot
            // is chosen. The range is tested again because the list may have shrunk since the
            // choice. Slot 3 edits records[2].
            if (newEntryId >= 1 && newEntryId <= int32_t(records.size()))
            {
                ImGui::TableNextColumn();
                ImGui::SetNextItemWidth(150.0f);
                unsigned type = newType;
                if (EnumCombo("##NewType", &type, Traits::NAMES, Traits::NAME_COUNT))
                {
                    const size_t k = size_t(newEntryId - 1);
                    Traits::retype(ptr, k, uint8_t(type));
                    // Selects the new record, so its editor opens at once. This relies on instance
                    // numbers being the same as 1-based list positions.
                    selected = records[k]->instance;
                    newType = 0;
                    newEntryId = 0;
                    result = true;
                }
                View::noteItem((std::string(Traits::TREE) + " add type").c_str());
            }
        }
        ImGui::EndTable();
    }
    ImGui::TreePop();
    return result;
}

// The body of draw is in this source file, so the two instantiations are what other files link
// against. A third record type would need one here and its own ListTraits.
template struct EventConfig::LeftViewState<tnv::EventTrigger>;
template struct EventConfig::LeftViewState<tnv::EventAction>;

EventConfig::EventConfig() : SplitViewContent("Events", true, true)
{
    // Both diagrams are loaded once, when the page is built; the panels then draw from them on
    // each frame.
    m_triggerGpio.loadDiagram();
    m_actionGpio.loadDiagram();
    descriptors.push_back(tnv::GetEventSupport::DESCRIPTOR);
}

namespace {

// As every settings page: while a device task reads, writes or imports the
// cache, or one that writes it waits, the page is drawn disabled and stores
// nothing.
bool editsBlocked(const Device::Config& config)
{
    return ConfigEditBlock::active() || configCacheBusy(config);
}

} // namespace

bool EventConfig::drawMenuPanel(Device::NorvDevice& device)
{
    Device::Config& config  = device.config();
    // Read once, so that the greying and the store below agree for the whole frame even if a
    // device task starts in between.
    const bool      blocked = editsBlocked(config);
    EventConfigPtr  ptr     = rules::collect(config);
    ImGui::BeginDisabled(blocked);
    // The triggers are drawn first, so a hit there has cleared the action selection before the
    // action rows are drawn. If both lists report a hit in one frame, the action list wins.
    if (m_triggers.draw(ptr))
        m_actions.selected = 0;
    if (m_actions.draw(ptr))
        m_triggers.selected = 0;
    ImGui::EndDisabled();
    // Runs on each unblocked frame, not just after a hit: a removal or a changed last column
    // leaves the result of draw false, so that result cannot serve as an edit flag.
    if (!blocked)
        rules::store(config, ptr);
    return true;
}

namespace {

bool commandKnown(Device::NorvDevice& device, norv::CompositeDescriptor descriptor)
{
    // False while the features are unknown or their descriptor list is empty, so no editor opens
    // before the device has told what it supports.
    const auto features = device.featuresSnapshot();
    return features && !features->supportedDescriptors.empty() && features->supportedDescriptors.count(descriptor);
}

// An edit is written and marked changed; while a number field holds text it
// refused, the entry is marked invalid (so that no write sends the old value
// as if it were the one typed), and valid again once it does not.
template<class Cmd>
void storeDetail(Device::Config& config, const EntryCopy<Cmd>& copy, bool edited, bool valid, bool blocked)
{
    // The valid mark is written on each unblocked frame, the record only after an edit. Without an
    // edit the changed mark gets nullopt and stays as it is, so an edit from an earlier frame
    // remains pending.
    if (!blocked)
        copy.store(config, edited, edited ? std::optional<bool>(true) : std::nullopt, valid);
}

} // namespace

bool EventConfig::drawDetailPanel(Device::NorvDevice& device)
{
    using TriggerType = tnv::EventTrigger::Type;
    using ActionType = tnv::EventAction::Type;
    Device::Config& config  = device.config();
    const bool      blocked = editsBlocked(config);
    // The editors draw on copies held here; another entry in the same copy
    // is another record to the wiring diagrams.
    const int32_t shown = m_triggers.selected > 0 ? m_triggers.selected : -m_actions.selected;
    // The sign keeps the lists apart: trigger 3 is 3, action 3 is -3 and no selection is 0.
    if (shown != m_detailShown)
    {
        // The widgets know a record by its address. Each copy is a member and stays at one address
        // when the selection goes from trigger 1 to trigger 2, so the change has to be told to
        // them.
        m_triggerGpio.forgetRecord();
        m_actionGpio.forgetRecord();
        m_detailShown = shown;
    }
    // Ends the disabled state on each of the three returns below.
    struct Disabled
    {
        explicit Disabled(bool on) { ImGui::BeginDisabled(on); }
        ~Disabled() { ImGui::EndDisabled(); }
    } disabled(blocked);
    if (m_triggers.selected > 0 && commandKnown(device, tnv::EventTrigger::DESCRIPTOR))
    {
        // Fetched on each frame, so changes made by the lists or by a read show up here. If the
        // entry is not in the cache the panel stays empty, without the prompt.
        if (m_triggerDetail.fetch(config, uint16_t(m_triggers.selected)))
        {
            tnv::EventTrigger* trigger = &m_triggerDetail.record;
            char heading[32];
            std::snprintf(heading, sizeof heading, "Trigger #%d", int(trigger->instance));
            SubSectionHeading(heading);
            bool changed = false;
            bool valid   = true;
            // Only the threshold editor has number fields and may clear valid. The other types
            // leave it true, which marks the entry valid again. A trigger without a type gets just
            // its heading.
            switch (trigger->type)
            {
            case TriggerType::THRESHOLD:
                changed = drawThresholdTriggerConfig(device, trigger->parameters.threshold, &valid);
                break;
            case TriggerType::COMBINATION: changed = drawComboTriggerConfig(trigger->parameters.combination); break;
            case TriggerType::GPIO: changed = m_triggerGpio.drawPanel(device, trigger->parameters.gpio, false); break;
            default: break;
            }
            storeDetail(config, m_triggerDetail, changed, valid, blocked);
        }
        return true;
    }
    if (m_actions.selected > 0 && commandKnown(device, tnv::EventAction::DESCRIPTOR))
    {
        if (m_actionDetail.fetch(config, uint16_t(m_actions.selected)))
        {
            tnv::EventAction* action = &m_actionDetail.record;
            char heading[32];
            std::snprintf(heading, sizeof heading, "Action #%d", int(action->instance));
            SubSectionHeading(heading);
            bool changed = false;
            bool valid   = true;
            if (action->type == ActionType::GPIO)
                changed = m_actionGpio.drawPanel(device, action->parameters.gpio, false);
            else if (action->type == ActionType::MESSAGE)
                changed = drawMessageActionConfig(action->parameters.message, &device, &valid);
            storeDetail(config, m_actionDetail, changed, valid, blocked);
        }
        return true;
    }
    // Also reached when a record is selected but the device does not list its command.
    ImGui::TextUnformatted(PROMPT);
    return true;
}

} // namespace Widget
