// Residual collection of the measurement update: every aiding source appends
// its rows to the cycle's measurement stack, in a fixed order
// (aiding_collection.cpp).
#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/major_cycle.h"

namespace {

void sampleRing(void* context, const navigationSolutionBus* ring, double t, zk7::aiding::NavSample* out)
{
    auto* cycle = static_cast<lumaris_major_cycle_class*>(context);
    double time, meanAcceleration[3];
    cycle->lumaris_major_cycle_sampleFromNavSolBuffer(t, ring, &time, out->C, out->p, out->v, out->omega,
                                                      &out->initState, meanAcceleration, out->meanRate);
}

}  // namespace

void lumaris_major_cycle_class::lumaris_major_cycle_collectResiduals(
    zk7::MeasurementStack* stack, const double* F, double t0, double t1, navigationSolutionBus* navSol,
    const worldModelBus* world, const instrumentCompensationBus* comp, aidingMeasurementBus* aiding,
    measInfoBus* measInfo, const configurationBus* config)
{
    // Summary of the ring over the period for the zero-acceleration rows; the
    // zero defaults leave the span at 0 when the ring holds no interval.
    const double zeros[3] = {0.0, 0.0, 0.0};
    zk7::aiding::InertialInterval interval{};
    double angle[3];
    lumaris_major_cycle_computeInertialDataFromBuffer(t0, t1, navSol, 30, 0.0, zeros, zeros, 0.0, &interval.midTime,
                                                      angle, interval.deltaVelocity, &interval.span,
                                                      interval.attitudeIntegral);
    const zk7::aiding::CollectionInputs in{F, t0, t1, {navSol, &sampleRing, this}, world, comp, config, &interval};
    zk7::aiding::collectResiduals(*stack, in, *aiding, *measInfo, primaryGnssReceiver);
}
