// A simulation library for the contract tests: derives from
// InertialSimulation and overrides nothing, so every answer is the base's.
// settings_probe gives the test a look at the document init_settings kept.
#include "simulations/zk7/inertial_simulation.h"

namespace {

class ProbeSimulation : public InertialSimulation
{
public:
    const nlohmann::json& document() const { return settings; }
    ~ProbeSimulation() override { ++destroyed; }
    static int destroyed;
};
int ProbeSimulation::destroyed = 0;

}  // namespace

extern "C" {

NORV_SIM_EXPORT NorvSimulation* CreateSim()
{
    return new ProbeSimulation();
}

NORV_SIM_EXPORT void DestroySim(NorvSimulation* simulation)
{
    destroy_simulation(simulation);
}

// The document held by a probe object, serialised (empty for null objects).
NORV_SIM_EXPORT bool settings_probe(NorvSimulation* simulation, char* text, unsigned long size)
{
    auto* probe = dynamic_cast<ProbeSimulation*>(simulation);
    if (!probe || size == 0)
        return false;
    const std::string dump = probe->document().dump();
    if (dump.size() + 1 > size)
        return false;
    dump.copy(text, dump.size());
    text[dump.size()] = '\0';
    return true;
}

// How many probe objects have been destroyed so far.
NORV_SIM_EXPORT int destroyed_probe_count()
{
    return ProbeSimulation::destroyed;
}
}
