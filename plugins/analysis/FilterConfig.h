// A configuration of the Configurations tab: a device settings cache and the
// file it came from, imported in the background.
#pragma once

#include "config-files/import_export_state.h"
#include "device/config_entry.h"
#include "plugins/analysis/Analysis.h"

#include <atomic>
#include <memory>
#include <string>

namespace View {

struct Analysis::FilterConfig
{
    FilterConfig() = default;
    // Its task first: that waits for an import still filling the cache.
    ~FilterConfig() { delete task; }
    FilterConfig(const FilterConfig&) = delete;
    FilterConfig& operator=(const FilterConfig&) = delete;

    std::atomic<EntryState>                   state{EntryState::Idle};
    std::shared_ptr<Device::Config>           deviceConfig; // empty until an import succeeded
    std::atomic<float>                        progress{0.0f};
    int32_t                                   copyCounter = 0;
    uint32_t                                  spinnerTicks = 0; // frames that drew its spinner
    Widget::ImportExportState::FileDetails    fileDetails;
    std::string                               name;
    // Edited since it was loaded or made: shown before the name, never part
    // of it (a copy's name must not carry it).
    bool                                      modified = false;
    Utility::TaskBase::Id                     taskId;
    Utility::AsyncTask*                       task = nullptr;
    Utility::AsyncTaskContext*                taskContext = nullptr;
    // Written by the import before its final state store: why it failed.
    std::string                               loadDetail;
    // The simulation whose defaults it was made from (none for an import or
    // a copy): its tab says what the configuration lacks for that one.
    std::shared_ptr<NorvSimulation>           madeFor;

    // The name as a row shows it.
    std::string shownName() const { return modified ? "(modified) " + name : name; }
};

} // namespace View
