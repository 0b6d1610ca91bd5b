// Filter editors whose inputs depend on each other or on a mode: adaptive
// measurement rejection, the filter's initial conditions and the relative
// position reference. Values a mode hides are repaired so the entry can be
// marked valid; values on screen are left for the user.
//
// The reactions to the user (a pick, a toggle, a committed edit) are plain
// members returning the entry's valid mark, so they can be driven without
// drawing.
#pragma once

#include "app/device_manager.h"
#include "protocol/commands_filter.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/number_input.h"

#include <array>
#include <atomic>
#include <map>
#include <type_traits>

namespace Widget {

// Inputs whose limits follow the pending value of the current device: they
// are validated again at the first draw after the current device changed.
class DeviceChangeRevalidation
{
public:
    DeviceChangeRevalidation();
    ~DeviceChangeRevalidation();
    DeviceChangeRevalidation(const DeviceChangeRevalidation&) = delete;
    DeviceChangeRevalidation& operator=(const DeviceChangeRevalidation&) = delete;

    // Any thread (the one that changed the current device).
    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);

    std::atomic<bool> validationPending{true};
};

//============================================================================
// Adaptive measurements
//============================================================================

// A hidden uncertainty that breaks its limit (above 0) becomes this, so the
// inputs and the entry turn valid (1 sigma, in the measurement's unit).
constexpr float HIDDEN_UNCERTAINTY_REPAIR = 1.0f;

// The fields of a gravity or field magnitude record the editor judges.
struct MagnitudeFields
{
    norv::commands_filter::FilterAdaptiveMeasurement& mode;
    float&                                            frequency;
    float&                                            low;
    float&                                            high;
    float&                                            lowUncertainty;
    float&                                            highUncertainty;
};

// The inputs and the logic shared by the gravity and field magnitude editors.
class MagnitudeAdaptiveInputs : public DeviceChangeRevalidation
{
public:
    // Labels from the command's metadata; the limits and their
    // uncertainties are in `unit`, the magnitude's.
    MagnitudeAdaptiveInputs(const norv::metadata::FieldInfo* field, const char* unit);

    bool allInputsValid() const;
    // Validates the four limited inputs; outside FIXED repairs what breaks.
    void validateInputs(const MagnitudeFields& f);
    // Reactions; each returns the entry's valid mark.
    bool measurementPicked(const MagnitudeFields& f);
    bool lowLimitEdited(const MagnitudeFields& f);
    bool highLimitEdited(const MagnitudeFields& f);

    NumberInputState frequencyInput;
    NumberInputState lowLimitInput;
    NumberInputState highLimitInput;
    NumberInputState lowUncertaintyInput;
    NumberInputState highUncertaintyInput;

protected:
    // The combo and, in FIXED, the five inputs. True when the user changed
    // something; `valid` is then the mark.
    bool drawMagnitude(const MagnitudeFields& f, const norv::metadata::ParameterInfo* param,
                       const norv::metadata::EnumInfo* enumInfo, const char* title, bool& valid);
};

// The unit of the magnitude a command judges: gravity's or the magnetic field's.
template<class Cmd>
constexpr const char* magnitudeUnit()
{
    return std::is_same_v<Cmd, norv::commands_filter::AccelMagnitudeErrorAdaptiveMeasurement> ? "m/s\u00b2" : "gauss";
}

template<class Cmd>
class MagnitudeAdaptiveMeasurement : public NorvConfigWidget<Cmd>, public MagnitudeAdaptiveInputs
{
public:
    MagnitudeAdaptiveMeasurement()
        : MagnitudeAdaptiveInputs(&norv::metadata::MetadataFor<Cmd>::value, magnitudeUnit<Cmd>()),
          measurementParam(commandParameter(this->metadata, 1)),
          measurementEnum(&norv::metadata::MetadataFor<norv::commands_filter::FilterAdaptiveMeasurement>::value)
    {
    }

    static MagnitudeFields fields(Cmd& r)
    {
        return {r.adaptive_measurement, r.frequency,          r.low_limit,
                r.high_limit,           r.low_limit_uncertainty, r.high_limit_uncertainty};
    }
    using MagnitudeAdaptiveInputs::validateInputs;
    void validateInputs(Cmd& record) { validateInputs(fields(record)); }

    const norv::metadata::ParameterInfo* measurementParam;
    const norv::metadata::EnumInfo*      measurementEnum;

protected:
    void drawControls(Device::NorvDevice&) override
    {
        Cmd& record = *this->value;
        if (!this->blocked() && validationPending.exchange(false))
        {
            validateInputs(record);
            this->keepRepaired();
        }
        ImGui::PushID(this->metadata->name);
        bool valid = true;
        if (drawMagnitude(fields(record), measurementParam, measurementEnum, this->title(), valid))
            this->markEdited(valid);
        ImGui::PopID();
    }
};

using AccelMagnitudeErrorAdaptiveMeasurement =
    MagnitudeAdaptiveMeasurement<norv::commands_filter::AccelMagnitudeErrorAdaptiveMeasurement>;
using MagMagnitudeErrorAdaptiveMeasurement =
    MagnitudeAdaptiveMeasurement<norv::commands_filter::MagMagnitudeErrorAdaptiveMeasurement>;

class MagDipAngleErrorAdaptiveMeasurement
    : public NorvConfigWidget<norv::commands_filter::MagDipAngleErrorAdaptiveMeasurement>,
      public DeviceChangeRevalidation
{
public:
    using Record = norv::commands_filter::MagDipAngleErrorAdaptiveMeasurement;
    MagDipAngleErrorAdaptiveMeasurement();

    void validateInputs(Record& record);
    // The entry's validity: the uncertainty input's alone.
    bool isValid() const { return highUncertaintyInput.isValid(); }
    // Reaction to the checkbox; returns the mark.
    bool enableToggled(Record& record);

    const norv::metadata::ParameterInfo* enableParam;
    NumberInputState                     frequencyInput;
    NumberInputState                     highLimitInput;
    NumberInputState                     highUncertaintyInput;

protected:
    void drawControls(Device::NorvDevice& device) override;
};

class AdaptiveFilterOptions : public NorvConfigWidget<norv::commands_filter::AdaptiveFilterOptions>
{
public:
    using Record = norv::commands_filter::AdaptiveFilterOptions;
    static constexpr const char* LEVELS[] = {"Off", "Conservative", "Moderate", "Aggressive"};

    AdaptiveFilterOptions();

    // A committed time limit: stored clamped to what the field holds (never
    // wrapped); out of range the input and the mark are invalid.
    bool timeLimitCommitted(Record& record, double entered);

    const norv::metadata::ParameterInfo* levelParam;
    NumberInputState                     timeLimitInput;

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    // The rejected entry stays on screen while the field holds its clamp.
    bool   m_outOfRange = false;
    double m_entered    = 0.0;
    std::string m_levelLabel;
};

//============================================================================
// Initialization
//============================================================================

class InitializationConfiguration : public NorvConfigWidget<norv::commands_filter::InitializationConfiguration>,
                                    public DeviceChangeRevalidation
{
public:
    using Record = norv::commands_filter::InitializationConfiguration;
    using Source = Record::InitialConditionSource;
    using Frame  = norv::commands_filter::FilterReferenceFrame;

    InitializationConfiguration();

    static bool headingAlignmentSelectorValid(const Record& record);
    bool        isValid(const Record& record) const;
    // Brings hidden values into a valid state. True when the entry must be
    // marked (the frame or the selector was replaced); other repairs are
    // silent.
    bool validate(Record& record);
    // Reactions; each returns the entry's valid mark.
    bool sourcePicked(Record& record, Source previous);
    bool framePicked(Record& record);

    const norv::metadata::ParameterInfo* waitForRunParam;
    const norv::metadata::ParameterInfo* sourceParam;
    const norv::metadata::ParameterInfo* headingSelectorParam;
    const norv::metadata::ParameterInfo* referenceFrameParam;
    const norv::metadata::ParameterInfo* positionParam;
    const norv::metadata::ParameterInfo* velocityParam;
    const norv::metadata::EnumInfo*      sourceEnum;
    const norv::metadata::BitfieldInfo*  alignmentBits;
    const norv::metadata::EnumInfo*      referenceFrameEnum;

    NumberInputState attitudeInputs[3];
    NumberInputState positionEcefInputs[3];
    NumberInputState positionLlhInputs[3];
    NumberInputState velocityEcefInputs[3];
    NumberInputState velocityNedInputs[3];

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    std::string m_selectorHeading;
    std::string m_positionHeading;
    std::string m_velocityHeading;
};

//============================================================================
// Relative position
//============================================================================

class RelPosConfiguration : public NorvConfigWidget<norv::commands_filter::RelPosConfiguration>
{
public:
    using Record = norv::commands_filter::RelPosConfiguration;
    using Frame  = norv::commands_filter::FilterReferenceFrame;
    static constexpr const char* SOURCES[] = {"Automatic", "Manual"};
    static constexpr Frame       LLH_OPTION = Frame::LLH;

    RelPosConfiguration();

    // The inputs of the record's frame all valid (an unknown frame gets
    // three unlabelled inputs without limits).
    bool allInputsValid(const Record& record);
    std::array<NumberInputState, 3>& inputsOf(Frame frame);
    // Reactions; each returns the entry's valid mark.
    bool sourcePicked(Record& record);
    bool framePicked(Record& record);

    const norv::metadata::ParameterInfo* sourceParam;
    const norv::metadata::ParameterInfo* referenceFrameParam;
    const norv::metadata::ParameterInfo* coordinatesParam;
    const norv::metadata::EnumInfo*      referenceFrameEnum;
    std::map<Frame, std::array<NumberInputState, 3>> coordinateInputs;

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    std::string m_sourceLabel;
    std::string m_coordinatesHeading;
};

} // namespace Widget
