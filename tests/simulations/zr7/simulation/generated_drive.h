// The built ZR7 library loaded as the Analysis plug-in loads it, and the
// replay of the writer's drives (simulations/replay_truth.h) through it: the
// settings every such test starts from and one run on a reset simulation.
#pragma once

#include <dlfcn.h>

#include <string>

#include <nlohmann/json.hpp>

#include "simulations/replay_truth.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace zr7sim {

class Library
{
public:
    Library()
    {
        handle = dlopen(TL_ZR7_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = dlerror();
            return;
        }
        create  = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
        destroy = reinterpret_cast<DestroySimFunction>(dlsym(handle, "DestroySim"));
        if (!create || !destroy)
            error = "the library exports no CreateSim or DestroySim";
        else if (!(sim = create()))
            error = "CreateSim gave no simulation";
        else if (!sim->initialize())
            error = "the simulation did not initialise";
    }
    ~Library()
    {
        if (sim)
            destroy(sim);
        if (handle)
            dlclose(handle);
    }
    Library(const Library&)            = delete;
    Library& operator=(const Library&) = delete;

    std::string        error;  // "" once `sim` is ready
    void*              handle  = nullptr;
    CreateSimFunction  create  = nullptr;
    DestroySimFunction destroy = nullptr;
    NorvSimulation*    sim     = nullptr;
};

// Replays a generated drive of `seconds` from 1 s in to 1 s before its end,
// with GNSS position and velocity aiding and the heading aligned on the move.
inline nlohmann::json generated_drive_settings(double seconds)
{
    return {{"Simulation Configuration",
             {{"Start Time", replaytruth::absolute(replaytruth::kTow0 + 1.0)},
              {"Stop Time", replaytruth::absolute(replaytruth::kTow0 + seconds - 1.0)}}},
            {"Lumaris Filter Configuration",
             {{"GNSS Position Measurements Enabled", true},
              {"GNSS Velocity Measurements Enabled", true},
              {"Heading Alignment Selector", 2}}}};
}

// Runs `in` with `settings` on the reset simulation: "" or what failed.
inline std::string replay(NorvSimulation& sim, const nlohmann::json& settings, NORV_Data& in, NORV_Data& out)
{
    sim.reset();
    if (!sim.init_settings(&settings))
        return "the settings were refused";
    return sim.run(in, out, {}) ? "" : "the run failed";
}

}  // namespace zr7sim
