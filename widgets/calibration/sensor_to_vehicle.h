// The editor of the sensor-to-vehicle rotation in whichever forms the caller
// has: Euler angles, a quaternion (scalar first) or a row-major 3 x 3 matrix.
// Each form is edited on its own numbers; nothing is converted.
#pragma once

#include "widgets/toolkit/number_input.h"

#include <cstdint>

namespace Widget {

struct Sensor2VehicleTransformationState
{
    enum SelectorType : int32_t { EULER = 0, QUATERNION = 1, MATRIX = 2 };

    int32_t          selected = 0; // index into the offered forms
    SelectorType     mode     = EULER;
    NumberInputState euler[3];
    NumberInputState quaternion[4];
    NumberInputState matrix[9];

    // Labels and limits every owner gives the inputs.
    void setupInputs();
};

// Any array may be null (form not available); with none, nothing is drawn.
// True when the user changed a number of the form being edited.
__attribute__((visibility("default"))) bool Sensor2VehicleTransformation(Sensor2VehicleTransformationState& state,
                                                                     float* euler, float* quaternion,
                                                                     float* matrix);

// The whole-array checks, storing their message on every input of the form.
bool checkUnitQuaternion(NumberInputState* inputs, const float* q);
bool checkOrthonormal(NumberInputState* inputs, const float* m);

} // namespace Widget
