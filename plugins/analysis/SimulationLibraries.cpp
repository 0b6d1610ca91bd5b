// Discovery of the simulation libraries in the application's data folder,
// and the device model each simulation stands for.
#include "plugins/analysis/SimulationLibraries.h"

#include "app/application_log.h"
#include "app/file_system.h"
#include "app/text_format.h"
#include "protocol/commands_filter.h"
#include "plugins/analysis/FilterConfig.h"
#include "simulations/zk7/norv_simulation.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace View {

namespace {

bool hasFilterExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == Analysis::getFilterExtension();
}

// The simulation of one library file, or null. The library stays loaded
// while the object lives: its deleter holds the library.
std::shared_ptr<NorvSimulation> createFromLibrary(const std::filesystem::path& file)
{
    // Code another user could have changed runs with the user's rights.
    std::string untrusted;
    if (!Utility::FileSystem::mayLoadCode(file, &untrusted))
    {
        Application::logError("Simulation library %s not loaded: %s", file.c_str(), untrusted.c_str());
        return nullptr;
    }
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    std::shared_ptr<void> library(handle, [](void* h) { ::dlclose(h); });
    auto create = reinterpret_cast<CreateSimFunction>(::dlsym(handle, "CreateSim"));
    // Looked up as every library must export it; objects go through their
    // virtual destructor instead.
    (void)::dlsym(handle, "DestroySim");
    if (!create)
        return nullptr;
    NorvSimulation* simulation = create();
    if (!simulation)
        return nullptr;
    return std::shared_ptr<NorvSimulation>(simulation, [library](NorvSimulation* s) { delete s; });
}

} // namespace

void Analysis::loadFiltersFromDirectory(std::string_view directory)
{
    const std::filesystem::path folder{std::string(directory)};
    std::error_code             error;
    std::filesystem::directory_iterator it(folder, error);
    auto failed = [&](const std::error_code& e) {
        if (e == std::errc::no_such_file_or_directory)
            return;
        Application::logError("Simulation libraries: %s\n  %s", e.message().c_str(), folder.c_str());
    };
    if (error)
        return failed(error);
    for (; it != std::filesystem::directory_iterator(); it.increment(error))
    {
        if (error)
            return failed(error);
        const std::filesystem::path file = it->path();
        if (!hasFilterExtension(file))
            continue;
        std::shared_ptr<NorvSimulation> simulation = createFromLibrary(file);
        if (!simulation)
            continue;
        // The result does not matter: a simulation that did not initialise is kept.
        (void)simulation->initialize();
        const char* name = simulation->sim_name();
        Application::logInfo("Simulation library loaded: %s (%s)", name ? name : "", file.c_str());
        filters.push_back(std::move(simulation));
    }
    if (error)
        failed(error);
}

std::string getSimModelNumber(const std::shared_ptr<NorvSimulation>& simulation)
{
    if (!simulation)
        return "Unknown";
    switch (static_cast<uint16_t>(simulation->sim_type()))
    {
    case 1: return "6251-4220";
    case 2: return "6253-4220";
    case 3: return "6284-4220";
    case 4: return "6286-9960";
    case 5: return "6291-9960";
    default: return "Unknown";
    }
}

std::string simulationNeeds(const std::shared_ptr<NorvSimulation>& simulation)
{
    static const char* const IMU = "IMU time stamps, delta theta or scaled gyro, and delta velocity or scaled accel";
    if (!simulation)
        return {};
    switch (static_cast<uint16_t>(simulation->sim_type()))
    {
    case 3:
        return std::string(IMU) + "; GNSS position and velocity; and GNSS raw observations with satellite status, "
                                  "clock information and GPS ephemerides";
    case 5: return IMU;
    default: return {};
    }
}

std::string configurationLacks(const std::shared_ptr<NorvSimulation>& simulation, Device::Config& settings)
{
    if (!simulation || simulation->sim_type() != 5)
        return {};
    // The GNSS/INS replay has nothing to give it a position or a velocity
    // without GNSS position and velocity aiding (entry 0 of the aiding control).
    namespace filter = norv::commands_filter;
    bool gnss = false;
    settings.visitConfig(filter::AidingMeasurementEnable::DESCRIPTOR, 0,
                         [&gnss](const Device::Config::ConfigDataState& state) {
                             if (const auto* r = std::any_cast<filter::AidingMeasurementEnable>(&state.value))
                                 gnss = r->enable;
                         });
    if (gnss)
        return {};
    const char* name = simulation->sim_name();
    return std::string("Cannot navigate with ") + (name && *name ? name : "this simulation") +
           ": GNSS position and velocity aiding is off. Tick \"" + Utility::prettyName("GNSS_POS_VEL") +
           "\" under Filter, Aiding Measurement Control.";
}

bool filterCompatibleWithSettings(const std::shared_ptr<NorvSimulation>& simulation,
                                  const std::shared_ptr<Analysis::FilterConfig>& config)
{
    if (!simulation || !config)
        return false;
    const std::string model = getSimModelNumber(simulation);
    const std::string prefix = model.substr(0, model.find('-'));
    return prefix.empty() || config->fileDetails.deviceModel.find(prefix) != std::string::npos;
}

} // namespace View
