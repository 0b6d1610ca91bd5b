/*
 * Draws the editors for the parameters of one trigger or action: logic table, threshold, message
 * and the two GPIO wiring diagrams. An editor changes the parameter struct it is given in place
 * and returns true on a change; storing that struct is left to the caller. Refused number text is
 * gathered in one flag shared by the whole file, which the threshold and message editors reset at
 * their start and copy out at their end, so editors have to run one after another. The GPIO
 * widgets pass settings, held buttons and the time to a simulation and restyle the wires when it
 * reports a change. The trigger diagram also edits the cache entry of the pin itself and stores
 * that on its own.
 */
#include "widgets/config/event_editors.h"

#include "app/file_system.h"
#include "app/state.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/descriptor_selector.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace Widget {

namespace tnv = norv::commands_tnv;
namespace rules = EventRules;

namespace {

// Null while the features are unknown or when they name no GPIO, so callers test the result before
// they use it.
const norv::Capabilities::Gpio* gpioOf(const Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    return features ? features->staticCapabilities.gpio : nullptr;
}

// A pin combo over a u8 pin number.
bool pinCombo(const char* label, const norv::Capabilities::Gpio& gpio, uint8_t& pin, bool withConnector)
{
    // The combo works on an Id, so the pin number goes in as its index and comes back narrowed to
    // 8 bits. The pin is written only after a choice.
    velmora::Id id(0, pin);
    if (!gpioCombo(label, gpio, &id, withConnector))
        return false;
    pin = uint8_t(id.index);
    return true;
}

// The enumerator goes through the combo as a plain number, so names[n] has to belong to the mode
// with value n.
template<class Mode>
bool modeCombo(const char* label, Mode& mode, const char* const* names, size_t count)
{
    unsigned value = static_cast<unsigned>(mode);
    if (!EnumCombo(label, &value, names, count))
        return false;
    mode = static_cast<Mode>(value);
    return true;
}

// A given path wins; otherwise the file is looked for in the application's data directory. The
// result is empty when that directory is not known.
std::string diagramPath(const std::string& path, const char* file)
{
    if (!path.empty())
        return path;
    const auto data = Utility::FileSystem::applicationDataDirectory();
    return data.empty() ? std::string() : (data / file).string();
}

// False once a number field of the editor being drawn holds refused text.
bool s_inputsValid = true;

// A double through the toolkit's number input, then its step buttons ("+"
// adds the step, with Ctrl the fast step); a step that would leave the
// double's range is not taken.
bool inputDouble(const char* label, double* value, double step, double fastStep, const char* format)
{
    // The label opens an ID scope, so that "input", "-" and "+" can be reused by each field
    // without sharing state.
    ImGui::PushID(label);
    NumberInputState& input = numberInputStateFor(ImGui::GetID("input"));
    input.format = format;
    const float button = ImGui::GetFrameHeight();
    const float inner  = ImGui::GetStyle().ItemInnerSpacing.x;
    // Leaves room for the two step buttons. With an item width of 200, buttons of 20 and a gap of
    // 4, the field gets 200 - 2 * 24 = 152; it does not go below 40.
    input.width = std::max(40.0f, ImGui::CalcItemWidth() - 2 * (button + inner));
    bool changed = NumberInput(input, *value, {}, false, false);
    // Combined with &=, so a good field drawn later does not hide a refused one before it.
    s_inputsValid &= input.isValid();
    View::noteItem(label);
    // A fast step of 0 means there is none: Ctrl then leaves the normal step in force, as for the
    // percent field.
    const double by = ImGui::GetIO().KeyCtrl && fastStep > 0.0 ? fastStep : step;
    for (const auto& [text, sign] : {std::pair<const char*, double>{"-", -1.0}, {"+", 1.0}})
    {
        ImGui::SameLine(0, inner);
        // Lets a held button go on stepping; popped at once so that it covers this button alone.
        ImGui::PushButtonRepeat(true);
        const bool pressed = ImGui::Button(text, ImVec2(button, button));
        ImGui::PopButtonRepeat();
        const double next = *value + sign * by;
        // This also keeps the buttons off an unset limit: minus infinity plus 0.1 is still
        // infinite, so nothing is changed.
        if (pressed && std::isfinite(next))
        {
            *value  = next;
            changed = true;
        }
    }
    ImGui::PopID();
    return changed;
}

// The pin and mode combos above a GPIO diagram, then the diagram.
template<class Editor, class Params>
bool drawGpioPanel(Editor& editor, Device::NorvDevice& device, Params& params, const char* const* modeNames,
                   size_t modeCount, bool changedBefore)
{
    // Without GPIO capabilities there are no pins to offer, so neither the combos nor the diagram
    // are drawn.
    const norv::Capabilities::Gpio* gpio = gpioOf(device);
    if (!gpio)
        return false;
    const bool pinChanged = pinCombo("Gpio Pin", *gpio, params.pin, true);
    View::noteItem("Gpio Pin");
    const bool modeChanged = modeCombo("Mode", params.mode, modeNames, modeCount);
    View::noteItem("Mode");
    // Drawn into a variable first: placed inside the || below, the diagram would be skipped on a
    // frame in which a combo changed. The combo results are passed on so that the simulation takes
    // up the new setting in the same frame.
    const bool diagram = editor.drawDiagram(device, params, changedBefore || pinChanged || modeChanged);
    return pinChanged || modeChanged || diagram;
}

// The pin combo placed on the diagram's "select-pin" area.
bool diagramPinCombo(WireDiagram& diagram, const norv::Capabilities::Gpio* gpio, uint8_t& pin)
{
    // Without capabilities the area stays empty and the pin is kept. The area is ended only when
    // it was begun.
    bool changed = false;
    if (diagram.beginElementArea("select-pin"))
    {
        if (gpio)
            changed = pinCombo("##select-pin", *gpio, pin, false);
        View::noteItem("##select-pin");
        diagram.endElementArea();
    }
    return changed;
}

// One diagram checkbox per mode, ticked for the current one.
template<class Mode, size_t N>
bool diagramModeBoxes(WireDiagram& diagram, const std::pair<const char*, Mode> (&modes)[N], Mode& current)
{
    // The boxes act as radio buttons: a click on the ticked one sets the same mode again instead
    // of clearing it, and still counts as a click.
    bool clicked = false;
    for (const auto& [label, mode] : modes)
    {
        bool ticked = current == mode;
        if (diagram.checkbox(label, &ticked))
        {
            current = mode;
            clicked = true;
        }
        View::noteItem(label);
    }
    return clicked;
}

using Wire = std::pair<const char*, bool>;

// Sets which wires are enabled and which carry a signal, then applies the styles once for the
// whole table.
template<size_t E, size_t S>
void applyWireTable(WireDiagram& diagram, const Wire (&enabled)[E], const Wire (&states)[S])
{
    for (const auto& [key, on] : enabled)
        diagram.setWireEnabled(key, on);
    for (const auto& [key, on] : states)
        diagram.setWireState(key, on);
    diagram.applyStyles();
}

} // namespace

//============================================================================
// Combination
//============================================================================

bool drawComboTriggerConfig(tnv::EventTrigger::CombinationParams& params)
{
    static const char* const LABELS[4] = {"Input A:", "Input B:", "Input C:", "Input D:"};
    static const char* const IDS[4] = {"##INPUT_A", "##INPUT_B", "##INPUT_C", "##INPUT_D"};
    bool changed = false;
    ImGui::PushItemWidth(100.0f);
    for (int n = 0; n < 4; ++n)
    {
        if (n > 0)
            ImGui::SameLine();
        ImGui::TextUnformatted(LABELS[n]);
        ImGui::SameLine();
        unsigned id = params.input_triggers[n];
        // The limits 0 and 12 fit 8 bits, so the narrowing below loses nothing.
        if (IntCombo(IDS[n], &id, 0, 12))
        {
            params.input_triggers[n] = uint8_t(id);
            changed = true;
        }
        View::noteItem(IDS[n]);
    }
    ImGui::PopItemWidth();

    ImGui::Text("Logic table value = 0x%04X", unsigned(params.logic_table));
    if (ImGui::BeginTable("Truth Table", 5, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg))
    {
        for (const char* column : {"D", "C", "B", "A"})
            ImGui::TableSetupColumn(column, ImGuiTableColumnFlags_WidthFixed, 20.0f);
        ImGui::TableSetupColumn("Out (check all that apply)", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableHeadersRow();
        // Row i stands for one combination of the four inputs, with A as bit 0 and D as bit 3, and
        // its output is bit i of the logic table. Row 5 is 0101: C and A are on, and the box shows
        // bit 5.
        for (unsigned i = 0; i < 16; ++i)
        {
            ImGui::TableNextRow();
            for (int bit = 3; bit >= 0; --bit)
            {
                ImGui::TableNextColumn();
                ImGui::TextUnformatted((i >> bit & 1u) ? "1" : "0");
            }
            ImGui::TableNextColumn();
            ImGui::PushID(int(i));
            // A disabled row still shows its bit and keeps it in the table; it just cannot be
            // clicked.
            ImGui::BeginDisabled(rules::combinationRowDisabled(i, params.input_triggers));
            bool out = params.logic_table >> i & 1u;
            if (checkbox(rules::COMBINATION_ROW_TEXT[i], &out))
            {
                // Sets or clears bit i alone. With a table of 0x0008, ticking row 1 gives 0x000A,
                // and unticking row 3 after that gives 0x0002. The cast is needed because the
                // shift and the mask work on a wider type.
                params.logic_table = uint16_t(out ? (params.logic_table | 1u << i) : (params.logic_table & ~(1u << i)));
                changed = true;
            }
            char key[24];
            std::snprintf(key, sizeof key, "Truth row %u", i);
            View::noteItem(key);
            ImGui::EndDisabled();
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    return changed;
}

//============================================================================
// Threshold
//============================================================================

bool drawThresholdTriggerConfig(const Device::NorvDevice& device, tnv::EventTrigger::ThresholdParams& params,
                                bool* inputsValid)
{
    using Type = tnv::EventTrigger::ThresholdParams::Type;
    bool changed = false;
    // The flag is shared by the file, so a refused field of an editor drawn earlier must not count
    // here.
    s_inputsValid = true;

    ImGui::PushItemWidth(200.0f);
    ImGui::TextUnformatted("Data Quantity:");
    // The selector points into params, so the three combos write there directly and their results
    // only tell that something changed. They share one selector, so a set chosen in the first is
    // seen by the next two in the same frame.
    MetadataDescriptorSelectorState selector;
    selector.device = &device;
    selector.commandSets = false;
    selector.dataSets = true;
    selector.sharedDataFields = true;
    selector.customEntry = false;
    selector.removeEntry = false;
    selector.descriptorSet = &params.desc_set;
    selector.fieldDescriptor = &params.field_desc;
    selector.parameter = &params.param_id;
    // Uses |= rather than ||, which would leave out the later combos once one had changed.
    changed |= descriptorSetCombo("Descriptor Set", selector);
    View::noteItem("Descriptor Set");
    changed |= fieldDescriptorCombo("Field Descriptor", selector);
    View::noteItem("Field Descriptor");
    changed |= parameterCombo("Parameter", selector);
    View::noteItem("Parameter");
    ImGui::PopItemWidth();
    ImGui::Separator();

    theme()[Application::Theme::CHECKBOX].push();
    if (ImGui::RadioButton("Window Threshold", params.type == Type::WINDOW))
    {
        params.type = Type::WINDOW;
        changed = true;
    }
    View::noteItem("Window Threshold");
    ImGui::SameLine();
    if (ImGui::RadioButton("Interval", params.type == Type::INTERVAL))
    {
        params.type = Type::INTERVAL;
        changed = true;
    }
    View::noteItem("Interval");
    theme()[Application::Theme::CHECKBOX].pop();
    ImGui::Separator();

    if (params.type == Type::WINDOW)
    {
        // A limit that is not set is held as infinity, minus for the lower and plus for the upper.
        // The tick boxes have no state of their own: they are worked out from the values on each
        // frame.
        constexpr double INF = std::numeric_limits<double>::infinity();
        ImGui::TextUnformatted("Thresholds:");
        bool lowSet = rules::isLimitSet(params.low_thres);
        if (checkbox("Lower", &lowSet))
        {
            // Ticking takes a start value worked out from the other limit; unticking puts the
            // infinity back.
            params.low_thres = lowSet ? rules::limitWhenTicked(params.high_thres) : -INF;
            changed = true;
        }
        View::noteItem("Lower");
        ImGui::SameLine();
        changed |= inputDouble("##LowThres", &params.low_thres, 0.1, 1.0, "%.6f");
        bool highSet = rules::isLimitSet(params.high_thres);
        if (checkbox("Upper", &highSet))
        {
            params.high_thres = highSet ? rules::limitWhenTicked(params.low_thres) : INF;
            changed = true;
        }
        View::noteItem("Upper");
        ImGui::SameLine();
        changed |= inputDouble("##UpperThres", &params.high_thres, 0.1, 1.0, "%.6f");
        if (ImGui::Button("Swap"))
        {
            std::swap(params.low_thres, params.high_thres);
            changed = true;
        }
        View::noteItem("Swap");
        const rules::ThresholdScale scale = rules::windowScale(params.low_thres, params.high_thres);
        // The last argument picks how the two values are read: false for a window, true for an
        // interval.
        drawDiagram(float(params.low_thres), float(params.high_thres), scale.span, scale.centre, false);
    }
    else if (params.type == Type::INTERVAL)
    {
        ImGui::TextUnformatted("Interval Settings:");
        // The percentage is not stored but derived from the two values. It is taken before the
        // interval field is drawn, so that a new interval keeps the ratio: threshold 5 of interval
        // 10 is 50 %, and an interval of 20 then gives threshold 10.
        double percent = rules::intervalPercent(params.int_thres, params.interval);
        ImGui::TextUnformatted("Interval:   ");
        ImGui::SameLine();
        if (inputDouble("##Interval", &params.interval, 0.1, 1.0, "%.6f"))
        {
            // Written as a negation so that NaN, which fails each comparison, becomes 0 just as a
            // negative value does.
            if (!(params.interval >= 0.0))
                params.interval = 0.0;
            params.int_thres = percent / 100.0 * params.interval;
            changed = true;
        }
        ImGui::TextUnformatted("Threshold [%]:");
        ImGui::SameLine();
        if (inputDouble("##Threshold", &percent, 10.0, 0.0, "%f"))
        {
            // Keeps the threshold between 0 and the interval: 130 becomes 100, which for an
            // interval of 10 gives 10. Clamping would let NaN through, hence the test for a finite
            // value first.
            percent = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
            params.int_thres = percent / 100.0 * params.interval;
            changed = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Set to 50%"))
        {
            params.int_thres = params.interval / 2.0;
            changed = true;
        }
        View::noteItem("Set to 50%");
        const rules::ThresholdScale scale = rules::intervalScale(params.interval);
        drawDiagram(float(params.int_thres), float(params.interval), scale.span, scale.centre, true);
    }
    // The pointer may be null when the caller has no use for the answer.
    if (inputsValid)
        *inputsValid = s_inputsValid;
    return changed;
}

// Draws the axis, ticks, zero line and active regions in a child window of 600 by 100 pixels. For
// a window a and b are the lower and upper limits, for an interval the threshold and the interval.
void drawDiagram(float a, float b, float span, float centre, bool interval)
{
    rules::ThresholdScale scale;
    // Positions are divided by the span, so one that is zero, negative or not finite is replaced
    // by 1.
    scale.span = std::isfinite(span) && span > 0.0f ? span : 1.0f;
    scale.centre = std::isfinite(centre) ? centre : 0.0f;

    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::BeginChild("##ThresholdDiagram", ImVec2(600, 100), true);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 o = ImGui::GetWindowPos();
    // Maps diagram units to pixels: u = -1, 0 and 1 land at x = 50, 300 and 550, and v = -1 and 1
    // at the top and bottom edge. The axis runs to u = ±1.2, which is 0 and 600, the full width.
    auto at = [&](float u, float v) { return ImVec2(o.x + 300.0f + 250.0f * u, o.y + 50.0f + 50.0f * v); };
    const ImU32 black = IM_COL32(0, 0, 0, 255);

    // Axis with an arrowhead at each end.
    dl->AddLine(at(-1.2f, 0), at(1.2f, 0), black, 1.0f);
    const ImVec2 left = at(-1.2f, 0), right = at(1.2f, 0);
    dl->AddTriangleFilled(left, ImVec2(left.x + 5, left.y - 5), ImVec2(left.x + 5, left.y + 5), black);
    dl->AddTriangleFilled(right, ImVec2(right.x - 5, right.y - 5), ImVec2(right.x - 5, right.y + 5), black);

    const std::vector<std::string> labels = rules::tickLabels(scale);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // Ticks are a quarter of the span apart: label 0 sits at u = -1, label 4 at the centre and
        // label 8 at u = 1.
        const float u = -1.0f + 0.25f * float(i);
        dl->AddLine(at(u, -0.3f), at(u, 0.3f), black, 1.0f);
        const ImVec2 size = ImGui::CalcTextSize(labels[i].c_str());
        const ImVec2 below = at(u, 0.3f);
        dl->AddText(ImVec2(below.x - size.x / 2, below.y), black, labels[i].c_str());
    }
    if (rules::zeroLineShown(scale))
    {
        // The place of the value 0 on the scale: with centre 2 and span 4 it is u = -0.5, left of
        // the middle.
        const float u = -scale.centre / scale.span;
        dl->AddLine(at(u, 0.8f), at(u, -1.0f), black, 1.0f);
    }
    for (const rules::Region& region : rules::activeRegions(a, b, interval))
    {
        // Cut off at the ends of the axis, so a region that is open to infinity is filled up to
        // the arrowhead.
        const float u0 = std::clamp(rules::diagramU(region.lo, scale), -1.2f, 1.2f);
        const float u1 = std::clamp(rules::diagramU(region.hi, scale), -1.2f, 1.2f);
        // The clamp passes NaN through, so it has to be caught here, before it reaches the draw
        // list.
        if (std::isnan(u0) || std::isnan(u1))
            continue;
        dl->AddRectFilled(at(u0, -0.3f), at(u1, 0.3f), IM_COL32(255, 255, 0, 127));
        const ImVec2 size = ImGui::CalcTextSize("Active");
        const ImVec2 top = at((u0 + u1) / 2.0f, -0.3f);
        dl->AddText(ImVec2(top.x - size.x / 2, top.y - size.y), black, "Active");
    }
    // Dear ImGui requires EndChild whatever BeginChild returned, so its result is not tested.
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

//============================================================================
// Message action
//============================================================================

bool filterSupportedDescriptors(norv::CompositeDescriptor descriptor, const norv::Device& device)
{
    // While the features are unknown the question is put against an empty feature set, which is
    // built once and kept.
    const auto features = device.featuresSnapshot();
    static const norv::DeviceFeatures none;
    return rules::descriptorSupported(descriptor.descriptorSet, descriptor.fieldDescriptor, features ? *features : none,
                                      Application::isDevModeEnabled());
}

// Edits the data set, the list of fields and the decimation of a message. The fields in use are
// descriptors[0] up to num_fields - 1, without gaps; the slot after them serves the add row.
bool drawMessageActionConfig(tnv::EventAction::MessageParams& params, const norv::Device* device, bool* inputsValid)
{
    s_inputsValid = true;
    // Falls back to the current device. The cast gives null if there is none or it is of another
    // type, and then the base rate below stays 0.
    if (!device)
        device = dynamic_cast<const norv::Device*>(Application::getCurrentDevice());
    // Done before the loops, because num_fields comes from a stored record and is used as an index
    // into descriptors.
    rules::clampMessageFields(params);
    bool changed = false;

    DescriptorSelectorState setSelector;
    setSelector.device = device;
    setSelector.commandSets = false;
    setSelector.dataSets = true;
    setSelector.sharedDataFields = true;
    setSelector.customEntry = false;
    setSelector.removeEntry = false;
    setSelector.descriptorSet = &params.desc_set;
    // The set combo chooses no field, but the selector has a field pointer, so it gets a local
    // one. The copies made below point to real slots instead.
    uint8_t noField = 0;
    setSelector.fieldDescriptor = &noField;
    if (descriptorSetCombo("Descriptor Set", setSelector))
    {
        // Field descriptors have a meaning only within their set, so a new set starts with an
        // empty list.
        params.num_fields = 0;
        std::fill(std::begin(params.descriptors), std::end(params.descriptors), uint8_t(0));
        changed = true;
    }
    View::noteItem("Message Descriptor Set");

    SubSectionHeading("Fields:");
    // The count is read again on each pass, so a removal inside the loop takes effect at once.
    for (unsigned i = 0; i < params.num_fields; ++i)
    {
        DescriptorSelectorState field = setSelector;
        field.removeEntry = true;
        field.fieldDescriptor = &params.descriptors[i];
        char label[16];
        std::snprintf(label, sizeof label, "#%u", i + 1);
        ImGui::PushID(int(i));
        const bool chosen = fieldDescriptorCombo(label, field);
        View::noteItem(label);
        ImGui::PopID();
        if (chosen)
        {
            changed = true;
            // A choice that leaves 0 in the slot is the remove entry, not a field, so the slot is
            // taken out of the list.
            if (params.descriptors[i] == 0)
                rules::removeMessageField(params, i);
        }
    }
    // With 2 fields the row is "Add #3" and works on descriptors[2]. A full list gets no such row,
    // which keeps the index inside the array.
    if (params.num_fields < rules::MAX_MESSAGE_FIELDS)
    {
        // Cleared on each frame so that the combo starts without a choice. The slot is not part of
        // the message until num_fields is raised.
        params.descriptors[params.num_fields] = 0;
        DescriptorSelectorState add = setSelector;
        add.fieldDescriptor = &params.descriptors[params.num_fields];
        char label[16];
        std::snprintf(label, sizeof label, "Add #%u", unsigned(params.num_fields) + 1);
        if (fieldDescriptorCombo(label, add) && params.descriptors[params.num_fields] != 0)
        {
            ++params.num_fields;
            changed = true;
        }
        View::noteItem("Add field");
    }

    ImGui::TextUnformatted("Frequency:");
    // Oneshot has no field of its own: it is a decimation of 0. Unticking it starts with 1, the
    // smallest value that repeats.
    bool oneshot = params.decimation == 0;
    if (checkbox("Oneshot", &oneshot))
    {
        params.decimation = oneshot ? 0 : 1;
        changed = true;
    }
    View::noteItem("Oneshot");
    if (ImGui::IsItemHovered() && BeginTopMostTooltip())
    {
        ImGui::TextUnformatted("Oneshot mode will transmit exactly one message for each activation of the trigger.");
        ImGui::EndTooltip();
    }
    NumberInputState& decimation = numberInputStateFor(ImGui::GetID("Decimation"));
    decimation.label = "Decimation";
    decimation.width = ImGui::CalcItemWidth();
    changed |= NumberInput(decimation, params.decimation);
    s_inputsValid &= decimation.isValid();
    View::noteItem("Decimation");
    // The box state was read before the number field was drawn. The second test shows the period
    // in the very frame in which a decimation is typed over a 0.
    if (!oneshot || params.decimation != 0)
    {
        // Stays 0 when the device, its features or a rate for this set are missing; periodText is
        // given that 0 and may return no text.
        uint16_t baseRate = 0;
        if (device)
            if (const auto features = device->featuresSnapshot())
                if (auto it = features->baseRates.find(params.desc_set); it != features->baseRates.end())
                    baseRate = it->second;
        const std::string text = rules::periodText(params.decimation, baseRate);
        if (!text.empty())
            ImGui::TextUnformatted(text.c_str());
    }
    if (inputsValid)
        *inputsValid = s_inputsValid;
    return changed;
}

//============================================================================
// GPIO trigger
//============================================================================

bool GpioTriggerWidget::loadDiagram(const std::string& path)
{
    return m_diagram.load(diagramPath(path, DIAGRAM_FILE));
}

bool GpioTriggerWidget::drawPanel(Device::NorvDevice& device, tnv::EventTrigger::GpioParams& params,
                                  bool changedBefore)
{
    return drawGpioPanel(*this, device, params, rules::TRIGGER_MODE_NAMES, 5, changedBefore);
}

// The keys name elements of the loaded diagram and have to match its file. The first table tells
// which branches the current mode uses, the second which of them carry a signal.
void GpioTriggerWidget::applyWires()
{
    const rules::TriggerWires& w = m_simulation.wires();
    const Wire enabled[] = {
        {"enable-level", w.levelMode}, {"enable-event", w.eventMode}, {"enable-rising", w.rising},
        {"enable-falling", w.falling}, {"enable-all", w.all},         {"enable-high", w.high},
        {"enable-low", w.low},         {"enable-edge", w.edgeMode},
    };
    const Wire states[] = {
        {"state-pin", w.pin},           {"state-high", w.stateHigh},       {"state-low", w.stateLow},
        {"state-event", w.stateEvent},  {"state-rising", w.stateRising},   {"state-falling", w.stateFalling},
        {"state-edge", w.stateEdge},    {"state-trigger", w.trigger},
    };
    applyWireTable(m_diagram, enabled, states);
}

// Draws the controls on the diagram, then runs the simulation with what they hold. Besides params
// it edits the configuration of the pin, which is a cache entry of its own and is stored here. The
// return value covers params alone, so a click on the pin's configuration does not mark the
// trigger as changed.
bool GpioTriggerWidget::drawDiagram(Device::NorvDevice& device, tnv::EventTrigger::GpioParams& params,
                                    bool changedBefore)
{
    using Mode = tnv::EventTrigger::GpioParams::Mode;
    using Feature = tnv::GpioConfig::Feature;
    const norv::Capabilities::Gpio* gpio = gpioOf(device);

    // The pin's entry as a frame copy, written back under the cache's lock.
    EntryCopy<tnv::GpioConfig> pinEntry;
    tnv::GpioConfig* config = pinEntry.fetch(device.config(), params.pin) ? &pinEntry.record : nullptr;

    m_diagram.imBegin("##TriggerDiagram");
    m_diagram.imDrawElements();

    const bool pinChanged = diagramPinCombo(m_diagram, gpio, params.pin);

    // The pin's configuration: level (GPIO) or timestamped event input.
    bool configClicked = false;
    rules::PinConfigView pin;
    // Pins are numbered from 1, so pin 1 is pins[0]. For 0, a number past the end or a pin without
    // a cache entry the configuration boxes are not drawn, and the simulation gets a default view.
    if (gpio && config && params.pin >= 1 && params.pin <= gpio->pins.size())
    {
        const norv::Capabilities::Gpio::Pin& caps = gpio->pins[params.pin - 1];
        bool level = rules::pinConfigView(config).levelMode;
        if (m_diagram.checkbox("##select-level", &level, caps.supportsFeature(Feature::GPIO)))
        {
            // Feature, behavior and pin mode are set together, so nothing of the earlier
            // configuration is left over. Clicking the box while it is ticked sets the same values
            // again.
            config->feature = Feature::GPIO;
            config->behavior = tnv::GpioConfig::Behavior::GPIO_INPUT;
            config->pin_mode = 0;
            configClicked = true;
        }
        View::noteItem("##select-level");
        bool event = rules::pinConfigView(config).eventMode;
        if (m_diagram.checkbox("##select-event", &event, caps.supportsFeature(Feature::TIMESTAMP)))
        {
            config->feature = Feature::TIMESTAMP;
            // An event input starts with the rising edge; the two edge boxes below can change
            // that.
            config->behavior = tnv::GpioConfig::Behavior::TIMESTAMP_RISING;
            config->pin_mode = 0;
            configClicked = true;
        }
        View::noteItem("##select-event");
        // Read again after the two boxes above, so that the edge boxes show a click on them in the
        // same frame.
        pin = rules::pinConfigView(config);
        const bool rising = m_diagram.checkbox("##select-rising", &pin.rising);
        View::noteItem("##select-rising");
        const bool falling = m_diagram.checkbox("##select-falling", &pin.falling);
        View::noteItem("##select-falling");
        if (rising || falling)
        {
            // The edges are put together as bits: rising alone is 1, falling alone 2, both 3 and
            // neither 0. This relies on the numbers of the enumerators.
            config->behavior = static_cast<tnv::GpioConfig::Behavior>(uint8_t(pin.rising) + 2 * uint8_t(pin.falling));
            config->feature = Feature::TIMESTAMP;
            config->pin_mode = 0;
            configClicked = true;
        }
        // The caller stores the trigger, not this entry, so the test for blocked edits is repeated
        // here. The entry is marked changed and its valid mark is left as it is.
        if (configClicked && !ConfigEditBlock::active() && !configCacheBusy(device.config()))
            pinEntry.store(device.config(), true, true, std::nullopt);
    }

    const std::pair<const char*, Mode> modes[] = {
        {"##select-high", Mode::WHILE_HIGH}, {"##select-low", Mode::WHILE_LOW}, {"##select-edge", Mode::EDGE}};
    bool modeClicked = diagramModeBoxes(m_diagram, modes, params.mode);

    // A newly shown trigger gets its flags at once.
    const bool otherRecord = &params != m_lastParams;
    // A record is recognised by the address of its parameters; the pointer is kept for this
    // comparison and not followed here.
    m_lastParams = &params;
    const bool settingsChanged = configClicked || pinChanged || modeClicked || changedBefore || otherRecord;
    if (configClicked || pinChanged || otherRecord)
        m_simulation.setPinFlags(pin);
    if (settingsChanged)
        m_simulation.setModeFlags(params.mode);

    // The button starts from the state the simulation holds, and update below is told what it has
    // become.
    bool held = m_simulation.pinPressed();
    m_diagram.momentaryButton("##button-pin", &held);
    View::noteItem("##button-pin");
    // Runs on each frame, since the button and the clock move on without a change of settings. The
    // wires are restyled only when the simulation reports that they differ.
    if (m_simulation.update(held, Device::getCurrentTimestamp(), settingsChanged, pin, params.mode))
        applyWires();

    m_diagram.imEnd();
    return pinChanged || modeClicked;
}

//============================================================================
// GPIO action
//============================================================================

bool GpioActionWidget::loadDiagram(const std::string& path)
{
    return m_diagram.load(diagramPath(path, DIAGRAM_FILE));
}

// The combo offers eight modes while the diagram has a box for five of them; in the other three
// those boxes are all unticked.
bool GpioActionWidget::drawPanel(Device::NorvDevice& device, tnv::EventAction::GpioParams& params, bool changedBefore)
{
    return drawGpioPanel(*this, device, params, rules::ACTION_MODE_NAMES, 8, changedBefore);
}

void GpioActionWidget::applyWires()
{
    const rules::ActionWires& w = m_simulation.wires();
    const Wire enabled[] = {
        {"enable-all", w.all},           {"enable-high", w.high},         {"enable-low", w.low},
        {"enable-edge", w.edge},         {"enable-edge-high", w.edgeHigh}, {"enable-edge-low", w.edgeLow},
        {"enable-edge-toggle", w.edgeToggle},
    };
    const Wire states[] = {
        {"state-high", w.stateHigh},         {"state-low", w.stateLow},
        {"state-edge", w.stateEdge},         {"state-edge-high", w.stateEdgeHigh},
        {"state-edge-low", w.stateEdgeLow},  {"state-edge-toggle", w.stateEdgeToggle},
        {"state-latch", w.stateLatch},       {"state-pin", w.pin},
    };
    applyWireTable(m_diagram, enabled, states);
}

// Like the trigger's diagram, but it edits nothing besides params: the pin's own configuration is
// left alone. The simulation is driven by three buttons, one for the trigger and two for the
// latch.
bool GpioActionWidget::drawDiagram(Device::NorvDevice& device, tnv::EventAction::GpioParams& params,
                                   bool changedBefore)
{
    using Mode = tnv::EventAction::GpioParams::Mode;
    const norv::Capabilities::Gpio* gpio = gpioOf(device);

    m_diagram.imBegin("##GpioAction");
    m_diagram.imDrawElements();
    const bool pinChanged = diagramPinCombo(m_diagram, gpio, params.pin);

    const std::pair<const char*, Mode> modes[] = {
        {"##select-active-high", Mode::ACTIVE_HIGH}, {"##select-active-low", Mode::ACTIVE_LOW},
        {"##select-edge-high", Mode::ONESHOT_HIGH},  {"##select-edge-low", Mode::ONESHOT_LOW},
        {"##select-edge-toggle", Mode::TOGGLE}};
    bool modeClicked = diagramModeBoxes(m_diagram, modes, params.mode);
    // Taken after the mode boxes, so it follows a mode chosen in this frame.
    bool group = rules::isEdgeMode(params.mode);
    if (m_diagram.checkbox("##select-edge", &group))
    {
        // A click gives the same mode whether the box was ticked or not: from TOGGLE it goes to
        // ONESHOT_HIGH, and the edge group is left by choosing one of the active modes.
        params.mode = Mode::ONESHOT_HIGH;
        modeClicked = true;
    }
    View::noteItem("##select-edge");

    // Starts from the held states of the last update, and each button then changes its own member.
    rules::ActionSimulation::Buttons held = m_simulation.stored();
    m_diagram.momentaryButton("##button-trigger", &held.trigger);
    View::noteItem("##button-trigger");
    m_diagram.momentaryButton("##button-latch-high", &held.latchHigh);
    View::noteItem("##button-latch-high");
    m_diagram.momentaryButton("##button-latch-low", &held.latchLow);
    View::noteItem("##button-latch-low");

    const bool otherRecord = &params != m_lastParams;
    m_lastParams = &params;
    // A change of pin, mode, combo or record is folded into one flag, so the simulation learns
    // that the settings differ but not which of them.
    if (m_simulation.update(held, Device::getCurrentTimestamp(), pinChanged || modeClicked || changedBefore || otherRecord,
                            params.mode))
        applyWires();

    m_diagram.imEnd();
    return pinChanged || modeClicked;
}

} // namespace Widget
