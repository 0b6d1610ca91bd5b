/*
 * Draws a rotation in one of up to three forms, picked in a combo box, and edits the numbers in
 * the caller's own arrays. The state keeps the choice and the inputs between frames; setupInputs
 * gives those inputs their labels and limits and belongs before the first draw. Limits judge one
 * number at a time, while the two check functions judge the whole array and put their message on
 * every input of the form.
 */
#include "widgets/calibration/sensor_to_vehicle.h"

#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace Widget {

namespace {

constexpr double PI = 3.141592653589793;
// Bounds both the dot product of two columns and a column's squared length minus 1, so lengths
// from about 0.995 to 1.005 pass.
constexpr float  ORTHONORMAL_TOLERANCE = 0.01f;

void setMessage(NumberInputState* inputs, int count, const char* message)
{
    for (int i = 0; i < count; ++i)
        inputs[i].invalidMessage = message;
}

} // namespace

void Sensor2VehicleTransformationState::setupInputs()
{
    const char* eulerLabels[3] = {"Roll##rad", "Pitch##rad", "Yaw##rad"};
    // Pitch needs only half the range: with roll and yaw over a full turn, Z-Y-X angles already
    // reach every rotation.
    const double eulerLimit[3] = {PI, PI / 2, PI};
    const char* lowText[3]     = {"-π", "-π/2", "-π"};
    const char* highText[3]    = {"π", "π/2", "π"};
    for (int i = 0; i < 3; ++i)
    {
        euler[i].label = eulerLabels[i];
        euler[i].setInclusiveLimits(-eulerLimit[i], eulerLimit[i], 3, lowText[i], highText[i]);
    }
    const char* quaternionLabels[4] = {"W", "X", "Y", "Z"};
    for (int i = 0; i < 4; ++i)
    {
        quaternion[i].label = quaternionLabels[i];
        // A necessary limit, not a sufficient one: (1, 1, 0, 0) is within it, but its squared
        // length is 2 and checkUnitQuaternion refuses it.
        quaternion[i].setInclusiveLimits(-1, 1, 3, "", "");
    }
    for (NumberInputState& input : matrix)
        input.setInclusiveLimits(-1, 1, 3, "", "");
}

bool checkUnitQuaternion(NumberInputState* inputs, const float* q)
{
    // The squared length equals 1 exactly when the length does, so no root is taken.
    const float n = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    // FLT_EPSILON is about 1.2e-7, so rounded entries such as (0.7071, 0.7071, 0, 0), which give
    // 0.99998, are refused. A NaN fails the comparison too.
    if (std::fabs(n - 1.0f) <= FLT_EPSILON)
        return true;
    setMessage(inputs, 4, "Must be a unit quaternion [length = 1.0]");
    return false;
}

bool checkOrthonormal(NumberInputState* inputs, const float* m)
{
    // Dot product of columns a and b of the row-major array: dot(0, 1) is m[0]*m[1] + m[3]*m[4] +
    // m[6]*m[7].
    auto dot = [m](int a, int b) { return m[a] * m[b] + m[3 + a] * m[3 + b] + m[6 + a] * m[6 + b]; };
    const char* message = nullptr;
    // A NaN element fails the comparisons below and is reported too.
    if (!(std::fabs(dot(0, 1)) <= ORTHONORMAL_TOLERANCE && std::fabs(dot(0, 2)) <= ORTHONORMAL_TOLERANCE &&
          std::fabs(dot(1, 2)) <= ORTHONORMAL_TOLERANCE))
        message = "Matrix must be orthonormal, columns are not linearly independent [dot product = 0]";
    else
        for (int j = 0; j < 3 && !message; ++j)
            if (!(std::fabs(double(dot(j, j)) - 1.0) <= double(ORTHONORMAL_TOLERANCE)))
                message = "Matrix must be orthonormal, columns are not unit length [length = 1.0]";
    if (!message)
        return true;
    setMessage(inputs, 9, message);
    return false;
}

bool Sensor2VehicleTransformation(Sensor2VehicleTransformationState& state, float* euler, float* quaternion,
                                  float* matrix)
{
    if (!euler && !quaternion && !matrix)
        return false;
    SectionHeading("Sensor to Vehicle Transformation", "user_manual_content/coordinate_frames/Vehicle%20Frame.htm");

    using Mode = Sensor2VehicleTransformationState::SelectorType;
    // Filled in step, so one index serves both: with only a quaternion and a matrix, selected = 1
    // shows "Matrix" and forms[1] is MATRIX.
    const char* items[3];
    Mode        forms[3];
    int         count = 0;
    if (euler)
        items[count] = "Euler Angles", forms[count++] = Mode::EULER;
    if (quaternion)
        items[count] = "Quaternion", forms[count++] = Mode::QUATERNION;
    if (matrix)
        items[count] = "Matrix", forms[count++] = Mode::MATRIX;

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Format: ");
    ImGui::SameLine();
    char label[64];
    // ImGui hides text after "##" but uses it for the ID; the state's address keeps two editors in
    // one window apart.
    std::snprintf(label, sizeof(label), "##FormatSelector_%p", static_cast<void*>(&state));
    // The caller's forms can change between devices: an index past them
    // stands for the first.
    if (state.selected < 0 || state.selected >= count)
        state.selected = 0;
    ImGui::Combo(label, &state.selected, items, count);
    // Read after the combo, so a new choice is drawn in this same frame.
    state.mode = forms[state.selected];

    bool changed = false;
    switch (state.mode)
    {
    case Mode::EULER:
        changed = NumberInput(state.euler, euler, 3, 1);
        break;
    case Mode::QUATERNION:
    {
        // Ignores the value it is handed and reads the caller's whole array, since one component
        // alone cannot tell the length.
        auto check = [&state, quaternion](double, void*) { return checkUnitQuaternion(state.quaternion, quaternion); };
        changed = NumberInput(state.quaternion, quaternion, 4, 1, check);
        // Changing one component can make or break the rule for all four, so each input is
        // validated again, not just the edited one.
        if (changed)
            for (int i = 0; i < 4; ++i)
                state.quaternion[i].validate(quaternion[i], check);
        break;
    }
    case Mode::MATRIX:
    {
        auto check = [&state, matrix](double, void*) { return checkOrthonormal(state.matrix, matrix); };
        changed = NumberInput(state.matrix, matrix, 3, 3, check, false);
        // As for the quaternion: one element affects the verdict on all nine.
        if (changed)
            for (int i = 0; i < 9; ++i)
                state.matrix[i].validate(matrix[i], check);
        break;
    }
    }
    return changed;
}

} // namespace Widget
