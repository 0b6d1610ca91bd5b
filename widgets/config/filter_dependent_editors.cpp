/*
 * Draws filter settings in which one choice decides whether other number fields are shown, hidden
 * or greyed out, and keeps the record consistent as that choice changes. Each draw call edits the
 * record in place, hands a committed edit to a small handler that reruns the affected checks, and
 * passes the resulting verdict to markEdited. The NumberInputState objects hold the limits and the
 * last verdict, so validate has to run on a changed value before isValid means anything. Handlers
 * replace certain out-of-range values once their controls are hidden or disabled, because the user
 * could not correct them there. A change of current device only raises validationPending, which
 * the next unblocked draw consumes.
 */
#include "widgets/config/filter_dependent_editors.h"

#include "app/state.h"
#include "app/text_format.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/metadata_controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace Widget {

namespace {

namespace filter = norv::commands_filter;
using Mode = filter::FilterAdaptiveMeasurement;

// Metadata is looked up by name: positions would silently shift with the table.
const norv::metadata::ParameterInfo* parameterNamed(const norv::metadata::FieldInfo* field, const char* name)
{
    if (!field)
        return nullptr;
    // The first parameter with an equal name wins. The result points into the field's own table,
    // so it stays usable only as long as that table does.
    for (const auto& p : field->parameters)
        if (std::strcmp(p.name, name) == 0)
            return &p;
    // Null is an ordinary result for an unknown name: the draw functions test the stored pointer
    // and leave that control out.
    return nullptr;
}

// One float on one line, label on the left; true on a committed edit.
bool floatInput(NumberInputState& state, float& value)
{
    return NumberInput(state, value);
}

// X, Y, Z from the members of a vector parameter, each in `unit`; empty
// otherwise.
void vectorLabels(const norv::metadata::ParameterInfo* parameter, NumberInputState* inputs, const char* unit)
{
    const norv::metadata::StructInfo* members = structOf(parameter);
    if (!members)
        return;
    // Bounded by both 3 and the member count: the callers' arrays hold three inputs, and a struct
    // with fewer members leaves the remaining labels as they were.
    for (size_t i = 0; i < 3 && i < members->parameters.size(); ++i)
        inputs[i].label = Utility::prettyName(members->parameters[i].name) + "##" + unit;
}

// Expects an array of three inputs. Height gets no limits, so only latitude and longitude can fail
// on range, and 0 passes for all three, which the repairs of hidden coordinates rely on.
void latLonHeight(NumberInputState* inputs)
{
    inputs[0].label = "Latitude##deg";
    inputs[0].setInclusiveLimits(-90, 90, 3);
    inputs[1].label = "Longitude##deg";
    inputs[1].setInclusiveLimits(-180, 180, 3);
    inputs[2].label = "Height##m";
}

} // namespace

//============================================================================
// DeviceChangeRevalidation
//============================================================================

DeviceChangeRevalidation::DeviceChangeRevalidation()
{
    // The callback captures this, and this is also the key under which it is registered. The
    // destructor needs the same key to take it out again.
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceChangeCallback(device, reason);
            },
            this);
}

// Without the removal the manager would keep a callback holding a dangling pointer. The manager is
// fetched again and tested, since it may be absent at this point.
DeviceChangeRevalidation::~DeviceChangeRevalidation()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

// Only leaves a note for the draw code, which has the record at hand and knows whether the editor
// is blocked. Reasons other than CurrentChanged leave the flag untouched.
void DeviceChangeRevalidation::deviceChangeCallback(Application::ManagedDevice*,
                                                    Application::DeviceManager::CallbackReason reason)
{
    if (reason == Application::DeviceManager::CallbackReason::CurrentChanged)
        validationPending.store(true);
}

//============================================================================
// Gravity and field magnitude
//============================================================================

MagnitudeAdaptiveInputs::MagnitudeAdaptiveInputs(const norv::metadata::FieldInfo* field, const char* unit)
{
    frequencyInput.label       = numberLabel(parameterNamed(field, "frequency"));
    // The unit comes from the caller, so the same inputs can serve magnitudes measured in
    // different units.
    const std::string inUnit   = std::string("##") + unit;
    lowLimitInput.label        = Utility::prettyName("low_limit") + inUnit;
    highLimitInput.label       = Utility::prettyName("high_limit") + inUnit;
    lowUncertaintyInput.label  = Utility::prettyName("low_limit_uncertainty") + inUnit;
    highUncertaintyInput.label = Utility::prettyName("high_limit_uncertainty") + inUnit;
    // The bound is exclusive: an uncertainty of exactly 0 is rejected, as is a negative one.
    lowUncertaintyInput.setGreaterThanLowLimit(0, 3);
    highUncertaintyInput.setGreaterThanLowLimit(0, 3);
}

// Combines the verdicts of the last validate calls without looking at the values. Frequency takes
// no part, so an edit of it just passes on the state of the other four.
bool MagnitudeAdaptiveInputs::allInputsValid() const
{
    return lowLimitInput.isValid() && highLimitInput.isValid() && lowUncertaintyInput.isValid() &&
           highUncertaintyInput.isValid();
}

// Each limit bounds the other, so both bounds are set from the current values before either is
// judged. Outside FIXED mode the four inputs are not drawn, and bad values are replaced here
// through f, whose members are written although f itself is const.
void MagnitudeAdaptiveInputs::validateInputs(const MagnitudeFields& f)
{
    lowLimitInput.setLessThanHighLimit(f.high, 3);
    highLimitInput.setGreaterThanLowLimit(f.low, 3);
    lowLimitInput.validate(f.low);
    highLimitInput.validate(f.high);
    lowUncertaintyInput.validate(f.lowUncertainty);
    highUncertaintyInput.validate(f.highUncertainty);
    if (f.mode == Mode::FIXED)
        return; // on screen: the user repairs them
    if (!lowLimitInput.isValid() || !highLimitInput.isValid())
    {
        // The high limit is the anchor: low 5 with high 3 becomes low 3 and high 3.01. Each bound
        // is moved along with its value, so the two validate calls below judge the new pair.
        f.low = f.high;
        highLimitInput.updateLowLimit(f.low, 3);
        // In single precision: from 262144 up the step vanishes and the
        // limits stay equal (and invalid).
        f.high = f.high + 0.01f;
        lowLimitInput.updateHighLimit(f.high, 3);
        lowLimitInput.validate(f.low);
        highLimitInput.validate(f.high);
    }
    // One bad uncertainty replaces both, so a valid partner is overwritten too.
    if (!lowUncertaintyInput.isValid() || !highUncertaintyInput.isValid())
    {
        f.lowUncertainty  = HIDDEN_UNCERTAINTY_REPAIR;
        f.highUncertainty = HIDDEN_UNCERTAINTY_REPAIR;
        lowUncertaintyInput.validate(f.lowUncertainty);
        highUncertaintyInput.validate(f.highUncertainty);
    }
}

// Runs after f.mode already holds the new choice. Leaving FIXED checks and repairs the values
// about to disappear; entering it reuses the verdicts from the last check.
bool MagnitudeAdaptiveInputs::measurementPicked(const MagnitudeFields& f)
{
    if (f.mode != Mode::FIXED)
        validateInputs(f);
    return allInputsValid();
}

// The high limit is judged again because its lower bound has moved. With limits 2 and 5, entering
// 6 as low fails against 5, and then 5 fails against the new bound 6, so both inputs are invalid.
bool MagnitudeAdaptiveInputs::lowLimitEdited(const MagnitudeFields& f)
{
    lowLimitInput.validate(f.low);
    highLimitInput.updateLowLimit(f.low, 3);
    highLimitInput.validate(f.high);
    return allInputsValid();
}

// Mirror of lowLimitEdited, and the way out of a crossed pair: with low 6 and high 5, entering 8
// as high passes against 6, and low 6 then passes against its new bound 8.
bool MagnitudeAdaptiveInputs::highLimitEdited(const MagnitudeFields& f)
{
    highLimitInput.validate(f.high);
    lowLimitInput.updateHighLimit(f.high, 3);
    lowLimitInput.validate(f.low);
    return allInputsValid();
}

// Returns true when something was edited in this frame. The valid argument is written only in that
// case, so the caller must not read a fresh verdict from it after false.
bool MagnitudeAdaptiveInputs::drawMagnitude(const MagnitudeFields& f, const norv::metadata::ParameterInfo* param,
                                            const norv::metadata::EnumInfo* enumInfo, const char* title, bool& valid)
{
    bool changed = false;
    if (param && enumInfo)
    {
        const bool picked = norvEnum(&f.mode, *enumInfo, param);
        noteEditorItem(title, param->name);
        if (picked)
        {
            valid   = measurementPicked(f);
            changed = true;
        }
    }
    // Tests the mode after the selector has run, so a new choice shows or hides the number fields
    // within the same frame.
    if (f.mode != Mode::FIXED)
        return changed;
    if (floatInput(frequencyInput, f.frequency))
    {
        valid   = allInputsValid();
        changed = true;
    }
    if (floatInput(lowLimitInput, f.low))
    {
        valid   = lowLimitEdited(f);
        changed = true;
    }
    if (floatInput(highLimitInput, f.high))
    {
        valid   = highLimitEdited(f);
        changed = true;
    }
    // The single | is deliberate: it evaluates both operands, so the second input is still drawn
    // in the frame where the first one is committed. With || it would drop out for that frame.
    if (floatInput(lowUncertaintyInput, f.lowUncertainty) | floatInput(highUncertaintyInput, f.highUncertainty))
    {
        valid   = allInputsValid();
        changed = true;
    }
    return changed;
}

//============================================================================
// Dip angle
//============================================================================

MagDipAngleErrorAdaptiveMeasurement::MagDipAngleErrorAdaptiveMeasurement()
    : enableParam(parameterNamed(metadata, "enable"))
{
    frequencyInput.label       = numberLabel(parameterNamed(metadata, "frequency"));
    highLimitInput.label       = numberLabel(parameterNamed(metadata, "high_limit"));
    highUncertaintyInput.label = numberLabel(parameterNamed(metadata, "high_limit_uncertainty"));
    highUncertaintyInput.setGreaterThanLowLimit(0, 3);
}

// Only the uncertainty is ever replaced, and only while the measurement is disabled. The high
// limit is judged but keeps its value, and an enabled record is left for the user to correct.
void MagDipAngleErrorAdaptiveMeasurement::validateInputs(Record& record)
{
    highLimitInput.validate(record.high_limit);
    highUncertaintyInput.validate(record.high_limit_uncertainty);
    if (record.enable || highUncertaintyInput.isValid())
        return;
    record.high_limit_uncertainty = HIDDEN_UNCERTAINTY_REPAIR;
    highUncertaintyInput.validate(record.high_limit_uncertainty);
}

// Disabling greys out the inputs, so that is the moment to repair. Enabling changes no value and
// reports the verdicts as they stand.
bool MagDipAngleErrorAdaptiveMeasurement::enableToggled(Record& record)
{
    if (!record.enable)
        validateInputs(record);
    return isValid();
}

void MagDipAngleErrorAdaptiveMeasurement::drawControls(Device::NorvDevice&)
{
    Record& record = *value;
    // The order of the two tests matters: while blocked, exchange is not reached and the request
    // stays pending. Once it runs, it clears the flag, so one device change leads to one
    // validation.
    if (!blocked() && validationPending.exchange(false))
    {
        validateInputs(record);
        keepRepaired();
    }
    ImGui::PushID(metadata->name);
    if (enableParam)
    {
        const bool clicked = checkbox(enableParam, &record.enable);
        noteEditorItem(title(), enableParam->name);
        if (clicked)
            markEdited(enableToggled(record));
    }
    // Comes after the checkbox, so a click takes effect on the inputs in the same frame. Unlike
    // the magnitude fields, these stay visible while off.
    ImGui::BeginDisabled(!record.enable);
    bool edited = floatInput(frequencyInput, record.frequency);
    // The |= form evaluates its right side whatever edited already holds, so all three inputs are
    // drawn in each frame.
    edited |= floatInput(highLimitInput, record.high_limit);
    edited |= floatInput(highUncertaintyInput, record.high_limit_uncertainty);
    if (edited)
        markEdited(isValid());
    ImGui::EndDisabled();
    ImGui::PopID();
}

//============================================================================
// Adaptive filter options
//============================================================================

AdaptiveFilterOptions::AdaptiveFilterOptions() : levelParam(parameterNamed(metadata, "level"))
{
    timeLimitInput.label = numberLabel(parameterNamed(metadata, "time_limit"));
    timeLimitInput.setInclusiveLimits(0, 65535, 0);
    timeLimitInput.itemKey = std::string(title()) + "/time_limit";
    m_levelLabel = std::string("##") + (levelParam ? levelParam->name : "level");
}

// Stores a value the field can hold while remembering what was typed. Entering 70000 stores 65535,
// keeps 70000 for display and returns false; entering -5 stores 0 in the same way. NaN or infinity
// has no nearest end to use, so the field keeps its previous value.
bool AdaptiveFilterOptions::timeLimitCommitted(Record& record, double entered)
{
    const bool valid = timeLimitInput.validate(entered);
    // The 16-bit field cannot hold it: the nearest end, never a wrapped value.
    const double held = std::isfinite(entered) ? std::clamp(entered, 0.0, 65535.0) : double(record.time_limit);
    // The value is already within 0 to 65535 here, so the cast can only drop a fraction: 12.7 is
    // stored as 12.
    record.time_limit = uint16_t(held);
    m_outOfRange      = !valid;
    m_entered         = entered;
    return valid;
}

void AdaptiveFilterOptions::drawControls(Device::NorvDevice&)
{
    Record& record = *value;
    if (levelParam)
    {
        // The combo works on an unsigned int while the field is a single byte, so the value goes
        // through a local and is written back only after a choice.
        unsigned level  = record.level;
        const bool chosen = EnumCombo(m_levelLabel.c_str(), &level, LEVELS, std::size(LEVELS));
        noteEditorItem(title(), levelParam->name);
        if (chosen)
        {
            record.level = uint8_t(level);
            // A new level does not excuse a rejected time limit: the record stays invalid until
            // that input passes.
            markEdited(timeLimitInput.isValid());
        }
    }
    // A rejected entry is shown (red) while the field still holds its clamp.
    if (m_outOfRange && double(record.time_limit) != std::clamp(m_entered, 0.0, 65535.0))
        m_outOfRange = false;
    // After 70000 was rejected the field holds 65535 and 70000 is shown. If the field is then
    // changed to 100 from elsewhere, the remembered entry no longer matches and 100 is shown
    // instead.
    double shown = m_outOfRange ? m_entered : double(record.time_limit);
    if (NumberInput(timeLimitInput, shown))
        markEdited(timeLimitCommitted(record, shown));
}

//============================================================================
// Initialization
//============================================================================

InitializationConfiguration::InitializationConfiguration()
    : waitForRunParam(parameterNamed(metadata, "wait_for_run_command")),
      sourceParam(parameterNamed(metadata, "initial_cond_src")),
      headingSelectorParam(parameterNamed(metadata, "auto_heading_alignment_selector")),
      referenceFrameParam(parameterNamed(metadata, "reference_frame_selector")),
      positionParam(parameterNamed(metadata, "initial_position")),
      velocityParam(parameterNamed(metadata, "initial_velocity")),
      sourceEnum(&norv::metadata::MetadataFor<Source>::value),
      alignmentBits(&norv::metadata::MetadataFor<Record::AlignmentSelector>::value),
      referenceFrameEnum(&norv::metadata::MetadataFor<Frame>::value)
{
    attitudeInputs[0].label = numberLabel(parameterNamed(metadata, "initial_roll"));
    attitudeInputs[1].label = numberLabel(parameterNamed(metadata, "initial_pitch"));
    attitudeInputs[2].label = numberLabel(parameterNamed(metadata, "initial_heading"));
    vectorLabels(positionParam, positionEcefInputs, "m");
    vectorLabels(velocityParam, velocityEcefInputs, "m/s");
    latLonHeight(positionLlhInputs);
    velocityNedInputs[0].label = "N##m/s";
    velocityNedInputs[1].label = "E##m/s";
    velocityNedInputs[2].label = "D##m/s";
    if (headingSelectorParam)
        m_selectorHeading = Utility::prettyName(headingSelectorParam->name);
    if (positionParam)
        m_positionHeading = Utility::prettyName(positionParam->name);
    if (velocityParam)
        m_velocityHeading = Utility::prettyName(velocityParam->name);
}

// EXTERNAL may be set alone or not at all. Any combination without it passes, including no bits
// set.
bool InitializationConfiguration::headingAlignmentSelectorValid(const Record& record)
{
    const uint8_t bits = record.auto_heading_alignment_selector.value;
    return !(bits & Record::AlignmentSelector::EXTERNAL) || bits == Record::AlignmentSelector::EXTERNAL;
}

// The heading selector is checked from the record itself, but the position from the inputs' last
// verdicts. Those matter only in the LLH frame, since the ECEF position inputs are given no
// limits.
bool InitializationConfiguration::isValid(const Record& record) const
{
    if (!headingAlignmentSelectorValid(record))
        return false;
    return record.reference_frame_selector != Frame::LLH || allNumberInputsValid(positionLlhInputs);
}

// Judges the position, then repairs what the current source hides. The result is true only if the
// frame or the selector was replaced; coordinates set to 0 do not count, and drawControls then
// calls keepRepaired instead of markEdited.
bool InitializationConfiguration::validate(Record& record)
{
    bool mark = false;
    if (record.reference_frame_selector == Frame::LLH)
    {
        for (size_t i = 0; i < 3; ++i)
            positionLlhInputs[i].validate(record.initial_position[i]);
    }
    else if (record.reference_frame_selector != Frame::ECEF)
    {
        // Any frame other than LLH and ECEF falls back to ECEF, so the code below has just two
        // cases to deal with.
        record.reference_frame_selector = Frame::ECEF;
        mark = true;
    }
    if (record.initial_cond_src != Source::MANUAL && record.reference_frame_selector == Frame::LLH)
    {
        // Hidden coordinates: 0 lies inside every LLH limit.
        for (size_t i = 0; i < 3; ++i)
            if (!positionLlhInputs[i].isValid())
            {
                // Only the failing coordinate is zeroed: latitude 95 with longitude 10 becomes 0
                // and 10.
                record.initial_position[i] = 0.0f;
                positionLlhInputs[i].validate(0.0);
                positionLlhInputs[i].editing = false;
            }
    }
    if (record.initial_cond_src == Source::AUTO_POS_VEL_ATT)
        return mark; // the selector is on screen
    if (!headingAlignmentSelectorValid(record))
    {
        // Clears just the EXTERNAL bit, so the options combined with it survive. The complement is
        // computed as an int, hence the cast back to a byte.
        record.auto_heading_alignment_selector.value &= uint8_t(~Record::AlignmentSelector::EXTERNAL);
        mark = true;
    }
    return mark;
}

// Validates when the old source had controls that now disappear: the position of MANUAL, or the
// selector of AUTO_POS_VEL_ATT. Other changes hide nothing that needs repair, so the existing
// verdicts are used.
bool InitializationConfiguration::sourcePicked(Record& record, Source previous)
{
    if ((previous == Source::MANUAL && record.initial_cond_src != Source::MANUAL) ||
        previous == Source::AUTO_POS_VEL_ATT)
        validate(record);
    return isValid(record);
}

// Nothing is converted between frames; the same three numbers are judged anew. An ECEF X of
// 6378137 turns into a latitude far beyond 90, so the record is invalid until it is edited.
bool InitializationConfiguration::framePicked(Record& record)
{
    validate(record);
    return isValid(record);
}

void InitializationConfiguration::drawControls(Device::NorvDevice&)
{
    Record& record = *value;
    if (!blocked() && validationPending.exchange(false))
    {
        if (validate(record))
            markEdited(isValid(record));
        else
            keepRepaired();
    }
    ImGui::PushID(metadata->name);
    if (waitForRunParam)
    {
        const bool clicked = checkbox(waitForRunParam, &record.wait_for_run_command);
        noteEditorItem(title(), waitForRunParam->name);
        if (clicked)
            markEdited(isValid(record));
    }
    if (sourceParam)
    {
        // Has to be read before norvEnum, which overwrites the field. sourcePicked needs both the
        // old and the new source.
        const Source previous = record.initial_cond_src;
        const bool   picked   = norvEnum(&record.initial_cond_src, *sourceEnum, sourceParam);
        noteEditorItem(title(), sourceParam->name);
        if (picked)
            markEdited(sourcePicked(record, previous));
    }
    // Decides which heading or attitude controls appear. The default case covers MANUAL and any
    // source without a case of its own, and offers all three angles.
    switch (record.initial_cond_src)
    {
    case Source::AUTO_POS_VEL_ATT:
        if (!headingSelectorParam)
            break;
        {
            SubSectionHeading(m_selectorHeading.c_str());
            // The bit control works on a 32-bit copy. The validity passed to it is that of the
            // stored bits, so it describes the state before this frame's click.
            uint32_t bits = record.auto_heading_alignment_selector.value;
            const bool changed = norvBits(&bits, *alignmentBits, 0x0F, headingAlignmentSelectorValid(record),
                                          "Cannot select external with other options");
            noteEditorItem(title(), headingSelectorParam->name);
            if (changed)
            {
                record.auto_heading_alignment_selector.value = uint8_t(bits);
                markEdited(isValid(record));
            }
        }
        break;
    case Source::AUTO_POS_VEL_PITCH_ROLL:
        // Only the heading is left to enter here. It uses the same input object as the third
        // attitude column below, so both share its label and editing state.
        if (floatInput(attitudeInputs[2], record.initial_heading))
            markEdited(isValid(record));
        break;
    default:
    {
        SubSectionHeading("Attitude");
        // Roll, pitch and heading are separate fields in the record, while the three-column input
        // needs one array. They are copied back together on a commit.
        float attitude[3] = {record.initial_roll, record.initial_pitch, record.initial_heading};
        if (NumberInput(attitudeInputs, attitude, 3, 1))
        {
            record.initial_roll    = attitude[0];
            record.initial_pitch   = attitude[1];
            record.initial_heading = attitude[2];
            markEdited(isValid(record));
        }
        break;
    }
    }
    if (record.initial_cond_src == Source::MANUAL)
    {
        if (referenceFrameParam)
        {
            const bool picked = norvEnum(&record.reference_frame_selector, *referenceFrameEnum, referenceFrameParam);
            noteEditorItem(title(), referenceFrameParam->name);
            if (picked)
                markEdited(framePicked(record));
        }
        // Read after the frame selector, so a new frame switches the labels and limits of both
        // vectors in the same frame.
        const bool llh = record.reference_frame_selector == Frame::LLH;
        if (positionParam)
        {
            SubSectionHeading(m_positionHeading.c_str());
            // Both frames share the one stored position; only the inputs differ, and so do the
            // meaning and the limits of the numbers.
            if (NumberInput(llh ? positionLlhInputs : positionEcefInputs, record.initial_position.data(), 3, 1))
                markEdited(isValid(record));
        }
        if (velocityParam)
        {
            SubSectionHeading(m_velocityHeading.c_str());
            // Velocity follows the position's frame: north, east and down go with LLH, and X, Y
            // and Z with ECEF.
            if (NumberInput(llh ? velocityNedInputs : velocityEcefInputs, record.initial_velocity.data(), 3, 1))
                markEdited(isValid(record));
        }
    }
    ImGui::PopID();
}

//============================================================================
// Relative position
//============================================================================

RelPosConfiguration::RelPosConfiguration()
    : sourceParam(parameterNamed(metadata, "source")),
      referenceFrameParam(parameterNamed(metadata, "reference_frame_selector")),
      coordinatesParam(parameterNamed(metadata, "reference_coordinates")),
      referenceFrameEnum(&norv::metadata::MetadataFor<Frame>::value)
{
    auto& ecef = coordinateInputs[Frame::ECEF];
    ecef[0].label = "X##m";
    ecef[1].label = "Y##m";
    ecef[2].label = "Z##m";
    latLonHeight(coordinateInputs[Frame::LLH].data());
    m_sourceLabel = Utility::prettyName(sourceParam ? sourceParam->name : "source");
    if (coordinatesParam)
        m_coordinatesHeading = Utility::prettyName(coordinatesParam->name);
}

std::array<NumberInputState, 3>& RelPosConfiguration::inputsOf(Frame frame)
{
    return coordinateInputs[frame]; // an unknown frame: unlabelled inputs without limits
}

// Asks only the inputs of the selected frame, so a bad latitude left over from LLH does not matter
// once ECEF is chosen.
bool RelPosConfiguration::allInputsValid(const Record& record)
{
    return allNumberInputsValid(inputsOf(record.reference_frame_selector).data(), 3);
}

// Source 0 hides the frame and the coordinates, so bad LLH values are repaired here, before they
// go out of sight. ECEF needs no such step because its inputs have no limits.
bool RelPosConfiguration::sourcePicked(Record& record)
{
    if (record.source == 0 && record.reference_frame_selector == LLH_OPTION)
    {
        auto& llh = inputsOf(LLH_OPTION);
        bool  all = true;
        // validate stands before && so that it runs for all three inputs even after one has
        // failed. The other way round, later inputs would keep an old verdict.
        for (size_t i = 0; i < 3; ++i)
            all = llh[i].validate(record.reference_coordinates[i]) && all;
        // One failure resets the whole position: latitude 95, longitude 10 and height 200 become
        // 0, 0, 0. The initialization editor differs in zeroing only the failing coordinate.
        if (!all)
            for (size_t i = 0; i < 3; ++i)
            {
                record.reference_coordinates[i] = 0.0;
                llh[i].validate(0.0);
                llh[i].editing = false;
            }
    }
    return allInputsValid(record);
}

bool RelPosConfiguration::framePicked(Record& record)
{
    // The new frame's inputs judge the coordinates now, not as they last
    // showed: otherwise ECEF metres would go out marked valid as degrees.
    auto& inputs = inputsOf(record.reference_frame_selector);
    // Judges without repairing, since the coordinates are on screen while the frame can be picked.
    for (size_t i = 0; i < 3; ++i)
        inputs[i].validate(record.reference_coordinates[i]);
    return allInputsValid(record);
}

void RelPosConfiguration::drawControls(Device::NorvDevice&)
{
    Record& record = *value;
    // ImGui identifies controls by label, and labels such as Latitude##deg also occur in the
    // initialization editor. The pushed name keeps the two sets apart.
    ImGui::PushID(metadata->name);
    if (sourceParam)
    {
        unsigned   source = record.source;
        const bool chosen = EnumCombo(m_sourceLabel.c_str(), &source, SOURCES, std::size(SOURCES));
        noteEditorItem(title(), sourceParam->name);
        if (chosen)
        {
            record.source = uint8_t(source);
            markEdited(sourcePicked(record));
        }
    }
    // Checks the source after the combo has run, so choosing 0 removes the frame and coordinate
    // controls at once.
    if (record.source != 0)
    {
        if (referenceFrameParam)
        {
            const bool picked = norvEnum(&record.reference_frame_selector, *referenceFrameEnum, referenceFrameParam);
            noteEditorItem(title(), referenceFrameParam->name);
            if (picked)
                markEdited(framePicked(record));
        }
        if (coordinatesParam)
        {
            SubSectionHeading(m_coordinatesHeading.c_str());
            auto& inputs = inputsOf(record.reference_frame_selector);
            bool  any    = false;
            // ImGui allows EndTable only after a table has really been opened, so both the rows
            // and the EndTable call depend on this result.
            if (initializeNumberInputTable(inputs.data(), 3, 1, true))
            {
                for (size_t i = 0; i < 3; ++i)
                {
                    ImGui::TableNextRow();
                    // Edits from all three rows are gathered first, so the record is marked once,
                    // after the last row, with a verdict that covers every coordinate.
                    any |= NumberInput(inputs[i], record.reference_coordinates[i], {}, true, true);
                }
                ImGui::EndTable();
            }
            if (any)
                markEdited(allInputsValid(record));
        }
    }
    ImGui::PopID();
}

} // namespace Widget
