#include "simulations/zk7/inertial_simulation.h"

#include <cmath>

InertialSimulation::~InertialSimulation() = default;

bool InertialSimulation::init_settings(const void* document)
{
    if (document == nullptr)
        return false;
    // Copy first: a failed copy leaves the previous document in place.
    nlohmann::json copy = *static_cast<const nlohmann::json*>(document);
    settings.swap(copy);
    return true;
}

void destroy_simulation(NorvSimulation* simulation)
{
    delete simulation;
}

void euler2dcm(const double euler[3], double dcm[9])
{
    const float cr = static_cast<float>(std::cos(euler[0]));
    const float sr = static_cast<float>(std::sin(euler[0]));
    const float cp = static_cast<float>(std::cos(euler[1]));
    const float sp = static_cast<float>(std::sin(euler[1]));
    const float cy = static_cast<float>(std::cos(euler[2]));
    const float sy = static_cast<float>(std::sin(euler[2]));
    dcm[0] = cp * cy;
    dcm[1] = sr * sp * cy - cr * sy;
    dcm[2] = cr * sp * cy + sr * sy;
    dcm[3] = cp * sy;
    dcm[4] = sr * sp * sy + cr * cy;
    dcm[5] = cr * sp * sy - sr * cy;
    dcm[6] = -sp;
    dcm[7] = sr * cp;
    dcm[8] = cr * cp;
}

void transpose_dcm(const double source[9], double destination[9])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            destination[3 * i + j] = source[3 * j + i];
}
