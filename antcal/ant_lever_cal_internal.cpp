/*
 * Runs an antenna lever-arm calibration from incoming device records, in an initialising phase and
 * then a calibrating phase. A locked slot holds the one live engine; creating it may also make a
 * run folder, and destroying it saves the record and finishes the log. In both phases run_stream
 * polls the source, runStreams moves complete records from the DataStore rings into NORV_Data and
 * the time buffers, and a sensor record triggers one step of the phase. Time faults found while
 * buffering are left in member flags, which the next step reads to end the phase. The settings
 * block is shared with its reader, so texts and statistics are written to it under the block
 * mutex, while the quality and stop values go through antcal_store and antcal_load.
 */
#include "antcal/ant_lever_cal_internal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>

#include "antcal/ant_lever_cal_internal_live.h"
#include "antcal/ant_lever_cal_internal_post.h"
#include "antcal/ant_lever_cal_shared.h"
#include "app/application_log.h"
#include "app/file_system.h"

namespace AntCal {

//============================================================================
// Store
//============================================================================

struct AntLeverCal_Internal::DataStore::Block
{
    // Each ring has MASK + 1 slots because take() finds a slot with a bitwise AND on a growing
    // counter. That wraps correctly only when the slot count is a power of two.
    AntCalDeviceSensor sensor_devices[SENSOR_MASK + 1];
    AntCalDeviceGNSS   gnss1_devices[GNSS_MASK + 1];
    AntCalDeviceGNSS   gnss2_devices[GNSS_MASK + 1];
    AntCalDeviceFilter filter_devices[FILTER_MASK + 1];
};

// The four pointers alias arrays inside the block, so they stay usable exactly as long as this
// store lives and must not be freed on their own.
AntLeverCal_Internal::DataStore::DataStore() : block(new Block())
{
    sensor_devices = block->sensor_devices;
    gnss1_devices  = block->gnss1_devices;
    gnss2_devices  = block->gnss2_devices;
    filter_devices = block->filter_devices;
}

// Defaulted here, below Block, so that destroying the block member sees the complete type.
AntLeverCal_Internal::DataStore::~DataStore() = default;

//============================================================================
// Instance slot
//============================================================================

namespace {

// Guards g_instance, which ctor() and dtor() test and change as one step. Without it two threads
// could both find the slot empty and each create an engine.
std::mutex            g_slotMutex;
AntLeverCal_Internal* g_instance = nullptr;

// The format must match withTime: six integer conversions with the time, three without. tm_year
// counts from 1900 and tm_mon from 0, hence the offsets. Text beyond 31 characters is cut off.
std::string localText(const char* format, const std::tm& t, bool withTime)
{
    char text[32];
    if(withTime)
        std::snprintf(text, sizeof text, format, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                      t.tm_sec);
    else
        std::snprintf(text, sizeof text, format, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

// Uses localtime_r, which fills the caller's struct; plain localtime returns a static buffer that
// another thread may overwrite.
std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm           t{};
    localtime_r(&now, &t);
    return t;
}

// An existing folder is accepted; anything else in the way is a failure.
// The folder is made through the one writer's link rule.
bool makeFolder(const std::string& path, bool mustBeNew, bool& existed)
{
    std::string error;
    if(!Utility::FileSystem::makeFolder(path, existed, &error))
    {
        Application::logError("Calibration: %s", error.c_str());
        return false;
    }
    // A folder that exists although a new one was asked for returns false without a log line. The
    // caller sees existed set and can tell a taken name from a real failure, which was logged
    // above.
    return !(existed && mustBeNew);
}

} // namespace

// Returns null when an engine already exists, when settings is null or when construction fails. In
// the last case the slot stays empty, so a later call can succeed.
AntLeverCal_Internal* AntLeverCal_Internal::ctor(AntLeverCal_Internal_Settings* settings)
{
    std::lock_guard<std::mutex> lock(g_slotMutex);
    if(g_instance || !settings)
        return nullptr;
    AntLeverCal_Internal* engine = nullptr;
    if(settings->live)
        engine = new AntLeverCal_Internal_Live(settings);
    else
        engine = new AntLeverCal_Internal_Post(settings);
    // A constructor cannot return a failure, so it leaves construct_ok false and the half-built
    // engine is deleted here. It returned before setting record_out, the pointer the destructor
    // checks before it saves.
    if(engine && !engine->constructed())
    {
        delete engine;
        engine = nullptr;
    }
    g_instance = engine;
    return engine;
}

// Ignores null and any pointer that is not the registered engine, so a second call with the same
// pointer does nothing while the slot is empty. The slot is cleared under the lock but the delete
// runs outside it, because the destructor writes files and would otherwise block ctor().
void AntLeverCal_Internal::dtor(AntLeverCal_Internal* engine)
{
    {
        std::lock_guard<std::mutex> lock(g_slotMutex);
        if(!engine || engine != g_instance)
            return;
        g_instance = nullptr;
    }
    delete engine;
}

//============================================================================
// Construction and destruction
//============================================================================

AntLeverCal_Internal::AntLeverCal_Internal(AntLeverCal_Internal_Settings* s)
    : settings(s), record(new NORV_Data())
{
    const std::tm first = localNow();
    date_text           = localText("%4d%02d%02d", first, false);
    const std::tm second = localNow();
    time_text            = localText("%4d%02d%02d %02d%02d%02d", second, true);
    // Must be set before make_run_folder(), which uses it as the folder name and may append a
    // number to it. The names from run_file() are asked for after that.
    file_base            = "AntLeverCal " + time_text;
    if(settings && settings->save_files)
    {
        construct_ok = make_run_folder();
        if(!construct_ok)
            return;
        // Nothing comes before the records: the file takes its name at once.
        std::string error;
        // A log that cannot be opened is reported but does not fail the construction: the run goes
        // on and the record is still saved at the end.
        if(!log_file.open(run_file(".bin.txt"), Utility::FileSystem::NewFileMode::Default, &error) ||
           !log_file.begin(&error))
            Application::logError("Calibration: %s", error.c_str());
        // A set record_out is also the sign for the destructor that this run has files to save.
        record_out = record.get();
    }
}

// Creates the config folder, a common folder, a folder per day and one per run, in that order
// since each is the parent of the next. On success output_dir and file_base name the run; on
// failure output_dir is not set.
bool AntLeverCal_Internal::make_run_folder()
{
    // The user's own folder, never the working directory: started from a
    // shared folder, the runs would land where another user put a folder.
    const std::filesystem::path config = Utility::FileSystem::userConfigDirectory();
    std::string                 error;
    if(config.empty() || !Utility::FileSystem::makeFolders(config, &error))
    {
        Application::logError("Calibration: the run's files are not written: %s",
                              config.empty() ? "no home folder" : error.c_str());
        return false;
    }
    bool        existed = false;
    std::string dir     = (config / "AntLeverCal").string() + "/";
    if(!makeFolder(dir, false, existed))
        return false;
    dir += "AntLeverCal " + date_text + "/";
    if(!makeFolder(dir, false, existed))
        return false;
    // A second run in the same second gets a folder (and names) of its own.
    const std::string base = file_base;
    // The first try uses the plain name, the second appends " 2", and so on up to " 999".
    // file_base changes along with the folder, so the files inside carry the same number.
    for(int n = 1; n < 1000; ++n)
    {
        file_base = n == 1 ? base : base + " " + std::to_string(n);
        if(makeFolder(dir + file_base + "/", true, existed))
        {
            output_dir = dir + file_base + "/";
            return true;
        }
        // The name was not taken, so the folder could not be made for another reason, already
        // logged. Trying further numbers would not help.
        if(!existed)
            return false;
    }
    Application::logError("Calibration: no free run folder for \"%s\"", base.c_str());
    return false;
}

AntLeverCal_Internal::~AntLeverCal_Internal()
{
    // Without save_files, or after a failed construction, record_out was not pointed at the record
    // by the constructor and nothing is written.
    if(record_out && record_out == record.get())
    {
        const std::string path = run_file(".bin");
        if(!record->save(path, {}, false))
            log_write_failed(path, "save");
        if(log_file.isOpen())
        {
            // The log ends with a zero byte and these five counters, 40 bytes in native byte
            // order. A log record starts with its stream bits on a little-endian machine, and
            // those are never zero, so a zero byte there marks the end of the records.
            const uint64_t counts[5] = {log_record_count, sensor_count, gnss1_count, gnss2_count, filter_count};
            log_buffer.push_back('\0');
            log_buffer.append(reinterpret_cast<const char*>(counts), sizeof counts);
            flush_log();
            // close() can report a write error that was delayed until now. It is logged unless an
            // earlier write failure already was.
            if(!log_file.close() && !log_failed_noted)
                log_write_failed(run_file(".bin.txt"), "write");
        }
    }
}

// Only the first failure is logged, since a full disk would otherwise repeat the message at each
// flush. The buffer is emptied even after a failure, which keeps it from growing for the rest of
// the run.
void AntLeverCal_Internal::flush_log()
{
    if(!log_file.write(log_buffer.data(), log_buffer.size()) && !log_failed_noted)
    {
        log_failed_noted = true;
        log_write_failed(run_file(".bin.txt"), "write");
    }
    log_buffer.clear();
}

// Reads errno, so it has to be called before anything else can change it. An errno of zero gives
// the general text instead of a misleading system message.
void AntLeverCal_Internal::log_write_failed(const std::string& path, const char* what)
{
    Application::logError("Calibration: cannot %s \"%s\": %s", what, path.c_str(),
                          errno ? std::strerror(errno) : "write error");
}

bool AntLeverCal_Internal::ready()
{
    return record != nullptr && settings != nullptr;
}

// Rows 0 to 3 of config hold arm 1, arm 2, accelerometer bias and gyro bias; the sigma of row n is
// in row n + 4. The arm rows of an absent receiver are left as they were. init_devices() writes
// the whole array to disk as raw bytes, so the row order is also the file's layout.
bool AntLeverCal_Internal::get_settings()
{
    auto copy = [&](int index, const double* from) { std::copy(from, from + 3, config[index]); };
    copy(2, settings->acc_bias);
    copy(3, settings->gyr_bias);
    copy(6, settings->acc_bias_sigma);
    copy(7, settings->gyr_bias_sigma);
    if(settings->gnss1_present)
    {
        copy(0, settings->arm1);
        copy(4, settings->arm1_sigma);
    }
    if(settings->gnss2_present)
    {
        copy(1, settings->arm2);
        copy(5, settings->arm2_sigma);
    }
    return true;
}

// Resets the matrix descriptors together with the storage, so none is left describing released
// memory. Returns whether there was storage to release, which makes a second call harmless and
// false.
bool AntLeverCal_Internal::cleanup()
{
    const bool had = filter_storage != nullptr;
    filter_storage.reset();
    for(ekf_mat_t* m : {&x, &x_prior, &P, &P_prior, &P_post, &F, &G, &Q, &H, &R, &S, &K, &z, &h, &r, &z_copy,
                        &excess, &PHt, &FP, &GQ, &GQGt, &S_inv, &L, &Dinv, &Linv})
        *m = ekf_mat_t{};
    return had;
}

//============================================================================
// Texts and quality
//============================================================================

void AntLeverCal_Internal::publish_texts()
{
    // status_text and guidance_text are the engine's own working copies. Copying both under one
    // lock keeps a reader that takes the same mutex from seeing a new status beside old guidance.
    std::lock_guard<std::mutex> lock(antcal_block_mutex());
    antcal_copy_text(settings->status_message, status_text);
    antcal_copy_text(settings->guidance_message, guidance_text);
}

// Called by both phases, each passing its own start time as t0, so the elapsed time starts again
// when calibrating begins. The end of the newest minor cycle serves as the current time.
void AntLeverCal_Internal::update_quality_stats(double t0) const
{
    const AntCalSampleTimeBuffer& minor = buffer.minor_buffer;
    const double elapsed = minor.times[AntCalSampleTimeBufferNewest(minor)].time_end - t0;
    auto fixOf = [](const AntCalSampleTimeBuffer& ring, const AntCalDeviceGNSS* devices) -> uint8_t {
        const AntCalDeviceGNSS& newest = devices[AntCalSampleTimeBufferNewest(ring)];
        // A newest epoch without any valid flag reports 4 whatever its fix_type field holds, as
        // that field means nothing then.
        return uint16_t(newest.fix_info.valid_flags) != 0 ? uint8_t(newest.fix_info.fix_type) : uint8_t(4);
    };
    std::lock_guard<std::mutex> lock(antcal_block_mutex());
    settings->elapsed              = elapsed;
    settings->sensor_interval_mean = buffer.sensor_buffer.window.stat.mean;
    settings->sensor_interval_std  = std::sqrt(buffer.sensor_buffer.window.stat.variance);
    auto receiver = [&](bool enabled, const AntCalSampleTimeBuffer& ring, const AntCalDeviceGNSS* devices,
                        uint8_t& fix, double& mean, double& deviation) {
        // A disabled receiver reports fix type 3 and zero statistics, so values from before it was
        // disabled do not linger in the settings.
        fix       = enabled ? fixOf(ring, devices) : uint8_t(3);
        mean      = enabled ? ring.window.stat.mean : 0.0;
        deviation = enabled ? std::sqrt(ring.window.stat.variance) : 0.0;
    };
    receiver(gnss1_enabled, buffer.gnss1_buffer, buffer.gnss1_devices, settings->gnss1_fix_type,
             settings->gnss1_interval_mean, settings->gnss1_interval_std);
    receiver(gnss2_enabled, buffer.gnss2_buffer, buffer.gnss2_devices, settings->gnss2_fix_type,
             settings->gnss2_interval_mean, settings->gnss2_interval_std);
}

void AntLeverCal_Internal::update_quality_init()
{
    // The published quality is blended towards the target rather than set to it, so a sudden
    // change of target does not make the display jump. It is computed once per step, so the
    // smoothing runs per sensor record and not per second.
    init_quality = AntCalLerp(init_quality, init_quality_target, quality_smoothing);
    antcal_store(settings->quality, init_quality);
    update_quality_stats(init_start_time);
}

void AntLeverCal_Internal::update_quality_cal()
{
    cal_quality = AntCalLerp(cal_quality, cal_quality_target, quality_smoothing);
    antcal_store(settings->quality, cal_quality);
    update_quality_stats(filter_start_time);
}

//============================================================================
// Initialisation
//============================================================================

namespace {

// The stream handling both phases share: after each update that buffered a
// sensor record, one step; the loop ends when the stream ends, a pause is
// not to be waited out, the caller stops or the step returns false.
template<class Take, class Step>
void run_stream(AntLeverCal_Internal& e, bool& stop_seen, Take take, Step step)
{
    // Read before the loop so that a stop requested earlier prevents even one update. On return
    // stop_seen is true only when the stop request ended the loop, which lets the caller tell it
    // from the other endings.
    stop_seen = antcal_load(e.settings->stop) != 0;
    while(!stop_seen)
    {
        if(!e.stream_active())
            return;
        bool skip = false;
        if(e.stream_paused())
        {
            if(!e.stream_paused_continue())
                return;
            // After a pause that was waited out, this pass does no update. The loop first looks
            // again at the stop request and at whether the stream is still active.
            skip = true;
        }
        // The order of these tests matters: take() consumes records and must run only after a
        // successful update, and step() only when take() reports a new sensor record. Receiver and
        // filter records alone are buffered but cause no step.
        if(!skip && e.stream_update() && take() && !step())
            return;
        stop_seen = antcal_load(e.settings->stop) != 0;
    }
}

} // namespace

// Returns true only when all stages finished and the stream completed. The two references tell the
// caller why it failed: the user stopped, or no usable receiver is left.
bool AntLeverCal_Internal::init_devices(bool& stop_seen, bool& receivers_lost)
{
    init_quality_target = init_quality = 0.0f;
    receivers_lost                     = false;
    {
        // Clears what an earlier run left in the shared block, so a run that ends early cannot
        // show the old results as its own.
        std::lock_guard<std::mutex> lock(antcal_block_mutex());
        for(double* v : {settings->result_acc_bias, settings->result_gyr_bias, settings->result_acc_bias_sigma,
                         settings->result_gyr_bias_sigma})
            std::fill(v, v + 3, 0.0);
        settings->result_arm1_valid = settings->result_arm2_valid = 0;
        std::fill(settings->result_arm1_observed, settings->result_arm1_observed + 3, uint8_t(0));
        std::fill(settings->result_arm2_observed, settings->result_arm2_observed + 3, uint8_t(0));
        antcal_copy_text(settings->status_message, "");
        antcal_copy_text(settings->guidance_message, "");
    }
    antcal_store(settings->quality, 0.0f);
    guidance_text.clear();

    gnss1_enabled = settings->gnss1_present;
    gnss2_enabled = settings->gnss2_present;
    if(!gnss1_enabled && !gnss2_enabled)
    {
        receivers_lost = true;
        return false;
    }
    get_settings();
    // Remembers which receivers were present at the start. gnss_init() may clear the enabled flags
    // later, and filter_init_devices() compares the two to report a lost receiver.
    init_gnss1 = gnss1_enabled;
    init_gnss2 = gnss2_enabled;

    if(settings->save_config && settings->save_files && !output_dir.empty())
    {
        const std::string path = run_file(".bin.cfg");
        if(!Utility::FileSystem::writeFileAtomically(
               path, std::string(reinterpret_cast<const char*>(config), sizeof config),
               Utility::FileSystem::NewFileMode::Default))
            log_write_failed(path, "write");
    }

    std::copy(settings->init_attitude, settings->init_attitude + 3, init_attitude);
    std::copy(settings->init_attitude_sigma, settings->init_attitude_sigma + 3, init_attitude_sigma);
    init_mode          = settings->init_mode;
    init_attitude_full = settings->init_attitude_full;
    // These flags form a chain: devices, attitude, location, finalising. Each sensor record
    // advances at most one stage, and the lambda below keeps its progress in these locals between
    // records.
    bool   devices_ready = false, attitude_found = false, location_found = false, location_started = false;
    bool   heading_found = false, level_found = false, finished = false;
    double att[3] = {}, att_sigma[3] = {}, pos[3] = {}, vel[3] = {}, att_matrix[9] = {};
    double pos_sigma = 0.0, vel_sigma = 0.0, att_matrix_sigma = 0.0;

    if(!stream_buffer_init_start())
        return false;
    run_stream(*this, stop_seen, [&] { return stream_buffer_init(); }, [&] {
        // Tested before any stage runs, so no estimate is made from a buffer whose times are out
        // of order. finished stays false, hence init_devices() fails.
        if(time_went_back || gnss_time_went_back)
            return false;
        if(!devices_ready)
        {
            devices_ready = filter_init_devices(init_mode);
            // filter_init_devices() also reports success when the last receiver was lost, to get
            // out of its stage. This check turns that case into a failure with its own reason.
            if(devices_ready && !gnss1_enabled && !gnss2_enabled)
            {
                receivers_lost = true;
                return false;
            }
        }
        else if(!attitude_found)
            attitude_found = filter_init_attitude(att, att_sigma, heading_found, level_found, init_mode,
                                                  init_attitude, init_attitude_sigma, init_attitude_full != 0);
        else if(!location_found)
            filter_init_location(pos, vel, att_matrix, pos_sigma, vel_sigma, att_matrix_sigma, location_started,
                                 location_found, att, att_sigma);
        else
        {
            filter_init_finalize(pos, vel, att_matrix, pos_sigma, vel_sigma, att_matrix_sigma);
            // A disabled receiver has no data, so its arm is not estimated and its position and
            // velocity are not used as measurements.
            if(!gnss1_enabled)
                est_arm1 = meas_pos1 = meas_vel1 = 0;
            if(!gnss2_enabled)
                est_arm2 = meas_pos2 = meas_vel2 = 0;
            // Returning false ends run_stream; finished marks this ending as the good one.
            finished = true;
            return false;
        }
        publish_texts();
        update_quality_init();
        return true;
    });
    if(finished)
        return stream_buffer_init_complete();
    // The completion call is needed on failure too, but its result cannot turn a failed phase into
    // a success.
    stream_buffer_init_complete();
    return false;
}

bool AntLeverCal_Internal::filter_init_devices(uint8_t)
{
    status_text   = "Remain stationary while initializing devices.";
    guidance_text = "";
    const AntCalSampleTimeBuffer& sensor = buffer.sensor_buffer;
    const double s0 = sensor.times[AntCalSampleTimeBufferOldest(sensor)].time_begin;
    const double s1 = sensor.times[AntCalSampleTimeBufferNewest(sensor)].time_end;
    // Receiver data must end after w to count as current. With the sensor buffer spanning 10 to 14
    // s and a major interval of 1 s, w is 13. When the buffer is shorter than the interval, or the
    // interval is zero, w is the start of the buffer.
    const double w  = major_interval > 0.0 ? s1 - std::min(s1 - s0, major_interval) : s0;
    auto span = [](const AntCalSampleTimeBuffer& ring, double& g0, double& g1) {
        g0 = ring.times[AntCalSampleTimeBufferOldest(ring)].time_begin;
        g1 = ring.times[AntCalSampleTimeBufferNewest(ring)].time_end;
    };
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    span(buffer.gnss1_buffer, a0, a1);
    span(buffer.gnss2_buffer, b0, b1);
    // Continuing the numbers above, a newest epoch at 13.5 s is in sync. One at 13.0 s is too old,
    // and one at 14.2 s is ahead of the sensor.
    auto inSync = [&](double g1) { return g1 <= s1 && g1 > w; };
    bool   sync   = true;
    double length = 0.0;
    if(gnss1_enabled && gnss2_enabled)
    {
        // Two receivers whose spans do not overlap share no usable data: sync is false and length
        // stays 0.
        if(a0 > b1 || b0 > a1)
            sync = false;
        else
        {
            sync   = inSync(a1) && inSync(b1);
            // The usable length is the overlap of both receivers. Spans of 10 to 14 s and 11 to 15
            // s give 14 - 11 = 3 s.
            length = std::min(a1, b1) - std::max(a0, b0);
        }
    }
    else if(gnss1_enabled)
    {
        sync   = inSync(a1);
        length = a1 - a0;
    }
    else if(gnss2_enabled)
    {
        sync   = inSync(b1);
        length = b1 - b0;
    }

    const double elapsed = s1 - init_start_time;
    double       progress, quality;
    // Progress measures the waiting time and quality the data collected, and their product is the
    // target shown. Halfway through the minimum time with 1 s of receiver data the target is 0.5 *
    // 0.5 = 0.25.
    if(elapsed >= devices_min_time)
    {
        progress = 1.0;
        if(length >= 2.0)
        {
            quality = sync ? 1.0 : 0.0;
            if(!sync)
                guidance_text = "GNSS receivers out of sync with sensor.";
        }
        else
        {
            guidance_text = "Initializing devices.";
            quality       = std::clamp(length / 2.0, 0.0, 1.0);
        }
    }
    else
    {
        progress      = std::clamp(elapsed / devices_min_time, 0.0, 1.0);
        guidance_text = "Initializing devices.";
        quality       = length >= 2.0 ? 1.0 : std::clamp(length / 2.0, 0.0, 1.0);
    }
    // All three conditions are needed: the minimum time has passed, the receivers keep up with the
    // sensor, and at least 2 s of receiver data is buffered.
    const bool normal  = elapsed >= devices_min_time && sync && length >= 2.0;
    bool       success = normal;
    const bool lost1   = init_gnss1 && !gnss1_enabled;
    const bool lost2   = init_gnss2 && !gnss2_enabled;
    // With no receiver enabled length stays 0, so normal can never become true. Success is forced
    // to leave this stage, and init_devices() then finds no receiver and ends the phase.
    if(lost1 && lost2)
    {
        guidance_text += "  Disabled GNSS 1 and 2 due to unresponsiveness.";
        success = true;
    }
    else if(lost1)
    {
        guidance_text += "  Disabled GNSS 1 due to unresponsiveness.";
        // If the other receiver was present it must still meet the normal conditions, which by now
        // are computed from that receiver alone. If it never was, nothing remains to wait for.
        success = init_gnss2 ? normal : true;
    }
    else if(lost2)
    {
        guidance_text += "  Disabled GNSS 2 due to unresponsiveness.";
        success = init_gnss1 ? normal : true;
    }
    init_quality_target = float(quality) * float(progress);
    return success;
}

//============================================================================
// Calibration loop
//============================================================================

bool AntLeverCal_Internal::calibrate(bool& stop_seen, bool& stalled)
{
    // Returns false when a time went back, an accuracy was invalid, the filter ended the phase,
    // the stream did not complete or the source reported an error. A stop by the user or a plain
    // end of the stream leaves the result true.
    cal_quality_target = cal_quality = 0.0f;
    stalled                          = false;
    antcal_store(settings->quality, 0.0f);
    guidance_text.clear();
    {
        std::lock_guard<std::mutex> lock(antcal_block_mutex());
        antcal_copy_text(settings->guidance_message, "");
        antcal_copy_text(settings->status_message, "Drive at safe speed in figure-8 or serpentine patterns.");
    }
    if(!stream_buffer_cal_start())
        return false;
    bool result = true;
    run_stream(*this, stop_seen, [&] { return stream_buffer_cal(); }, [&] {
        // Checked before filter_step(), because the flags were raised by the record just buffered
        // and the filter must not be run on it.
        if(time_went_back || gnss_time_went_back || gnss_accuracy_invalid)
        {
            result = false;
            return false;
        }
        bool end_phase = false;
        filter_step(stalled, end_phase);
        // filter_step() has dealt with these cycles. Leaving the count would let them be taken for
        // new ones if a later record adds none.
        pending_minor_cycles = 0;
        if(end_phase)
        {
            result = false;
            return false;
        }
        update_quality_cal();
        return true;
    });
    // Called however the loop ended, so that the stream is closed in the failure cases as well.
    if(!stream_buffer_cal_complete())
        result = false;
    // A source that gave up on bad input ends the run with its reason, not
    // as a stream that ended.
    if(!source_error.empty())
        result = false;
    return result;
}

//============================================================================
// Stream buffering
//============================================================================

namespace {

// The entries carry the same GPS time, so a reader of the record can join the separate channels of
// one packet again.
void recordSensor(NORV_Data& r, const AntCalDeviceSensor& d)
{
    const double t = d.time_gps;
    r.sensor_shared_gps_timestamp.add_entry(t, d.gps_timestamp);
    norv::data_sensor::DeltaVelocity dv;
    dv.delta_velocity = d.delta_velocity;
    norv::data_sensor::DeltaTheta dt;
    dt.delta_theta = d.delta_theta;
    r.sensor_delta_velocity.add_entry(t, dv);
    r.sensor_delta_theta.add_entry(t, dt);
}

// As with the sensor, one packet is spread over several channels that share its GPS time as the
// key.
void recordFilter(NORV_Data& r, const AntCalDeviceFilter& d)
{
    const double t = d.time_gps;
    r.filter_shared_gps_timestamp.add_entry(t, d.gps_timestamp);
    r.filter_ecef_pos.add_entry(t, d.ecef_pos);
    r.filter_ecef_pos_uncertainty.add_entry(t, d.ecef_pos_unc);
    r.filter_ecef_vel.add_entry(t, d.ecef_vel);
    r.filter_ecef_vel_uncertainty.add_entry(t, d.ecef_vel_unc);
    r.filter_position_llh.add_entry(t, d.position_llh);
    r.filter_position_llh_uncertainty.add_entry(t, d.position_llh_unc);
    r.filter_velocity_ned.add_entry(t, d.velocity_ned);
    r.filter_velocity_ned_uncertainty.add_entry(t, d.velocity_ned_unc);
    r.filter_euler_angles.add_entry(t, d.euler_angles);
    r.filter_euler_angles_uncertainty.add_entry(t, d.euler_angles_unc);
}

// Takes the record at the consumer's slot when it is complete; an incomplete
// one holds up its stream.
template<class Record>
bool take(Record* ring, uint64_t mask, uint64_t& consumed, Record& last, uint16_t complete, bool wanted,
          bool& taken)
{
    // consumed counts up without wrapping and the mask picks the slot: with a mask of 7, record 9
    // is in slot 1. The flags must equal the complete value exactly, so a record with some parts
    // still to come is left in place.
    Record& r = ring[consumed & mask];
    taken     = wanted && r.flags == complete;
    if(r.flags != complete)
        return false;
    // A complete record is consumed even when it is not wanted, otherwise the ring would stop at
    // it. Emptying the slot clears its flags, so the old record cannot be taken again when the
    // counter comes round.
    consumed += 1;
    last = r;
    r    = Record{};
    return true;
}

} // namespace

// The receiver index selects one set of channels, which keeps the epochs of both antennas apart
// though their GPS times may be equal.
void AntCalDeviceGNSSWrite(NORV_Data& r, const AntCalDeviceGNSS& d, GNSSID receiver)
{
    const double t = d.time_gps;
    r.gnss_shared_gps_timestamp[receiver].add_entry(t, d.gps_timestamp);
    r.gnss_pos_ecef[receiver].add_entry(t, d.pos_ecef);
    r.gnss_vel_ecef[receiver].add_entry(t, d.vel_ecef);
    r.gnss_pos_llh[receiver].add_entry(t, d.pos_llh);
    r.gnss_vel_ned[receiver].add_entry(t, d.vel_ned);
    r.gnss_fix_info[receiver].add_entry(t, d.fix_info);
}

// Takes at most one record from each stream and returns how many were taken. The flags go in as
// "wanted" and come out as "taken"; the first entries of o, as many as returned, receive the codes
// of the streams taken. Each record stays in its last_ member for the buffering step that follows.
uint8_t AntLeverCal_Internal::stream_buffer_common(DataStore& d, bool& sensor, bool& gnss1, bool& gnss2,
                                                   bool& filter, uint8_t o[4])
{
    uint8_t  bits    = 0;
    double   t[4]    = {0, 0, 0, 0};
    uint8_t  n       = 0;
    auto     note    = [&](uint8_t code, uint64_t& counter, double host) {
        bits |= uint8_t(1u << code);
        o[n] = code;
        counter += 1;
        t[n] = host;
        n += 1;
    };
    // Takes one stream's record; it is copied to `last` before its slot is zeroed.
    auto stream = [&](auto* ring, uint64_t mask, uint8_t code, auto& last, uint16_t complete, bool& flag,
                      uint64_t& counter, auto write) {
        // The flag is passed twice on purpose: by value as the wish and by reference as the
        // answer. An unwanted record comes back as not taken, so it is neither recorded nor
        // counted.
        take(ring, mask, d.consumed[code], last, complete, flag, flag);
        if(!flag)
            return;
        if(record)
            write(*record, last);
        note(code, counter, last.time_host);
    };
    stream(d.sensor_devices, DataStore::SENSOR_MASK, 0, d.last_sensor, AntCalDeviceSensor::COMPLETE, sensor,
           sensor_count, recordSensor);
    stream(d.gnss1_devices, DataStore::GNSS_MASK, 1, d.last_gnss1, AntCalDeviceGNSS::COMPLETE, gnss1, gnss1_count,
           [](NORV_Data& r, const AntCalDeviceGNSS& g) { AntCalDeviceGNSSWrite(r, g, GNSS_ID_0); });
    stream(d.gnss2_devices, DataStore::GNSS_MASK, 2, d.last_gnss2, AntCalDeviceGNSS::COMPLETE, gnss2, gnss2_count,
           [](NORV_Data& r, const AntCalDeviceGNSS& g) { AntCalDeviceGNSSWrite(r, g, GNSS_ID_1); });
    stream(d.filter_devices, DataStore::FILTER_MASK, 3, d.last_filter, AntCalDeviceFilter::COMPLETE, filter,
           filter_count, recordFilter);
    if(bits == 0)
        return 0;
    // Sorting by host time happens only with an open log. Otherwise o keeps the order sensor,
    // receiver 1, receiver 2, filter.
    if(log_file.isOpen())
    {
        for(uint8_t i = 1; i < n; ++i) // stable: equal times keep the stream order
            for(uint8_t j = i; j > 0 && t[j] < t[j - 1]; --j)
            {
                std::swap(t[j], t[j - 1]);
                std::swap(o[j], o[j - 1]);
            }
        // The low byte holds one bit per stream taken and the high byte the codes in time order,
        // two bits each. If receiver 1 (code 1) came before the sensor (code 0), the bits are 3
        // and the word is 3 + (1 << 8) = 0x0103.
        uint16_t word = bits;
        for(uint8_t i = 0; i < n; ++i)
            word |= uint16_t(o[i] << (8 + 2 * i));
        // A log record has a fixed 34 bytes: the word and four host times in the sorted order.
        // Times beyond the streams taken are zero, and the bits in the word tell how many count.
        char bytes[34];
        std::memcpy(bytes, &word, 2);
        std::memcpy(bytes + 2, t, 32);
        log_buffer.append(bytes, sizeof bytes);
        // Collects records so that the file is written in blocks of about 64 KiB, not 34 bytes at
        // a time. The destructor flushes the rest.
        if(log_buffer.size() >= 64 * 1024)
            flush_log();
        log_record_count += 1;
    }
    return n;
}

namespace {

// Takes the records and hands each stream taken to its member function from ops, which must be
// listed in stream code order. Returns whether a sensor record was among them, which is what lets
// run_stream do a step.
template<class Engine, class Op>
bool runStreams(Engine& engine, AntLeverCal_Internal::DataStore& d, bool wantFilter, const Op (&ops)[4],
                bool ordered)
{
    // Wishes before the call below, and records actually taken after it.
    bool    flags[4] = {true, true, true, wantFilter};
    uint8_t order[4] = {0, 1, 2, 3};
    const uint8_t n  = engine.stream_buffer_common(d, flags[0], flags[1], flags[2], flags[3], order);
    if(n == 0)
        return false;
    // The member pointer is read into a local before the call: GCC 12's
    // bounds check of an indexed member pointer in the call reads the index
    // from an unset stack slot when the member is not virtual.
    auto call = [&](uint8_t code) {
        const Op op = ops[code];
        (engine.*op)(d);
    };
    // The ordered form replays the streams by host arrival time; the other keeps the fixed order
    // of codes. The order matters because a handler can raise flags or disable a receiver before
    // the next one runs.
    if(ordered)
        for(uint8_t i = 0; i < n; ++i)
            call(order[i]);
    else
        for(uint8_t code = 0; code < 4; ++code)
            if(flags[code])
                call(code);
    return flags[0];
}

using StreamOp = bool (AntLeverCal_Internal::*)(AntLeverCal_Internal::DataStore&);

} // namespace

bool AntLeverCal_Internal::stream_buffer_init(DataStore& d)
{
    static constexpr StreamOp ops[4] = {&AntLeverCal_Internal::stream_buffer_init_sensor,
                                        &AntLeverCal_Internal::stream_buffer_init_gnss1,
                                        &AntLeverCal_Internal::stream_buffer_init_gnss2,
                                        &AntLeverCal_Internal::stream_buffer_init_filter};
    // The arrival order is worked out only while logging, so ordered streams are requested only
    // for runs that save files.
    return runStreams(*this, d, true, ops, settings->ordered_streams && settings->save_files);
}

bool AntLeverCal_Internal::stream_buffer_cal(DataStore& d)
{
    static constexpr StreamOp ops[4] = {&AntLeverCal_Internal::stream_buffer_cal_sensor,
                                        &AntLeverCal_Internal::stream_buffer_cal_gnss1,
                                        &AntLeverCal_Internal::stream_buffer_cal_gnss2,
                                        &AntLeverCal_Internal::stream_buffer_cal_filter};
    // The filter stream is not wanted here: its records are still consumed so that the ring keeps
    // moving, but they are not recorded, counted or buffered.
    return runStreams(*this, d, false, ops, settings->ordered_streams && settings->save_files);
}

namespace {

// Keeps the running IMU statistics matched to the samples in the time window. Adding and removing
// go through the same apply(), so a sample leaves with the same values it came in with; any
// difference would build up in the running sums.
struct ImuStats
{
    AntCalBuffer* buffer;
    void apply(uint64_t slot, double dt, bool add)
    {
        const AntCalSampleSensor& s = buffer->sensor_samples[slot];
        for(int i = 0; i < 3; ++i)
        {
            // Two of the values are divided by dt, which is why sensor_append() adds a sample only
            // when its interval is above zero.
            const double values[4] = {s.delta_velocity[i], s.delta_theta[i], s.delta_velocity[i] / dt,
                                      s.delta_theta[i] / dt};
            AntCalStat* stats[4] = {&buffer->imu_dv_stat[i], &buffer->imu_dtheta_stat[i],
                                    &buffer->imu_accel_stat[i], &buffer->imu_rate_stat[i]};
            for(int k = 0; k < 4; ++k)
                add ? AntCalStatAdd(*stats[k], values[k]) : AntCalStatRem(*stats[k], values[k]);
        }
    }
    // A static function with a context pointer, as the window removal takes a plain callback that
    // cannot carry the object itself.
    static void removed(void* context, uint64_t slot, double dt) { static_cast<ImuStats*>(context)->apply(slot, dt, false); }
};

} // namespace

namespace {

// NEW means only that the time differs from the newest one. An earlier time is NEW as well and is
// caught later by its interval, which is then not above zero.
enum class Arrival { NEW, REPEAT, STEP };

// Bit for bit, so that a repeated not-a-number is the same too.
template<class T>
bool sameBits(const T& a, const T& b)
{
    // Comparing bytes also means that 0.0 and -0.0 count as different data.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares the measurements and leaves the host time out, since the same packet delivered twice
// may arrive at two different times.
bool sameSensor(const AntCalDeviceSensor& a, const AntCalDeviceSensor& b)
{
    return sameBits(a.delta_velocity, b.delta_velocity) && sameBits(a.delta_theta, b.delta_theta);
}

bool sameGnss(const AntCalDeviceGNSS& a, const AntCalDeviceGNSS& b)
{
    return sameBits(a.pos_ecef.x, b.pos_ecef.x) && sameBits(a.vel_ecef.v, b.vel_ecef.v);
}

// A sample whose time equals the newest one of its ring: the same data is a
// packet delivered (or recorded) twice, left out and counted; other data is
// the time stepping back by exactly one interval and staying there.
template<class Record, class Same>
Arrival arrival(const AntCalSampleTimeBuffer& ring, const Record* devices, const Record& record, uint64_t& count,
                Same same)
{
    // An empty ring has no newest sample to compare with, so the first record always counts as
    // new.
    if(ring.count == 0 || record.time_gps != ring.times[AntCalSampleTimeBufferNewest(ring)].time_end)
        return Arrival::NEW;
    if(!same(devices[AntCalSampleTimeBufferNewest(ring)], record))
        return Arrival::STEP;
    count += 1;
    return Arrival::REPEAT;
}

// Stamp jitter a receiver's interval may show without its time stepping.
constexpr double GNSS_INTERVAL_TOLERANCE = 0.01; // s

// Whether a receiver's intervals show its time stepped back by less than an
// interval; see GnssIntervalWatch.
bool gnss_interval_step(AntLeverCal_Internal::GnssIntervalWatch& w, double dt)
{
    // Also rejects a not-a-number. The watch is left untouched, as gnss_time_check() reports such
    // an interval itself.
    if(!(dt > 0.0))
        return false;
    // The nominal interval is known only after two similar intervals in a row; until then the
    // previous one stands in. Before the first interval neither may be finite, and the test
    // further down then does nothing.
    const double reference = std::isfinite(w.nominal) ? w.nominal : w.previous;
    bool         step      = false;
    // A short interval alone is ambiguous, so the next two decide. After a steady 1.0 s, the
    // intervals 0.6, 1.0, 1.0 mean that the time stepped back by 0.4 s, and the step is reported
    // at the last of them. With 0.6, 0.6 the receiver has changed to a faster rate, and 0.6
    // becomes the nominal interval.
    if(w.pending > 0)
    {
        if(dt < w.before - GNSS_INTERVAL_TOLERANCE)
        {
            w.pending = 0; // the receiver runs faster now
            w.nominal = dt;
        }
        else if(--w.pending == 0)
            step = true;
    }
    else if(std::isfinite(reference) && dt < reference - GNSS_INTERVAL_TOLERANCE)
    {
        w.pending = 2;
        w.before  = reference;
    }
    // Not learned while a short interval is being judged, so that the reference the verdict
    // depends on does not move.
    if(w.pending == 0 && std::fabs(dt - w.previous) <= GNSS_INTERVAL_TOLERANCE)
        w.nominal = dt;
    w.previous = dt;
    return step;
}

} // namespace

// Both phases add sensor records here. With derive set (initialising) the derived values of each
// minor cycle are computed at once; without it (calibrating) the number of new cycles is left in
// pending_minor_cycles for the filter step.
void AntLeverCal_Internal::sensor_append(DataStore& d, bool derive)
{
    switch(arrival(buffer.sensor_buffer, buffer.sensor_devices, d.last_sensor, repeated_sensor_count, sameSensor))
    {
    case Arrival::REPEAT:
        // A repeated packet still counts as a sensor record, so the phase does a step after it. A
        // count of zero tells that step that there is nothing new to process.
        if(!derive)
            pending_minor_cycles = 0;
        return;
    case Arrival::STEP:
        time_went_back = true;
        if(!derive)
            pending_minor_cycles = 0;
        return;
    case Arrival::NEW: break;
    }
    ImuStats stats{&buffer};
    // Done before the new sample is added: the callback reads the old samples from their ring
    // slots, and adding may overwrite the oldest one.
    AntCalTimeWindowRemoveOutdated(buffer.imu_window, buffer.sensor_buffer, &ImuStats::removed, &stats);
    const uint64_t s  = AntCalBufferAddSensor(buffer, d.last_sensor);
    const double   dt = buffer.sensor_buffer.times[s].time_end - buffer.sensor_buffer.times[s].time_begin;
    if(dt > 0.0)
    {
        AntCalStatAdd(buffer.imu_window.stat, dt);
        stats.apply(s, dt, true);
    }
    // A backward time carries no interval to integrate over, and in a
    // recording the samples after the jump are filed among those before it:
    // either ends the run, while initialising as while calibrating.
    if(dt <= 0.0 || d.last_sensor.time_back_after)
        time_went_back = true;
    // Split into 10 ms cycles at most a ring's worth: a gap of any length
    // (up to infinity) gives a defined count, not a loop beyond the ring.
    const uint64_t m = dt <= 0.0            ? 0
                     : !split_minor_cycles ? 1
                                           : uint64_t(std::min(std::ceil(dt / 0.01), double(ANTCAL_MINOR_CAPACITY)));
    // An interval of 0.025 s gives ceil(2.5) = 3 cycles, each covering a third of it: 0 to 1/3,
    // 1/3 to 2/3 and 2/3 to 1. The last fraction is exactly 1, so the cycles end at the sample's
    // own time.
    for(uint64_t j = 1; j <= m; ++j)
    {
        const uint64_t k = AntCalBufferAddMinorCycle(buffer, double(j) / double(m), double(j - 1) / double(m),
                                                     use_mid_increments, s);
        if(!derive)
            continue;
        AntCalSampleMinorCycle& rec = buffer.minor_samples[k];
        double*          v   = rec.interval.values;
        // The loop does not run for an interval of zero or less, so the division by tau below
        // works on a split of a positive interval.
        const double     tau = buffer.minor_buffer.times[k].time_end - buffer.minor_buffer.times[k].time_begin;
        for(int i = 0; i < 3; ++i)
        {
            // Scales by standard gravity, which turns a value in g into SI units. Entries 18 to 23
            // are the increments divided by the cycle length, and use entry 6 + i, so that one has
            // to be set first.
            v[6 + i]  = 9.80665 * v[i];
            v[9 + i]  = v[3 + i];
            v[18 + i] = v[6 + i] / tau;
            v[21 + i] = v[3 + i] / tau;
        }
        // Has to follow the loop above, since it is given the whole record including the derived
        // entries.
        AntCalSampleMinorCycleIntegrateBody(rec.integral.body, rec);
    }
    if(!derive)
        pending_minor_cycles = m;
}

bool AntLeverCal_Internal::stream_buffer_init_sensor(DataStore& d)
{
    AntCalSampleTimeBuffer& ring = buffer.sensor_buffer;
    // The first record has no predecessor and so no interval. It goes straight into slot 0 and
    // bypasses sensor_append(), which would read its interval as a time error. Its time becomes
    // the zero point for the elapsed time of the initialisation.
    if(ring.count == 0)
    {
        ring.count = 1;
        AntCalBufferInsertSensor(buffer, d.last_sensor, 0, 0);
        init_start_time            = ring.times[0].time_end;
        init_start_host            = antcal_host_seconds(ring.times[0].time_host);
        // The minor ring gets a first entry too, so that the next cycle has one to follow.
        buffer.minor_buffer.count  = 1;
        AntCalBufferInsertMinorCycle(buffer, 1.0, 0.0, false, 0, 0, 0);
        return true;
    }
    sensor_append(d, true);
    return true;
}

// Serves both receivers; the references below select the members of the one given, 0 or 1. It
// returns true even when an epoch is left out, because problems are reported through the flags.
bool AntLeverCal_Internal::gnss_init(DataStore& d, int receiver)
{
    AntCalSampleTimeBuffer& ring       = receiver == 0 ? buffer.gnss1_buffer : buffer.gnss2_buffer;
    const AntCalDeviceGNSS& last       = receiver == 0 ? d.last_gnss1 : d.last_gnss2;
    bool&                   time_seen  = receiver == 0 ? gnss1_time_seen : gnss2_time_seen;
    uint8_t&                enabled    = receiver == 0 ? gnss1_enabled : gnss2_enabled;
    double&                 start_time = receiver == 0 ? gnss1_start_time : gnss2_start_time;
    uint64_t&               start_host = receiver == 0 ? gnss1_start_host : gnss2_start_host;
    const auto              insert     = receiver == 0 ? &AntCalBufferInsertGNSS1 : &AntCalBufferInsertGNSS2;
    const auto              add        = receiver == 0 ? &AntCalBufferAddGNSS1 : &AntCalBufferAddGNSS2;
    AntCalDeviceGNSS*       devices    = receiver == 0 ? buffer.gnss1_devices : buffer.gnss2_devices;
    if(ring.count == 0)
    {
        ring.count = 1;
        insert(buffer, last, 0, 0);
        start_time = ring.times[0].time_end;
        start_host = antcal_host_seconds(ring.times[0].time_host);
        return true;
    }
    if(!gnss_time_checked(d, receiver))
        return true;
    const uint64_t s = add(buffer, last);
    gnss_time_check(receiver, s);
    // Any valid flag in one epoch is enough, and time_seen is not reset here, so a receiver that
    // loses its time later is not disabled for that.
    if(uint16_t(devices[s].gps_timestamp.valid_flags) != 0)
        time_seen = true;
    // Eight epochs without a valid time (once the ring's wrap): the receiver
    // is not taken.
    if(ring.count == 9 && !time_seen)
        enabled = 0;
    return true;
}

bool AntLeverCal_Internal::stream_buffer_init_gnss1(DataStore& d)
{
    return gnss_init(d, 0);
}

bool AntLeverCal_Internal::stream_buffer_init_gnss2(DataStore& d)
{
    return gnss_init(d, 1);
}

// Filter records are buffered without the repeat and time checks that sensor and receiver records
// go through.
bool AntLeverCal_Internal::stream_buffer_init_filter(DataStore& d)
{
    AntCalSampleTimeBuffer& ring = buffer.filter_buffer;
    if(ring.count == 0)
    {
        ring.count = 1;
        AntCalBufferInsertFilter(buffer, d.last_filter, 0, 0);
        filter_stream_start_time = ring.times[0].time_end;
        filter_stream_start_host = antcal_host_seconds(ring.times[0].time_host);
        return true;
    }
    AntCalBufferAddFilter(buffer, d.last_filter);
    return true;
}

bool AntLeverCal_Internal::stream_buffer_cal_sensor(DataStore& d)
{
    sensor_append(d, false);
    return true;
}

// The time rules every receiver epoch passes, while initialising as while
// calibrating: a time that repeats the newest with other data, goes back (in
// a recording: the file's next epoch is earlier) or steps back by less than
// an interval ends the run, as the device's own time going back does. False
// when the epoch is not to be buffered.
bool AntLeverCal_Internal::gnss_time_checked(DataStore& d, int receiver)
{
    // The jump flags are applied only to a new epoch. A repeated or stepped one returns earlier
    // and leaves them pending for the next.
    const AntCalDeviceGNSS& last    = receiver == 0 ? d.last_gnss1 : d.last_gnss2;
    const bool              enabled = (receiver == 0 ? gnss1_enabled : gnss2_enabled) != 0;
    const Arrival           a = arrival(receiver == 0 ? buffer.gnss1_buffer : buffer.gnss2_buffer,
                                        receiver == 0 ? buffer.gnss1_devices : buffer.gnss2_devices, last,
                                        repeated_gnss_count[receiver], sameGnss);
    // A disabled receiver's epoch is still left out, but its time cannot end the run.
    if(a == Arrival::STEP && enabled)
        gnss_time_went_back = true;
    if(a != Arrival::NEW)
        return false;
    // A jump of the device's own time counts whichever receiver delivers the next epoch, enabled
    // or not. A receiver's jump counts only for that receiver and only while it is enabled, but
    // its pending flag is cleared either way.
    time_went_back |= device_jump_pending;
    device_jump_pending = false;
    gnss_time_went_back |= enabled && gnss_jump_pending[receiver];
    gnss_jump_pending[receiver] = false;
    return true;
}

void AntLeverCal_Internal::gnss_time_check(int receiver, uint64_t slot)
{
    const AntCalSampleTimeBuffer& ring = receiver == 0 ? buffer.gnss1_buffer : buffer.gnss2_buffer;
    if(!(receiver == 0 ? gnss1_enabled : gnss2_enabled))
        return;
    const double dt = ring.times[slot].time_end - ring.times[slot].time_begin;
    // Written as a negation so that a not-a-number also counts as going back. The interval watch
    // is reached only with a positive interval.
    if(!(dt > 0.0) || gnss_interval_step(gnss_interval_watch[receiver], dt))
        gnss_time_went_back = true;
}

namespace {

// A receiver epoch that states no positive accuracy: the updates would skip
// it and leave an arm nothing measured.
void check_gnss_accuracy(const AntCalSampleGNSS& g, bool& accuracy)
{
    // The negated test catches a not-a-number as well as zero and negative values, and the second
    // one catches infinity. The flag is only ever set here, so a good epoch does not hide an
    // earlier bad one before the step looks at it.
    for(double a : {g.ecef_position_accuracy, g.ecef_velocity_accuracy})
        if(!(a > 0.0) || !std::isfinite(a))
            accuracy = true;
}

} // namespace

bool AntLeverCal_Internal::stream_buffer_cal_gnss1(DataStore& d)
{
    // A repeated or stepped epoch is not buffered, but the call still returns true; a step has
    // already raised its flag for calibrate() to find.
    if(!gnss_time_checked(d, 0))
        return true;
    const uint64_t s = AntCalBufferAddGNSS1(buffer, d.last_gnss1);
    gnss_time_check(0, s);
    // Checked after the epoch is added, because the accuracies are read from the sample stored in
    // the ring. A disabled receiver is not checked, as its epochs should not end a run that does
    // not use them.
    if(gnss1_enabled)
        check_gnss_accuracy(buffer.gnss1_samples[s], gnss_accuracy_invalid);
    return true;
}

bool AntLeverCal_Internal::stream_buffer_cal_gnss2(DataStore& d)
{
    if(!gnss_time_checked(d, 1))
        return true;
    const uint64_t s = AntCalBufferAddGNSS2(buffer, d.last_gnss2);
    gnss_time_check(1, s);
    if(gnss2_enabled)
        check_gnss_accuracy(buffer.gnss2_samples[s], gnss_accuracy_invalid);
    return true;
}

bool AntLeverCal_Internal::stream_buffer_cal_filter(DataStore& d)
{
    AntCalBufferAddFilter(buffer, d.last_filter);
    return true;
}

} // namespace AntCal
