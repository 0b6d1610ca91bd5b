/*
 * Reads GNSS measurements and GPS time from a source device and forwards them to a target device
 * as aiding commands, from a background worker. Each cycle reads the source's data buffer, builds
 * the commands that are due and passes them to a sink, which by default queues them on the target.
 * The queued task later sends its command and stores the outcome in the shared settings, where the
 * next cycle turns a failure into a warning. The worker uses a record's device pointers under the
 * record's mutex, and the device callback clears them under the same mutex. Locks are taken in the
 * order m_lock, record mutex, wakeLock.
 */
#include "views/monitor/external_aiding.h"

#include "app/state.h"
#include "app/threads.h"
#include "device/norv_device.h"
#include "protocol/commands_base.h"
#include "protocol/norv_records.h"
#include "protocol/generated/set_numbers.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Widget {

namespace {

constexpr char WARN_TIME_FAILED[] = "Warning: Last Time update failed!";
constexpr char WARN_NULL[] = "Warning: Device is NULL!";
constexpr char WARN_NO_TIME[] = "Warning: Could not get Time Data from source!";
constexpr char WARN_INVALID[] = "Warning: Source data marked invalid, discarding!";
constexpr char WARN_SEND_FAILED[] = "Warning: Last measurement failed to send!";
// Indexed by measurement type, so the order must match the cases in buildCommand. An entry left
// out would be a null pointer, which must not reach the std::string built from it.
constexpr std::array<const char*, ExternalAidingControlSettings::TYPES> WARN_NO_DATA = {
    "Warning: Could not get Position Data from source!",
    "Warning: Could not get Velocity Data from source!",
    "Warning: Could not get Dual Antenna Status Data from source!",
    "Warning: Could not get Velocity Status Data from source!",
};

// 7 x 86400.
constexpr double SECONDS_PER_WEEK = 604800.0;

// The time stamp is zeroed first, so a caller sees 0 rather than an old value when there is no
// device or no GNSS set.
template<class T>
bool readGnss(const Device::NorvDevice* device, T& out, double& timestamp)
{
    timestamp = 0;
    if (!device)
        return false;
    const uint8_t set = gnssSetOf(*device);
    return set != 0 && device->dataBuffer()->getStoredData(out, timestamp, set);
}

} // namespace

//============================================================================
// getters
//============================================================================

uint8_t gnssSetOf(const Device::NorvDevice& device)
{
    // Works on a snapshot of the features. DATA_GNSS1 is tried first, so a device that supports
    // both sets is read from that one. The result 0 means no usable set, and the callers test for
    // it before they touch the data buffer.
    const auto features = device.featuresSnapshot();
    if (!features || features->supportedDescriptors.empty())
        return 0;
    if (features->isSupported({norv::sets::DATA_GNSS1, 0x00}))
        return norv::sets::DATA_GNSS1;
    if (features->isSupported({norv::sets::DATA_GNSS, 0x00}))
        return norv::sets::DATA_GNSS;
    return 0;
}

// Prefers the shared GPS time stamp and falls back to the GNSS set's own time record, copied field
// by field. True only means that a record was stored: the flags are passed on unchecked, and
// timeTurn judges them.
bool GetValidGPSTime(const Device::NorvDevice* device, norv::data_shared::GpsTimestamp& out, double& timestamp)
{
    timestamp = 0;
    if (!device)
        return false;
    const uint8_t set = gnssSetOf(*device);
    if (set == 0)
        return false;
    if (device->dataBuffer()->getStoredData(out, timestamp, set))
        return true;
    // The fallback's flags are carried over as a plain number, and timeTurn later compares them
    // with the shared record's TIME_VALID.
    norv::data_gnss::GpsTime time;
    if (!device->dataBuffer()->getStoredData(time, timestamp, set))
        return false;
    out.tow = time.tow;
    out.week_number = time.week_number;
    out.valid_flags = uint16_t(time.valid_flags);
    return true;
}

bool GetValidGNSSPosition(const Device::NorvDevice* device, norv::data_gnss::PosLlh& out, double& timestamp)
{
    return readGnss(device, out, timestamp);
}

bool GetValidNEDVelocity(const Device::NorvDevice* device, norv::data_gnss::VelNed& out, double& timestamp)
{
    return readGnss(device, out, timestamp);
}

// Unlike the GNSS readers, this names no descriptor set, so it does not depend on gnssSetOf.
bool GetValidDualAntenna(const Device::NorvDevice* device, norv::data_filter::GnssDualAntennaStatus& out,
                         double& timestamp)
{
    timestamp = 0;
    return device && device->dataBuffer()->getStoredData(out, timestamp);
}

// Derives a body velocity from the NED record: the scalar speed goes on the first axis and the
// other two are 0. A speed of 12.5 gives {12.5, 0, 0}, with the speed accuracy as the uncertainty
// of all three axes. The outputs are reset first, so they are defined on failure too. The return
// value says that data was there, `valid` that its SPEED_3D flag was set.
bool GetValidBodyVelocity(const Device::NorvDevice* device, std::array<float, 3>& velocity,
                          std::array<float, 3>& uncertainty, bool& valid, double& timestamp)
{
    velocity = {};
    uncertainty = {};
    valid = false;
    norv::data_gnss::VelNed ned;
    if (!readGnss(device, ned, timestamp))
        return false;
    velocity = {ned.speed, 0.0f, 0.0f};
    uncertainty = {ned.speed_accuracy, ned.speed_accuracy, ned.speed_accuracy};
    valid = ned.valid_flags.isSet(norv::data_gnss::VelNed::ValidFlags::SPEED_3D);
    return true;
}

// Whether the time in nanoseconds can be converted to uint64_t; converting a double outside that
// range is undefined. The bound is 2^64: week 2300 gives about 1.39e18 and fits, week 30501 gives
// about 1.8447e19 and does not. A NaN time of week fails both comparisons.
bool gpsTimeFits(const norv::data_shared::GpsTimestamp& gps)
{
    const double ns = (double(gps.week_number) * SECONDS_PER_WEEK + gps.tow) * 1e9;
    return ns >= 0 && ns < 18446744073709551616.0;
}

// In time-of-arrival mode the source's time is not used and a fixed nanosecond value is sent.
// Otherwise week and time of week become one nanosecond count, or 0 when they do not fit.
// buildCommand relies on that, because it calls this before it has checked that the time is valid.
norv::commands_aiding::Time aidingTime(const norv::data_shared::GpsTimestamp& gps, bool timeOfArrival)
{
    using Timebase = norv::commands_aiding::Time::Timebase;
    norv::commands_aiding::Time time;
    if (timeOfArrival)
    {
        time.timebase = Timebase::TIME_OF_ARRIVAL;
        time.nanoseconds = 200000000;
    }
    else
    {
        time.timebase = Timebase::EXTERNAL_TIME;
        time.nanoseconds =
            gpsTimeFits(gps) ? uint64_t((double(gps.week_number) * SECONDS_PER_WEEK + gps.tow) * 1e9) : 0;
    }
    return time;
}

//============================================================================
// tasks
//============================================================================

void recordAidingResult(ExternalAidingControlSettings& settings, int type, const norv::CompositeResult& result)
{
    // The caller holds the record's mutex. An empty result counts as a failure, and a single entry
    // that is not an ACK makes the whole result one.
    const bool ok = !result.empty() && result.allMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
    if (type == ExternalAidingTask::TIME)
    {
        settings.lastTimeUpdateOk = ok;
        if (ok)
            ++settings.timeSentCount;
        return;
    }
    settings.lastSendOk[size_t(type)] = ok;
    if (ok)
        ++settings.sentCount[size_t(type)];
}

// Runs on the target's task queue, after the cycle that made the task. The record's mutex is taken
// only around the bookkeeping and never during a command, so a slow device does not block the
// worker or other users of the settings.
norv::CompositeResult ExternalAidingTask::run(Device::NorvDevice& target) const
{
    norv::CompositeResult result;
    if (const auto* time = std::get_if<GpsTimeValue>(&command))
    {
        using Update = norv::commands_base::GpsTimeUpdate;
        const norv::DescriptorId id(Update::DESCRIPTOR_SET, Update::FIELD_DESCRIPTOR);
        Update tow;
        tow.function = norv::FunctionSelector::WRITE;
        tow.field_id = Update::FieldId::TIME_OF_WEEK;
        // The fraction is cut off: 345600.2 is sent as 345600.
        tow.value = uint32_t(time->tow);
        result.append(norv::runCommand(target, tow), id);
        // A copy of the first write, so only the field and its value differ. Both writes must be
        // acknowledged for the update to count as sent.
        Update week = tow;
        week.field_id = Update::FieldId::WEEK_NUMBER;
        week.value = time->week;
        result.append(norv::runCommand(target, week), id);
    }
    else
    {
        if (settings)
        {
            // Attempts are counted before the command goes out, so one still waiting for its reply
            // is already included. Time updates are not counted here.
            std::lock_guard<std::mutex> lock(*settings->mutex);
            ++settings->attemptCount[size_t(type)];
        }
        std::visit(
            [&](const auto& record) {
                using T = std::decay_t<decltype(record)>;
                // The visitor is compiled for each alternative of the variant, GpsTimeValue
                // included, although the branch above has already handled that one. The constexpr
                // test keeps it from being compiled as a device command.
                if constexpr (!std::is_same_v<T, GpsTimeValue>)
                    result.append(norv::runCommand(target, record),
                                  norv::DescriptorId(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR));
            },
            command);
    }
    if (settings)
    {
        std::lock_guard<std::mutex> lock(*settings->mutex);
        recordAidingResult(*settings, type, result);
    }
    return result;
}

// The task only goes into the queue here. A sink is called with the record's mutex held and run()
// locks that mutex again, so a sink that ran the task at once on the same thread would deadlock.
void queueOnTarget(Device::NorvDevice& target, ExternalAidingTask&& task)
{
    target.taskQueue().addTask(Utility::TaskBase::Id(),
                               [task = std::move(task)](Device::NorvDevice& d) { return task.run(d); });
}

//============================================================================
// worker cycle
//============================================================================

void ExternalAidingControlSettings::requestStop()
{
    {
        // The flag changes under wakeLock so that the worker cannot test it, find it still set and
        // then miss the notification before it falls asleep.
        std::lock_guard<std::mutex> lock(wakeLock);
        running = false;
    }
    wake.notify_all();
}

namespace {

// Marks a type pending; the returned token clears the mark when the task's
// last copy goes. Null when one is pending already.
std::shared_ptr<void> markPending(ExternalAidingControlSettings& settings, int type)
{
    // exchange sets the flag and returns its old value in one step, so of two callers only one
    // gets a token. The mark also clears when a task is dropped without having run. The token
    // holds a bare pointer into the settings, so they must outlive it; the task carries a shared
    // pointer to them for that reason.
    std::atomic<bool>& flag = settings.pending[size_t(type)];
    if (flag.exchange(true))
        return nullptr;
    return std::shared_ptr<void>(&flag, [](std::atomic<bool>* f) { f->store(false); });
}

// gps may hold rejected figures while valid is false, so test valid before using it.
struct TimeRead
{
    bool valid = false;
    norv::data_shared::GpsTimestamp gps;
};

// The time part of a type's turn: time warnings, the time read and the
// GPS time update.
TimeRead timeTurn(const std::shared_ptr<ExternalAidingControlSettings>& sp, const ExternalAidingSink& sink)
{
    // Runs once for each type in a cycle, even for types that are switched off, so time updates go
    // on without any enabled measurement. Each turn rebuilds the time warnings from nothing.
    ExternalAidingControlSettings& s = *sp;
    TimeRead read;
    s.timeWarnings.clear();
    if (!s.lastTimeUpdateOk)
        s.timeWarnings.emplace_back(WARN_TIME_FAILED);
    if (!s.sourceDevice)
    {
        s.timeWarnings.emplace_back(WARN_NULL);
        return read;
    }
    double stamp = 0;
    if (!GetValidGPSTime(s.sourceDevice, read.gps, stamp))
    {
        s.timeWarnings.emplace_back(WARN_NO_TIME);
        return read;
    }
    // An exact comparison: a missing flag or an additional one both reject the time.
    if (uint16_t(read.gps.valid_flags) != norv::data_shared::GpsTimestamp::ValidFlags::TIME_VALID ||
        !gpsTimeFits(read.gps))
    {
        s.timeWarnings.emplace_back(WARN_INVALID);
        return read;
    }
    read.valid = true;

    // Whole GPS time, so a week rollover does not hold the updates back.
    const double now = double(read.gps.week_number) * SECONDS_PER_WEEK + read.gps.tow;
    // From the last second of week 2300 (604799) to the start of week 2301 (0) this gives a
    // difference of 1 s, where the time of week alone would give -604799. The 0.9 s threshold also
    // stops the later turns of the same cycle from sending the update again.
    const double last = double(s.lastTimeUpdateWeek) * SECONDS_PER_WEEK + s.lastTimeUpdateTow;
    if (now - last > 0.9 && read.gps.tow - std::round(read.gps.tow) < 0.25)
    {
        if (auto token = markPending(s, ExternalAidingTask::TIME))
        {
            // Noted when the update is queued, not when it is acknowledged, so a failed one is
            // followed by the next regular update rather than an immediate retry. While an earlier
            // update is still pending these values stay as they are, and a later turn tries again.
            s.lastTimeUpdateTow = read.gps.tow;
            s.lastTimeUpdateWeek = read.gps.week_number;
            sink(*s.targetDevice,
                 ExternalAidingTask{ExternalAidingTask::TIME, GpsTimeValue{read.gps.tow, read.gps.week_number}, sp,
                                    std::move(token)});
        }
    }
    return read;
}

// A command with its time stamp and frame id set.
template<class T>
T stamped(const norv::commands_aiding::Time& time, uint8_t frameId)
{
    T command;
    command.time = time;
    command.frame_id = frameId;
    return command;
}

// The command of type i from the source, or nothing (warning added).
bool buildCommand(ExternalAidingControlSettings& s, int i, const TimeRead& time, ExternalAidingTask::Command& out)
{
    // `out` is filled before the checks at the end, so it may hold a command even when the result
    // is false; the caller must then discard it. `got` tells whether the source had data, `valid`
    // whether its flags allow sending it.
    std::vector<std::string>& warnings = s.warnings[size_t(i)];
    const norv::commands_aiding::Time stamp = aidingTime(time.gps, s.useTimeOfArrival);
    // Frame ids start at 1 while the selection index starts at 0: index 0 sends frame id 1.
    const uint8_t frameId = uint8_t(s.sensorIdIndex[size_t(i)] + 1);
    double t = 0;
    bool got = false;
    bool valid = false;
    switch (i)
    {
        case 0:
        {
            norv::data_gnss::PosLlh pos;
            got = GetValidGNSSPosition(s.sourceDevice, pos, t);
            using F = norv::data_gnss::PosLlh::ValidFlags;
            valid = pos.valid_flags.isSet(F::LAT_LON | F::ELLIPSOID_HEIGHT);
            auto c = stamped<norv::commands_aiding::PosLlh>(stamp, frameId);
            c.latitude = pos.latitude;
            c.longitude = pos.longitude;
            c.height = pos.ellipsoid_height;
            c.uncertainty = {pos.horizontal_accuracy, pos.horizontal_accuracy, pos.vertical_accuracy};
            c.valid_flags = 7;
            out = c;
            break;
        }
        case 1:
        {
            norv::data_gnss::VelNed ned;
            got = GetValidNEDVelocity(s.sourceDevice, ned, t);
            // An exact match with FLAGS, stricter than the dual antenna case, where any non-zero
            // flag is enough.
            valid = uint16_t(ned.valid_flags) == norv::data_gnss::VelNed::ValidFlags::FLAGS;
            auto c = stamped<norv::commands_aiding::VelNed>(stamp, frameId);
            c.velocity = ned.v;
            c.uncertainty = {ned.speed_accuracy, ned.speed_accuracy, ned.speed_accuracy};
            c.valid_flags = 7;
            out = c;
            break;
        }
        case 2:
        {
            norv::data_filter::GnssDualAntennaStatus da;
            got = GetValidDualAntenna(s.sourceDevice, da, t);
            valid = da.valid_flags != 0;
            auto c = stamped<norv::commands_aiding::HeadingTrue>(stamp, frameId);
            c.heading = da.heading;
            c.uncertainty = da.heading_unc;
            c.valid_flags = 1;
            out = c;
            break;
        }
        default:
        {
            std::array<float, 3> v{};
            std::array<float, 3> u{};
            got = GetValidBodyVelocity(s.sourceDevice, v, u, valid, t);
            auto c = stamped<norv::commands_aiding::VelBodyFrame>(stamp, frameId);
            c.velocity = {v[0], v[1], v[2]};
            c.uncertainty = {u[0], u[1], u[2]};
            c.valid_flags = 1;
            out = c;
            break;
        }
    }
    if (!got)
    {
        warnings.emplace_back(WARN_NO_DATA[size_t(i)]);
        return false;
    }
    // An invalid source time holds the measurement back even in time-of-arrival mode, where the
    // command would not carry that time.
    if (!time.valid || !valid)
    {
        warnings.emplace_back(WARN_INVALID);
        return false;
    }
    return true;
}

} // namespace

// The caller holds the record's mutex, as run_thread does. That keeps both device pointers usable
// for the whole cycle, because deviceChangeCallback needs the same mutex to clear them. nowNs has
// to come from a steady clock, since it is only compared with earlier values of itself.
void runExternalAidingCycle(const std::shared_ptr<ExternalAidingControlSettings>& sp, int64_t nowNs,
                            const ExternalAidingSink& sink)
{
    ExternalAidingControlSettings& s = *sp;
    if (!s.forwardEnabled || !s.sourceDevice || !s.targetDevice)
        return;
    for (int i = 0; i < ExternalAidingControlSettings::TYPES; ++i)
    {
        const size_t k = size_t(i);
        const TimeRead time = timeTurn(sp, sink);
        if (!s.measurementEnabled[k])
            continue;
        // An index outside the table picks its nearest end instead of reading past it.
        const int32_t index = std::clamp<int32_t>(s.rateLimitIndex[k], 0, int32_t(s.RATE_LIMITS_MS.size()) - 1);
        // The table is in milliseconds and the clock in nanoseconds: a limit of 250 would be
        // 250000000 ns.
        if (nowNs - s.lastSendTime[k] < int64_t(s.RATE_LIMITS_MS[size_t(index)]) * 1000000)
            continue;
        // Set before the data is read, so a turn without valid data, or with a send still pending,
        // also uses up its interval. The warnings below therefore stay until the type is next due.
        s.lastSendTime[k] = nowNs;
        s.warnings[k].clear();
        if (!s.sourceDevice)
        {
            s.warnings[k].emplace_back(WARN_NULL);
            continue;
        }
        // Only reports the failure; the new attempt goes ahead, and an acknowledged send clears
        // the state.
        if (!s.lastSendOk[k])
            s.warnings[k].emplace_back(WARN_SEND_FAILED);
        ExternalAidingTask::Command command;
        if (!buildCommand(s, i, time, command))
            continue;
        // One send of a type waits on the target at a time: a slow or
        // silent target must not pile tasks up.
        if (auto token = markPending(s, i))
            sink(*s.targetDevice, ExternalAidingTask{i, std::move(command), sp, std::move(token)});
    }
}

//============================================================================
// state
//============================================================================

ExternalAidingControlState::ExternalAidingControlState() : ExternalAidingControlState(Application::getDeviceList())
{
    // Set after the delegated constructor has run. It makes the destructor ask for the device list
    // again and gives new workers their check that the manager still exists.
    m_applicationManager = true;
}

ExternalAidingControlState::ExternalAidingControlState(Application::DeviceManager* manager)
    : m_manager(manager), m_sink(queueOnTarget)
{
    // The settings must exist before the callback is registered, because a device change may
    // arrive from then on.
    m_settings = newRecord();
    if (m_manager)
        m_manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceChangeCallback(device, reason);
            },
            this);
}

ExternalAidingControlState::~ExternalAidingControlState()
{
    // The application's manager may have ended before this object, so it is looked up again
    // instead of using the stored pointer. The callback captures `this` and has to be removed
    // before anything is torn down.
    Application::DeviceManager* manager = m_applicationManager ? Application::getDeviceList() : m_manager;
    if (manager)
        manager->removeStatusChangeCallback(this);
    std::vector<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        workers.swap(m_workers);
        for (auto& w : m_stopping)
            workers.push_back(std::move(w));
        m_stopping.clear();
        m_settings.reset();
    }
    // All workers are told to stop before the first join, so they wind down together instead of
    // one after the other. The joins happen without m_lock.
    for (auto& w : workers)
        w->settings->requestStop();
    for (auto& w : workers)
        if (w->thread.joinable())
            w->thread.join();
}

// Except in the constructor, the caller holds m_lock. m_records keeps weak pointers so that
// deviceChangeCallback can reach every living record, parked ones included, without keeping any
// alive; expired entries are dropped here.
std::shared_ptr<ExternalAidingControlSettings> ExternalAidingControlState::newRecord()
{
    auto record = std::make_shared<Settings>();
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(), [](const auto& w) { return w.expired(); }),
                    m_records.end());
    m_records.push_back(record);
    return record;
}

void ExternalAidingControlState::deviceChangeCallback(Application::ManagedDevice* managed,
                                                      Application::DeviceManager::CallbackReason reason)
{
    using Reason = Application::DeviceManager::CallbackReason;
    // Null for a null pointer and for any other kind of device; a switch to one of those then
    // starts with new settings and no current device.
    auto* device = dynamic_cast<Device::NorvDevice*>(managed);
    std::lock_guard<std::mutex> lock(m_lock);
    if (reason == Reason::CurrentChanged)
    {
        // Settings are parked in the device being left, under `this` as the key, and picked up
        // again when it returns. Choosing the same device again therefore yields the same record.
        // Workers are not stopped by a switch and go on with their own record.
        if (m_currentDevice)
            m_currentDevice->dataStores().updateCustomDataStore(this, std::any(m_settings));
        std::any parked;
        // The cast must name exactly the type stored above, or any_cast throws.
        if (device && device->dataStores().getCustomDataStore(this, parked))
            m_settings = std::any_cast<std::shared_ptr<Settings>>(parked);
        else
            m_settings = newRecord();
        // Parking goes to the device now current, even before the panel draws.
        m_currentDevice = device;
        return;
    }
    if ((reason != Reason::Disconnected && reason != Reason::Removed) || !device)
        return;
    device->dataStores().deleteCustomDataStore(this);
    // Otherwise the next switch would park the settings in a device that may no longer exist.
    if (m_currentDevice == device)
        m_currentDevice = nullptr;
    // No record may keep pointing at the device once this returns: a removed
    // device is destroyed afterwards.
    for (const auto& weak : m_records)
    {
        const auto record = weak.lock();
        if (!record)
            continue;
        // Waits for a cycle in progress to end, so no cycle uses the old pointers afterwards.
        // Losing the source only idles the worker, as its cycles return early; losing the target
        // stops it.
        std::lock_guard<std::mutex> recordLock(*record->mutex);
        if (record->sourceDevice == device)
            record->sourceDevice = nullptr;
        if (record->targetDevice == device)
        {
            record->targetDevice = nullptr;
            record->requestStop();
        }
    }
}

std::shared_ptr<ExternalAidingControlSettings> ExternalAidingControlState::settings() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_settings;
}

Device::NorvDevice* ExternalAidingControlState::currentDevice() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_currentDevice;
}

// Covers a device that was already current before this object registered its callback. A device
// that is already noted wins over `current`. Both values are read under one lock, so the settings
// belong to the device returned with them.
std::pair<std::shared_ptr<ExternalAidingControlSettings>, Device::NorvDevice*> ExternalAidingControlState::bind(
    Device::NorvDevice* current)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_currentDevice)
        m_currentDevice = current;
    return {m_settings, m_currentDevice};
}

// Workers copy the sink when they start, so a change affects only those started later.
void ExternalAidingControlState::setSink(ExternalAidingSink sink)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_sink = std::move(sink);
}

void ExternalAidingControlState::run_thread(const std::shared_ptr<Settings>& settings, ExternalAidingSink sink,
                                            std::function<bool()> live, uint64_t generation)
{
    Utility::Threads::SetName("TL Ext Aid Ctrl");
    if (!settings)
        return;
    // The generation tells apart two workers on the same settings. If forwarding is stopped and
    // restarted while the old thread is still busy, `running` is true again, but the old thread
    // holds the lower number and ends.
    auto mine = [&] { return settings->running && settings->generation == generation; };
    while (mine())
    {
        {
            std::lock_guard<std::mutex> lock(*settings->mutex);
            // Tested again because a stop or the loss of the target may have come while this
            // thread waited for the mutex.
            if (!mine())
                break;
            if (live && !live())
            {
                settings->running = false;
                break;
            }
            const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
            runExternalAidingCycle(settings, now, sink);
        }
        // The record's mutex is released by now, so tasks and the device callback can use the
        // settings during the pause. A stop request ends the wait early.
        std::unique_lock<std::mutex> wait(settings->wakeLock);
        settings->wake.wait_for(wait, std::chrono::milliseconds(Settings::CYCLE_MS),
                                [&] { return !mine(); });
    }
}

void ExternalAidingControlState::startWorker(const std::shared_ptr<Settings>& settings)
{
    if (!settings)
        return;
    // Must come before the lock, as it takes m_lock itself. It also removes an ended worker of
    // these settings, which the loop below would otherwise take for a running one and return
    // without starting a new thread.
    reapWorkers();
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& w : m_workers)
        if (w->settings == settings)
            return;
    const uint64_t generation = ++settings->generation;
    settings->running = true;
    auto worker = std::make_unique<Worker>();
    worker->settings = settings;
    // The application's devices go with its manager, which may end before
    // this state (at exit): the worker stops once the manager is gone.
    std::function<bool()> live;
    if (m_applicationManager)
        live = [] { return Application::getDeviceList() != nullptr; };
    // The thread owns copies of the settings, the sink and the finished flag, so it does not touch
    // this object or its Worker entry.
    worker->thread = std::thread([settings, sink = m_sink, finished = worker->finished, live, generation] {
        run_thread(settings, sink, live, generation);
        *finished = true;
    });
    m_workers.push_back(std::move(worker));
}

void ExternalAidingControlState::stopWorker(const std::shared_ptr<Settings>& settings)
{
    if (!settings)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    // Sent even when no worker is listed for these settings.
    settings->requestStop();
    auto it = std::find_if(m_workers.begin(), m_workers.end(),
                           [&](const auto& w) { return w->settings == settings; });
    if (it == m_workers.end())
        return;
    // Joined by reapWorkers once it has ended: the frame thread never waits
    // for a worker that may be in the middle of a device command.
    m_stopping.push_back(std::move(*it));
    m_workers.erase(it);
}

// Ended workers are moved out under the lock and joined after it is released. Since the finished
// flag is the last thing a thread sets, these joins are short.
void ExternalAidingControlState::reapWorkers()
{
    std::vector<std::unique_ptr<Worker>> ended;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto* list : {&m_workers, &m_stopping})
            for (auto it = list->begin(); it != list->end();)
            {
                if ((*it)->finished->load())
                {
                    ended.push_back(std::move(*it));
                    it = list->erase(it);
                }
                else
                    ++it;
            }
    }
    for (auto& w : ended)
        if (w->thread.joinable())
            w->thread.join();
}

// Includes workers that were told to stop but are still finishing a cycle, so the count can stay
// above 0 for a while after stopWorker.
size_t ExternalAidingControlState::workerCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto running = [](const auto& w) { return !w->finished->load(); };
    return size_t(std::count_if(m_workers.begin(), m_workers.end(), running) +
                  std::count_if(m_stopping.begin(), m_stopping.end(), running));
}

} // namespace Widget
