// Forwarding one device's GNSS time, position, velocity and dual-antenna
// heading to another as external-aiding commands: the settings record kept
// per target device, the getters reading the source's latest values, the
// worker "TL Ext Aid Ctrl" and the tasks it queues on the target.
//
// Threads and locks: the worker holds a record's mutex for one walk over the
// measurement types (it reads the source's buffer and queues on the target's
// task queue under it); tasks take it only after their command completed.
// The state's own lock guards the active record, the record registry and
// the workers, and is taken before a record's mutex, never after. Workers are
// joined outside every lock.
#pragma once

#include "app/device_manager.h"
#include "protocol/commands_aiding.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_shared.h"
#include "protocol/norv_result.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

//============================================================================
// getters: the source's latest values (false for a null device or no value)
//============================================================================

bool GetValidGPSTime(const Device::NorvDevice* device, norv::data_shared::GpsTimestamp& out, double& timestamp);
bool GetValidGNSSPosition(const Device::NorvDevice* device, norv::data_gnss::PosLlh& out, double& timestamp);
bool GetValidNEDVelocity(const Device::NorvDevice* device, norv::data_gnss::VelNed& out, double& timestamp);
bool GetValidDualAntenna(const Device::NorvDevice* device, norv::data_filter::GnssDualAntennaStatus& out,
                         double& timestamp);
// Velocity (3D speed, 0, 0), uncertainty (speed accuracy x3) and the 3D-speed
// valid bit; zeros and false when the read fails.
bool GetValidBodyVelocity(const Device::NorvDevice* device, std::array<float, 3>& velocity,
                          std::array<float, 3>& uncertainty, bool& valid, double& timestamp);

// The GNSS set the position, velocity and time getters read: 0x91 when the
// device supports any of it, else 0x81; 0 for neither (or no descriptors).
uint8_t gnssSetOf(const Device::NorvDevice& device);

// Time stamp of a command: time of arrival (timebase 3, a fixed 200 ms), or
// external GPS time with (week x 604800 + tow) x 1e9 ns, truncated.
// Whether that many nanoseconds fit the command's unsigned 64 bits (weeks
// past about 30500 or a negative time of week do not: such a time is invalid).
bool gpsTimeFits(const norv::data_shared::GpsTimestamp& gps);
norv::commands_aiding::Time aidingTime(const norv::data_shared::GpsTimestamp& gps, bool timeOfArrival);

//============================================================================
// one queued send: the command (or time update) with its own copy of values
//============================================================================

struct ExternalAidingControlSettings;

struct GpsTimeValue
{
    double tow = 0;
    uint16_t week = 0;
};

struct ExternalAidingTask
{
    using Command = std::variant<norv::commands_aiding::PosLlh, norv::commands_aiding::VelNed,
                                 norv::commands_aiding::HeadingTrue, norv::commands_aiding::VelBodyFrame, GpsTimeValue>;
    static constexpr int TIME = 4; // type of a time update

    int type = 0;
    Command command;
    std::shared_ptr<ExternalAidingControlSettings> settings;
    // Clears the type's pending mark when the last copy of the task goes,
    // whether it ran or the queue was dropped.
    std::shared_ptr<void> pending;

    // On the target's I/O thread: sends, then updates the counters.
    norv::CompositeResult run(Device::NorvDevice& target) const;
};

// Where the worker's sends go; the target's task queue by default.
using ExternalAidingSink = std::function<void(Device::NorvDevice& target, ExternalAidingTask&& task)>;
void queueOnTarget(Device::NorvDevice& target, ExternalAidingTask&& task);

//============================================================================
// the settings record of one target device
//============================================================================

struct ExternalAidingControlSettings
{
    static constexpr int TYPES = 4;
    static constexpr std::array<int32_t, 5> RATE_LIMITS_MS = {0, 2000, 1000, 200, 100};
    static constexpr int64_t CYCLE_MS = 10;

    // Guarded by *mutex.
    Device::NorvDevice* sourceDevice = nullptr;
    Device::NorvDevice* targetDevice = nullptr;
    bool forwardEnabled = false;
    bool useTimeOfArrival = false;
    std::array<bool, TYPES> measurementEnabled{};
    std::array<int32_t, TYPES> rateLimitIndex{2, 2, 2, 2};
    std::array<int64_t, TYPES> lastSendTime{};
    std::array<bool, TYPES> lastSendOk{};
    std::array<int32_t, TYPES> sentCount{};
    std::array<int32_t, TYPES> attemptCount{};
    std::array<int32_t, TYPES> sensorIdIndex{};
    std::array<std::vector<std::string>, TYPES> warnings;
    int32_t timeSentCount = 0;
    bool lastTimeUpdateOk = false;
    std::vector<std::string> timeWarnings;
    double lastTimeUpdateTow = 0;
    uint16_t lastTimeUpdateWeek = 0;

    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();

    // Without the mutex: the worker loops while set; a task of that type
    // (index TIME for the time update) is queued and not yet finished.
    std::atomic<bool> running{false};
    // Bumped by every start: a worker asked to stop but not yet joined ends
    // even when the record is started again meanwhile.
    std::atomic<uint64_t> generation{0};
    std::array<std::atomic<bool>, TYPES + 1> pending{};

    // Ends the worker's 10 ms wait early when running is cleared.
    std::mutex wakeLock;
    std::condition_variable wake;

    // Clears running and wakes the worker.
    void requestStop();
};

// One walk over the measurement types at steady-clock time `nowNs`, under
// the record's mutex (the caller holds it). Does nothing unless forwarding
// is on and source and target are set.
void runExternalAidingCycle(const std::shared_ptr<ExternalAidingControlSettings>& settings, int64_t nowNs,
                            const ExternalAidingSink& sink);

// Counter updates of a finished send (under the record's mutex).
void recordAidingResult(ExternalAidingControlSettings& settings, int type, const norv::CompositeResult& result);

//============================================================================
// the state of one External Measurements section
//============================================================================

class ExternalAidingControlState
{
public:
    using Settings = ExternalAidingControlSettings;

    // Registers with the application's device manager (none: no notices).
    ExternalAidingControlState();
    // Registers with `manager` (may be null).
    explicit ExternalAidingControlState(Application::DeviceManager* manager);
    // Unregisters, then stops and joins every worker outside the locks.
    ~ExternalAidingControlState();

    ExternalAidingControlState(const ExternalAidingControlState&) = delete;
    ExternalAidingControlState& operator=(const ExternalAidingControlState&) = delete;

    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);

    // The worker body: 10 ms cycles while the record's running flag is set
    // and `live` (when given) holds; once it fails the worker ends without
    // touching a device again.
    static void run_thread(const std::shared_ptr<Settings>& settings, ExternalAidingSink sink,
                           std::function<bool()> live = {}, uint64_t generation = 0);

    // The active record and the device the panel last drew.
    std::shared_ptr<Settings> settings() const;
    Device::NorvDevice* currentDevice() const;
    // For the panel, in one step: binds a state that saw no current device
    // yet to `current`, and returns the active record with the device it
    // belongs to. A device other than `current` means the record for the
    // new current device has not been swapped in yet.
    std::pair<std::shared_ptr<Settings>, Device::NorvDevice*> bind(Device::NorvDevice* current);

    // Starts a worker on the record (nothing when one runs). Not under the
    // record's mutex.
    void startWorker(const std::shared_ptr<Settings>& settings);
    // Asks the record's worker to stop; reapWorkers joins it once it has
    // ended. Not under the record's mutex.
    void stopWorker(const std::shared_ptr<Settings>& settings);
    // Joins workers that have ended (after a device went); never waits.
    void reapWorkers();
    // Workers still running (ended ones waiting for their join not counted).
    size_t workerCount() const;

    // Tests route sends elsewhere; applies to workers started afterwards.
    void setSink(ExternalAidingSink sink);

private:
    struct Worker
    {
        std::shared_ptr<Settings> settings;
        std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
        std::thread thread;
    };

    std::shared_ptr<Settings> newRecord(); // under m_lock

    Application::DeviceManager* m_manager = nullptr;
    // Registered with the application's manager: it may be gone (and its
    // devices with it) before this state, so it is looked up again.
    bool m_applicationManager = false;
    mutable std::mutex m_lock;
    Device::NorvDevice* m_currentDevice = nullptr;
    std::shared_ptr<Settings> m_settings;
    // Every record made here, to clear device pointers in parked ones too.
    std::vector<std::weak_ptr<Settings>> m_records;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<std::unique_ptr<Worker>> m_stopping; // asked to stop, not yet joined
    ExternalAidingSink m_sink;
};

} // namespace Widget
