// The setting editors of the filter, GNSS, hardware and IMU pages.
//
// Editors that differ only in data are rows over a few templates: labels,
// help, enumerations, bits and ID scopes come from the command's metadata,
// titles and scopes from the command table, limits and repair values from
// the limits table. Four editors differ in kind and are written out.
#pragma once

#include "protocol/commands_filter.h"
#include "protocol/commands_gnss.h"
#include "protocol/commands_tnv.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "app/text_format.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/number_input.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Widget {

//============================================================================
// Limits and repairs
//============================================================================

struct InputLimits
{
    int         lowKind;  // NumberInputState::LimitKind
    double      low;
    int         highKind;
    double      high;
    int         decimals;
    const char* lowText;
    const char* highText;
    // A value switched off or hidden that breaks the limits becomes `repair`
    // (so that the entry can be marked valid); without, it stays as it is.
    bool        repairs;
    double      repair;
    // The input is greyed while the command's enable is off.
    bool        disabledWhenOff;
};

// Every noise standard deviation: above 0, no upper limit.
extern const InputLimits POSITIVE_NOISE;
// No limits (bias model beta).
extern const InputLimits UNLIMITED;
// The value input of a command's editor; UNLIMITED for a command without a row.
const InputLimits& commandLimits(norv::CompositeDescriptor descriptor);

void applyLimits(NumberInputState& input, const InputLimits& limits);

// Reaction to a control that switches the input off or hides it: when
// `hidden` and the value breaks the limits, it becomes the repair value and
// the input is validated again. Returns the input's validity.
bool repairHidden(bool hidden, float& value, NumberInputState& input, const InputLimits& limits);

//============================================================================
// Templates
//============================================================================

namespace detail {

template<class Cmd, auto Member>
using MemberType = std::remove_reference_t<decltype(std::declval<Cmd&>().*Member)>;

inline float* floatsOf(float& f, size_t& n)
{
    n = 1;
    return &f;
}
template<size_t N>
float* floatsOf(norv::Vector<float, N>& v, size_t& n)
{
    n = N;
    return v.data();
}

// Labels from the members of a structure parameter (X, Y, Z; M[0] ...), or
// the parameter's own name for a plain value.
size_t labelInputs(const norv::metadata::ParameterInfo* parameter, NumberInputState* inputs, size_t count,
                   const InputLimits& limits);

} // namespace detail

// A combo of every value of the edited enumeration.
template<class Cmd, auto Member>
class EnumComboEditor : public NorvConfigWidget<Cmd>
{
public:
    EnumComboEditor()
        : parameter(commandParameter(this->metadata, 1)), enumInfo(enumOf(parameter))
    {
    }

    const norv::metadata::ParameterInfo* parameter;
    const norv::metadata::EnumInfo*      enumInfo;

protected:
    void drawControls(Device::NorvDevice&) override
    {
        if (!parameter || !enumInfo)
            return;
        const bool picked = norvEnum(&(this->value->*Member), *enumInfo, parameter);
        noteEditorItem(this->title(), parameter->name);
        if (picked)
            this->markEdited(true);
    }
};

// One checkbox on the command's enable parameter (8-bit 0/1 or bool).
template<class Cmd, auto Member>
class EnableCheckboxEditor : public NorvConfigWidget<Cmd>
{
public:
    EnableCheckboxEditor() : parameter(commandParameter(this->metadata, 1)) {}

    const norv::metadata::ParameterInfo* parameter;

protected:
    void drawControls(Device::NorvDevice&) override
    {
        if (!parameter)
            return;
        const bool clicked = checkbox(parameter, &(this->value->*Member));
        noteEditorItem(this->title(), parameter->name);
        if (clicked)
            this->markEdited(true);
    }
};

// Process-noise standard deviations: one float, three (X, Y, Z) or a 3 x 3
// matrix, each above 0.
template<class Cmd>
class NoiseShared : public NorvConfigWidget<Cmd>
{
public:
    NoiseShared() : noise(commandParameter(this->metadata, 1))
    {
        count = detail::labelInputs(noise, inputs, 9, POSITIVE_NOISE);
        heading = Utility::prettyName("noise");
        for (size_t i = 0; i < count; ++i)
            inputs[i].itemKey = std::string(this->title()) + "/" + inputs[i].displayLabel();
    }

    bool allValid() const { return allNumberInputsValid(inputs, count); }

    const norv::metadata::ParameterInfo* noise;
    NumberInputState                     inputs[9];
    size_t                               count = 0;

protected:
    void drawControls(Device::NorvDevice&) override
    {
        if (!noise)
            return;
        size_t n      = 0;
        float* values = detail::floatsOf(this->value->noise, n);
        if (n == 1)
        {
            if (NumberInput(inputs[0], values[0]))
                this->markEdited(inputs[0].isValid());
            return;
        }
        SubSectionHeading(heading.c_str());
        const int columns = n == 9 ? 3 : 1;
        if (NumberInput(inputs, values, 3, columns))
            this->markEdited(allValid());
    }

private:
    std::string heading;
};

// Bias model: beta (any value) and noise (above 0), three axes each.
template<class Cmd>
class BiasModelEditor : public NorvConfigWidget<Cmd>
{
public:
    BiasModelEditor() : beta(commandParameter(this->metadata, 1)), noise(commandParameter(this->metadata, 2))
    {
        detail::labelInputs(beta, betaInputs, 3, UNLIMITED);
        detail::labelInputs(noise, noiseInputs, 3, POSITIVE_NOISE);
        betaHeading  = Utility::prettyName("beta");
        noiseHeading = Utility::prettyName("noise");
    }

    bool allInputsValid() const { return allNumberInputsValid(betaInputs) && allNumberInputsValid(noiseInputs); }

    const norv::metadata::ParameterInfo* beta;
    const norv::metadata::ParameterInfo* noise;
    NumberInputState                     betaInputs[3];
    NumberInputState                     noiseInputs[3];

protected:
    void drawControls(Device::NorvDevice&) override
    {
        if (beta)
        {
            SubSectionHeading(betaHeading.c_str());
            if (NumberInput(betaInputs, this->value->beta.data(), 3, 1))
                this->markEdited(allInputsValid());
        }
        if (noise)
        {
            SubSectionHeading(noiseHeading.c_str());
            if (NumberInput(noiseInputs, this->value->noise.data(), 3, 1))
                this->markEdited(allInputsValid());
        }
    }

private:
    std::string betaHeading;
    std::string noiseHeading;
};

// An enable checkbox and one limited number (zero-update thresholds, the
// antenna calibration's maximum offset). Switching off repairs the number
// when its row says so; the row also says whether it greys while off.
template<class Cmd, auto Member>
class EnableNumberEditor : public NorvConfigWidget<Cmd>
{
public:
    EnableNumberEditor()
        : enable(commandParameter(this->metadata, 1)), limits(commandLimits(Cmd::DESCRIPTOR))
    {
        detail::labelInputs(commandParameter(this->metadata, 2), &input, 1, limits);
    }

    const norv::metadata::ParameterInfo* enable;
    const InputLimits&                   limits;
    NumberInputState                     input;

    // Reaction to the checkbox: the entry's valid mark.
    bool toggled(Cmd& record) { return repairHidden(record.enable == 0, record.*Member, input, limits); }

protected:
    void drawControls(Device::NorvDevice&) override
    {
        Cmd& record = *this->value;
        if (enable)
        {
            const bool clicked = checkbox(enable, &record.enable);
            noteEditorItem(this->title(), enable->name);
            if (clicked)
                this->markEdited(toggled(record));
        }
        ImGui::BeginDisabled(limits.disabledWhenOff && record.enable == 0);
        if (NumberInput(input, record.*Member))
            this->markEdited(input.isValid());
        ImGui::EndDisabled();
    }
};

// The source of a magnetic-field parameter (the sources the model allows)
// and, for MANUAL only, its value.
template<class Cmd, auto Member>
class MagSourceEditor : public NorvConfigWidget<Cmd>
{
public:
    using Source = norv::commands_filter::FilterMagParamSource;

    MagSourceEditor()
        : source(commandParameter(this->metadata, 1)),
          sourceEnum(&norv::metadata::MetadataFor<Source>::value),
          limits(commandLimits(Cmd::DESCRIPTOR))
    {
        detail::labelInputs(commandParameter(this->metadata, 2), &input, 1, limits);
    }

    const norv::metadata::ParameterInfo* source;
    const norv::metadata::EnumInfo*      sourceEnum;
    const InputLimits&                   limits;
    NumberInputState                     input;

    // Reaction to a picked source: the entry's valid mark.
    bool picked(Cmd& record) { return repairHidden(record.source != Source::MANUAL, record.*Member, input, limits); }

protected:
    void drawControls(Device::NorvDevice& device) override
    {
        const auto features = device.featuresSnapshot();
        const auto* filter  = features ? features->staticCapabilities.filter : nullptr;
        if (!filter)
            return;
        Cmd& record = *this->value;
        if (source)
        {
            uint32_t     allowed[8];
            const size_t n = std::min(filter->magParamSources.size(), sizeof(allowed) / sizeof(allowed[0]));
            for (size_t i = 0; i < n; ++i)
                allowed[i] = filter->magParamSources[i];
            const bool chosen = norvEnum(&record.source, *sourceEnum, source, {n, allowed});
            noteEditorItem(this->title(), source->name);
            if (chosen)
                this->markEdited(picked(record));
        }
        if (record.source != Source::MANUAL)
            return;
        if (NumberInput(input, record.*Member))
            this->markEdited(input.isValid());
    }
};

//============================================================================
// The table-driven editors
//============================================================================

namespace filter = norv::commands_filter;
namespace tnv    = norv::commands_tnv;
namespace gnss   = norv::commands_gnss;

using GnssAssistedFix = EnumComboEditor<tnv::GnssAssistedFix, &tnv::GnssAssistedFix::option>;
using AltitudeAiding  = EnumComboEditor<filter::AltitudeAiding, &filter::AltitudeAiding::selector>;
using GnssSource      = EnumComboEditor<filter::GnssSource, &filter::GnssSource::source>;
using HeadingSource   = EnumComboEditor<filter::HeadingSource, &filter::HeadingSource::source>;
using PitchRollAiding = EnumComboEditor<filter::PitchRollAiding, &filter::PitchRollAiding::source>;

using AutoInitControl = EnableCheckboxEditor<filter::AutoInitControl, &filter::AutoInitControl::enable>;
using VerticalGyroConstraintControl =
    EnableCheckboxEditor<filter::VerticalGyroConstraintControl, &filter::VerticalGyroConstraintControl::enable>;
using WheeledVehicleConstraintControl =
    EnableCheckboxEditor<filter::WheeledVehicleConstraintControl, &filter::WheeledVehicleConstraintControl::enable>;
using RtkDongleConfiguration =
    EnableCheckboxEditor<gnss::RtkDongleConfiguration, &gnss::RtkDongleConfiguration::enable>;
using ConingScullingEnable = EnableCheckboxEditor<tnv::ConingScullingEnable, &tnv::ConingScullingEnable::enable>;

using AccelNoise            = NoiseShared<filter::AccelNoise>;
using GyroNoise             = NoiseShared<filter::GyroNoise>;
using GravityNoise          = NoiseShared<filter::GravityNoise>;
using PressureAltitudeNoise = NoiseShared<filter::PressureAltitudeNoise>;
using HardIronOffsetNoise   = NoiseShared<filter::HardIronOffsetNoise>;
using SoftIronMatrixNoise   = NoiseShared<filter::SoftIronMatrixNoise>;
using MagNoise              = NoiseShared<filter::MagNoise>;

using AccelBiasModel = BiasModelEditor<filter::AccelBiasModel>;
using GyroBiasModel  = BiasModelEditor<filter::GyroBiasModel>;

using AutoZupt        = EnableNumberEditor<filter::AutoZupt, &filter::AutoZupt::threshold>;
using AutoAngularZupt = EnableNumberEditor<filter::AutoAngularZupt, &filter::AutoAngularZupt::threshold>;
using GnssAntennaCalControl =
    EnableNumberEditor<filter::GnssAntennaCalControl, &filter::GnssAntennaCalControl::max_offset>;

using InclinationSource = MagSourceEditor<filter::InclinationSource, &filter::InclinationSource::inclination>;
using MagFieldMagnitudeSource =
    MagSourceEditor<filter::MagFieldMagnitudeSource, &filter::MagFieldMagnitudeSource::magnitude>;
using MagneticDeclinationSource =
    MagSourceEditor<filter::MagneticDeclinationSource, &filter::MagneticDeclinationSource::declination>;

//============================================================================
// Editors that differ in kind
//============================================================================

// The device's supported PPS sources, in the device's order.
class PpsSource : public NorvConfigWidget<tnv::PpsSource>
{
public:
    PpsSource();
    const norv::metadata::EnumInfo* enumInfo;

protected:
    void drawControls(Device::NorvDevice& device) override;
};

// One checkbox per bit of the estimation flags.
class EstimationControl : public NorvConfigWidget<filter::EstimationControl>
{
public:
    EstimationControl();
    const norv::metadata::BitfieldInfo* bitfieldInfo;
    std::vector<std::string>            labels; // display names of the bits

protected:
    void drawControls(Device::NorvDevice& device) override;
};

// One checkbox per cached aiding source, in index order.
class AidingMeasurementEnable : public NorvConfigWidget<filter::AidingMeasurementEnable>
{
public:
    AidingMeasurementEnable();
    const norv::metadata::EnumInfo* enumInfo;

protected:
    bool everyEntry() const override { return true; }
    void drawControls(Device::NorvDevice& device) override;
};

// Pitch/roll and heading corrections with their time constants (1 to
// 1000 s, whole seconds).
class ComplementaryFilter : public NorvConfigWidget<tnv::ComplementaryFilter>
{
public:
    ComplementaryFilter();

    bool checkValid() const { return pitchRollInput.isValid() && headingInput.isValid(); }
    // Reaction to a toggled enable: the entry's valid mark.
    bool onEnableCheckboxClicked(bool enabled, float& timeConstant, NumberInputState& input) const;

    const norv::metadata::ParameterInfo* pitchRollEnable;
    const norv::metadata::ParameterInfo* headingEnable;
    NumberInputState                     pitchRollInput;
    NumberInputState                     headingInput;

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    void timeConstantInput(NumberInputState& input, float* timeConstant, bool enabled);
    // One correction: its enable checkbox, then its time constant.
    void correction(const norv::metadata::ParameterInfo* enable, bool& enabled, float& timeConstant,
                    NumberInputState& input);
};

} // namespace Widget
