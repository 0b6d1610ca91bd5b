// Masking of the major cycle's configuration copy before prediction and
// measurement update.
#include "simulations/zk7/filter/major_cycle.h"

void lumaris_major_cycle_class::lumaris_major_cycle_maskConfiguration(configurationBus* config,
                                                                      const navigationSolutionBus* buffer,
                                                                      const uint32_t* positionIndex,
                                                                      const uint32_t* accelBiasIndex)
{
    // Newest entry in index order; entries that are not newer (zero, negative
    // or NaN times among them) are skipped.
    double newestTime = 0.0;
    int latest        = 0;
    for (int i = 0; i < 30; ++i) {
        if (buffer[i].time > newestTime) {
            config->kalmanFilterEnabled = (config->kalmanFilterEnabled != 0 && buffer[i].initState != 0) ? 1 : 0;
            newestTime                  = buffer[i].time;
            latest                      = i;
        }
    }
    if (buffer[latest].initState > 2)
        return;
    for (int k = 0; k < 3; ++k) {
        for (uint32_t state : {positionIndex[k], accelBiasIndex[k]})
            if (state >= 1 && state <= 37)
                config->stateEnabled[state - 1] = 0;
    }
    config->gnssCouplingTight              = 0;
    config->dualAntennaMeasurementsEnabled = 0;
    config->speedMeasurementsEnabled       = 0;
    config->wheeledVehicleEnable           = 0;
    config->vertGyroEnabled                = 1;
}
