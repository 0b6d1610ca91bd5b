// The Events page of the Configure tab: lists of the device's event triggers
// and actions (add, remove, retype, enable, select) and the editor of the
// selected one. It edits pending cache values only; the tab's Write sends
// them.
#pragma once

#include "protocol/commands_tnv.h"
#include "widgets/config/event_editors.h"
#include "widgets/config/event_rules.h"
#include "widgets/toolkit/split_view.h"

#include <cstdint>

namespace Widget {

class EventConfig : public SplitViewContent
{
public:
    using EventConfigPtr = Widget::EventConfigPtr;

    // Positions are 1-based list positions (equal to cache indices); 0 is none.
    template<class Record>
    struct LeftViewState
    {
        int32_t selected = 0;
        int32_t newEntryId = 0;
        uint8_t newType = 0;

        // True when a row was selected, retyped or created this frame.
        bool draw(EventConfigPtr& ptr);
    };

    EventConfig();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    LeftViewState<norv::commands_tnv::EventTrigger>& triggerList() { return m_triggers; }
    LeftViewState<norv::commands_tnv::EventAction>& actionList() { return m_actions; }
    GpioTriggerWidget& triggerWidget() { return m_triggerGpio; }
    GpioActionWidget& actionWidget() { return m_actionGpio; }

private:
    GpioTriggerWidget m_triggerGpio;
    GpioActionWidget m_actionGpio;
    // The selected entry's frame copy, and which one it is (trigger k as k,
    // action k as -k).
    EntryCopy<norv::commands_tnv::EventTrigger> m_triggerDetail;
    EntryCopy<norv::commands_tnv::EventAction> m_actionDetail;
    int32_t m_detailShown = 0;
    LeftViewState<norv::commands_tnv::EventTrigger> m_triggers;
    LeftViewState<norv::commands_tnv::EventAction> m_actions;
};

} // namespace Widget
