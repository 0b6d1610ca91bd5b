/*
 * Supplies what the setting editors share, namely the command table and its lookup, the edit block
 * counter, metadata lookups, and numeric limits with their repairs, followed by a few concrete
 * editors. An editor's constructor resolves its metadata once. After that, NorvConfigWidget::draw
 * calls drawControls every frame with fresh copies of the cached records. The controls change only
 * those copies and report through markEdited, and draw writes the marked ones back to the cache
 * afterwards. Numeric editors pass through commandLimits and applyLimits before the first draw, so
 * a value can be judged even if its input was never shown.
 */
#include "widgets/config/setting_editors.h"

#include "app/text_format.h"
#include "app/units.h"
#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace Widget {

//============================================================================
// Command table
//============================================================================

namespace {

constexpr CommandRow::Scope NONE  = CommandRow::NO_SCOPE;
constexpr CommandRow::Scope CMD   = CommandRow::COMMAND_SCOPE;
constexpr CommandRow::Scope FIXED = CommandRow::FIXED_SCOPE;

// Every setting command an editor exists for, ascending by descriptor. The
// titles are the editors' headings, spelled as shown to the user.
constexpr CommandRow COMMANDS[] = {
    {{0x01, 0x09}, "Comm Port Speed", NONE, nullptr},
    {{0x0C, 0x22}, "GNSS SBAS Settings", NONE, nullptr},
    {{0x0C, 0x23}, "GNSS Assisted Fix Settings", NONE, nullptr},
    {{0x0C, 0x28}, "PPS Source Control", NONE, nullptr},
    {{0x0C, 0x3E}, "Coning and Sculling Enable", CMD, nullptr},
    {{0x0C, 0x40}, "UART Baudrate", NONE, nullptr},
    {{0x0C, 0x43}, "Odometer Configuration", NONE, nullptr},
    {{0x0C, 0x51}, "Complementary Filter Configuration", NONE, nullptr},
    {{0x0C, 0x52}, "Sensor Range", NONE, nullptr},
    {{0x0D, 0x14}, "Estimation Control Flags", NONE, nullptr},
    {{0x0D, 0x15}, "GNSS Aiding Source Control", CMD, nullptr},
    {{0x0D, 0x18}, "Heading Aiding Source Control", CMD, nullptr},
    {{0x0D, 0x19}, "Auto-initialization Control", FIXED, "AutoInitControl"},
    {{0x0D, 0x1A}, "Accelerometer Noise Standard Deviation", NONE, nullptr},
    {{0x0D, 0x1B}, "Gyroscope Noise Standard Deviation", NONE, nullptr},
    {{0x0D, 0x1C}, "Accelerometer Bias Model Parameters", NONE, nullptr},
    {{0x0D, 0x1D}, "Gyroscope Bias Model Parameters", NONE, nullptr},
    {{0x0D, 0x1E}, "Zero Velocity Update Control", CMD, nullptr},
    {{0x0D, 0x20}, "Zero Angular Rate Update Control", CMD, nullptr},
    {{0x0D, 0x28}, "Gravity Noise Standard Deviation", NONE, nullptr},
    {{0x0D, 0x29}, "Pressure Altitude Noise Standard Deviation", NONE, nullptr},
    {{0x0D, 0x2B}, "Hard Iron Offset Process Noise", NONE, nullptr},
    {{0x0D, 0x2C}, "Soft Iron Offset Process Noise", NONE, nullptr},
    {{0x0D, 0x42}, "Magnetometer Noise Standard Deviation", NONE, nullptr},
    {{0x0D, 0x43}, "Magnetic Field Declination Source Control", CMD, nullptr},
    {{0x0D, 0x44}, "Gravity Magnitude Error Adaptive Measurement", NONE, nullptr},
    {{0x0D, 0x45}, "Magnetometer Magnitude Error Adaptive Measurement", NONE, nullptr},
    {{0x0D, 0x46}, "Magnetometer Dig Angle Error Adaptive Measurement", NONE, nullptr},
    {{0x0D, 0x47}, "Altitude Aiding Control", NONE, nullptr},
    {{0x0D, 0x4B}, "Pitch/Roll Aiding Control", CMD, nullptr},
    {{0x0D, 0x4C}, "Inclination Source", CMD, nullptr},
    {{0x0D, 0x4D}, "Magnetic Field Magnitude Source", CMD, nullptr},
    {{0x0D, 0x50}, "Aiding Measurement Control", NONE, nullptr},
    {{0x0D, 0x52}, "Navigation Filter Initialization", NONE, nullptr},
    {{0x0D, 0x53}, "Adaptive Filter Control", NONE, nullptr},
    {{0x0D, 0x55}, "Relative Position Configuration", NONE, nullptr},
    {{0x0D, 0x62}, "Vertical Gyro Constraint Control", CMD, nullptr},
    {{0x0D, 0x63}, "Wheeled Vehicle Constraint Control", CMD, nullptr},
    {{0x0D, 0x64}, "GNSS Antenna Offset Calibration Control", CMD, nullptr},
    {{0x0E, 0x02}, "Signal Configuration", NONE, nullptr},
    {{0x0E, 0x10}, "RTK Dongle Configuration", CMD, nullptr},
    {{0x0E, 0x20}, "SPARTN Configuration", NONE, nullptr},
    {{0x7F, 0x02}, "Interface Control", NONE, nullptr},
};

// Packs both descriptor bytes into one number with the set in the high byte, so comparing numbers
// orders by set first and field second: {0x0D, 0x14} becomes 0x0D14, which sorts after {0x0C,
// 0x52} as 0x0C52.
constexpr uint16_t word(norv::CompositeDescriptor d) { return uint16_t(d.descriptorSet << 8 | d.fieldDescriptor); }

// The comparison is strict, so a duplicate descriptor fails the check just like a misplaced row.
constexpr bool ascending()
{
    for (size_t i = 1; i < std::size(COMMANDS); ++i)
        if (word(COMMANDS[i - 1].descriptor) >= word(COMMANDS[i].descriptor))
            return false;
    return true;
}
// findCommandRow's binary search relies on this order. A row added in the wrong place stops the
// build instead of making some commands impossible to find at run time.
static_assert(ascending(), "the command table is searched by halves");

// Number of live ConfigEditBlock objects that were created with block set. A count rather than a
// flag lets blocks nest: the end of an inner one does not lift the outer one. It has no lock,
// hence the main thread rule.
int g_blockDepth = 0;

} // namespace

const CommandRow* findCommandRow(norv::CompositeDescriptor descriptor)
{
    // lower_bound gives the first row that is not below the descriptor, which need not be a match.
    // Looking up {0x0C, 0x24} stops at the row of {0x0C, 0x28}, so the words are compared again
    // below and the result is null.
    const auto row = std::lower_bound(std::begin(COMMANDS), std::end(COMMANDS), word(descriptor),
                                      [](const CommandRow& r, uint16_t w) { return word(r.descriptor) < w; });
    // The end test must come first: a descriptor above the last row, such as {0x7F, 0x03}, yields
    // the end iterator, which must not be dereferenced.
    return row != std::end(COMMANDS) && word(row->descriptor) == word(descriptor) ? row : nullptr;
}

bool commandSupported(const Device::NorvDevice& device, norv::CompositeDescriptor descriptor)
{
    // One snapshot serves both the null test and the query, so the two cannot see different
    // feature sets.
    const auto features = device.featuresSnapshot();
    // isSupported is false for an empty set: nothing is shown before the
    // device reported its descriptors.
    return features && features->isSupported(descriptor);
}

// NorvConfigWidget::draw asks this once per frame and keeps the answer, so the greyed controls and
// the skipped store agree even if a task starts or ends while the controls are being drawn.
bool configCacheBusy(const Device::Config& config)
{
    return config.isReading() || config.isWriting() || config.isImporting();
}

bool configEditsBlocked(const Device::Config& config) { return ConfigEditBlock::active() || configCacheBusy(config); }

ConfigEditBlock::ConfigEditBlock(bool block) : m_block(block)
{
    // An object made with block false leaves the count alone. The destructor tests the same
    // member, and copying is deleted, so each increment is matched by exactly one decrement.
    if (m_block)
        ++g_blockDepth;
}

ConfigEditBlock::~ConfigEditBlock()
{
    if (m_block)
        --g_blockDepth;
}

bool ConfigEditBlock::active() { return g_blockDepth > 0; }

void noteEditorItem(const char* title, const char* name)
{
    char key[160];
    // A null title or name becomes an empty part, and a key longer than 159 characters is cut to
    // fit the buffer.
    std::snprintf(key, sizeof(key), "%s/%s", title ? title : "", name ? name : "");
    View::noteItem(key);
}

const norv::metadata::ParameterInfo* commandParameter(const norv::metadata::FieldInfo* field, size_t position)
{
    // Position 0 is the function selector, so the editors ask for their first real setting at
    // position 1. The result points into the metadata and is not owned by the caller.
    if (!field || position >= field->parameters.size())
        return nullptr;
    return &field->parameters[position];
}

const norv::metadata::EnumInfo* enumOf(const norv::metadata::ParameterInfo* parameter)
{
    // The type code is what makes the cast below valid, since typeInfo itself does not say what it
    // points to. A null parameter is accepted, so this can be chained directly onto
    // commandParameter.
    if (!parameter || parameter->typeCode != norv::metadata::TYPE_ENUM)
        return nullptr;
    return static_cast<const norv::metadata::EnumInfo*>(parameter->typeInfo);
}

const norv::metadata::BitfieldInfo* bitfieldOf(const norv::metadata::ParameterInfo* parameter)
{
    if (!parameter || parameter->typeCode != norv::metadata::TYPE_BITFIELD)
        return nullptr;
    return static_cast<const norv::metadata::BitfieldInfo*>(parameter->typeInfo);
}

const norv::metadata::StructInfo* structOf(const norv::metadata::ParameterInfo* parameter)
{
    if (!parameter || parameter->typeCode != norv::metadata::TYPE_STRUCT)
        return nullptr;
    return static_cast<const norv::metadata::StructInfo*>(parameter->typeInfo);
}

//============================================================================
// Limits and repairs
//============================================================================

namespace {

using K = NumberInputState::LimitKind;

constexpr double PI = 3.141592653589793;

// Ties a command to the limits of its numeric inputs. The table is scanned from the front, so its
// rows need no particular order, unlike the command table.
struct LimitsRow
{
    norv::CompositeDescriptor descriptor;
    InputLimits               limits;
};

// lowKind, low, highKind, high, decimals, low text, high text, repairs,
// repair value, greyed while off.
const LimitsRow LIMITS[] = {
    {{0x0C, 0x51}, {K::INCLUSIVE, 1, K::INCLUSIVE, 1000, 0, nullptr, nullptr, true, 10, true}},
    {{0x0D, 0x1E}, {K::INCLUSIVE, 0, K::NONE, 0, 3, nullptr, nullptr, true, 0, true}},
    {{0x0D, 0x20}, {K::INCLUSIVE, 0, K::NONE, 0, 3, nullptr, nullptr, true, 0, true}},
    {{0x0D, 0x43}, {K::INCLUSIVE, -PI, K::INCLUSIVE, PI, 3, "-π", "π", true, 0, false}},
    {{0x0D, 0x4C}, {K::INCLUSIVE, -PI, K::INCLUSIVE, PI, 3, "-π", "π", true, 0, false}},
    {{0x0D, 0x4D}, {K::INCLUSIVE, 0.1, K::INCLUSIVE, 1.0, 3, nullptr, nullptr, true, 0.5, false}},
    // Switching the calibration off keeps an invalid offset: the user sees it.
    {{0x0D, 0x64}, {K::INCLUSIVE, 0, K::INCLUSIVE, 0.5, 3, nullptr, nullptr, false, 0, false}},
};

} // namespace

// Zero itself is refused here, because the low end is exclusive: 0.001 passes and 0 does not.
const InputLimits POSITIVE_NOISE = {K::EXCLUSIVE, 0, K::NONE, 0, 3, nullptr, nullptr, false, 0, false};
const InputLimits UNLIMITED      = {K::NONE, 0, K::NONE, 0, 3, nullptr, nullptr, false, 0, false};

// Falls back to UNLIMITED for a command without a row. The reference is to an object that lives as
// long as the program, so callers may keep it.
const InputLimits& commandLimits(norv::CompositeDescriptor descriptor)
{
    for (const LimitsRow& row : LIMITS)
        if (row.descriptor == descriptor)
            return row.limits;
    return UNLIMITED;
}

void applyLimits(NumberInputState& input, const InputLimits& limits)
{
    // The case with both ends must be tested first, otherwise the next branch would take it and
    // lose the high limit. A high limit takes effect only when both ends are inclusive.
    if (limits.lowKind == K::INCLUSIVE && limits.highKind == K::INCLUSIVE)
        input.setInclusiveLimits(limits.low, limits.high, limits.decimals, limits.lowText, limits.highText);
    else if (limits.lowKind == K::INCLUSIVE)
        input.setGreaterThanEqualToLowLimit(limits.low, limits.decimals, limits.lowText);
    else if (limits.lowKind == K::EXCLUSIVE)
        input.setGreaterThanLowLimit(limits.low, limits.decimals, limits.lowText);
    else
        input.setSignificantDigits(limits.decimals);
}

// Returns whether the value is valid after a possible repair. With the limits of {0x0C, 0x51}, 1
// to 1000 and repair value 10, a hidden 0 becomes 10 and the result is true, while a shown 0 stays
// and the result is false. With {0x0D, 0x64} repairs are off, so a hidden 0.7 also stays and is
// reported invalid.
bool repairHidden(bool hidden, float& value, NumberInputState& input, const InputLimits& limits)
{
    // The value itself is judged, not the input's last frame: a value read
    // from the device and never shown may break the limits as well.
    if (hidden && limits.repairs && !input.validate(value))
    {
        value = float(limits.repair);
        // Judges the new value so that the input's own state follows the repair, then ends any
        // editing in progress, which belonged to the replaced value.
        input.validate(value);
        input.editing = false;
    }
    return input.validate(value);
}

namespace detail {

// Prepares one input for a plain parameter or one per member for a struct, and returns how many
// were set up. A null parameter gives 0 and leaves the inputs untouched. For a plain parameter
// count is not consulted, so the caller must provide room for at least one input.
size_t labelInputs(const norv::metadata::ParameterInfo* parameter, NumberInputState* inputs, size_t count,
                   const InputLimits& limits)
{
    if (!parameter)
        return 0;
    const norv::metadata::StructInfo* members = structOf(parameter);
    // A float field's range is known before it is drawn: a repair judges
    // a value never shown.
    const auto fieldType = [](const norv::metadata::ParameterInfo& p) {
        return p.typeCode == norv::metadata::TYPE_FLOAT ? NumberType::ofFloat() : NumberType::ofDouble();
    };
    if (!members)
    {
        inputs[0].label = numberLabel(parameter);
        inputs[0].type  = fieldType(*parameter);
        applyLimits(inputs[0], limits);
        return 1;
    }
    // The members (X, Y, Z) share the parameter's unit.
    const std::string unit = parameterUnit(parameter);
    // Bounded by both the caller's array and the metadata, so neither is overrun when their sizes
    // differ.
    const size_t n = std::min(count, members->parameters.size());
    for (size_t i = 0; i < n; ++i)
    {
        // The unit is appended after "##", and the marker is left out when there is no unit.
        inputs[i].label = Utility::prettyName(members->parameters[i].name) + (unit.empty() ? "" : "##" + unit);
        inputs[i].type  = fieldType(members->parameters[i]);
        applyLimits(inputs[i], limits);
    }
    return n;
}

} // namespace detail

//============================================================================
// PpsSource
//============================================================================

PpsSource::PpsSource() : enumInfo(enumOf(commandParameter(metadata, 1))) {}

// Offers the sources the device reports, not every entry of the enum. The enum metadata only
// supplies names, so a source it does not know is still listed, with an empty name.
void PpsSource::drawControls(Device::NorvDevice& device)
{
    tnv::PpsSource& record = *value;
    const auto*     entry  = enumInfo ? findEnumEntry(*enumInfo, uint32_t(record.source)) : nullptr;
    const std::string preview = entry ? Utility::prettyName(entry->name) : std::string();
    const bool open = BeginTopMostCombo("##PpsSource", preview.c_str());
    // Called right after the combo and before the list rows are drawn, so the place recorded is
    // that of the combo, whether the list is open or not.
    noteEditorItem(title(), "source");
    if (open)
    {
        const auto features = device.featuresSnapshot();
        if (features)
            for (uint8_t source : features->ppsSources)
            {
                const auto* e = enumInfo ? findEnumEntry(*enumInfo, source) : nullptr;
                const std::string name = e ? Utility::prettyName(e->name) : std::string();
                // Unnamed sources would all share the same empty label, so the source number keeps
                // their ImGui IDs apart.
                ImGui::PushID(source);
                if (Selectable(name.c_str(), uint8_t(record.source) == source))
                {
                    record.source = tnv::PpsSource::Source(source);
                    markEdited(true);
                }
                ImGui::PopID();
            }
        // ImGui requires EndCombo only when the combo reported itself open, so this stays inside
        // the branch.
        ImGui::EndCombo();
    }
    ImGui::Spacing();
}

//============================================================================
// EstimationControl
//============================================================================

EstimationControl::EstimationControl() : bitfieldInfo(bitfieldOf(commandParameter(metadata, 1)))
{
    // Labels are made once because the checkboxes are drawn every frame. They keep the order of
    // the entries, and drawControls pairs the two by index.
    if (bitfieldInfo)
        for (const auto& entry : bitfieldInfo->entries)
            labels.push_back(Utility::prettyName(entry.name));
}

void EstimationControl::drawControls(Device::NorvDevice&)
{
    if (!bitfieldInfo)
        return;
    // Starts from the whole stored value, not from zero, so bits that have no checkbox are carried
    // along when the result is written back. The wider type is what CheckboxFlags works on.
    uint32_t flags = value->enable.value;
    bool     clicked = false;
    for (size_t i = 0; i < bitfieldInfo->entries.size() && i < labels.size(); ++i)
    {
        // The result is gathered with |=, which still makes the call after an earlier click. A
        // short-circuiting test would leave out the remaining checkboxes for that frame.
        clicked |= CheckboxFlags(labels[i].c_str(), &flags, bitfieldInfo->entries[i].value, true);
        noteEditorItem(title(), bitfieldInfo->entries[i].name);
    }
    if (clicked)
    {
        value->enable.value = uint16_t(flags);
        markEdited(true);
    }
}

//============================================================================
// AidingMeasurementEnable
//============================================================================

AidingMeasurementEnable::AidingMeasurementEnable() : enumInfo(enumOf(commandParameter(metadata, 1))) {}

void AidingMeasurementEnable::drawControls(Device::NorvDevice&)
{
    // Each cached entry is a separate aiding source with its own record, so this goes through all
    // copies instead of using value, which is only the first.
    for (size_t i = 0; i < copies(); ++i)
    {
        filter::AidingMeasurementEnable& record = copy(i);
        const auto* entry = enumInfo ? findEnumEntry(*enumInfo, uint32_t(record.aiding_source)) : nullptr;
        // Sources missing from the metadata are all drawn with an empty label. The index scope
        // keeps their checkboxes from sharing one ImGui ID.
        ImGui::PushID(int(i));
        const bool clicked = checkbox(entry ? entry->name : "", &record.enable, entry && entry->help ? entry->help : "");
        if (entry)
            noteEditorItem(title(), entry->name);
        ImGui::PopID();
        if (clicked)
            markEdited(true, i);
    }
}

//============================================================================
// ComplementaryFilter
//============================================================================

ComplementaryFilter::ComplementaryFilter()
    : pitchRollEnable(commandParameter(metadata, 1)), headingEnable(commandParameter(metadata, 2))
{
    // Both time constants share the one row of limits for this command. Labels and limits are set
    // here once, and the inputs then keep their state from frame to frame.
    const InputLimits& limits = commandLimits(tnv::ComplementaryFilter::DESCRIPTOR);
    pitchRollInput.label      = Utility::prettyName("pitch_roll_time_constant");
    headingInput.label        = Utility::prettyName("heading_time_constant");
    applyLimits(pitchRollInput, limits);
    applyLimits(headingInput, limits);
}

// Switching a correction off hides its time constant from judgement, so an out-of-range one is
// replaced first: 0 becomes 10. Switching it on repairs nothing. The repair's own result is
// dropped because checkValid, asked afterwards, supplies the mark for the record.
bool ComplementaryFilter::onEnableCheckboxClicked(bool enabled, float& timeConstant, NumberInputState& input) const
{
    repairHidden(!enabled, timeConstant, input, commandLimits(tnv::ComplementaryFilter::DESCRIPTOR));
    return checkValid();
}

void ComplementaryFilter::timeConstantInput(NumberInputState& input, float* timeConstant, bool enabled)
{
    // This nests inside the disabled scope opened by draw. In ImGui an inner scope cannot enable
    // what an outer one disabled, so a blocked editor stays grey even with the correction on.
    ImGui::BeginDisabled(!enabled);
    // Seconds whatever the unit preference says.
    Utility::Time measurement(*timeConstant, Utility::Time::Second, false);
    if (NumberInput(input, measurement))
    {
        *timeConstant = float(measurement.seconds());
        // An edit judged invalid is still stored in the cache, but with the entry's valid mark
        // cleared.
        markEdited(checkValid());
    }
    ImGui::EndDisabled();
}

void ComplementaryFilter::correction(const norv::metadata::ParameterInfo* enable, bool& enabled, float& timeConstant,
                                     NumberInputState& input)
{
    if (enable)
    {
        const bool clicked = checkbox(enable, &enabled);
        noteEditorItem(title(), enable->name);
        // The checkbox has already changed enabled, so the handler sees the new state. It runs
        // before the input is drawn, which therefore shows a repaired value and the right greying
        // in the same frame.
        if (clicked)
            markEdited(onEnableCheckboxClicked(enabled, timeConstant, input));
    }
    timeConstantInput(input, &timeConstant, enabled);
}

void ComplementaryFilter::drawControls(Device::NorvDevice&)
{
    // Both corrections edit the same copy and so share one valid mark. If both report an edit in
    // one frame, the later markEdited call decides it.
    tnv::ComplementaryFilter& record = *value;
    correction(pitchRollEnable, record.pitch_roll_enable, record.pitch_roll_time_constant, pitchRollInput);
    ImGui::Spacing();
    correction(headingEnable, record.heading_enable, record.heading_time_constant, headingInput);
}

} // namespace Widget
