// The rules behind the Events page, apart from drawing: the per-frame view
// of the trigger, control and action entries, the list edits, the threshold
// scale, the truth-table rows, the message field list, and the two wiring
// simulations (pure state machines on a clock the caller passes in).
#pragma once

#include "protocol/commands_tnv.h"
#include "widgets/config/entry_copy.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace norv {
class DeviceFeatures;
}

namespace Widget {

// One frame's copies of the event entries, taken under the cache's lock
// (collect), and pointers at them for the list edits. Element k of the
// trigger-side vectors belongs to cache index k + 1, as does element k of
// the action-side ones. The edits mark what they change; store writes
// those entries back under the lock. Moves keep the pointers; copies would
// not, so there are none.
struct EventConfigPtr
{
    std::vector<norv::commands_tnv::EventTrigger*> triggers;
    std::vector<norv::commands_tnv::EventAction*>  actions;
    std::vector<norv::commands_tnv::EventControl*> controls;
    std::vector<bool>                              triggerUsed;
    std::vector<bool*>                             triggerChanged;
    std::vector<bool*>                             controlChanged;
    std::vector<bool*>                             actionChanged;

    std::vector<EntryCopy<norv::commands_tnv::EventTrigger>> triggerCopies;
    std::vector<EntryCopy<norv::commands_tnv::EventControl>> controlCopies;
    std::vector<EntryCopy<norv::commands_tnv::EventAction>>  actionCopies;
    std::unique_ptr<bool[]>                                  marks;

    EventConfigPtr()                                 = default;
    EventConfigPtr(EventConfigPtr&&)                 = default;
    EventConfigPtr& operator=(EventConfigPtr&&)      = default;
    EventConfigPtr(const EventConfigPtr&)            = delete;
    EventConfigPtr& operator=(const EventConfigPtr&) = delete;
};

namespace EventRules {

namespace tnv = norv::commands_tnv;

constexpr size_t MAX_ENTRIES = 12;
constexpr uint8_t MAX_MESSAGE_FIELDS = 20;
constexpr double PULSE_MS = 100.0;

extern const char* const TRIGGER_TYPE_NAMES[4];
extern const char* const ACTION_TYPE_NAMES[3];
extern const char* const TRIGGER_STATE_NAMES[3];
extern const char* const TRIGGER_MODE_NAMES[5]; // null where no mode exists
extern const char* const ACTION_MODE_NAMES[8];
extern const char* const COMBINATION_ROW_TEXT[16];

// Copies of the consecutive entries from index 1 (at most 12); a trigger
// needs its control entry too. An absent entry, or one holding another
// record type, ends the list. Then the used triggers are marked.
EventConfigPtr collect(Device::Config& config);
// Writes the marked copies back, marked changed (an entry replaced by
// another type meanwhile is left alone).
void store(Device::Config& config, const EventConfigPtr& ptr);
void markUsedTriggers(EventConfigPtr& ptr);

// List edits on element k (0-based). Every change marks its entry; a trigger
// removed, retyped or created also disables its control, marked too, so the
// Write sends it.
void removeTrigger(EventConfigPtr& ptr, size_t k);
void retypeTrigger(EventConfigPtr& ptr, size_t k, tnv::EventTrigger::Type type);
void setTriggerState(EventConfigPtr& ptr, size_t k, tnv::EventControl::Mode mode);
void removeAction(EventConfigPtr& ptr, size_t k);
void retypeAction(EventConfigPtr& ptr, size_t k, tnv::EventAction::Type type);
void setActionTrigger(EventConfigPtr& ptr, size_t k, uint8_t trigger);
// The 1-based positions of the free (NONE) entries.
std::vector<int> freeTriggers(const EventConfigPtr& ptr);
std::vector<int> freeActions(const EventConfigPtr& ptr);

// Truth table: row i needs input n when bit n of i is set; disabled when
// such an input is 0.
bool combinationRowDisabled(unsigned row, const uint8_t inputs[4]);

// The threshold scale diagram: values w map to u = (w - centre) / span.
struct ThresholdScale
{
    float span = 2.0f;
    float centre = 0.0f;
    float step = 1.0f;
};
struct Region
{
    float lo;
    float hi;
};
bool isLimitSet(double value); // finite
ThresholdScale windowScale(double low, double high);
ThresholdScale intervalScale(double interval);
// The active regions of (a, b): a window [a, b], or two for reversed
// thresholds; for an interval four [k*b, k*b + a].
std::vector<Region> activeRegions(float a, float b, bool interval);
float diagramU(float value, const ThresholdScale& scale);
// Nine tick labels ("%g") at u = -1, -0.75, ..., 1.
std::vector<std::string> tickLabels(const ThresholdScale& scale);
bool zeroLineShown(const ThresholdScale& scale);

// The interval's percentage (0 to 100; 0 for an interval of 0).
double intervalPercent(double intThres, double interval);
// Ticking a window limit: the other one when set, else 0.
double limitWhenTicked(double other);

// Message fields: removing i moves the later ones down.
void removeMessageField(tnv::EventAction::MessageParams& params, unsigned i);
// A device may send more than fit.
void clampMessageFields(tnv::EventAction::MessageParams& params);
// "Period = %f ms\nFrequency = %f Hz" against the set's base rate; empty when
// that rate is unknown (0) or the decimation is 0.
std::string periodText(uint16_t decimation, uint16_t baseRate);

// True in developer mode; else false while the supported list is unknown;
// else a field of 0 asks for any field of the set.
bool descriptorSupported(uint8_t set, uint8_t field, const norv::DeviceFeatures& features, bool devMode);

// The GPIO trigger diagram's wires.
struct TriggerWires
{
    bool levelMode = false, eventMode = false, rising = false, falling = false; // enable-level/event/rising/falling
    bool all = false, high = false, low = false, edgeMode = false;           // enable-all/high/low/edge
    bool pin = false, stateHigh = false, stateLow = false, stateEvent = false;
    bool stateRising = false, stateFalling = false, stateEdge = false, trigger = false;
};

// The pin's configuration as the trigger diagram reads it.
struct PinConfigView
{
    bool levelMode = false;
    bool eventMode = false;
    bool rising = false;
    bool falling = false;
};
PinConfigView pinConfigView(const tnv::GpioConfig* config);

class TriggerSimulation
{
public:
    // One frame: `held` is the pin button now, `now` in milliseconds.
    // Returns true when the states were refreshed.
    bool update(bool held, double now, bool settingsChanged, const PinConfigView& pin,
                tnv::EventTrigger::GpioParams::Mode mode);
    void setModeFlags(tnv::EventTrigger::GpioParams::Mode mode);
    void setPinFlags(const PinConfigView& pin);

    const TriggerWires& wires() const { return m_wires; }
    bool pinPressed() const { return m_pinPressed; }
    double pulseEnd() const { return m_pulseEnd; }

private:
    TriggerWires m_wires;
    double m_pulseEnd = std::numeric_limits<double>::quiet_NaN();
    bool m_pinPressed = false;
};

// The GPIO action diagram's wires.
struct ActionWires
{
    bool all = false, high = false, low = false, edge = false, edgeHigh = false, edgeLow = false, edgeToggle = false;
    bool stateHigh = false, stateLow = false, stateEdge = false, stateEdgeHigh = false, stateEdgeLow = false;
    bool stateEdgeToggle = false, stateLatch = false, pin = false;
};

class ActionSimulation
{
public:
    struct Buttons
    {
        bool trigger = false;
        bool latchHigh = false;
        bool latchLow = false;
    };
    // One frame with the buttons held now; `changed`: the mode or pin
    // changed, or the caller's changedBefore. True when refreshed.
    bool update(const Buttons& held, double now, bool changed, tnv::EventAction::GpioParams::Mode mode);

    const ActionWires& wires() const { return m_wires; }
    Buttons stored() const { return m_buttons; }
    bool latch() const { return m_latch; }
    double pulseEnd() const { return m_pulseEnd; }

private:
    ActionWires m_wires;
    Buttons m_buttons;
    bool m_latch = false;
    double m_pulseEnd = std::numeric_limits<double>::quiet_NaN();
};

bool isEdgeMode(tnv::EventAction::GpioParams::Mode mode);

} // namespace EventRules
} // namespace Widget
