// A simulation library for the contract tests: derives from
// InertialSimulation and overrides nothing, so every answer is the base's.
// settings_probe gives the test a look at the document init_settings kept.
// Once probe_configure_run has been called, the object also drives the
// Analyze tab's run paths: a run that lasts a set time, reports progress in
// a set range, succeeds (its output is the input's filter set), fails or throws.
#include "recording/norv_data.h"
#include "simulations/zk7/inertial_simulation.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

struct RunControl
{
    std::atomic<bool>     armed{false};
    std::atomic<int>      durationMs{0};
    std::atomic<int>      reports{0};
    std::atomic<double>   firstPercent{0.0};
    std::atomic<double>   lastPercent{100.0};
    std::atomic<int>      outcome{0}; // 0 success, 1 false, 2 throws
    std::atomic<int>      type{0};
    std::atomic<bool>     sufficient{true};
    std::atomic<bool>     held{false};
    std::atomic<int>      runs{0};
    std::atomic<int>      active{0};
    std::atomic<int>      overlaps{0};
};
RunControl control;

class ProbeSimulation : public InertialSimulation
{
public:
    const nlohmann::json& document() const { return settings; }
    ~ProbeSimulation() override { ++destroyed; }
    static int destroyed;

    bool run(NORV_Data& input, NORV_Data& output, const std::function<void(double)>& progress) override
    {
        if (!control.armed)
            return InertialSimulation::run(input, output, progress);
        ++control.runs;
        if (++control.active > 1)
            ++control.overlaps;
        struct Leave
        {
            ~Leave() { --control.active; }
        } leave;
        output.clear();
        const int    reports = control.reports;
        const int    slices = reports > 0 ? reports : 1;
        const double first = control.firstPercent;
        const double last = control.lastPercent;
        for (int i = 0; i < slices; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(control.durationMs / slices));
            if (reports > 0 && progress)
                progress(reports == 1 ? first : first + (last - first) * i / (reports - 1));
        }
        // A held run stays running until the test lets it go.
        while (control.held)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (control.outcome == 2)
            throw std::runtime_error("type_error: [json.exception.type_error.302] type must be number, but is null");
        if (control.outcome == 1)
            return false;
        input.copy_to(output, false, false, true, false);
        return true;
    }
    uint16_t sim_type() override
    {
        return control.armed ? static_cast<uint16_t>(control.type) : InertialSimulation::sim_type();
    }
    bool is_data_sufficient(NORV_Data& data) override
    {
        return control.armed ? bool(control.sufficient) : InertialSimulation::is_data_sufficient(data);
    }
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

// How every probe object runs from now on: `reports` progress values spread
// from `first` to `last` over `duration_ms`, then the outcome (0 success,
// 1 false, 2 a throw); its kind and its answer to is_data_sufficient.
NORV_SIM_EXPORT void probe_configure_run(int duration_ms, int reports, double first, double last, int outcome,
                                         int type, bool sufficient)
{
    control.durationMs = duration_ms;
    control.reports = reports;
    control.firstPercent = first;
    control.lastPercent = last;
    control.outcome = outcome;
    control.type = type;
    control.sufficient = sufficient;
    control.armed = true;
}

// Held, a run ends only once it is let go (its progress reports made).
NORV_SIM_EXPORT void probe_hold_runs(bool held)
{
    control.held = held;
}

// Runs begun so far, and how many began while another was still going.
NORV_SIM_EXPORT int probe_runs()
{
    return control.runs;
}
NORV_SIM_EXPORT int probe_overlaps()
{
    return control.overlaps;
}
}
