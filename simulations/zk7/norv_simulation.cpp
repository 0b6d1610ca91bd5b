/*
 * Supplies defaults for the interface's operations other than init_settings: a library that
 * overrides none of them reports type 0, finds no data sufficient and refuses to run.
 */
#include "simulations/zk7/norv_simulation.h"

NorvSimulation::~NorvSimulation() = default;

bool NorvSimulation::initialize()
{
    return false;
}

bool NorvSimulation::reset()
{
    return false;
}

bool NorvSimulation::run(NORV_Data&, NORV_Data&, const std::function<void(double)>&)
{
    return false;
}

uint16_t NorvSimulation::sim_type()
{
    return 0;
}

const char* NorvSimulation::sim_name()
{
    return "Unknown Sim";
}

bool NorvSimulation::is_data_sufficient(NORV_Data&)
{
    return false;
}
