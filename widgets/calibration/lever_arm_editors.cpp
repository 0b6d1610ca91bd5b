/*
 * Draws the lever-arm and GNSS antenna editors and judges offsets as whole vectors, since the
 * limits apply to a length and not to one axis. The simple lever arms share drawLeverArm, driven
 * by a small table of titles and messages. The antenna editors copy the records into centimetre
 * measurements, let the inputs change those, and write metres back only after a change. Each
 * editor then validates its offset inputs again, because an edit on one axis can change the
 * verdict on the others. The verdicts stay in the state objects for the caller to read.
 */
#include "widgets/calibration/lever_arm_editors.h"

#include "app/ui-style/style_class.h"
#include "app/units.h"
#include "widgets/toolkit/controls.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Widget {

namespace {

using Utility::Distance;

constexpr double LEVER_ARM_LIMIT_M        = 10.0;
constexpr double ANTENNA_LIMIT_M          = 10.0;
// Both separation bounds are inclusive and in metres; the messages show them as 25 and 500 cm.
constexpr double ANTENNA_SEPARATION_MIN_M = 0.25;
constexpr double ANTENNA_SEPARATION_MAX_M = 5.0;
const char* const AXIS_LETTERS = "XYZ";

// The row of a simple lever-arm editor.
struct LeverArmEditor
{
    const char* title;
    const char* link;
    const char* message; // printf: limit, unit's plural name
    bool        separatorAfter;
};

const LeverArmEditor SENSOR_TO_VEHICLE = {"Sensor to Vehicle Offset", "",
                                          "Sensor to vehicle offset limited to %.3g %s.", false};
const LeverArmEditor REFERENCE_POINT = {
    "Vehicle Reference Point", "external_content/dcp/Commands/filter_command/data/norv_filter_ref_point_lever_arm.htm",
    "Vehicle reference point offset limited to %.3g %s.", false};
const LeverArmEditor SPEED = {"Speed Lever Arm", "user_manual_content/additional_features/Odometer.htm",
                              "Speed lever arm limited to %.3g %s.", true};

double centimeters(double meters)
{
    return Distance::fromDefaultValue(meters, Distance::Centimeter);
}

std::string lower(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 non-negative, which std::tolower requires.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A NaN or infinite vector is over every limit.
bool withinLength(double length, double limit)
{
    return length <= limit;
}

// Edits the three floats at offset in place; the callers have already ruled out a null record. The
// write does not depend on the verdict, so a caller that marks the record as changed has to read
// state.valid as well.
bool drawLeverArm(LeverArmState& state, float* offset, const LeverArmEditor& editor)
{
    Distance m[3] = {Distance(offset[0], Distance::Meter, true), Distance(offset[1], Distance::Meter, true),
                     Distance(offset[2], Distance::Meter, true)};
    SectionHeading(editor.title, editor.link);

    // Ignores the typed number and measures the vector in offset. While NumberInput runs, offset
    // still holds the values from before the edit, so the verdict that counts comes from the
    // validation after the copy. Example: (6, 8, 0) has length 10 and passes, while (6, 8, 1) has
    // about 10.05 and is refused, although each axis alone is below the limit.
    auto validator = [&state, offset, &editor](double, void*) {
        const float length = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
        state.valid        = withinLength(length, LEVER_ARM_LIMIT_M);
        const Distance limit(LEVER_ARM_LIMIT_M, Distance::Meter, true);
        char message[100];
        // The limit is written in the unit the measurement is shown in, so number and unit name
        // agree with the inputs. All three inputs get the text because the fault lies in the
        // vector, not in one axis.
        std::snprintf(message, sizeof(message), editor.message, limit.value(), lower(limit.pluralName()).c_str());
        for (NumberInputState& input : state.inputs)
            input.invalidMessage = message;
        return state.valid;
    };
    const bool changed = NumberInput(state.inputs, {&m[0], &m[1], &m[2]}, 3, 1, validator);
    if (changed)
    {
        // All three components are copied before the first validation. Validating inside this loop
        // would measure a mix of new and old axes.
        for (int i = 0; i < 3; ++i)
            offset[i] = float(m[i].meters());
        for (int i = 0; i < 3; ++i)
            state.inputs[i].validate(m[i].value(), validator);
    }
    if (editor.separatorAfter)
        ImGui::Separator();
    return changed;
}

// Uncertainty of one axis (typed in centimetres); `antenna` 0 or 1.
bool judgeUncertainty(NumberInputState& input, double typed, int antenna, int axis)
{
    // The sign is dropped, so -15 typed counts as 0.15 m. The negated comparison below also sends
    // NaN to the range message. Zero is refused with its own message, because it means that the
    // axis will not be changed.
    const double u = std::fabs(Distance::toDefaultValue(typed, Distance::Centimeter));
    char message[100] = "";
    bool ok = false;
    if (!(u <= ANTENNA_LIMIT_M))
        std::snprintf(message, sizeof(message), "Antenna offset uncertainty should be within %.3g %s.",
                      centimeters(ANTENNA_LIMIT_M), "cm");
    else if (u <= 0.0)
        std::snprintf(message, sizeof(message), "Antenna %d offset %c will remain unchanged due to zero uncertainty.",
                      antenna + 1, AXIS_LETTERS[axis % 3]);
    else
        ok = true;
    input.invalidMessage = message;
    return ok;
}

double vectorLength(const Distance* v)
{
    // Works in metres whatever unit the measurements are shown in, so the result can be compared
    // with the limits directly.
    return std::sqrt(v[0].meters() * v[0].meters() + v[1].meters() * v[1].meters() + v[2].meters() * v[2].meters());
}

std::vector<Utility::UnitMeasurement*> pointers(Distance* v, size_t n)
{
    // The pointers lead into the caller's array, which must outlive the NumberInput call that
    // writes through them.
    std::vector<Utility::UnitMeasurement*> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(&v[i]);
    return out;
}

// Installs the validators on an antenna editor's inputs: `antennas` groups
// of three offset inputs, then as many of three uncertainty inputs.
void installValidators(NumberInputState* inputs, int antennas, const NumberInputState::CheckFunction& offsetCheck,
                       int* antennaIndex, const NumberInputState::CheckFunction& uncertaintyCheck, void* axes,
                       size_t axisSize)
{
    // With two antennas and i = 4, input 4 is antenna 2's Y offset and receives the second antenna
    // index, while input 10 is its uncertainty and receives the fifth axes entry. With one
    // antenna, the uncertainty inputs start at 3.
    for (int i = 0; i < 3 * antennas; ++i)
    {
        inputs[i].check                   = offsetCheck;
        // The single-antenna editor passes no index, as its offset check does not look at the user
        // data.
        inputs[i].userData                = antennaIndex ? antennaIndex + i / 3 : nullptr;
        inputs[3 * antennas + i].check    = uncertaintyCheck;
        // The editors keep different types in axes, an int or an antenna and axis pair, so the
        // step is counted in bytes.
        inputs[3 * antennas + i].userData = static_cast<char*>(axes) + axisSize * i;
    }
}

// The offset inputs of every antenna, locked while a calibration runs.
bool drawOffsetInputs(const AntennaCalibrationState& calibration, NumberInputState* inputs, Distance* offsets,
                      int antennas)
{
    // Two headings exist, so antennas must not be greater than 2.
    static const char* const HEADINGS[2] = {"Antenna 1 Offset Estimate", "Antenna 2 Offset Estimate"};
    ConditionalDisable disable(calibration.busy());
    bool changed = false;
    for (int a = 0; a < antennas; ++a)
    {
        SubSectionHeading(HEADINGS[a]);
        // NumberInput stands on the left of || so that it runs for each antenna. The other way
        // round, a change to antenna 1 would skip antenna 2's inputs for that frame.
        changed = NumberInput(inputs + 3 * a, pointers(offsets + 3 * a, 3), 3, 1) || changed;
    }
    return changed;
}

void setupAntennaInputs(NumberInputState* inputs, int antennas)
{
    // The "±" inputs follow the offsets of all antennas, the order installValidators relies on.
    // For two antennas, a = 1 and i = 2 label input 5 "Z" and input 11 "±".
    for (int a = 0; a < antennas; ++a)
        for (int i = 0; i < 3; ++i)
        {
            inputs[a * 3 + i].label                = std::string(1, AXIS_LETTERS[i]);
            inputs[antennas * 3 + a * 3 + i].label = "±";
        }
}

} // namespace

// With a null record nothing is drawn, not even the heading, and the result is false; the next two
// editors behave the same way.
bool Sensor2VehicleOffset(Sensor2VehicleOffsetState& state, norv::commands_filter::SensorToVehicleOffset* record)
{
    return record && drawLeverArm(state, record->offset.data(), SENSOR_TO_VEHICLE);
}

bool VehicleReferencePoint(VehicleReferencePointState& state, norv::commands_filter::RefPointLeverArm* record)
{
    return record && drawLeverArm(state, record->lever_arm_offset.data(), REFERENCE_POINT);
}

bool SpeedLeverArm(SpeedLeverArmState& state, norv::commands_filter::SpeedLeverArm* record)
{
    return record && drawLeverArm(state, record->lever_arm_offset.data(), SPEED);
}

SingleAntennaOffsetState::SingleAntennaOffsetState()
{
    setupAntennaInputs(inputs, 1);
}

MultiAntennaOffsetState::MultiAntennaOffsetState()
{
    setupAntennaInputs(inputs, 2);
}

// Takes the offset from the record but the uncertainty from the state, since the state is where
// the uncertainty is kept between frames. Both go through centimetre measurements that last for
// this call only.
bool SingleAntennaOffset(SingleAntennaOffsetState& state, AntennaCalibrationState& calibration,
                         Device::NorvDevice& device, norv::commands_filter::AntennaOffset* record)
{
    if (!record)
        return false;
    float* offset = record->offset.data();
    Distance offsets[3] = {Distance(offset[0]), Distance(offset[1]), Distance(offset[2])};
    Distance uncertainties[3] = {Distance(state.uncertainty[0]), Distance(state.uncertainty[1]),
                                 Distance(state.uncertainty[2])};
    // Converts in place: 0.35 m becomes a measurement of 35 in centimetres, the unit the
    // uncertainty check expects for typed values.
    for (Distance* d : {&offsets[0], &offsets[1], &offsets[2], &uncertainties[0], &uncertainties[1], &uncertainties[2]})
        *d = Distance(centimeters(d->meters()), Distance::Centimeter);
    norvCommandSectionHeading("GNSS Antenna Offset Control", 0x0D, 0x13);

    // Measures the local measurements that the inputs write to, not the record, which still holds
    // the old offset at this point.
    auto offsetValidator = [&state, &offsets](double, void*) {
        state.offsetValid = withinLength(vectorLength(offsets), ANTENNA_LIMIT_M);
        char message[100];
        std::snprintf(message, sizeof(message), "Antenna offset limited to %.3g %s.", centimeters(ANTENNA_LIMIT_M),
                      "cm");
        for (int i = 0; i < 3; ++i)
            state.inputs[i].invalidMessage = message;
        return state.offsetValid;
    };
    auto uncertaintyValidator = [&state](double typed, void* user) {
        if (!user)
            return false;
        // The axis number picks the input that gets the message: the uncertainties start at 3, so
        // axis 2 is input 5.
        const int axis = *static_cast<const int*>(user);
        return judgeUncertainty(state.inputs[3 + axis], typed, 0, axis);
    };
    // Installed again on each call because the offset check refers to this call's measurements.
    // The uncertainty check refers only to the state, and its user data lies there too, so it can
    // stay installed after the return.
    installValidators(state.inputs, 1, offsetValidator, nullptr, uncertaintyValidator, state.axes,
                      sizeof(state.axes[0]));
    bool changed = drawOffsetInputs(calibration, state.inputs, offsets, 1);
    // Called before || is evaluated against changed, so an edit of the offsets does not skip it.
    changed = AntennaCalibration(calibration, device, offsets, uncertainties, nullptr, nullptr) || changed;
    if (changed)
    {
        for (int i = 0; i < 3; ++i)
        {
            // Back to metres, the unit of the record. Uncertainties are stored without a sign,
            // matching how they are judged.
            offset[i]            = float(offsets[i].meters());
            state.uncertainty[i] = float(std::fabs(uncertainties[i].meters()));
        }
        for (int i = 0; i < 3; ++i)
            state.inputs[i].validate(offsets[i].value());
    }
    // The offset validator captures this frame's measurements.
    for (int i = 0; i < 3; ++i)
        state.inputs[i].check = nullptr;
    return changed;
}

// Edits two records together, because the distance between the antennas is limited as well as the
// length of each offset. If either record is absent, nothing is drawn.
bool MultiAntennaOffset(MultiAntennaOffsetState& state, AntennaCalibrationState& calibration,
                        Device::NorvDevice& device, norv::commands_filter::MultiAntennaOffset* records[2])
{
    if (!records || !records[0] || !records[1])
        return false;
    Distance offsets[6] = {Distance(0), Distance(0), Distance(0), Distance(0), Distance(0), Distance(0)};
    Distance uncertainties[6] = {Distance(0), Distance(0), Distance(0), Distance(0), Distance(0), Distance(0)};
    for (int i = 0; i < 6; ++i)
    {
        // i / 3 selects the antenna and i % 3 the axis: i = 4 is the second record's Y.
        offsets[i] = Distance(centimeters(records[i / 3]->antenna_offset[i % 3]), Distance::Centimeter);
        uncertainties[i] = Distance(centimeters(state.uncertainty[i]), Distance::Centimeter);
    }
    norvCommandSectionHeading("GNSS Multi-Antenna Offset Control", 0x0D, 0x54);

    // The user data names the antenna whose input is being checked. Only that antenna's length
    // flag is updated, while the separation is judged from both offsets in each call.
    auto offsetValidator = [&state, &offsets](double, void* user) {
        if (!user)
            return false;
        const int a = *static_cast<const int*>(user);
        if (a < 0 || a >= 2)
            return false;
        bool& antennaValid    = a == 0 ? state.antenna1Valid : state.antenna2Valid;
        antennaValid          = withinLength(vectorLength(offsets + 3 * a), ANTENNA_LIMIT_M);
        // Assumed good until the distance test below fails, so an earlier failure does not
        // persist.
        state.separationValid = true;
        char message[100];
        std::snprintf(message, sizeof(message), "Antenna offset limited to %.3g %s.", centimeters(ANTENNA_LIMIT_M),
                      "cm");
        for (int i = 0; i < 3; ++i)
            state.inputs[3 * a + i].invalidMessage = message;

        double d2 = 0.0;
        for (int i = 0; i < 3; ++i)
        {
            const double diff = offsets[i].meters() - offsets[3 + i].meters();
            d2 += diff * diff;
        }
        const double d = std::sqrt(d2);
        // The negated range also refuses a NaN distance. With the antennas at (0, 0, 0) and (0.2,
        // 0, 0) the distance is 0.2 m, below the minimum, so the offsets are refused although both
        // lengths are fine.
        if (!(d >= ANTENNA_SEPARATION_MIN_M && d <= ANTENNA_SEPARATION_MAX_M))
        {
            std::snprintf(message, sizeof(message), "Antenna offsets must be between %.3g and %.3g %s of each other.",
                          centimeters(ANTENNA_SEPARATION_MIN_M), centimeters(ANTENNA_SEPARATION_MAX_M), "cm");
            // Moving either antenna can cure this, so all six offset inputs carry the message, in
            // place of any length message set above. The length flag keeps its own result.
            for (int i = 0; i < 6; ++i)
                state.inputs[i].invalidMessage = message;
            state.separationValid = false;
            return false;
        }
        return antennaValid;
    };
    auto uncertaintyValidator = [&state](double typed, void* user) {
        if (!user)
            return false;
        const auto* which = static_cast<const MultiAntennaOffsetState::AxisOf*>(user);
        // Antenna 1 and axis 2, both counted from 0, give input 6 + 3 + 2 = 11, the last one.
        return judgeUncertainty(state.inputs[6 + which->antenna * 3 + which->axis], typed, which->antenna,
                                which->axis);
    };
    installValidators(state.inputs, 2, offsetValidator, state.antennas, uncertaintyValidator, state.axes,
                      sizeof(state.axes[0]));
    bool changed = drawOffsetInputs(calibration, state.inputs, offsets, 2);
    changed = AntennaCalibration(calibration, device, offsets, uncertainties, offsets + 3, uncertainties + 3) || changed;
    if (changed)
    {
        for (int i = 0; i < 6; ++i)
        {
            records[i / 3]->antenna_offset[i % 3] = float(offsets[i].meters());
            state.uncertainty[i]                  = float(std::fabs(uncertainties[i].meters()));
        }
        // Runs through both antennas after all six values are final: a move of one antenna changes
        // the separation verdict for the other, and each call updates just one length flag.
        for (int i = 0; i < 6; ++i)
            state.inputs[i].validate(offsets[i].value());
    }
    // The offset check refers to measurements that end with this call, so it must not remain in
    // the state.
    for (int i = 0; i < 6; ++i)
        state.inputs[i].check = nullptr;
    return changed;
}

AntennaCalibrationState::AntennaCalibrationState()
{
    const char* names[3][3] = {{"X", "Y", "Z"}, {"X", "Y", "Z"}, {"Roll", "Pitch", "Yaw"}};
    const float initial[3]  = {0.00980665f, 0.000174533f, 0.0349066f};
    Group* groups[3]        = {&first, &second, &attitude};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 3; ++i)
        {
            // The starting uncertainty is chosen by group, so the three axes of a group share one
            // value. Only the first two groups get a setting for significant digits.
            groups[g]->uncertainties[i]    = initial[g];
            groups[g]->inputs[i].label     = names[g][i];
            groups[g]->inputs[3 + i].label = "±";
            if (g < 2)
            {
                groups[g]->inputs[i].setSignificantDigits(6);
                groups[g]->inputs[3 + i].setSignificantDigits(6);
            }
        }
}

bool AntennaCalibration(AntennaCalibrationState&, Device::NorvDevice&, Utility::Distance*, Utility::Distance*,
                        Utility::Distance*, Utility::Distance*)
{
    // A constant false leaves the editors' changed flag to the offset inputs alone.
    return false;
}

} // namespace Widget

namespace ImGui {

// The plain look is ImGui's own bar. The extended look is built from ImGui's internal calls and
// therefore does the layout, clipping and drawing itself.
void ProgressBarExt(float fraction, const ImVec2& size, const char* overlay, bool extended)
{
    if (!extended)
    {
        ProgressBar(fraction, size, overlay);
        return;
    }
    ImGuiWindow* window = GetCurrentWindow();
    window->WriteAccessed = true;
    // Leaves before any layout when the window is skipping items, as ImGui's own widgets do.
    if (window->SkipItems)
        return;
    const ImGuiStyle& style = GetStyle();
    const ImVec2 pos        = window->DC.CursorPos;
    const ImVec2 itemSize =
        CalcItemSize(size, CalcItemWidth(), GetFontSize() + style.FramePadding.y * 2.0f);
    ImRect bb(pos, ImVec2(pos.x + itemSize.x, pos.y + itemSize.y));
    // The space is reserved before the visibility test, so a bar scrolled out of view still takes
    // its room and the items below do not jump.
    ItemSize(itemSize, style.FramePadding.y);
    if (!ItemAdd(bb, 0))
        return;
    // Clamps to 0 to 1, so 1.2 draws a full bar and not one past the frame.
    fraction = ImSaturate(fraction);
    RenderFrame(bb.Min, bb.Max, GetColorU32(ImGuiCol_FrameBg), true, style.FrameRounding);
    // A negative expansion shrinks the box, which keeps the fill inside the border drawn just
    // before.
    bb.Expand(ImVec2(-style.FrameBorderSize, -style.FrameBorderSize));
    RenderRectFilledRangeH(window->DrawList, bb, GetColorU32(ImGuiCol_PlotHistogram), 0.0f, fraction,
                           style.FrameRounding);
    // A null or empty text draws nothing. The alignment (0, 0.5) puts the text at the left edge,
    // centred vertically and clipped to the bar.
    if (overlay && CalcTextSize(overlay).x > 0.0f)
        RenderTextClipped(bb.Min, bb.Max, overlay, nullptr, nullptr, ImVec2(0.0f, 0.5f), &bb);
}

} // namespace ImGui
