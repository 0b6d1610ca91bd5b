// Sizes, index tables and constants shared by the major cycle's files.
#pragma once

#include <cstdint>

#include "simulations/zk7/filter/filter_buses.h"

namespace zk7::major {

constexpr int kStates      = 37;
constexpr int kRows        = 48;
constexpr int kRingLength  = 30;
constexpr double kRingSpacing     = 0.05;  // s between stored solutions
constexpr double kCarryoverWindow = 0.3;   // s after the previous cycle

// 1-based error-state numbers of the blocks.
constexpr uint32_t kIndexEps[3] = {1, 2, 3};
constexpr uint32_t kIndexPos[3] = {4, 5, 6};
constexpr uint32_t kIndexVel[3] = {7, 8, 9};
constexpr uint32_t kIndexBa[3]  = {10, 11, 12};
constexpr uint32_t kIndexBw[3]  = {13, 14, 15};

// Bounds of the corrected attitude (rad), position (m) and velocity (m/s).
constexpr double kAttitudeLimit = 0.17;
constexpr double kPositionLimit = 1e6;
constexpr double kVelocityLimit = 100.0;

// The identity map 1..37, built afresh for each call that takes it.
inline tag_shYh0IC04K9bQpP6xb8lRgH stateIndexRecord()
{
    tag_shYh0IC04K9bQpP6xb8lRgH index;
    for (uint32_t i = 0; i < 37; ++i)
        index.stateNumber[i] = i + 1;
    return index;
}

// Element (i, j), 0-based, of a column-major matrix with `rows` rows.
inline double& at(double* A, int rows, int i, int j) { return A[i + j * rows]; }
inline double at(const double* A, int rows, int i, int j) { return A[i + j * rows]; }

}  // namespace zk7::major
