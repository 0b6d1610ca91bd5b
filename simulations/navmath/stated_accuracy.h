// The one floor on an accuracy a receiver states, for every consumer of
// one: both replay libraries take each stated position and velocity
// accuracy through it (the lever-arm calibration floors at the same 1 cm).
// No receiver measures a position or a velocity better than a centimetre
// (a centimetre a second); one that states 1e-6 m had its fixes believed
// exactly, at 17,814 sigma.
#pragma once

namespace navmath {

constexpr double kStatedAccuracyFloor = 0.01;  // m, m/s

// A positive accuracy below the floor is the floor; anything else (zero,
// not a number: no accuracy stated) is left to the consumer's own rule.
inline double stated_accuracy(double accuracy)
{
    return accuracy > 0.0 && accuracy < kStatedAccuracyFloor ? kStatedAccuracyFloor : accuracy;
}

}  // namespace navmath
