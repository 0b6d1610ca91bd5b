// The live device source: configures a connected device for calibration,
// takes its data fields into the engine's hand-over rings and a recording,
// and gives the device its own stream configuration back afterwards.
//
// Threads: construction and destruction (attaching and detaching) run on
// the calibration worker; every command, registration and removal of the
// field handlers runs on the device's own thread ("TL Device Run") as a
// task the worker waits for, so nothing else drives the interface meanwhile.
// Field callbacks run on that thread too and reach the store only through
// the shared `FieldLink`, which the source cuts before it goes; a device
// that outlives the source holds the link (not the source) until its
// handlers are out of its list. The device manager's status callbacks run
// on the frame thread and never wait: they only mark the device gone, cancel
// a task the device has not begun and wake the worker. A removed device
// takes the handlers out of its list itself when it ends, after its thread.
//
// The settings block's `source` is the device as a `norv::Device*` of a
// `Device::NorvDevice` (the connected-device object).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "antcal/ant_lever_cal_internal.h"
#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/device.h"
#include "protocol/generated/set_numbers.h"

namespace AntCal {

class AntLeverCal_Internal_Live : public AntLeverCal_Internal
{
public:
    // Sets in the order every per-set list follows.
    static constexpr uint8_t SETS[4] = {norv::sets::DATA_SENSOR, norv::sets::DATA_GNSS1, norv::sets::DATA_GNSS2,
                                        norv::sets::DATA_FILTER};
    enum Part : uint8_t { SENSOR = 0, GNSS1 = 1, GNSS2 = 2, FILTER = 3 };
    static constexpr uint8_t IDLE_BIT = 0x10;
    // How often a configuration step is tried before it gives up.
    static constexpr int STEP_ATTEMPTS = 3;
    static constexpr uint64_t NO_SLOT = ~uint64_t(0);

    struct DescriptorRateSet
    {
        bool                 enabled[4] = {};
        uint8_t              count[4]   = {};
        norv::DescriptorRate formats[4][255]{};
    };

    struct DataStore
    {
        DataStore(std::string& folder, std::string& name);
        // Writes the recording to folder + name + ".live.bin".
        ~DataStore();
        DataStore(const DataStore&)            = delete;
        DataStore& operator=(const DataStore&) = delete;

        std::string&               folder;
        std::string&               name;
        std::unique_ptr<NORV_Data> recording;
        std::mutex                 lock;
        // Signalled when a record becomes complete; the worker waits on it.
        std::condition_variable        arrived;
        AntLeverCal_Internal::DataStore store;

        // Under the lock: what was not handed to the engine.
        uint64_t dropped_full       = 0; // records of a full ring
        uint64_t dropped_incomplete = 0; // records a later packet left incomplete
        double   full_time[4]       = {-1.0, -1.0, -1.0, -1.0}; // packet time of the last dropped record
        double   full_gps[4]        = {};
        std::atomic<uint64_t> dropped_short{0}; // fields shorter or longer than their record
    };

    // What the device's dispatcher points at: the field handlers and the
    // store they fill. Shared by the source and, while the handlers are in
    // a device's list, by that device (`keep`), so a late callback on
    // "TL Device Run" finds the store cut and returns.
    struct FieldLink final : Device::NorvDevice::IoMonitor
    {
        // Held while a callback stores a field and while the store is cut.
        std::mutex            lock;
        DataStore*            target = nullptr;
        norv_dispatch_handler handlers[26]{};
        norv::Device*         device = nullptr; // whose list holds the handlers
        std::shared_ptr<FieldLink> keep;        // set while they are there
        std::atomic<int>      registered{0};
        std::atomic<uint64_t> after_cut{0}; // fields that found the store cut

        // The interface's thread, or one after that thread ended.
        void unhook(norv::Device& from);
        // The device's destructor, after its thread was joined.
        void deviceRemoved(const Device::NorvDevice& device) override;
    };

    explicit AntLeverCal_Internal_Live(AntLeverCal_Internal_Settings* settings);
    ~AntLeverCal_Internal_Live() override;

    bool ready() override;
    bool stream_active() override;
    bool stream_paused() override;
    bool stream_buffer_init() override;
    bool stream_buffer_cal() override;

    bool addDevice(norv::Device* device);
    void removeDevice();
    void deviceConnected(const norv::Device& device);
    void deviceDisconnected(const norv::Device& device);
    void deviceRemoved(const norv::Device& device);

    // Configuration steps; true when every attempted part is done. They run
    // on the device thread (see run_on_device).
    bool stream_idle(uint8_t& attempted, uint8_t& done, bool idle);
    bool stream_get_rates(uint8_t& attempted, uint8_t& done);
    bool stream_read_cfg(uint8_t& attempted, uint8_t& done, DescriptorRateSet& out);
    bool stream_write_cfg(uint8_t& attempted, uint8_t& done, const DescriptorRateSet& in);
    bool stream_update_poll();

    void deviceAddCallbacks();
    void deviceRemoveCallbacks();
    // Puts the handlers into an interface's list (its own thread); false
    // when they are in one already. deviceAddCallbacks for a device.
    bool hook_fields(norv::Device& device, bool gnss1, bool gnss2);
    // Handlers this source has in the device's dispatcher list.
    int registered_handlers() const { return link->registered.load(); }

    // The calibration stream for the base rates read (decimation at least 1).
    DescriptorRateSet calibration_stream() const;

    static uint64_t sensor_find_time(double time, DataStore* store, uint16_t bit);
    static uint64_t gnss1_find_time(double time, DataStore* store, uint16_t bit);
    static uint64_t gnss2_find_time(double time, DataStore* store, uint16_t bit);
    static uint64_t filter_find_time(double time, DataStore* store, uint16_t bit);

    static void callback_sensor_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s);
    static void callback_sensor_delta_velocity(const norv::data_sensor::DeltaVelocity& r, double t, DataStore* s);
    static void callback_sensor_delta_theta(const norv::data_sensor::DeltaTheta& r, double t, DataStore* s);
    static void callback_gnss1_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s);
    static void callback_gnss1_pos_ecef(const norv::data_gnss::PosEcef& r, double t, DataStore* s);
    static void callback_gnss1_vel_ecef(const norv::data_gnss::VelEcef& r, double t, DataStore* s);
    static void callback_gnss1_pos_llh(const norv::data_gnss::PosLlh& r, double t, DataStore* s);
    static void callback_gnss1_vel_ned(const norv::data_gnss::VelNed& r, double t, DataStore* s);
    static void callback_gnss1_fix_info(const norv::data_gnss::FixInfo& r, double t, DataStore* s);
    static void callback_gnss2_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s);
    static void callback_gnss2_pos_ecef(const norv::data_gnss::PosEcef& r, double t, DataStore* s);
    static void callback_gnss2_vel_ecef(const norv::data_gnss::VelEcef& r, double t, DataStore* s);
    static void callback_gnss2_pos_llh(const norv::data_gnss::PosLlh& r, double t, DataStore* s);
    static void callback_gnss2_vel_ned(const norv::data_gnss::VelNed& r, double t, DataStore* s);
    static void callback_gnss2_fix_info(const norv::data_gnss::FixInfo& r, double t, DataStore* s);
    static void callback_filter_gps_timestamp(const norv::data_shared::GpsTimestamp& r, double t, DataStore* s);
    static void callback_filter_pos_ecef(const norv::data_filter::EcefPos& r, double t, DataStore* s);
    static void callback_filter_pos_ecef_unc(const norv::data_filter::EcefPosUncertainty& r, double t, DataStore* s);
    static void callback_filter_vel_ecef(const norv::data_filter::EcefVel& r, double t, DataStore* s);
    static void callback_filter_vel_ecef_unc(const norv::data_filter::EcefVelUncertainty& r, double t, DataStore* s);
    static void callback_filter_pos_llh(const norv::data_filter::PositionLlh& r, double t, DataStore* s);
    static void callback_filter_pos_llh_unc(const norv::data_filter::PositionLlhUncertainty& r, double t,
                                            DataStore* s);
    static void callback_filter_vel_ned(const norv::data_filter::VelocityNed& r, double t, DataStore* s);
    static void callback_filter_vel_ned_unc(const norv::data_filter::VelocityNedUncertainty& r, double t,
                                            DataStore* s);
    static void callback_filter_euler_angles(const norv::data_filter::EulerAngles& r, double t, DataStore* s);
    static void callback_filter_euler_angles_unc(const norv::data_filter::EulerAnglesUncertainty& r, double t,
                                                 DataStore* s);

    DescriptorRateSet saved{};
    uint16_t          base_rate[4]         = {};
    bool              base_rate_read[4]    = {};
    bool              config_read[4]       = {};
    bool              config_written[4]    = {};
    bool              set_idle_done        = false;
    bool              config_read_any      = false;
    bool              cal_stream_written   = false;
    bool              resume_done          = false;
    bool              full_rate            = false;
    DataStore         data;
    std::shared_ptr<FieldLink> link = std::make_shared<FieldLink>();
    std::atomic<norv::Device*> attached_device{nullptr};
    std::atomic<norv::Device*> connected_device{nullptr};

private:
    bool in_play(int part) const;
    bool supported(uint16_t descriptor) const;
    // Runs fn on the device thread and waits for it. False when it could not
    // run: no device, a device that is gone, or one whose thread did not take
    // the task in time (the device then counts as lost).
    bool run_on_device(const std::function<void()>& fn);
    struct Job;
    // Repeats a step on the device thread until it completes or gives up.
    bool repeat_step(const std::function<bool(uint8_t&, uint8_t&)>& step);
    void detach();
    template<class Format, class Stream>
    bool config_step(uint8_t& attempted, uint8_t& done, bool (&flags)[4], Format format, Stream stream);
    void status_changed(void* device, int reason);

    norv::Device*     features_device = nullptr; // the device a running task works on
    // Pointer reads and queueing vs. removal; held only for those, never
    // across a wait, as the frame thread takes it.
    std::mutex           device_lock;
    std::shared_ptr<Job> pending_job; // under device_lock: the task the worker waits for
    std::atomic<bool>    device_lost{false};
    bool                 device_changed = false; // set idle answered: detaching restores
    bool                 status_registered = false;
};

} // namespace AntCal
