/*
 * Draws the GPIO settings in two ways from the same device configuration: as a form with one block
 * per pin, and as controls laid over an SVG diagram for the selected pin. A panel fetches a copy
 * of an entry, lets the controls edit that copy and then stores it, so no edited value is held on
 * the page between frames. What does persist on the page object is the diagram with its colours,
 * the selected pin number and the typed text of the odometer inputs. Changes come from clicks or
 * from rules applied while drawing, and the two are told apart when storing. Nothing is stored
 * while configuration edits are blocked.
 */
#include "widgets/config/gpio_config.h"

#include "app/file_system.h"
#include "device/norv_device.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/entry_copy.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/top_most.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace Widget {

namespace {

namespace tnv = norv::commands_tnv;
using Pin     = norv::Capabilities::Gpio::Pin;

// Writes a copy back: a user's change marked changed, a change the page
// made itself (a flag it cleared, a behaviour it derived) unmarked. The
// valid mark stays with the editors that check the values (the odometer's
// on the Hardware page).
template<class Cmd>
void storeCopy(Device::Config& config, const EntryCopy<Cmd>& copy, bool edited, bool differs)
{
    // With neither a click nor a difference nothing is stored, so merely drawing the page leaves
    // the entry alone. A derived change passes nullopt instead of true for the changed mark.
    if (edited || differs)
        copy.store(config, true, edited ? std::optional<bool>(true) : std::nullopt, std::nullopt);
}

// Compares just the three fields the controls on this page can alter; a difference elsewhere in
// the record would not cause a store.
bool samePin(const tnv::GpioConfig& a, const tnv::GpioConfig& b)
{
    return a.feature == b.feature && a.behavior == b.behavior && uint8_t(a.pin_mode) == uint8_t(b.pin_mode);
}

void noteDiagramItem(std::string_view key)
{
    // The key is a string_view without a guaranteed terminator, so its length goes in as the
    // precision. The prefix takes 13 of the 95 usable characters, and a key longer than 82 is cut.
    char name[96];
    std::snprintf(name, sizeof(name), "GPIO Diagram/%.*s", int(key.size()), key.data());
    View::noteItem(name);
}

// The pin number is part of the name because the form repeats the same labels for every pin it
// draws.
void notePinItem(uint32_t number, const char* name)
{
    char key[64];
    std::snprintf(key, sizeof(key), "GPIO %u/%s", number, name);
    View::noteItem(key);
}

const norv::metadata::FieldInfo& gpioMetadata()
{
    return norv::metadata::MetadataFor<tnv::GpioConfig>::value;
}

// The feature, behaviour and pin-mode controls of one pin; true when the
// user changed something.
bool pinForm(const Pin& pin, tnv::GpioConfig& record)
{
    const uint32_t number = pin.pin.index;
    bool           edited = false;

    // Feature: limited to what the pin lists; a feature it does not list
    // (as read from the device) is shown and kept until another is chosen.
    const auto* featureParameter = commandParameter(&gpioMetadata(), 2);
    if (const auto* info = enumOf(featureParameter))
    {
        std::vector<uint32_t> allowed;
        for (GpioFeature f : pin.supportedFeatures())
            allowed.push_back(static_cast<uint32_t>(f));
        // The old behaviour value may mean nothing under the new feature, so it is replaced at
        // once by the pin's first supported one. This happens before the behaviour control is set
        // up, which therefore already lists the entries of the new feature in this frame.
        if (norvEnum(&record.feature, *info, featureParameter, {allowed.size(), allowed.data()}))
        {
            record.behavior = firstSupportedBehavior(pin, record.feature);
            edited          = true;
        }
        notePinItem(number, "Feature");
    }

    // Behaviour.
    const NamedValues names = behaviorNames(record.feature, &pin);
    // Features without a name table, such as UART, fall back to the metadata enum limited to what
    // the pin supports. The others use their fixed names, where the entry's index is the behaviour
    // value.
    if (names.empty())
    {
        const auto* behaviorParameter = commandParameter(&gpioMetadata(), 3);
        if (const auto* info = enumOf(behaviorParameter))
        {
            std::vector<uint32_t> allowed;
            for (GpioBehavior b : pin.supportedBehaviors(record.feature))
                allowed.push_back(static_cast<uint32_t>(b));
            // An empty list would offer every entry: offer the value held.
            if (allowed.empty())
                allowed.push_back(static_cast<uint32_t>(record.behavior));
            // The control stands left of the || so that it is still drawn when the feature was
            // changed earlier in the same frame.
            edited = norvEnum(&record.behavior, *info, behaviorParameter, {allowed.size(), allowed.data()}) || edited;
        }
    }
    else
    {
        ImGui::TextUnformatted("Behavior");
        ImGui::SameLine();
        uint8_t behavior = static_cast<uint8_t>(record.behavior);
        if (namedValueCombo("##Behavior", &behavior, names))
        {
            record.behavior = static_cast<GpioBehavior>(behavior);
            edited          = true;
        }
    }
    notePinItem(number, "Behavior");

    // Pin mode, on one line.
    struct Flag
    {
        const char* label;
        uint8_t     mask;
    };
    static const Flag FLAGS[] = {
        {"Open Drain", GpioPinMode::OPEN_DRAIN},
        {"Pullup", GpioPinMode::PULLUP},
        {"Pulldown", GpioPinMode::PULLDOWN},
    };
    for (const Flag& flag : FLAGS)
    {
        if (&flag != FLAGS)
            ImGui::SameLine();
        // Read again on every pass, since an earlier flag may just have changed it. Ticking Open
        // Drain, for instance, enables Pullup and disables Pulldown for the passes that follow in
        // this frame.
        const uint8_t         mode     = record.pin_mode;
        const PinModeControls controls = pinModeControls(record.feature, uint8_t(record.behavior), mode);
        const bool enabled = flag.mask == GpioPinMode::OPEN_DRAIN ? controls.openDrain
                             : flag.mask == GpioPinMode::PULLUP   ? controls.pullup
                                                                  : controls.pulldown;
        uint32_t bits = mode;
        if (CheckboxFlags(flag.label, &bits, flag.mask, enabled))
        {
            // Starts from the mode before the click, not from bits, so that pinModeAfterClick can
            // also drop the conflicting pull. With Pulldown held, ticking Pullup leaves Pullup
            // alone set.
            record.pin_mode = pinModeAfterClick(mode, flag.mask, (bits & flag.mask) != 0);
            edited          = true;
        }
        else
        {
            // This path does not set edited. The caller finds the change by comparing with its
            // earlier copy: an input pin with Pullup that becomes a UART transmitter without open
            // drain loses Pullup here.
            record.pin_mode = static_cast<uint8_t>(bits); // a disabled flag is cleared
        }
        notePinItem(number, flag.label);
    }
    return edited;
}

} // namespace

// An explicit path wins, then gpio.svg in the application data folder. If that folder is unknown,
// load receives an empty path.
GpioConfig::GpioConfig(const std::string& diagramPath) : SplitViewContent("GPIO", true, true)
{
    const auto data = Utility::FileSystem::applicationDataDirectory();
    diagram.load(!diagramPath.empty() ? diagramPath : data.empty() ? std::string() : (data / "gpio.svg").string());
    descriptors.push_back(tnv::GpioConfig::DESCRIPTOR);
}

void GpioConfig::setStyle(std::string_view key, bool on, ImU32 onColor, ImU32 offColor)
{
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(on ? onColor : offColor);
    // Green reads at 2.1:1 on the diagram's white: its words take a darker
    // shade of the colour (0, 124, 0 for the green), its boxes the colour.
    const ImVec4 words(c.x * 0.6f, c.y * 0.6f, c.z * 0.6f, c.w);
    for (SvgDiagram::Element* element : diagram.find(key))
    {
        // Text takes the darker shade for both stroke and fill without checking whether it has
        // them, and skips the box rules below. Grey 127 becomes about 76, while black stays black.
        if (element->kind == SvgDiagram::Element::Text)
        {
            element->fill = ImVec4(words.x, words.y, words.z, element->fill.w);
            element->stroke = ImVec4(words.x, words.y, words.z, element->stroke.w);
            continue;
        }
        // An outline of zero width is left as it is, so recolouring does not touch a stroke that
        // is not visible.
        if (element->hasStroke && element->strokeWidth > 0.0f)
            element->stroke = ImVec4(c.x, c.y, c.z, element->stroke.w);
        if (element->hasFill)
            element->fill = ImVec4(c.x, c.y, c.z, element->fill.w);
    }
}

bool GpioConfig::checkbox(const char* label, bool* value, bool enabled)
{
    const std::string_view key = SvgDiagram::keyOf(label);
    // A diagram without this element simply lacks the control: the value stays untouched and no
    // item is noted.
    if (!diagram.first(key))
        return false;
    const bool clicked = diagram.checkbox(label, value, enabled);
    noteDiagramItem(key);
    return clicked;
}

bool GpioConfig::drawMenuPanel(Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    if (!features || !features->isSupported(tnv::GpioConfig::DESCRIPTOR) || !features->staticCapabilities.gpio)
        return false;
    const norv::Capabilities::Gpio& gpio = *features->staticCapabilities.gpio;
    norvCommandSectionHeading("GPIO Configuration", tnv::GpioConfig::DESCRIPTOR_SET,
                              tnv::GpioConfig::FIELD_DESCRIPTOR);

    Device::Config& config  = device.config();
    // Taken once per frame, so the disabled state of the controls and the decision to store below
    // agree.
    const bool      blocked = configEditsBlocked(config);
    ImGui::BeginDisabled(blocked);
    bool drawn = false;
    for (const Pin& pin : gpio.pins)
    {
        EntryCopy<tnv::GpioConfig> entry;
        // A pin whose entry cannot be fetched gets no heading and no separator. If pin 1 of three
        // is absent, pin 2 comes first without a line above it and pin 3 gets one.
        if (!entry.fetch(config, static_cast<uint16_t>(pin.pin.index)))
            continue;
        if (drawn && gpio.pins.size() > 1)
            ImGui::Separator();
        drawn = true;

        char heading[64];
        std::snprintf(heading, sizeof(heading), "GPIO %u (Connector Pin %u)", pin.pin.index, pin.connectorPin.index);
        SubSectionHeading(heading, "");
        // The labels inside pinForm are the same for all pins; the pin's ID scope keeps ImGui from
        // treating them as one control.
        ImGui::PushID(static_cast<int>(pin.pin.index));
        // Kept to detect what pinForm alters without reporting it, such as a flag cleared because
        // its checkbox is disabled.
        const tnv::GpioConfig before = entry.record;
        const bool            edited = pinForm(pin, entry.record);
        ImGui::PopID();
        // Disabled controls take no clicks, but pinForm can still clear flags in the copy.
        // Skipping the store discards that while edits are blocked.
        if (!blocked)
            storeCopy(config, entry, edited, !samePin(before, entry.record));
    }
    ImGui::EndDisabled();
    return true;
}

namespace {

// The pin chooser: the diagram's pins, whatever the device has.
void drawPinChooser(GpioConfig& page)
{
    // The end call belongs inside this branch: it is made only when the area was begun, as
    // EndCombo is made only for an open list.
    if (page.diagram.beginElementArea("select-pin"))
    {
        char preview[16];
        std::snprintf(preview, sizeof(preview), "Gpio%u", page.selectedPin);
        const bool open = BeginTopMostCombo("##GpioNumber", preview);
        if (!open)
            noteDiagramItem("select-pin");
        if (open)
        {
            for (uint32_t n = 1; n <= page.pinCount; ++n)
            {
                char item[16];
                std::snprintf(item, sizeof(item), "Gpio%u", n);
                if (Selectable(item, n == page.selectedPin))
                    page.selectedPin = n;
            }
            ImGui::EndCombo();
        }
        page.diagram.endElementArea();
    }
    // Runs after the list, so a pin chosen in this frame is the one turned green and the former
    // one goes back to black.
    for (uint32_t n = 1; n <= page.pinCount; ++n)
    {
        char key[16];
        std::snprintf(key, sizeof(key), "pin%u", n);
        page.setStyle(key, n == page.selectedPin, GpioConfig::DIAGRAM_GREEN, GpioConfig::DIAGRAM_BLACK);
    }
}

// The selected pin's feature and behaviour on the diagram; true when clicked.
bool drawPinBehaviour(GpioConfig& page, tnv::GpioConfig& record, const norv::Capabilities::Gpio& gpio)
{
    constexpr ImU32 GREEN = GpioConfig::DIAGRAM_GREEN;
    constexpr ImU32 BLACK = GpioConfig::DIAGRAM_BLACK;
    bool pinClicked = false;

    // Features: always offered; a new feature starts without behaviour.
    static const std::pair<const char*, GpioFeature> FEATURES[] = {
        {"##select-feature-none", GpioFeature::UNUSED}, {"##select-feature-gpio", GpioFeature::GPIO},
        {"##select-feature-pps", GpioFeature::PPS},     {"##select-feature-odom", GpioFeature::ENCODER},
        {"##select-feature-event", GpioFeature::TIMESTAMP}, {"##select-feature-uart", GpioFeature::UART},
    };
    // The reset to UNUSED is refined further down for two features in the same frame: GPIO ends as
    // 1 (input), and TIMESTAMP stays 0 until an edge is ticked. PPS, encoder and UART wait for a
    // radio.
    for (const auto& [label, feature] : FEATURES)
        if (page.radioButton(label, record.feature, feature, true))
        {
            record.behavior = GpioBehavior::UNUSED;
            pinClicked      = true;
        }

    // GPIO direction and initial level.
    const bool isGpio = record.feature == GpioFeature::GPIO;
    pinClicked = page.radioButton("##select-behavior-gpio-in", record.behavior, GpioBehavior::GPIO_INPUT, isGpio) ||
                 pinClicked;
    // Read after the input radio has had its chance to write 1; the output and high boxes then
    // start from that choice. Values 2 and 3 are output low and output high.
    const uint8_t b = static_cast<uint8_t>(record.behavior);
    bool output     = isGpio && (b == 2 || b == 3);
    bool high       = isGpio && b == 3;
    pinClicked      = page.checkbox("##select-behavior-gpio-out", &output, isGpio) || pinClicked;
    pinClicked      = page.checkbox("##select-behavior-gpio-out-high", &high, isGpio && output) || pinClicked;
    // A second box for the same level, bound to the same variable, so either of the two can change
    // it.
    pinClicked      = page.checkbox("##BehaviorGpioOutputHigh", &high, output) || pinClicked;
    // Rebuilds the behaviour from the two boxes. From 3, unticking output gives 1 even though high
    // is still true, and a held 0 becomes 1 without a click. Other features must skip this or
    // their behaviour would be overwritten.
    if (isGpio)
        record.behavior = static_cast<GpioBehavior>(gpioBehavior(output, high));
    page.setStyle("behavior-gpio-in", isGpio && !output, GREEN, BLACK);
    page.setStyle("behavior-gpio-out", isGpio && output, GREEN, BLACK);

    // Timestamp edges.
    const bool     isTimestamp = record.feature == GpioFeature::TIMESTAMP;
    // For other features both edges come back false, which turns the edge elements black instead
    // of showing a stale choice.
    TimestampEdges edges       = timestampEdges(record.feature, uint8_t(record.behavior));
    pinClicked = page.checkbox("##select-behavior-timestamp-rising", &edges.rising, isTimestamp) || pinClicked;
    pinClicked = page.checkbox("##select-behavior-timestamp-falling", &edges.falling, isTimestamp) || pinClicked;
    page.setStyle("behavior-timestamp-rising", edges.rising, GREEN, BLACK);
    page.setStyle("behavior-timestamp-falling", edges.falling, GREEN, BLACK);
    page.setStyle("behavior-timestamp", edges.rising || edges.falling, GREEN, BLACK);
    if (isTimestamp)
        record.behavior = static_cast<GpioBehavior>(timestampBehavior(edges.rising, edges.falling));

    // PPS, encoder and UART radios; a UART port only when the pin (by
    // position) carries it.
    const bool isPps     = record.feature == GpioFeature::PPS;
    const bool isEncoder = record.feature == GpioFeature::ENCODER;
    const bool isUart    = record.feature == GpioFeature::UART;
    const uint32_t selected = page.selectedPin;
    // The selected number counts from 1 while the vector counts from 0. The diagram may offer more
    // pins than the device has: number 4 on a device with two pins gives null, and both UART ports
    // stay disabled.
    const Pin* pin = selected >= 1 && selected <= gpio.pins.size() ? &gpio.pins[selected - 1] : nullptr;
    auto port = [&](GpioBehavior tx, GpioBehavior rx) {
        return isUart && pin && pin->supportsBehavior(GpioFeature::UART, tx) &&
               pin->supportsBehavior(GpioFeature::UART, rx);
    };
    const bool port2 = port(GpioBehavior::UART_PORT2_TX, GpioBehavior::UART_PORT2_RX);
    const bool port3 = port(GpioBehavior::UART_PORT3_TX, GpioBehavior::UART_PORT3_RX);
    struct Radio
    {
        const char*  label;
        GpioBehavior option;
        bool         enabled;
    };
    const Radio radios[] = {
        {"##select-behavior-pps-in", GpioBehavior::PPS_INPUT, isPps},
        {"##select-behavior-pps-out", GpioBehavior::PPS_OUTPUT, isPps},
        {"##select-behavior-odom-a", GpioBehavior::ENCODER_A, isEncoder},
        {"##select-behavior-odom-b", GpioBehavior::ENCODER_B, isEncoder},
        {"##select-behavior-uart2-tx", GpioBehavior::UART_PORT2_TX, port2},
        {"##select-behavior-uart2-rx", GpioBehavior::UART_PORT2_RX, port2},
        {"##select-behavior-uart3-tx", GpioBehavior::UART_PORT3_TX, port3},
        {"##select-behavior-uart3-rx", GpioBehavior::UART_PORT3_RX, port3},
    };
    // The radios share one behaviour value. Those not belonging to the current feature are passed
    // as disabled, which makes radioButton show them unticked even if their number matches.
    for (const Radio& r : radios)
        pinClicked = page.radioButton(r.label, record.behavior, r.option, r.enabled) || pinClicked;
    return pinClicked;
}

// The PPS source: the values the device offers; true when clicked.
bool drawPpsSources(GpioConfig& page, const std::vector<uint8_t>& offered, tnv::PpsSource::Source& source)
{
    bool clicked = false;
    for (uint8_t n : offered)
    {
        char label[32];
        std::snprintf(label, sizeof(label), "##select-pps-%u", unsigned(n));
        bool ticked = uint8_t(source) == n;
        if (page.checkbox(label, &ticked, true))
        {
            // The boxes act as radios: unticking the current source keeps it, since one source has
            // to remain chosen.
            if (ticked)
                source = static_cast<tnv::PpsSource::Source>(n);
            clicked = true;
        }
        page.setStyle(label + 9, ticked, GpioConfig::DIAGRAM_GREEN, GpioConfig::DIAGRAM_BLACK); // "pps-N"
    }
    return clicked;
}

// Outcome of drawing the odometer controls. The two marks are independent: text can be invalid
// without a new value having reached the record.
struct OdometerEdit
{
    bool edited  = false;
    bool invalid = false; // typed text the odometer cannot hold keeps the entry invalid
};

// The odometer's mode, pulses per metre and uncertainty, when the device has one.
OdometerEdit drawOdometer(GpioConfig& page, Device::Config& config, EntryCopy<tnv::Odometer>& odometer)
{
    OdometerEdit edit;
    // Without an odometer entry the box turns grey and the default result, neither edited nor
    // invalid, keeps the caller from storing the unfetched copy.
    if (!odometer.fetch(config, 0))
    {
        page.setStyle("odom-box", true, GpioConfig::DIAGRAM_GREY, GpioConfig::DIAGRAM_GREY);
        return edit;
    }
    // Set on every frame because element colours persist; a box greyed earlier would otherwise
    // stay grey once the entry is there.
    page.setStyle("odom-box", true, GpioConfig::DIAGRAM_BLACK, GpioConfig::DIAGRAM_BLACK);
    // The index is the mode value. Value 1 has no name, so the list leaves it out and shows an
    // empty preview if the record holds it.
    static const char* const MODES[] = {"Disabled", nullptr, "Quadrature"};
    if (page.diagram.beginElementArea("select-odom-mode"))
    {
        uint8_t mode = static_cast<uint8_t>(odometer.record.mode);
        if (namedValueCombo("##select-odom-mode", &mode, NamedValues{MODES, 3}))
        {
            odometer.record.mode = static_cast<tnv::Odometer::Mode>(mode);
            edit.edited          = true;
        }
        noteDiagramItem("select-odom-mode");
        page.diagram.endElementArea();
    }
    struct Input
    {
        const char* label;
        float*      value;
    };
    // The order must match page.odometerInputs: state 0 holds the text of the scaling, state 1
    // that of the uncertainty. Swapping one without the other would mix up the typed texts.
    const Input inputs[] = {{"##select-odom-scale", &odometer.record.scaling},
                            {"##select-odom-uncert", &odometer.record.uncertainty}};
    for (size_t i = 0; i < std::size(inputs); ++i)
    {
        const std::string_view key = SvgDiagram::keyOf(inputs[i].label);
        if (!page.diagram.beginElementArea(key))
            continue;
        NumberInputState& input = page.odometerInputs[i];
        input.format            = "%.3f";
        input.width             = ImGui::CalcItemWidth();
        edit.edited             = NumberInput(input, *inputs[i].value, {}, false, false) || edit.edited;
        noteDiagramItem(key);
        page.diagram.endElementArea();
    }
    // Looks at both states together, so one unusable text is enough to make the whole entry
    // invalid.
    edit.invalid = !allNumberInputsValid(page.odometerInputs, std::size(page.odometerInputs));
    return edit;
}

} // namespace

bool GpioConfig::drawDetailPanel(Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    const norv::Capabilities::Gpio* gpio = features ? features->staticCapabilities.gpio : nullptr;
    if (!gpio)
        return false;
    Device::Config& config  = device.config();
    const bool      blocked = configEditsBlocked(config);

    diagram.imBegin("##GpioDiagram");
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(207, 0, 0, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(207, 127, 127, 255));
    diagram.imDrawElements();
    ImGui::BeginDisabled(blocked);
    // Must come before the fetch below, so that a newly chosen pin is the one read, drawn and
    // stored in this frame.
    drawPinChooser(*this);

    EntryCopy<tnv::GpioConfig> pinEntry;
    EntryCopy<tnv::PpsSource>  ppsEntry;
    // The pin and PPS entries are both required. If one is absent, the diagram and the pin chooser
    // remain but no settings are offered.
    if (pinEntry.fetch(config, static_cast<uint16_t>(selectedPin)) && ppsEntry.fetch(config, 0))
    {
        const tnv::GpioConfig before     = pinEntry.record;
        const bool            pinClicked = drawPinBehaviour(*this, pinEntry.record, *gpio);
        const bool ppsClicked = drawPpsSources(*this, features->ppsSources, ppsEntry.record.source);
        EntryCopy<tnv::Odometer> odometer;
        const OdometerEdit       odometerEdit = drawOdometer(*this, config, odometer);
        if (!blocked)
        {
            storeCopy(config, pinEntry, pinClicked, !samePin(before, pinEntry.record));
            // The source changes only through a click, so there is no derived difference to pass
            // on.
            storeCopy(config, ppsEntry, ppsClicked, false);
            // Invalid text is a reason to store even without an edit, so that the entry carries
            // the invalid mark. Edited and valid gives changed and valid; invalid alone leaves the
            // changed mark out and passes valid as false.
            if (odometerEdit.edited || odometerEdit.invalid)
                odometer.store(config, true, odometerEdit.edited ? std::optional<bool>(true) : std::nullopt,
                               !odometerEdit.invalid);
        }
    }

    ImGui::EndDisabled();
    // The count must equal the three colours pushed above, or ImGui's style stack becomes
    // unbalanced.
    ImGui::PopStyleColor(3);
    diagram.imEnd();
    return true;
}

} // namespace Widget
