// What an IMU gap can hide, in both replay libraries: steps no record covers
// hold the last rates, and a vehicle's motion may change meanwhile.
#pragma once

namespace zk7_replay {

// One deviation of how far a vehicle's turn rate may be from the held one
// while no record measures it (a turn that ends, a figure eight's turn that
// reverses), and of how fast it may get there: a bridged stretch of length
// T hides up to min(a T^2 / 2, w T) of heading.
constexpr double kHeldTurnChange = 0.1;  // rad/s
constexpr double kTurnRateChange = 1.0;  // rad/s^2

inline double hidden_heading(double seconds)
{
  const double growing = 0.5 * kTurnRateChange * seconds * seconds, held = kHeldTurnChange * seconds;
  return growing < held ? growing : held;
}

// Whether a bridged stretch of `seconds` can hide more heading than the
// deviation `heading_sigma` (rad) the filter reports covers. Neither filter
// grows its heading deviation to the bound (a wider one lets the held
// force's error turn the heading), so an output after such a stretch is
// degraded to the end of the run: a heading error the filter does not know
// of leaks into attitude, velocity and position at the next turn.
inline bool hides_heading(double seconds, double heading_sigma)
{
  return hidden_heading(seconds) > heading_sigma;
}

}  // namespace zk7_replay
