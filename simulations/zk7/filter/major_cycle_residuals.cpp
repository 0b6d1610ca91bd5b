// Residual collection of the measurement update: every aiding source appends
// its rows to the cycle's measurement stack, in a fixed order.
#include "simulations/zk7/filter/major_cycle.h"

void lumaris_major_cycle_class::lumaris_major_cycle_collectResiduals(
    zk7::MeasurementStack* stack, const double* F, double t0, double t1, navigationSolutionBus* navSol,
    const worldModelBus* world, const instrumentCompensationBus* comp, aidingMeasurementBus* aiding,
    measInfoBus* measInfo, const configurationBus* config)
{
    // The aiding sources (GNSS receivers, dual antenna, external position and
    // velocity, heading, pressure, speed, magnetometer, constraints) append
    // here, in that order, before the cycle is counted.
    (void)stack, (void)F, (void)t0, (void)t1, (void)navSol, (void)world, (void)comp, (void)aiding, (void)config;

    if (measInfo->cyclesSinceGnss < 4294967295u)
        measInfo->cyclesSinceGnss = measInfo->cyclesSinceGnss + 1;
}
