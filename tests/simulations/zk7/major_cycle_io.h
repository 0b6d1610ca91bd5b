// A heap-held ZK7 major cycle with the default configuration, and the
// records one major step reads and writes besides the ring; shared by the
// major-cycle tests and the filter benchmark.
#pragma once

#include <cstring>
#include <memory>

#include "simulations/zk7/filter/major_cycle.h"

namespace zk7test {

inline std::unique_ptr<lumaris_major_cycle_class> makeMajor()
{
    std::unique_ptr<lumaris_major_cycle_class> major(new lumaris_major_cycle_class);
    major->initialize();
    return major;
}

// The records one major step reads and writes besides the ring and the
// configuration.
struct MajorCycleIo {
    aidingMeasurementBus      aiding{}, aidingOut{};
    solutionErrorBus          error{};
    instrumentCompensationBus comp{};
    autoInitBus               autoInit{};
    worldModelBus             world{};
    measInfoBus               measOut{};
    sensorOutputBus           sensor{};
    filterStatusBus           status{};
    stateInfoBus              stateOut{};

    void step(lumaris_major_cycle_class& major, const navigationSolutionBus* ring, const configurationBus& config,
              double t, uint8_t reset = 0)
    {
        major.step(reset, ring, &aiding, &error, &comp, &autoInit, &world, &config, &aidingOut, &measOut, &sensor, t,
                   &status, &stateOut);
    }
};

inline configurationBus defaultConfiguration()
{
    configurationBus config;
    std::memcpy(&config, &lumaris_parameters.defaultConfiguration, sizeof config);
    return config;
}

}  // namespace zk7test
