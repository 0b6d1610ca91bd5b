/*
 * Feeds the calibration engine from a connected device. Construction puts the device to idle,
 * reads its rates and message formats, writes the stream the calibration needs, hooks one handler
 * per field and resumes the device. The handlers gather the fields of a packet into ring records
 * under the store's lock and append them to the live recording, while the worker takes complete
 * records out through the two stream_buffer overrides under the same lock. Configuration runs as
 * tasks on the device's own thread while the caller waits. Destruction goes backwards: restore the
 * device, unhook, cut the link to the store, then save the recording.
 */
#include "antcal/ant_lever_cal_internal_live.h"

#include <algorithm>
#include <chrono>

#include "app/application_log.h"
#include "app/device_manager.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"
#include "protocol/generated/set_numbers.h"

namespace AntCal {

namespace {

using Live  = AntLeverCal_Internal_Live;
using Store = AntLeverCal_Internal_Live::DataStore;

// A task that the device thread has not begun by then means the thread is
// gone or stuck; one that has begun is bounded by its commands' time-outs.
constexpr auto TASK_START_TIMEOUT = std::chrono::seconds(5);
// How long the worker sleeps when no sensor record was ready; a field
// callback wakes it earlier.
constexpr auto DATA_WAIT = std::chrono::milliseconds(50);

// These lists, the handlers in hook_fields and the COMPLETE masks have to change together. A field
// taken out here leaves its flag bit unset, so no record of that ring would ever compare equal to
// COMPLETE and the engine would get nothing from it. The list lengths are repeated as literals in
// calibration_stream and stream_update_poll.
constexpr uint8_t CAL_FIELDS_SENSOR[3] = {0xD3, 0x08, 0x07};
constexpr uint8_t CAL_FIELDS_GNSS[6]   = {0xD3, 0x04, 0x06, 0x03, 0x05, 0x0B};
constexpr uint8_t CAL_FIELDS_FILTER[11] = {0xD3, 0x40, 0x36, 0x41, 0x37, 0x01, 0x08, 0x02, 0x09, 0x05, 0x0A};

// Current host time on the GPS time scale, in seconds. The offset is the 315964800 s between the
// Unix and GPS epochs less the 18 s by which GPS runs ahead of UTC, so it holds as long as that
// leap second count does.
double host_time_now()
{
    // The offset comes off in integer nanoseconds, which leaves rounding to the final conversion
    // and scaling. Around 1.4e9 s a double still resolves about 0.24 microseconds.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return double(ns - 315964782000000000LL) * 1e-9;
}

// Any non-zero value counts as a failure alike, so the configuration steps retry whatever the
// cause was, up to STEP_ATTEMPTS times.
bool ok(const norv::CmdResult& r)
{
    return r.value == 0;
}

// Finds the pending record of a packet time without the field's bit, or
// opens one. Records left incomplete by an earlier packet would hold the
// stream up for good, so opening a record discards them; a full ring drops
// the new record instead of overwriting one the engine may be reading.
template<class Record>
uint64_t find_time(Record* ring, uint64_t mask, Store& s, int ring_index, double t, uint16_t bit, uint16_t complete)
{
    // Both counters run on without wrapping at the ring size; the slot is the counter masked. The
    // caller must hold the store's lock, because the counters and the slots are also used by the
    // engine.
    uint64_t& w = s.store.written[ring_index];
    uint64_t& c = s.store.consumed[ring_index];
    // Exact comparison of doubles works because fields of one packet carry the same integer
    // timestamp, converted the same way. A record that already has the bit is passed over, so a
    // second packet with a repeated time gets its own record instead of overwriting the first.
    for(uint64_t k = c; k < w; ++k)
    {
        const Record& r = ring[k & mask];
        if(r.time_packet == t && !(r.flags & bit))
            return k & mask;
    }
    // Discarding stops at the first complete record, which belongs to the engine, or at one with
    // this packet's time. With consumed 10, written 13 and records 10 and 11 incomplete but 12
    // complete, consumed moves to 12 and two records are counted; an incomplete one behind 12
    // waits until the engine has taken 12.
    while(c < w && ring[c & mask].flags != complete && ring[c & mask].time_packet != t)
    {
        // The slot is cleared here because opening a record later sets its time alone and expects
        // the flags to be zero.
        ring[c & mask] = Record{};
        c += 1;
        s.dropped_incomplete += 1;
    }
    // w never falls below c, so the unsigned difference is the number of records held. For the
    // sensor ring the mask is 4095, so the test first holds at 4096 records, when no slot is left.
    if(w - c > mask)
    {
        // Each field of a dropped packet ends up here, so the last dropped time is kept to count
        // the packet once: three sensor fields with the same time add one to dropped_full, not
        // three.
        if(s.full_time[ring_index] != t)
        {
            s.full_time[ring_index] = t;
            s.dropped_full += 1;
        }
        return Live::NO_SLOT;
    }
    Record& r     = ring[w & mask];
    r.time_packet = t;
    w += 1;
    return (w - 1) & mask;
}

// Maps a record type to its ring in the store, so that store_field can be written once for the
// three types.
template<class Record>
Record* ring_of(Store& s, int index);
template<>
AntCalDeviceSensor* ring_of<AntCalDeviceSensor>(Store& s, int)
{
    return s.store.sensor_devices;
}
// The type alone cannot tell the receivers apart, so the ring index does: 1 is the first receiver
// and anything else the second. The sensor and filter versions ignore the index.
template<>
AntCalDeviceGNSS* ring_of<AntCalDeviceGNSS>(Store& s, int index)
{
    return index == 1 ? s.store.gnss1_devices : s.store.gnss2_devices;
}
template<>
AntCalDeviceFilter* ring_of<AntCalDeviceFilter>(Store& s, int)
{
    return s.store.filter_devices;
}

// Indexed like written and consumed in the engine's store: 0 sensor, 1 GNSS 1, 2 GNSS 2, 3 filter.
// A ring index passed to store_field selects its mask, its complete flags and its counters
// together.
constexpr uint64_t MASKS[4] = {AntLeverCal_Internal::DataStore::SENSOR_MASK, AntLeverCal_Internal::DataStore::GNSS_MASK,
                               AntLeverCal_Internal::DataStore::GNSS_MASK, AntLeverCal_Internal::DataStore::FILTER_MASK};
// A record goes to the engine when its flags equal this value exactly, so a bit set outside it
// would hold the record back just as a missing one does.
constexpr uint16_t COMPLETE[4] = {AntCalDeviceSensor::COMPLETE, AntCalDeviceGNSS::COMPLETE, AntCalDeviceGNSS::COMPLETE,
                                  AntCalDeviceFilter::COMPLETE};

// Stores one field: into the record of its packet (unless the ring dropped
// it) and into the recording; `apply` copies the field and adds it to its
// series at the given time.
template<class Record, class Apply>
void store_field(Store* s, int ring_index, double t, uint16_t bit, Apply apply)
{
    // Held over the slot search, the copy and the recording, so the engine never sees a
    // half-copied field. When called from a handler, the link's lock is already held; code that
    // holds the store's lock must therefore not ask for the link's lock, or the two threads could
    // block each other.
    std::lock_guard<std::mutex> lock(s->lock);
    Record* ring = ring_of<Record>(*s, ring_index);
    const uint64_t slot = find_time(ring, MASKS[ring_index], *s, ring_index, t, bit, COMPLETE[ring_index]);
    if(slot == Live::NO_SLOT)
    {
        // Still recorded; a dropped timestamp gives the time of the fields after it.
        Record scratch{};
        scratch.time_gps = s->full_gps[ring_index];
        apply(scratch, *s->recording);
        s->full_gps[ring_index] = scratch.time_gps;
        return;
    }
    Record& r = ring[slot];
    apply(r, *s->recording);
    // The bit is set after the field has been copied, and the worker is woken once the last
    // missing field is in rather than for each field.
    r.flags |= bit;
    if(r.flags == COMPLETE[ring_index])
        s->arrived.notify_one();
}

template<class Record>
void store_timestamp(Store* s, int ring_index, double t, const norv::data_shared::GpsTimestamp& ts,
                     Timeseries<norv::data_shared::GpsTimestamp>& series)
{
    // Both times are taken before store_field waits for the lock, so a worker busy in the ring
    // does not make the packet look as if it had arrived later.
    const double gps  = calc_gps_time(ts);
    const double host = host_time_now();
    store_field<Record>(s, ring_index, t, 0x01, [&](Record& r, NORV_Data&) {
        series.add_entry(gps, ts);
        r.gps_timestamp = ts;
        r.time_gps      = gps;
        r.time_host     = host;
    });
}

// Row registration: the trampoline decodes the field into a zeroed record
// and passes it on only when it used the whole payload; other fields are
// counted and dropped, never stored with zeros. It reaches the store only
// through the link, which the source cuts before it goes.
template<class R, void (*F)(const R&, double, Store*)>
void register_row(norv::Device& device, norv_dispatch_handler& handler, uint8_t set, Live::FieldLink* link)
{
    // The callback is a plain function pointer, so the lambda can capture nothing: the field type
    // and its handler are fixed through the template parameters and the link travels as the user
    // pointer. The handler and the link must outlive the registration, which is what the link's
    // keep reference is for.
    norv_interface_register_field_callback(
        &device, &handler, set, R::FIELD_DESCRIPTOR,
        [](void* user, const norv_field_view* field, uint64_t timestamp) {
            auto*      link  = static_cast<Live::FieldLink*>(user);
            R          record{};
            const bool whole = norv::FieldView(*field).extract(record);
            // Decoding is done before the lock is taken. The lock then stays held through the
            // storing call, so the source's destructor, which clears target under it, cannot
            // finish while a field is still being written to the store.
            std::lock_guard<std::mutex> lock(link->lock);
            if(!link->target)
            {
                // Counted in the link because the store may already be gone. For the same reason
                // the target is tested before the length: dropped_short lives in the store.
                link->after_cut.fetch_add(1, std::memory_order_relaxed);
                return;
            }
            if(!whole)
            {
                link->target->dropped_short.fetch_add(1, std::memory_order_relaxed);
                return;
            }
            F(record, double(timestamp), link->target);
        },
        link);
}

} // namespace

//============================================================================
// Store
//============================================================================

AntLeverCal_Internal_Live::DataStore::DataStore(std::string& f, std::string& n)
    : folder(f), name(n), recording(new NORV_Data())
{
}

// Runs after the source's destructor body, which has cut the link by then, so no callback adds to
// the recording while it is written. The engine base, with its folder and file name, is destroyed
// later still.
AntLeverCal_Internal_Live::DataStore::~DataStore()
{
    const std::string path = folder + name + ".live.bin";
    if(!recording->save(path, {}, false))
        Application::logError("Calibration: cannot write the live recording \"%s\"", path.c_str());
}

//============================================================================
// Construction and binding
//============================================================================

AntLeverCal_Internal_Live::AntLeverCal_Internal_Live(AntLeverCal_Internal_Settings* s)
    : AntLeverCal_Internal(s), data(output_dir, file_base)
{
    // The target and the full-rate choice are set before addDevice, which hooks handlers that
    // write through the target and builds the stream from full_rate. The status callback also
    // comes first, so a device removed during the configuration is noticed.
    link->target = &data;
    full_rate    = s && s->full_rate;
    if(Application::DeviceManager* manager = Application::getDeviceList())
    {
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* d, Application::DeviceManager::CallbackReason reason) {
                status_changed(d, int(reason));
            },
            this);
        status_registered = true;
    }
    // Without a live source addDevice gets null and returns at once. Nothing is thrown or reported
    // here; the worker learns of it, as of a failed configuration step, from ready().
    if(constructed())
        addDevice(s && s->live ? static_cast<norv::Device*>(const_cast<void*>(s->source)) : nullptr);
}

// Ends the source in an order that matters: the device is restored first, while removal notices
// still arrive to cancel a task that would otherwise be waited for. The status callback goes next,
// as it captures this object, and the link is cut last, so fields that arrive during the restore
// still reach the store.
AntLeverCal_Internal_Live::~AntLeverCal_Internal_Live()
{
    removeDevice();
    if(status_registered)
        if(Application::DeviceManager* manager = Application::getDeviceList())
            manager->removeStatusChangeCallback(this);
    {
        // Waits for a callback storing right now; later ones find no store.
        std::lock_guard<std::mutex> lock(link->lock);
        link->target = nullptr;
    }
    std::lock_guard<std::mutex> lock(data.lock);
    const uint64_t short_fields = data.dropped_short.load();
    if(data.dropped_full || data.dropped_incomplete || short_fields)
        Application::logWarning("Calibration: %llu records dropped on full rings, %llu incomplete records "
                                "discarded, %llu fields of a wrong length dropped",
                                (unsigned long long)data.dropped_full, (unsigned long long)data.dropped_incomplete,
                                (unsigned long long)short_fields);
}

//============================================================================
// The field link
//============================================================================

void AntLeverCal_Internal_Live::FieldLink::unhook(norv::Device& from)
{
    std::shared_ptr<FieldLink> last; // released after the lock, perhaps the last owner
    std::lock_guard<std::mutex> l(lock);
    // Covers a second call too: after the first one device is null. Both deviceRemoveCallbacks and
    // the device's own end may therefore ask for the removal, in either order.
    if(device != &from)
        return;
    for(norv_dispatch_handler& h : handlers)
        norv_dispatcher_remove_handler(&from.dispatcher(), &h);
    device     = nullptr;
    registered = 0;
    // keep is the link's reference to itself, set when the handlers went into the device's list,
    // so the link lives as long as that list points into it. It is moved out rather than reset
    // here because the mutex is a member: destroying the link inside the guard would unlock a
    // destroyed mutex.
    last       = std::move(keep);
}

// Called as an IO monitor of the device, possibly after the source has been destroyed, so it uses
// nothing but the link itself.
void AntLeverCal_Internal_Live::FieldLink::deviceRemoved(const Device::NorvDevice& ending)
{
    // Its thread has been joined: nothing walks the list meanwhile.
    unhook(const_cast<Device::NorvDevice&>(ending));
}

//============================================================================
// Device status (frame thread)
//============================================================================

void AntLeverCal_Internal_Live::status_changed(void* managed, int reason)
{
    // The pointer was passed as void* from a ManagedDevice*, so it has to be cast back to exactly
    // that type before the dynamic_cast can look for a NorvDevice behind it.
    auto* device = dynamic_cast<Device::NorvDevice*>(static_cast<Application::ManagedDevice*>(managed));
    // Compared as norv::Device*, the type in which the pointer was stored, since a base part of an
    // object can have another address than the whole. Notices about other devices end here.
    if(!device || static_cast<norv::Device*>(device) != attached_device.load())
        return;
    using Reason = Application::DeviceManager::CallbackReason;
    if(reason == int(Reason::Connected))
        deviceConnected(*device);
    else if(reason == int(Reason::Disconnected))
        deviceDisconnected(*device);
    else if(reason == int(Reason::Removed))
        deviceRemoved(*device);
}

// A lost connection clears connected_device and leaves attached_device alone. The engine then sees
// a stream that is paused but still active, and a reconnect ends the pause without configuring the
// device again.
void AntLeverCal_Internal_Live::deviceConnected(const norv::Device& device)
{
    if(&device == attached_device.load())
        connected_device = const_cast<norv::Device*>(&device);
}

void AntLeverCal_Internal_Live::deviceDisconnected(const norv::Device& device)
{
    if(&device == connected_device.load())
        connected_device = nullptr;
}

// Shared by the waiting caller and the queued task, each holding a reference. Under its lock,
// started is set only when cancelled is not, and cancelled only when started is not, so either the
// task runs to its end or it never touches the caller's data.
struct AntLeverCal_Internal_Live::Job
{
    std::mutex              lock;
    std::condition_variable cv;
    bool                    started = false, done = false, cancelled = false;
};

// The device is about to be freed. Nothing waits here (frame thread): the
// source lets go of the pointer, so the worker never queues on it again; a
// task the device has not begun is cancelled, and the worker is woken. The
// handlers stay in the device's list, still feeding the store while its
// thread ends; the device takes them out when it is destroyed.
void AntLeverCal_Internal_Live::deviceRemoved(const norv::Device& removed)
{
    // The job is taken out under device_lock and marked under its own lock afterwards. The two
    // locks are never held together, neither here nor in run_on_device, so they have no order to
    // respect.
    std::shared_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(device_lock);
        if(&removed != attached_device.load())
            return;
        connected_device = nullptr;
        attached_device  = nullptr;
        device_lost      = true;
        job              = std::move(pending_job);
    }
    if(job)
    {
        {
            std::lock_guard<std::mutex> l(job->lock);
            if(!job->started)
                job->cancelled = true;
        }
        job->cv.notify_all();
    }
    // A worker waiting for data in a stream_buffer override returns now instead of sleeping out
    // DATA_WAIT, and then finds the stream inactive.
    data.arrived.notify_all();
}

// Runs fn on the device's thread and waits for it. True means that fn ran, not that its commands
// succeeded; fn has to report that itself. Calling this from the device's thread would wait for a
// task behind the caller in the same queue.
bool AntLeverCal_Internal_Live::run_on_device(const std::function<void()>& fn)
{
    auto job = std::make_shared<Job>();
    {
        // Held until the task is queued and published as pending_job. deviceRemoved takes the same
        // lock, so the device cannot be let go between the check and addTask, and a queued job can
        // be found to be cancelled.
        std::lock_guard<std::mutex> lock(device_lock);
        norv::Device* device = attached_device.load();
        if(!device || device_lost)
            return false;
        auto* nd = static_cast<Device::NorvDevice*>(device);
        // A stopped thread would never begin the task, so refusing here spares the caller the five
        // second wait.
        if(!nd->isRunning())
            return false;
        // fn is captured by reference and lives in the caller's frame. That holds because the task
        // uses it only after setting started, and a caller that sees started does not return
        // before done. The job itself is captured by value, since a cancelled task may run long
        // after the caller has left.
        nd->taskQueue().addTask(Utility::TaskBase::Id(), [job, &fn](Device::NorvDevice&) {
            {
                std::lock_guard<std::mutex> l(job->lock);
                if(job->cancelled)
                    return norv::CompositeResult();
                job->started = true;
            }
            job->cv.notify_all();
            fn();
            {
                std::lock_guard<std::mutex> l(job->lock);
                job->done = true;
            }
            job->cv.notify_all();
            return norv::CompositeResult();
        });
        pending_job = job;
    }
    bool started = false;
    {
        std::unique_lock<std::mutex> lock(job->lock);
        if(!job->cv.wait_for(lock, TASK_START_TIMEOUT, [&] { return job->started || job->cancelled; }))
        {
            // Cancelling makes a late task return without touching fn. Marking the device lost
            // makes the steps that follow fail at once instead of each waiting five seconds on the
            // same stuck thread.
            job->cancelled = true;
            device_lost    = true;
            Application::logError("Calibration: the device did not take its configuration task in time");
        }
        started = job->started;
        // A task that has begun ends within its commands' time-outs; the
        // device is not freed before its thread has ended it.
        if(started)
            job->cv.wait(lock, [&] { return job->done; });
    }
    std::lock_guard<std::mutex> lock(device_lock);
    // deviceRemoved may already have taken the job, in which case there is nothing to clear.
    if(pending_job == job)
        pending_job.reset();
    return started;
}

// Runs one configuration step until it is complete or the attempts are used up. The two masks live
// outside the loop, so a later attempt repeats just the parts that have not succeeded. A task that
// did not run at all ends the loop at once, as the next one would not run either.
bool AntLeverCal_Internal_Live::repeat_step(const std::function<bool(uint8_t&, uint8_t&)>& step)
{
    uint8_t attempted = 0, done = 0;
    bool    complete  = false;
    for(int i = 0; i < STEP_ATTEMPTS && !complete; ++i)
        if(!run_on_device([&] { complete = step(attempted, done); }))
            return false;
    return complete;
}

bool AntLeverCal_Internal_Live::addDevice(norv::Device* device)
{
    // One source serves one device: a second one is refused until detach has cleared the pointer.
    if(!device || attached_device.load())
        return false;
    {
        std::lock_guard<std::mutex> lock(device_lock);
        attached_device  = device;
        connected_device = device;
        device_lost      = false;
    }
    // Stays false until the device has gone idle, so that detach leaves a device that was never
    // touched as it is: no idle, no write back, no resume.
    device_changed = false;
    bool hooked_elsewhere;
    {
        std::lock_guard<std::mutex> lock(link->lock);
        // The handlers sit in the other device's list by address, so this link cannot be
        // registered again. Its target is cleared to stop that device from feeding the store, and
        // a fresh link is used; the old one stays alive through its own keep.
        hooked_elsewhere = link->device != nullptr;
        if(hooked_elsewhere)
            link->target = nullptr;
    }
    if(hooked_elsewhere)
    {
        // A device that could not take the handlers back keeps that link.
        link         = std::make_shared<FieldLink>();
        link->target = &data;
    }
    if(!repeat_step([&](uint8_t& a, uint8_t& d) { return stream_idle(a, d, true); }))
        return false; // a device that does not go idle is left alone: ready reports false
    device_changed = true;
    // The order of the reads matters: the base rates are needed to work out the decimation in
    // calibration_stream, and the formats must be in saved before the calibration stream replaces
    // them.
    repeat_step([&](uint8_t& a, uint8_t& d) { return stream_get_rates(a, d); });
    repeat_step([&](uint8_t& a, uint8_t& d) { return stream_read_cfg(a, d, saved); });
    config_read_any = config_read[0] || config_read[1] || config_read[2] || config_read[3];
    if(config_read_any)
    {
        const auto cal = std::make_unique<DescriptorRateSet>(calibration_stream());
        repeat_step([&](uint8_t& a, uint8_t& d) { return stream_write_cfg(a, d, *cal); });
    }
    // One receiver is enough, since a device with a single antenna has no second set to write. The
    // result is kept in its own flag because detach writes the old configuration through the same
    // step and overwrites config_written.
    cal_stream_written = config_written[SENSOR] && (config_written[GNSS1] || config_written[GNSS2]) &&
                         config_written[FILTER];
    // Hooked while the device is still idle, so the first packets after the resume already find
    // their handlers. The resume is attempted even when a step before it failed, so the device is
    // not left idle.
    run_on_device([&] { deviceAddCallbacks(); });
    repeat_step([&](uint8_t& a, uint8_t& d) { return stream_idle(a, d, false); });
    return true;
}

void AntLeverCal_Internal_Live::removeDevice()
{
    if(!attached_device.load())
        return;
    detach();
}

void AntLeverCal_Internal_Live::detach()
{
    // A disconnected device gets no commands; its thread no longer parses.
    const bool reachable = connected_device.load() && !device_lost;
    // The same frame as in addDevice: idle, change, resume. With the stream quiet, the handlers go
    // first and the saved formats are written afterwards, so packets in the restored format do not
    // reach the store.
    if(reachable && device_changed)
        repeat_step([&](uint8_t& a, uint8_t& d) { return stream_idle(a, d, true); });
    // A device that cannot run the removal (stopped, stuck or removed) keeps
    // the handlers, cut from the store once the source goes, until its end
    // takes them out of its list.
    run_on_device([&] { deviceRemoveCallbacks(); });
    if(reachable && device_changed)
    {
        // Only sets whose configuration was read are written back: the
        // saved set of any other is not the device's.
        uint8_t skip = 0;
        for(int i = 0; i < 4; ++i)
            if(!config_read[i])
                skip |= uint8_t(1u << i);
        repeat_step([&](uint8_t& a, uint8_t& d) {
            // A set marked as both done and attempted is skipped by run_parts and still lets the
            // final comparison succeed. If just set 2 could not be read, skip is 0b0100 and the
            // other sets in play are written. Repeating this on each attempt changes nothing.
            d |= skip;
            a |= skip;
            return stream_write_cfg(a, d, saved);
        });
        repeat_step([&](uint8_t& a, uint8_t& d) { return stream_idle(a, d, false); });
    }
    std::lock_guard<std::mutex> lock(device_lock);
    attached_device  = nullptr;
    connected_device = nullptr;
}

//============================================================================
// Engine overrides
//============================================================================

bool AntLeverCal_Internal_Live::ready()
{
    // addDevice ignores the outcome of several of its steps; this is where they count. The idle
    // and resume flags hold the result of the last attempt.
    return AntLeverCal_Internal::ready() && attached_device.load() && set_idle_done && config_read_any &&
           cal_stream_written && resume_done;
}

bool AntLeverCal_Internal_Live::stream_active()
{
    return attached_device.load() != nullptr;
}

bool AntLeverCal_Internal_Live::stream_paused()
{
    return connected_device.load() == nullptr;
}

bool AntLeverCal_Internal_Live::stream_buffer_init()
{
    // The wait releases this lock, which lets the device thread store fields meanwhile. There is
    // no condition on the wait: whatever ends it, the rings are tried once more, and false just
    // means that nothing was ready within about 50 ms. The qualified calls pick the engine's
    // version that takes a store.
    std::unique_lock<std::mutex> lock(data.lock);
    if(AntLeverCal_Internal::stream_buffer_init(data.store))
        return true;
    data.arrived.wait_for(lock, DATA_WAIT);
    return AntLeverCal_Internal::stream_buffer_init(data.store);
}

bool AntLeverCal_Internal_Live::stream_buffer_cal()
{
    // The same single wait as during initialisation, with the calibration's version of the
    // buffering.
    std::unique_lock<std::mutex> lock(data.lock);
    if(AntLeverCal_Internal::stream_buffer_cal(data.store))
        return true;
    data.arrived.wait_for(lock, DATA_WAIT);
    return AntLeverCal_Internal::stream_buffer_cal(data.store);
}

//============================================================================
// Configuration steps (device thread)
//============================================================================

bool AntLeverCal_Internal_Live::in_play(int part) const
{
    // Either descriptor puts the first receiver in play, but only 0x0D54 the second, so a device
    // with just 0x0D13 is treated as having one receiver. The sensor and filter parts are always
    // in play; if the device lacks their commands, the step fails for them.
    if(part == GNSS1)
        return supported(0x0D13) || supported(0x0D54);
    if(part == GNSS2)
        return supported(0x0D54);
    return true;
}

bool AntLeverCal_Internal_Live::supported(uint16_t descriptor) const
{
    // The steps set features_device for their duration, so the checks within a step ask one and
    // the same device even if a removal clears attached_device halfway. Without any device nothing
    // is supported.
    const norv::Device* device = features_device ? features_device : attached_device.load();
    return device && device->features().isSupported(norv::CompositeDescriptor(descriptor));
}

namespace {

// One scheme for the four steps: parts in set order, receivers not in play
// left out, done parts skipped, the part's flag set to its outcome.
template<class Part>
bool run_parts(uint8_t& attempted, uint8_t& done, const std::function<bool(int)>& in_play, Part part)
{
    for(int i = 0; i < 4; ++i)
    {
        const uint8_t bit = uint8_t(1u << i);
        if(!in_play(i) || (done & bit))
            continue;
        if(part(i))
            done |= bit;
        // Set for a failed part as well, so the masks differ until that part succeeds. With parts
        // 0, 1 and 3 in play and 1 failing, attempted is 0b1011 and done 0b1001; the next attempt
        // runs part 1 alone and, if it works, makes them equal.
        attempted |= bit;
    }
    return attempted == done;
}

} // namespace

// Sends the device to idle or resumes it, as a step for repeat_step with a single bit instead of
// one per set. A device without the command leaves done unset, so the step fails like a refused
// command.
bool AntLeverCal_Internal_Live::stream_idle(uint8_t& attempted, uint8_t& done, bool idle)
{
    if(done & IDLE_BIT)
        return attempted == done;
    features_device = attached_device.load();
    bool& flag      = idle ? set_idle_done : resume_done;
    flag            = false;
    if(features_device && supported(idle ? 0x0102 : 0x0106))
        flag = ok(idle ? norv::commands_base::setIdle(*features_device) : norv::commands_base::resume(*features_device));
    if(flag)
        done |= IDLE_BIT;
    attempted |= IDLE_BIT;
    features_device = nullptr;
    return attempted == done;
}

bool AntLeverCal_Internal_Live::stream_get_rates(uint8_t& attempted, uint8_t& done)
{
    features_device = attached_device.load();
    norv::Device* d = features_device;
    const bool    r = run_parts(attempted, done, [&](int i) { return in_play(i); }, [&](int i) {
        bool& flag = base_rate_read[i];
        flag       = false;
        if(!d)
            return false;
        uint16_t& rate = base_rate[i];
        // The command that takes a set is preferred; the older ones exist per kind of data. Both
        // receivers share one of those, so on such a device they get the same base rate. If no
        // command fits, the flag stays false and the part counts as failed.
        if(supported(0x0C0E))
            flag = ok(norv::commands_tnv::getBaseRate(*d, SETS[i], &rate));
        else if(i == SENSOR && supported(0x0C06))
            flag = ok(norv::commands_tnv::imuGetBaseRate(*d, &rate));
        else if((i == GNSS1 || i == GNSS2) && supported(0x0C07))
            flag = ok(norv::commands_tnv::gnssGetBaseRate(*d, &rate));
        else if(i == FILTER && supported(0x0C0B))
            flag = ok(norv::commands_tnv::filterGetBaseRate(*d, &rate));
        return flag;
    });
    features_device = nullptr;
    return r;
}

// Reading and writing share one shape per set: the message format (the
// per-set command, else the set's legacy one), then the datastream flag
// when the device has that command. `format` gets the legacy command's
// descriptor, or 0 for the per-set one.
template<class Format, class Stream>
bool AntLeverCal_Internal_Live::config_step(uint8_t& attempted, uint8_t& done, bool (&flags)[4], Format format,
                                            Stream stream)
{
    features_device = attached_device.load();
    norv::Device* d = features_device;
    const bool    r = run_parts(attempted, done, [&](int i) { return in_play(i); }, [&](int i) {
        flags[i] = false;
        if(!d)
            return false;
        const uint16_t legacy = i == SENSOR ? 0x0C08 : i == FILTER ? 0x0C0A : 0x0C09;
        bool           f      = false;
        if(supported(0x0C0F))
            f = ok(format(*d, i, uint16_t(0)));
        else if(supported(legacy))
            f = ok(format(*d, i, legacy));
        // Sent even when the format failed, and a device without this command counts as
        // successful. A part is done only when both halves worked, so a retry repeats both.
        const bool s = !supported(0x0C11) || ok(stream(*d, i));
        flags[i]     = f && s;
        return flags[i];
    });
    features_device = nullptr;
    return r;
}

bool AntLeverCal_Internal_Live::stream_read_cfg(uint8_t& attempted, uint8_t& done, DescriptorRateSet& out)
{
    using namespace norv::commands_tnv;
    return config_step(
        attempted, done, config_read,
        [&](norv::Device& d, int i, uint16_t legacy) {
            // The count and the entries go straight into out. 255 is passed as the room available,
            // the largest number the uint8_t count can state, so each row of formats must have
            // that many entries.
            uint8_t* n = &out.count[i];
            auto*    e = out.formats[i];
            switch(legacy)
            {
            case 0x0C08: return readImuMessageFormat(d, n, 255, e);
            case 0x0C09: return readGnssMessageFormat(d, n, 255, e);
            case 0x0C0A: return readFilterMessageFormat(d, n, 255, e);
            default: return readMessageFormat(d, SETS[i], n, 255, e);
            }
        },
        [&](norv::Device& d, int i) { return readDatastreamControl(d, SETS[i], &out.enabled[i]); });
}

// Serves both the calibration stream and the restore of the saved one, so config_written describes
// whichever was written last.
bool AntLeverCal_Internal_Live::stream_write_cfg(uint8_t& attempted, uint8_t& done, const DescriptorRateSet& in)
{
    using namespace norv::commands_tnv;
    return config_step(
        attempted, done, config_written,
        [&](norv::Device& d, int i, uint16_t legacy) {
            const uint8_t n = in.count[i];
            const auto*   e = in.formats[i];
            switch(legacy)
            {
            case 0x0C08: return writeImuMessageFormat(d, n, e);
            case 0x0C09: return writeGnssMessageFormat(d, n, e);
            case 0x0C0A: return writeFilterMessageFormat(d, n, e);
            default: return writeMessageFormat(d, SETS[i], n, e);
            }
        },
        [&](norv::Device& d, int i) { return writeDatastreamControl(d, SETS[i], in.enabled[i]); });
}

AntLeverCal_Internal_Live::DescriptorRateSet AntLeverCal_Internal_Live::calibration_stream() const
{
    DescriptorRateSet   out{};
    const uint8_t*      fields[4] = {CAL_FIELDS_SENSOR, CAL_FIELDS_GNSS, CAL_FIELDS_GNSS, CAL_FIELDS_FILTER};
    const uint8_t       counts[4] = {3, 6, 6, 11};
    const uint16_t      per[4]    = {100, 2, 2, 100};
    for(int i = 0; i < 4; ++i)
    {
        // A base rate below the wanted output rate gives every sample, never 0.
        const uint16_t decimation = full_rate ? 1 : uint16_t(std::max(1, base_rate[i] / per[i]));
        out.enabled[i]            = true;
        out.count[i]              = counts[i];
        for(int k = 0; k < counts[i]; ++k)
            out.formats[i][k] = norv::DescriptorRate{fields[i][k], decimation};
    }
    return out;
}

bool AntLeverCal_Internal_Live::stream_update_poll()
{
    norv::Device* d = attached_device.load();
    // Having nothing to poll is not reported as a failure.
    if(!d || d->features().supportedDescriptors.empty())
        return true;
    features_device = d;
    auto poll = [&](int part, uint8_t legacy, const uint8_t* fields, uint8_t count) {
        if(!in_play(part))
            return;
        if(supported(0x0C0D))
        {
            norv::commands_tnv::pollData(*d, SETS[part], false, count, fields);
            return;
        }
        if(!supported(uint16_t(0x0C00 | legacy)))
            return;
        // Sized for the filter list, the longest of the four with 11 fields. The decimation is 0
        // because a poll asks for one message, not for a rate.
        norv::DescriptorRate entries[11];
        for(uint8_t k = 0; k < count; ++k)
            entries[k] = norv::DescriptorRate{fields[k], 0};
        if(legacy == 0x01)
            norv::commands_tnv::pollImuMessage(*d, false, count, entries);
        else if(legacy == 0x02)
            norv::commands_tnv::pollGnssMessage(*d, false, count, entries);
        else
            norv::commands_tnv::pollFilterMessage(*d, false, count, entries);
    };
    poll(SENSOR, 0x01, CAL_FIELDS_SENSOR, 3);
    poll(GNSS1, 0x02, CAL_FIELDS_GNSS, 5);
    poll(GNSS2, 0x02, CAL_FIELDS_GNSS, 5);
    poll(FILTER, 0x03, CAL_FIELDS_FILTER, 11);
    features_device = nullptr;
    return true;
}

//============================================================================
// Subscriptions (device thread)
//============================================================================

void AntLeverCal_Internal_Live::deviceAddCallbacks()
{
    norv::Device* d = attached_device.load();
    if(!d)
        return;
    features_device = d;
    const bool gnss1 = in_play(GNSS1), gnss2 = in_play(GNSS2);
    features_device = nullptr;
    if(!hook_fields(*d, gnss1, gnss2))
        return;
    // Outside the link's lock: the device's end calls deviceRemoved under
    // its monitor lock. That end (after its thread) is where a device that
    // outlives the source lets go of the handlers.
    static_cast<Device::NorvDevice*>(d)->addIoMonitor(link.get());
}

bool AntLeverCal_Internal_Live::hook_fields(norv::Device& device, bool gnss1, bool gnss2)
{
    std::lock_guard<std::mutex> lock(link->lock);
    // Handlers already in a device's list must not be registered again: a second registration
    // would rewrite entries that list is still linked through.
    if(link->device)
        return false;
    norv::Device*          d    = &device;
    norv_dispatch_handler* h    = link->handlers;
    FieldLink*             self = link.get();
    using namespace norv;
    // The slot numbers are fixed whatever the device has: 0 to 2 sensor, 3 to 8 GNSS 1, 9 to 14
    // GNSS 2, 15 to 25 filter. With one receiver, slots 9 to 14 stay unused and count ends at 3 +
    // 6 + 11 = 20; with two it ends at 26.
    register_row<data_shared::GpsTimestamp, &Live::callback_sensor_gps_timestamp>(*d, h[0], sets::DATA_SENSOR, self);
    register_row<data_sensor::DeltaVelocity, &Live::callback_sensor_delta_velocity>(*d, h[1], sets::DATA_SENSOR, self);
    register_row<data_sensor::DeltaTheta, &Live::callback_sensor_delta_theta>(*d, h[2], sets::DATA_SENSOR, self);
    int count = 3;
    if(gnss1)
    {
        register_row<data_shared::GpsTimestamp, &Live::callback_gnss1_gps_timestamp>(*d, h[3], sets::DATA_GNSS1, self);
        register_row<data_gnss::PosEcef, &Live::callback_gnss1_pos_ecef>(*d, h[4], sets::DATA_GNSS1, self);
        register_row<data_gnss::VelEcef, &Live::callback_gnss1_vel_ecef>(*d, h[5], sets::DATA_GNSS1, self);
        register_row<data_gnss::PosLlh, &Live::callback_gnss1_pos_llh>(*d, h[6], sets::DATA_GNSS1, self);
        register_row<data_gnss::VelNed, &Live::callback_gnss1_vel_ned>(*d, h[7], sets::DATA_GNSS1, self);
        register_row<data_gnss::FixInfo, &Live::callback_gnss1_fix_info>(*d, h[8], sets::DATA_GNSS1, self);
        count += 6;
    }
    if(gnss2)
    {
        register_row<data_shared::GpsTimestamp, &Live::callback_gnss2_gps_timestamp>(*d, h[9], sets::DATA_GNSS2, self);
        register_row<data_gnss::PosEcef, &Live::callback_gnss2_pos_ecef>(*d, h[10], sets::DATA_GNSS2, self);
        register_row<data_gnss::VelEcef, &Live::callback_gnss2_vel_ecef>(*d, h[11], sets::DATA_GNSS2, self);
        register_row<data_gnss::PosLlh, &Live::callback_gnss2_pos_llh>(*d, h[12], sets::DATA_GNSS2, self);
        register_row<data_gnss::VelNed, &Live::callback_gnss2_vel_ned>(*d, h[13], sets::DATA_GNSS2, self);
        register_row<data_gnss::FixInfo, &Live::callback_gnss2_fix_info>(*d, h[14], sets::DATA_GNSS2, self);
        count += 6;
    }
    register_row<data_shared::GpsTimestamp, &Live::callback_filter_gps_timestamp>(*d, h[15], sets::DATA_FILTER, self);
    register_row<data_filter::EcefPos, &Live::callback_filter_pos_ecef>(*d, h[16], sets::DATA_FILTER, self);
    register_row<data_filter::EcefPosUncertainty, &Live::callback_filter_pos_ecef_unc>(*d, h[17],
                                                                                       sets::DATA_FILTER, self);
    register_row<data_filter::EcefVel, &Live::callback_filter_vel_ecef>(*d, h[18], sets::DATA_FILTER, self);
    register_row<data_filter::EcefVelUncertainty, &Live::callback_filter_vel_ecef_unc>(*d, h[19],
                                                                                       sets::DATA_FILTER, self);
    register_row<data_filter::PositionLlh, &Live::callback_filter_pos_llh>(*d, h[20], sets::DATA_FILTER, self);
    register_row<data_filter::PositionLlhUncertainty, &Live::callback_filter_pos_llh_unc>(*d, h[21],
                                                                                          sets::DATA_FILTER, self);
    register_row<data_filter::VelocityNed, &Live::callback_filter_vel_ned>(*d, h[22], sets::DATA_FILTER, self);
    register_row<data_filter::VelocityNedUncertainty, &Live::callback_filter_vel_ned_unc>(*d, h[23],
                                                                                          sets::DATA_FILTER, self);
    register_row<data_filter::EulerAngles, &Live::callback_filter_euler_angles>(*d, h[24], sets::DATA_FILTER, self);
    register_row<data_filter::EulerAnglesUncertainty, &Live::callback_filter_euler_angles_unc>(*d, h[25], sets::DATA_FILTER,
                                                                                              self);
    count += 11;
    link->registered = count;
    link->device     = d;
    // Makes the link own itself, a cycle that unhook breaks. From here on the source can be
    // destroyed while the device still holds the handlers.
    link->keep       = link;
    return true;
}

void AntLeverCal_Internal_Live::deviceRemoveCallbacks()
{
    norv::Device* d = features_device ? features_device : attached_device.load();
    features_device = nullptr;
    if(!d)
        return;
    // Reverses deviceAddCallbacks, with the monitor again handled outside the link's lock. The
    // link survives unhook giving up its own reference because the source still holds one.
    link->unhook(*d);
    static_cast<Device::NorvDevice*>(d)->removeIoMonitor(link.get());
}

//============================================================================
// Storing
//============================================================================

uint64_t AntLeverCal_Internal_Live::sensor_find_time(double t, DataStore* s, uint16_t bit)
{
    // Takes no lock itself, like the three lookups below: the caller must hold the store's lock,
    // and must expect NO_SLOT when the ring is full.
    return find_time(s->store.sensor_devices, MASKS[0], *s, 0, t, bit, COMPLETE[0]);
}

uint64_t AntLeverCal_Internal_Live::gnss1_find_time(double t, DataStore* s, uint16_t bit)
{
    return find_time(s->store.gnss1_devices, MASKS[1], *s, 1, t, bit, COMPLETE[1]);
}

uint64_t AntLeverCal_Internal_Live::gnss2_find_time(double t, DataStore* s, uint16_t bit)
{
    return find_time(s->store.gnss2_devices, MASKS[2], *s, 2, t, bit, COMPLETE[2]);
}

uint64_t AntLeverCal_Internal_Live::filter_find_time(double t, DataStore* s, uint16_t bit)
{
    return find_time(s->store.filter_devices, MASKS[3], *s, 3, t, bit, COMPLETE[3]);
}

void Live::callback_sensor_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s)
{
    store_timestamp<AntCalDeviceSensor>(s, 0, t, r, s->recording->sensor_shared_gps_timestamp);
}

void Live::callback_sensor_delta_velocity(const norv::data_sensor::DeltaVelocity& r, double t, DataStore* s)
{
    store_field<AntCalDeviceSensor>(s, 0, t, AntCalDeviceSensor::DELTA_VELOCITY,
                                    [&](AntCalDeviceSensor& d, NORV_Data& m) {
                                        // The entry is filed under the record's GPS time, which
                                        // the timestamp callback sets. The timestamp therefore has
                                        // to come before the other fields of its packet, and the
                                        // same holds for the GNSS and filter rows.
                                        m.sensor_delta_velocity.add_entry(d.time_gps, r);
                                        d.delta_velocity       = r.delta_velocity;
                                        d.delta_velocity_valid = 1;
                                    });
}

void Live::callback_sensor_delta_theta(const norv::data_sensor::DeltaTheta& r, double t, DataStore* s)
{
    store_field<AntCalDeviceSensor>(s, 0, t, AntCalDeviceSensor::DELTA_THETA, [&](AntCalDeviceSensor& d, NORV_Data& m) {
        m.sensor_delta_theta.add_entry(d.time_gps, r);
        d.delta_theta       = r.delta_theta;
        d.delta_theta_valid = 1;
    });
}

// GNSS rows: receiver 1 fills ring 1 and recording slot 0, receiver 2 ring 2 and slot 1.
#define TL_ANTCAL_GNSS_ROW(NAME, RX, TYPE, BIT, SERIES, MEMBER)                                                  \
    void Live::callback_gnss##RX##_##NAME(const norv::data_gnss::TYPE& r, double t, DataStore* s)             \
    {                                                                                                         \
        store_field<AntCalDeviceGNSS>(s, RX, t, AntCalDeviceGNSS::BIT, [&](AntCalDeviceGNSS& d, NORV_Data& m) { \
            m.SERIES[RX - 1].add_entry(d.time_gps, r);                                                        \
            d.MEMBER = r;                                                                                     \
        });                                                                                                   \
    }

// The receiver number is pasted into the method name, so it must be a literal digit. The row
// pos_ecef with 2, for example, defines callback_gnss2_pos_ecef, which fills ring 2 and the series
// gnss_pos_ecef[1].
TL_ANTCAL_GNSS_ROW(pos_ecef, 1, PosEcef, POS_ECEF, gnss_pos_ecef, pos_ecef)
TL_ANTCAL_GNSS_ROW(vel_ecef, 1, VelEcef, VEL_ECEF, gnss_vel_ecef, vel_ecef)
TL_ANTCAL_GNSS_ROW(pos_llh, 1, PosLlh, POS_LLH, gnss_pos_llh, pos_llh)
TL_ANTCAL_GNSS_ROW(vel_ned, 1, VelNed, VEL_NED, gnss_vel_ned, vel_ned)
TL_ANTCAL_GNSS_ROW(fix_info, 1, FixInfo, FIX_INFO, gnss_fix_info, fix_info)
TL_ANTCAL_GNSS_ROW(pos_ecef, 2, PosEcef, POS_ECEF, gnss_pos_ecef, pos_ecef)
TL_ANTCAL_GNSS_ROW(vel_ecef, 2, VelEcef, VEL_ECEF, gnss_vel_ecef, vel_ecef)
TL_ANTCAL_GNSS_ROW(pos_llh, 2, PosLlh, POS_LLH, gnss_pos_llh, pos_llh)
TL_ANTCAL_GNSS_ROW(vel_ned, 2, VelNed, VEL_NED, gnss_vel_ned, vel_ned)
TL_ANTCAL_GNSS_ROW(fix_info, 2, FixInfo, FIX_INFO, gnss_fix_info, fix_info)
#undef TL_ANTCAL_GNSS_ROW

void Live::callback_gnss1_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s)
{
    store_timestamp<AntCalDeviceGNSS>(s, 1, t, r, s->recording->gnss_shared_gps_timestamp[0]);
}

void Live::callback_gnss2_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s)
{
    store_timestamp<AntCalDeviceGNSS>(s, 2, t, r, s->recording->gnss_shared_gps_timestamp[1]);
}

void Live::callback_filter_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s)
{
    store_timestamp<AntCalDeviceFilter>(s, 3, t, r, s->recording->filter_shared_gps_timestamp);
}

// Filter rows: bits 0x10 to 0x2000 in the order of the calibration stream.
#define TL_ANTCAL_FILTER_ROW(NAME, TYPE, BIT, SERIES, MEMBER)                                                    \
    void Live::callback_filter_##NAME(const norv::data_filter::TYPE& r, double t, DataStore* s)               \
    {                                                                                                         \
        store_field<AntCalDeviceFilter>(s, 3, t, BIT, [&](AntCalDeviceFilter& d, NORV_Data& m) {              \
            m.SERIES.add_entry(d.time_gps, r);                                                                \
            d.MEMBER = r;                                                                                     \
        });                                                                                                   \
    }

// With the 0x01 of the timestamp, the bits of these ten rows add up to 0x3FF1. A filter record can
// complete only if AntCalDeviceFilter::COMPLETE is exactly that, so a new row needs a bit of its
// own in both places.
TL_ANTCAL_FILTER_ROW(pos_ecef, EcefPos, 0x10, filter_ecef_pos, ecef_pos)
TL_ANTCAL_FILTER_ROW(pos_ecef_unc, EcefPosUncertainty, 0x20, filter_ecef_pos_uncertainty, ecef_pos_unc)
TL_ANTCAL_FILTER_ROW(vel_ecef, EcefVel, 0x40, filter_ecef_vel, ecef_vel)
TL_ANTCAL_FILTER_ROW(vel_ecef_unc, EcefVelUncertainty, 0x80, filter_ecef_vel_uncertainty, ecef_vel_unc)
TL_ANTCAL_FILTER_ROW(pos_llh, PositionLlh, 0x100, filter_position_llh, position_llh)
TL_ANTCAL_FILTER_ROW(pos_llh_unc, PositionLlhUncertainty, 0x200, filter_position_llh_uncertainty, position_llh_unc)
TL_ANTCAL_FILTER_ROW(vel_ned, VelocityNed, 0x400, filter_velocity_ned, velocity_ned)
TL_ANTCAL_FILTER_ROW(vel_ned_unc, VelocityNedUncertainty, 0x800, filter_velocity_ned_uncertainty, velocity_ned_unc)
TL_ANTCAL_FILTER_ROW(euler_angles, EulerAngles, 0x1000, filter_euler_angles, euler_angles)
TL_ANTCAL_FILTER_ROW(euler_angles_unc, EulerAnglesUncertainty, 0x2000, filter_euler_angles_uncertainty,
                     euler_angles_unc)
#undef TL_ANTCAL_FILTER_ROW

} // namespace AntCal
