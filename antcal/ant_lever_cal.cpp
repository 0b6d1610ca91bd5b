/*
 * Runs a calibration on a detached worker thread and reports its progress through the settings
 * block that caller and worker share. AntCalBegin marks the block busy and starts
 * AntLeverCalThread, which takes the engine through device initialisation, filter initialisation
 * and calibration, then turns the outcome and its causes into one message. Flags and status pass
 * through antcal_load and antcal_store, while texts and results are guarded by antcal_block_mutex.
 * The worker publishes text, status and finished in that order, and the block counts as busy until
 * finished is set.
 */
#include "antcal/ant_lever_cal.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "antcal/ant_lever_cal_internal.h"
#include "antcal/ant_lever_cal_shared.h"
#include "app/application_log.h"

namespace AntCal {

// One mutex serves every block, so runs on different blocks also wait for each other here. As a
// function-local static it is built on first use, whichever thread comes first.
std::mutex& antcal_block_mutex()
{
    static std::mutex mutex;
    return mutex;
}

namespace {

using Settings = AntLeverCal::Settings;

// The second half covers the end of a run: once the worker has stored a final status of 0 or
// below, started is 1 and finished still 0, so the block stays busy until the worker's last store.
// A new block has all three at 0 and is idle.
bool busy(const Settings& s)
{
    return antcal_load(s.status) > 0 || (antcal_load(s.started) && !antcal_load(s.finished));
}

// Serialises begins, so two callers cannot both start a run on one block.
std::mutex g_beginMutex;

// Copied out of the engine before it is destroyed, because the message is composed afterwards.
// Without an engine the defaults stand and name no cause.
struct Causes
{
    bool time_went_back      = false;
    bool gnss_time_went_back = false;
    bool gnss_accuracy       = false;
    // The initialisation's wait on the receivers' stated accuracy.
    double wait_position = 0.0, wait_position_gnss = 0.0, wait_velocity = 0.0;
    double limit_position = 0.0, limit_velocity = 0.0;
    std::string source_error; // what the source lacks
};

// Why an initialisation that ran out of data could not finish, when it was
// the receivers' stated accuracy; "" otherwise.
std::string accuracyText(const Causes& c)
{
    // Zeroed, so "" is returned when neither wait is positive. Longer texts are cut at 127
    // characters, which is also what status_message can hold.
    char text[128] = {};
    // Tested first because NaN > 0.0 is false: a receiver stating NaN would otherwise give "".
    if(std::isnan(c.wait_position) || std::isnan(c.wait_velocity))
        return "INITIALIZATION ERROR: GNSS stated an accuracy that is not a number, check the receiver and try again.";
    if(c.wait_position > 0.0)
        std::snprintf(text, sizeof text,
                      "INITIALIZATION ERROR: Position uncertainty %.2f m (GNSS states %.2f m) above %.2f m, check "
                      "the receiver's accuracy.",
                      c.wait_position, c.wait_position_gnss, c.limit_position);
    else if(c.wait_velocity > 0.0)
        std::snprintf(text, sizeof text,
                      "INITIALIZATION ERROR: Velocity uncertainty %.2f m/s above %.2f m/s, check the receiver's "
                      "accuracy.",
                      c.wait_velocity, c.limit_velocity);
    return text;
}

// The order of the tests is the priority of the causes. A failed initialisation with both
// stop_seen and receivers_lost set reads as cancelled, not as missing receivers.
const char* outcomeText(int outcome, bool stop_seen, bool receivers_lost, bool stalled, const Causes& c)
{
    switch(outcome)
    {
    case AntLeverCal::STATUS_NO_ENGINE: return "STREAM ERROR: Failed to load data stream, try again.";
    case AntLeverCal::STATUS_NO_SOURCE: return "STREAM ERROR: Failed to initialize data stream, try again.";
    case AntLeverCal::STATUS_INIT_FAILED:
        if(stop_seen)
            return "INITIALIZATION ERROR: Initialization cancelled, try again.";
        if(receivers_lost)
            return "INITIALIZATION ERROR: GNSS receivers not detected.";
        if(c.time_went_back)
            return "INITIALIZATION ERROR: Device time went backwards, check the recording and try again.";
        if(c.gnss_time_went_back)
            return "INITIALIZATION ERROR: GNSS time went backwards, check the receiver and try again.";
        return "INITIALIZATION ERROR: Insufficient data for initialization.";
    case AntLeverCal::STATUS_CALIBRATE_FAIL:
        if(c.time_went_back)
            return "CALIBRATION ERROR: Device time went backwards, check the recording and try again.";
        if(c.gnss_time_went_back)
            return "CALIBRATION ERROR: GNSS time went backwards, check the receiver and try again.";
        if(c.gnss_accuracy)
            return "CALIBRATION ERROR: GNSS stated an accuracy of zero, check the receiver and try again.";
        // A stall is reported when calibrate flagged one and no stop was seen; a failure without a
        // known cause gets the general text.
        if(stop_seen || !stalled)
            return "CALIBRATION ERROR: Unexpected failure, try again.";
        return "CALIBRATION ERROR: Device recording stalled, check connection and try again.";
    default:
        return stop_seen ? "CALIBRATION COMPLETE: Calibration stopped." : "CALIBRATION COMPLETE: Data stream ended.";
    }
}

} // namespace

// A run that ended with an arm axis its drive did not show says so instead
// of complete, naming the axes; an arm of a receiver in use that was never
// estimated (the run ended before the first update) counts as not observed
// on every axis, and a run without any estimate says that. "" when every
// arm in use was estimated and observed.
std::string antcal_incomplete_text(const AntLeverCal::Settings& s, bool stop_seen)
{
    const std::string ended   = stop_seen ? "Calibration stopped" : "Data stream ended";
    const bool        used[2]  = {s.gnss1_present != 0, s.gnss2_present != 0};
    const bool        valid[2] = {s.result_arm1_valid != 0, s.result_arm2_valid != 0};
    // Taken when a receiver is in use but none of those in use has a valid arm. With one valid arm
    // of two, the loop below names the other antenna's axes instead.
    if((used[0] || used[1]) && !(used[0] && valid[0]) && !(used[1] && valid[1]))
        return "CALIBRATION INCOMPLETE: " + ended + " before the first estimate.";
    std::string axes;
    for(int rx = 0; rx < 2; ++rx)
    {
        // An arm that is valid although its receiver is not marked present is still checked.
        if(!used[rx] && !valid[rx])
            continue;
        const uint8_t* observed = rx == 0 ? s.result_arm1_observed : s.result_arm2_observed;
        std::string    these;
        // An invalid arm lists all three axes. If arm 1 is valid with observed {1, 1, 0} and
        // receiver 2 is unused, the text ends in "antenna 1 z.". The longest result has 109
        // characters and fits status_message.
        for(int k = 0; k < 3; ++k)
            if(!valid[rx] || !observed[k])
                these += std::string(these.empty() ? "" : ", ") + "xyz"[k];
        if(!these.empty())
            axes += std::string(axes.empty() ? "" : "; ") + "antenna " + char('1' + rx) + " " + these;
    }
    if(axes.empty())
        return {};
    return "CALIBRATION INCOMPLETE: " + ended + ". Not observed by the drive: " + axes + ".";
}

// The lock makes the busy test and the marking one step. It is shared by all AntLeverCal objects,
// since two of them may be handed the same block.
bool AntLeverCal::AntCalBegin(Settings& settings)
{
    std::lock_guard<std::mutex> lock(g_beginMutex);
    if(busy(settings))
        return false;
    // Marked as begun before the worker exists, so the block never looks idle
    // between this return and the worker's first step.
    const int32_t previous = antcal_load(settings.status);
    antcal_store(settings.finished, uint8_t(0));
    antcal_store(settings.status, int32_t(STATUS_STARTING));
    antcal_store(settings.started, uint8_t(1));
    try
    {
        // Detaching leaves m_worker not joinable, so a later begin can assign to it; assigning
        // over a joinable std::thread would terminate the program. It also means nobody joins the
        // worker, and the end of a run shows in the block alone.
        m_worker = std::thread(AntLeverCalThread, &settings);
        m_worker.detach();
    }
    catch(const std::system_error& error)
    {
        Application::logError("Calibration: cannot start the worker: %s", error.what());
        // The previous status is 0 or below, as busy() turned positive ones away, so the block is
        // idle again after these two stores.
        antcal_store(settings.started, uint8_t(0));
        antcal_store(settings.status, previous);
        return false;
    }
    return true;
}

// Returns false for a block that was never begun as well as for a finished one.
bool AntLeverCal::AntCalEnd(const Settings& settings, int32_t* status)
{
    if(status)
        *status = antcal_load(settings.status);
    return busy(settings);
}

void AntLeverCal::AntCalStop(Settings& settings)
{
    // Sets the request and returns without waiting. Neither AntCalBegin nor AntLeverCalThread
    // resets it, so it belongs to the inputs a caller sets before reusing a block.
    antcal_store(settings.stop, uint8_t(1));
}

void AntLeverCal::AntCalRead(const Settings& settings, Settings& copy)
{
    // Inputs (the caller's own), then the atomics, then what the lock guards.
    std::memcpy(static_cast<void*>(&copy), &settings, offsetof(Settings, status));
    // stop lies inside the range just copied and is read again as an atomic, because AntCalStop
    // may set it during a run.
    copy.stop     = antcal_load(settings.stop);
    copy.status   = antcal_load(settings.status);
    copy.started  = antcal_load(settings.started);
    copy.finished = antcal_load(settings.finished);
    copy.quality  = antcal_load(settings.quality);
    std::lock_guard<std::mutex> lock(antcal_block_mutex());
    // The locked copy runs from status_message to the end of the struct, so the field order
    // matters: a field added between status and status_message needs its own line above.
    const size_t first = offsetof(Settings, status_message);
    std::memcpy(reinterpret_cast<char*>(&copy) + first, reinterpret_cast<const char*>(&settings) + first,
                sizeof(Settings) - first);
}

int AntLeverCalThread(AntLeverCal_Internal_Settings* settings)
{
    antcal_store(settings->started, uint8_t(1));
    antcal_store(settings->status, int32_t(AntLeverCal::STATUS_STARTING));
    {
        // Removes the texts of an earlier run on the same block, which a caller would otherwise
        // read as news of this one.
        std::lock_guard<std::mutex> lock(antcal_block_mutex());
        antcal_copy_text(settings->status_message, "");
        antcal_copy_text(settings->guidance_message, "");
    }
    bool   stop_seen = false, receivers_lost = false, stalled = false;
    Causes causes;
    int  outcome   = AntLeverCal::STATUS_ENDED;

    AntLeverCal_Internal* engine = AntLeverCal_Internal::ctor(settings);
    if(!engine)
        outcome = AntLeverCal::STATUS_NO_ENGINE;
    else if(!engine->ready())
        outcome = AntLeverCal::STATUS_NO_SOURCE;
    else
    {
        antcal_store(settings->status, int32_t(AntLeverCal::STATUS_INITIALIZING));
        // filter_init runs only after init_devices has succeeded; a failure of either gives the
        // same status.
        if(!engine->init_devices(stop_seen, receivers_lost) || !engine->filter_init())
            outcome = AntLeverCal::STATUS_INIT_FAILED;
        else
        {
            antcal_store(settings->status, int32_t(AntLeverCal::STATUS_CALIBRATING));
            outcome = engine->calibrate(stop_seen, stalled) ? AntLeverCal::STATUS_ENDED
                                                            : AntLeverCal::STATUS_CALIBRATE_FAIL;
        }
    }
    if(engine)
    {
        // Everything the message needs is taken here, before cleanup and dtor end the engine.
        causes.time_went_back      = engine->time_went_back;
        causes.gnss_time_went_back = engine->gnss_time_went_back;
        causes.gnss_accuracy       = engine->gnss_accuracy_invalid;
        causes.source_error        = engine->source_error;
        causes.wait_position       = engine->init_wait_position;
        causes.wait_position_gnss  = engine->init_wait_position_gnss;
        causes.wait_velocity       = engine->init_wait_velocity;
        causes.limit_position      = engine->position_sigma_max;
        causes.limit_velocity      = engine->velocity_sigma_max;
        if(engine->repeated_sensor_count || engine->repeated_gnss_count[0] || engine->repeated_gnss_count[1])
            Application::logWarning("Calibration: left out %llu sensor, %llu GNSS 1 and %llu GNSS 2 samples "
                                    "whose time repeated the one before",
                                    static_cast<unsigned long long>(engine->repeated_sensor_count),
                                    static_cast<unsigned long long>(engine->repeated_gnss_count[0]),
                                    static_cast<unsigned long long>(engine->repeated_gnss_count[1]));
        engine->cleanup();
        AntLeverCal_Internal::dtor(engine);
    }

    const bool  record_only = settings->init_mode == uint8_t(AntLeverCal::Settings::InitMode::RECORD_ONLY);
    std::string text        = record_only ? "CALIBRATION COMPLETE: Recorded data without running calibration."
                                          : outcomeText(outcome, stop_seen, receivers_lost, stalled, causes);
    // A source error replaces the text chosen above, the record-only one included, but only for
    // these three outcomes.
    if((outcome == AntLeverCal::STATUS_NO_SOURCE || outcome == AntLeverCal::STATUS_INIT_FAILED ||
        outcome == AntLeverCal::STATUS_CALIBRATE_FAIL) &&
       !causes.source_error.empty())
        text = causes.source_error;
    // Stands in for "Insufficient data" alone: the conditions rule out every more specific cause
    // of a failed initialisation.
    if(!record_only && outcome == AntLeverCal::STATUS_INIT_FAILED && !stop_seen && !receivers_lost &&
       causes.source_error.empty() &&
       !causes.time_went_back && !causes.gnss_time_went_back && !accuracyText(causes).empty())
        text = accuracyText(causes);
    {
        std::lock_guard<std::mutex> lock(antcal_block_mutex());
        // antcal_incomplete_text reads the results and takes no lock itself. It relies on the one
        // held here, and locking this non-recursive mutex again inside it would deadlock.
        const std::string unobserved =
            outcome == AntLeverCal::STATUS_ENDED && !record_only ? antcal_incomplete_text(*settings, stop_seen) : "";
        antcal_copy_text(settings->status_message, unobserved.empty() ? text : unobserved);
        antcal_copy_text(settings->guidance_message, "");
    }
    // Stored after the text, so the message is already in place when the final status appears.
    antcal_store(settings->status, int32_t(outcome));
    antcal_store(settings->finished, uint8_t(1)); // last: the caller may reuse the block from here
    return outcome;
}

} // namespace AntCal
