// The settings-holding base of the concrete simulations, the deletion path
// behind each library's DestroySim and two small rotation-matrix helpers.
#pragma once

#include <nlohmann/json.hpp>

#include "simulations/zk7/norv_simulation.h"

class InertialSimulation : public NorvSimulation
{
public:
    ~InertialSimulation() override;

    // Copies the caller's document whole, replacing the previous one. A null
    // pointer is refused (false) and the previous document is kept.
    bool init_settings(const void* settings) override;

protected:
    // Null until the first init_settings.
    nlohmann::json settings;
};

// What DestroySim does: deletes through the virtual destructor; null is ignored.
void destroy_simulation(NorvSimulation* simulation);

// Rz(yaw)*Ry(pitch)*Rx(roll) from (roll, pitch, yaw) in radians, row-major,
// evaluated in single precision.
void euler2dcm(const double euler[3], double dcm[9]);
// Row-major 3x3 transpose; source and destination must not overlap.
void transpose_dcm(const double source[9], double destination[9]);
