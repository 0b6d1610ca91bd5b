/*
 * Creates and destroys the simulation through C linkage; a failed allocation yields null.
 */
#include <new>

#include "simulations/zr7/simulation/zr7_simulation.h"

extern "C" {

NORV_SIM_EXPORT NorvSimulation* CreateSim()
{
    return new (std::nothrow) Zr7Simulation();
}

NORV_SIM_EXPORT void DestroySim(NorvSimulation* simulation)
{
    destroy_simulation(simulation);
}
}
