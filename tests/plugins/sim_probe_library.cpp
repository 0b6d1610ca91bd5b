// Simulation libraries for the Analyze tab's tests, one source built in
// several forms: TL_SIM_MODE 0 exports CreateSim returning an object of
// sim_type TL_SIM_TYPE named TL_SIM_NAME, 1 exports a CreateSim that returns
// null, 2 exports no CreateSim at all.
#include "simulations/zk7/norv_simulation.h"

namespace {

class ProbeSimulation : public NorvSimulation
{
public:
    bool        init_settings(const void*) override { return true; }
    uint16_t    sim_type() override { return TL_SIM_TYPE; }
    const char* sim_name() override { return TL_SIM_NAME; }
};

} // namespace

extern "C" {

#if TL_SIM_MODE != 2
NORV_SIM_EXPORT NorvSimulation* CreateSim()
{
#if TL_SIM_MODE == 1
    return nullptr;
#else
    return new ProbeSimulation();
#endif
}
#endif

NORV_SIM_EXPORT void DestroySim(NorvSimulation* simulation)
{
    delete simulation;
}
}
