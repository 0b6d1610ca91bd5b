/*
 * Keeps a private copy of the settings document for the simulations derived from this class,
 * deletes simulations through their base pointer, and forwards the two matrix helpers to
 * rotation_matrix.
 */
#include "simulations/zk7/inertial_simulation.h"
#include "simulations/zk7/rotation_matrix.h"

InertialSimulation::~InertialSimulation() = default;

bool InertialSimulation::init_settings(const void* document)
{
    if (document == nullptr)
        return false;
    // Copy first: a failed copy leaves the previous document in place.
    nlohmann::json copy = *static_cast<const nlohmann::json*>(document);
    // The swap leaves the old document in copy, which frees it on return.
    settings.swap(copy);
    return true;
}

void destroy_simulation(NorvSimulation* simulation)
{
    delete simulation;
}

void euler2dcm(const double euler[3], double dcm[9])
{
    rotation_matrix::from_euler<float>(euler, dcm);
}

void transpose_dcm(const double source[9], double destination[9])
{
    rotation_matrix::transpose(source, destination);
}
