// Background loading of recordings: the per-frame driver that starts and
// collects the load workers, the workers themselves and the time window of a
// loaded recording.
#include "app/application_log.h"
#include "app/frame_pacing.h"
#include "app/notifications.h"
#include "app/threads.h"
#include "config-files/import_config.h"
#include "protocol/norv_user_file.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataSummary.h"
#include "plugins/analysis/FilterConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace View {

namespace {

using Utility::TaskBase;

// Thrown from the progress function when the entry's load is to stop; the
// worker catches it, so it never reaches the driver.
struct LoadStopped
{
};

norv::CompositeResult loadResult(bool ok)
{
    return norv::CompositeResult(ok ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
}

// Why a file that the reader refused cannot be read.
std::string openFailure(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return "the file does not exist";
    if (std::filesystem::is_directory(path, error))
        return "it is a folder, not a file";
    int       why = 0;
    const int fd  = norv::C::norv_user_file_open(path.c_str(), &why);
    if (fd >= 0)
    {
        ::close(fd);
        return "it could not be read";
    }
    if (why == norv::C::NORV_USER_FILE_NOT_REGULAR)
        return "it is not a regular file";
    return std::string("it cannot be opened (") + norv::C::norv_user_file_error_text(why) + ")";
}

// "n what" added to a comma-separated list of what a load passed over;
// nothing when n is 0.
void appendCount(std::string& text, uint64_t n, const std::string& what)
{
    if (n == 0)
        return;
    text += text.empty() ? "" : ", ";
    text += std::to_string(n) + what;
}

// Packet times that went back or repeated; empty when none. A replay's
// output carries the counts of the recording it replayed.
std::string timeOrderProblems(const NORV_Data& model)
{
    std::string text;
    const auto add = [&text](uint64_t n, const std::string& what) { appendCount(text, n, what); };
    add(model.backward_time_packet_count, " packets dated before an earlier packet (put in time order)");
    add(model.repeated_time_packet_count, " packets repeated an earlier time (their data not stored)");
    return text;
}

// What a replay left out of the IMU data or bridged; empty when nothing.
std::string replayProblems(const NORV_Data& result)
{
    std::string text;
    appendCount(text, result.rejected_imu_record_count,
                " IMU increment records left out (not numbers or beyond any sensor's range)");
    if (result.bridged_imu_ms != 0)
    {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", result.bridged_imu_ms * 1e-3);
        text += text.empty() ? "" : ", ";
        text += std::string(seconds) + " s without IMU data bridged with the last rates";
    }
    return text;
}

// What a load that kept its data had to pass over; empty when nothing.
std::string loadProblems(const NORV_Data& model)
{
    uint64_t badPackets = uint64_t(model.imu_bad_checksum_count) + model.filter_bad_checksum_count +
                          model.aiding_bad_checksum_count + model.system_bad_checksum_count;
    for (uint32_t count : model.gnss_bad_checksum_count)
        badPackets += count;
    const uint64_t skipped =
        model.discarded_byte_count > model.config_size ? model.discarded_byte_count - model.config_size : 0;
    std::string text;
    const auto add = [&text](uint64_t n, const std::string& what) { appendCount(text, n, what); };
    add(badPackets, " packets failed their checksum");
    add(skipped, " bytes skipped");
    add(model.cut_tail_size, " bytes cut off at the end of the file");
    add(model.invalid_time_packet_count, " packets had no valid time");
    // Packets that fell back on a time taken already: the first one at that
    // time is kept, the rest are not.
    const std::string untimed = " packets not stored: no time of their own";
    add(model.imu_untimed_packet_count, " sensor (0x80)" + untimed);
    add(model.filter_untimed_packet_count, " filter (0x82)" + untimed);
    add(model.system_untimed_packet_count, " system (0xA0)" + untimed);
    add(model.aiding_untimed_packet_count, " aiding (0x13)" + untimed);
    for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        add(model.gnss_untimed_packet_count[r], " GNSS receiver " + std::to_string(r) + untimed);
    const std::string order = timeOrderProblems(model);
    if (!order.empty())
        text += (text.empty() ? "" : ", ") + order;
    return text;
}

// The worker of one recording entry. It owns a share of the entry until it
// returns; the driver holds another until it has collected the task, so the
// entry is never released on this thread.
norv::CompositeResult loadDataFile(Analysis::Entry entry)
{
    Analysis::NorvAnalysisData& e = *entry;
    const std::shared_ptr<NORV_Data> model = e.data.empty() ? nullptr : e.data.front();
    const std::string path = model ? model->file_path : std::string();
    auto fail = [&e](std::string detail) {
        e.loadDetail = std::move(detail);
        e.state = Analysis::EntryState::Idle;
        return loadResult(false);
    };
    if (!model)
        return fail("nothing to load");
    try
    {
        if (e.stopRequested)
            throw LoadStopped();
        const bool opened = model->open(
            path, [&e](double percent) { e.progress = static_cast<float>(percent); }, &e.stopRequested);
        if (!opened)
            return fail(path + ": " + openFailure(path));
        // A file without one packet holds no recording: loading it is no success.
        if (model->valid_packet_count == 0)
            return fail(path + ": it holds no packet");
        const std::string problems = loadProblems(*model);
        e.loadDetail = problems.empty() ? std::string() : path + ": " + problems;
        // The summary, plot data, map tracks and the RTK page are made here,
        // off the frame thread; a stop is seen between them.
        const auto stage = [&e](void (*make)(const Analysis::Entry&), const Analysis::Entry& of) {
            if (e.stopRequested)
                throw LoadStopped();
            make(of);
        };
        stage(Analysis::calculateValidDataTimes, entry);
        e.setPackets = Summary::unkeptSetPackets(*model, [&e] {
            if (e.stopRequested)
                throw LoadStopped();
        });
        stage(Analysis::buildSummary, entry);
        stage(Analysis::buildPlots, entry);
        stage(Analysis::buildMapPaths, entry);
        stage(Analysis::buildRtkMapPage, entry);
        if (e.stopRequested)
            throw LoadStopped();
        e.state = Analysis::EntryState::Done;
        return loadResult(true);
    }
    catch (const LoadStopped&)
    {
        return fail("stopped");
    }
    catch (const recording::OpenStopped&)
    {
        return fail("stopped");
    }
    catch (const recording::RefusedRecording& refused)
    {
        return fail(refused.what()); // names the file already
    }
    catch (const std::exception& error)
    {
        return fail(path + ": " + error.what());
    }
}

Widget::Message loadNotice(int level, const char* title, const char* text, const std::string& detail)
{
    return Widget::Message(level, title, detail.empty() ? std::string(text) : std::string(text) + "\n" + detail);
}

// Polls a task; a worker that threw counts as finished (and failed).
bool collect(Utility::AsyncTask& task)
{
    uint32_t status = TaskBase::STATUS_IDLE;
    try
    {
        status = task.updateStatus();
    }
    catch (...)
    {
        status = TaskBase::STATUS_COMPLETE;
    }
    if (status != TaskBase::STATUS_COMPLETE)
        return false;
    task.setStatus(TaskBase::STATUS_IDLE);
    return true;
}

// A worker was started for the item and has not been collected yet.
template<class Item>
bool workerActive(const Item& entry)
{
    return entry.task && (entry.task->getStatus() != TaskBase::STATUS_IDLE || entry.task->future.valid());
}

} // namespace

bool Analysis::isCollected(const NorvAnalysisData& entry)
{
    const EntryState state = entry.state;
    return (state == EntryState::Done || state == EntryState::Failed) && !workerActive(entry);
}

namespace {

struct DriverNotices
{
    const char* start;
    const char* success;
    const char* failure;
};

constexpr DriverNotices DATA_NOTICES = {"Loading data file.", "Data file load complete.", "Data file load failed."};
constexpr DriverNotices SIMULATION_NOTICES = {"Starting Simulation.", "Simulation complete.", "Simulation failed."};
constexpr DriverNotices CONFIG_NOTICES = {"Loading config file.", "Config file load complete.", "Config file load failed."};

// What ties an item's start notice to its outcome's.
std::string progressIdentifier(const DriverNotices& notices, const void* item)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%s#%p", notices.start, item);
    return buffer;
}

// One pass of a driver over its list: starts a worker for each requested
// item and finishes each item whose worker has ended. `succeeded` runs the
// success actions and returns a warning detail (empty for none); `failed`
// runs after the failure notice.
// `admit` may hold a requested item back for a later pass.
template<class Item, class Worker, class Succeeded, class Failed, class Admit>
void drivePass(const std::vector<std::shared_ptr<Item>>& list, const DriverNotices& notices, const char* threadName,
               Worker worker, Succeeded succeeded, Failed failed, Admit admit)
{
    using State = Analysis::EntryState;
    for (const std::shared_ptr<Item>& item : list)
    {
        if (!item)
            continue;
        if (item->state == State::StartRequested)
        {
            if (!admit(item))
                continue;
            if (!item->task)
                item->task = new Utility::AsyncTask(item->taskId);
            else if (item->task->getStatus() != TaskBase::STATUS_IDLE)
            {
                item->state = State::Failed; // its previous worker is still running
                failed(item);
                continue;
            }
            item->state = State::Running;
            item->progress = 0.0f;
            item->loadDetail.clear();
            item->task->setStatus(TaskBase::STATUS_RUNNING);
            // Before the worker starts, so its own notices come after this one.
            Widget::Message start(Widget::Message::Plain, "Notice", notices.start);
            start.identifier = progressIdentifier(notices, item.get());
            Application::addNotification(std::move(start));
            item->task->future = std::async(std::launch::async, [held = item, worker, threadName]() mutable {
                Utility::Threads::SetName(threadName);
                auto result = worker(std::move(held));
                Application::requestFrame(); // the frame that collects it
                return result;
            });
            continue;
        }
        if (!item->task || !collect(*item->task))
            continue;
        // The outcome replaces the item's "…ing" notice.
        if (item->state == State::Done)
        {
            const std::string warning = succeeded(item);
            Widget::Message done = warning.empty()
                ? Widget::Message(Widget::Message::Success, "Success", notices.success)
                : loadNotice(Widget::Message::Warning, "Warning", notices.success, warning);
            done.identifier = progressIdentifier(notices, item.get());
            Application::addNotification(std::move(done));
        }
        else
        {
            Widget::Message failure = loadNotice(Widget::Message::Error, "Error", notices.failure, item->loadDetail);
            failure.identifier = progressIdentifier(notices, item.get());
            Application::addNotification(std::move(failure));
            item->state = State::Failed;
            failed(item);
        }
    }
}

// Removes the failed items that `removable` accepts, keeping the order of
// the others; those whose worker still runs are stopped and set aside.
template<class Item, class Removable>
void removeFailed(std::vector<std::shared_ptr<Item>>& list, std::vector<std::shared_ptr<Item>>& setAside,
                  Removable removable)
{
    auto gone = [&](const std::shared_ptr<Item>& item) {
        if (!item || item->state != Analysis::EntryState::Failed || !removable(*item))
            return false;
        if (workerActive(*item))
            setAside.push_back(item);
        return true;
    };
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
}

// Releases set-aside items whose worker has ended; their result is ignored.
template<class Item>
void releaseFinished(std::vector<std::shared_ptr<Item>>& setAside)
{
    auto finished = [](const std::shared_ptr<Item>& item) {
        return !item->task || item->task->getStatus() != TaskBase::STATUS_RUNNING || collect(*item->task);
    };
    setAside.erase(std::remove_if(setAside.begin(), setAside.end(), finished), setAside.end());
}

// The import of one configuration file into a new settings cache.
norv::CompositeResult importConfigFile(std::shared_ptr<Analysis::FilterConfig> config)
{
    Analysis::FilterConfig& c = *config;
    auto fail = [&c](std::string detail) {
        c.loadDetail = std::move(detail);
        c.state = Analysis::EntryState::Idle;
        return loadResult(false);
    };
    try
    {
        auto cache = std::make_shared<Device::Config>();
        norv::CompositeResult result = Widget::ImportConfig::startJsonImport(c.fileDetails, cache.get(), true);
        // Nothing imported (an empty or invalid document) is no configuration either.
        if (result.empty() || Widget::ImportExportResult::anyErrors(result))
            return fail(c.fileDetails.filePath + (result.empty() ? ": the file holds no settings"
                                                                 : ": some settings could not be imported"));
        c.deviceConfig = std::move(cache);
        c.state = Analysis::EntryState::Done;
        return loadResult(true);
    }
    catch (const std::exception& error)
    {
        return fail(c.fileDetails.filePath + ": " + error.what());
    }
}

// The stored roll, pitch and yaw of a record type, if the cache holds one.
template<class T>
bool storedRotation(Device::Config& cache, float (&rotation)[3])
{
    bool found = false;
    cache.visitConfig(T::DESCRIPTOR, 0, [&](const Device::Config::ConfigDataState& stored) {
        const T* value = std::any_cast<T>(&stored.value);
        if (!value)
            return;
        rotation[0] = value->roll;
        rotation[1] = value->pitch;
        rotation[2] = value->yaw;
        found = true;
    });
    return found;
}

} // namespace

void Analysis::dataFileStateMachine()
{
    drivePass(dataFiles, DATA_NOTICES, "TL Data Load", loadDataFile,
              [this](const Entry& entry) {
                  // The worker built the plots, the tracks and the RTK page.
                  if (entry == currentDataFile)
                      rtkMapView.setContents(entry->rtkMapHtml);
                  return entry->loadDetail;
              },
              [this](const Entry& entry) {
                  entry->data.clear();
                  // A failed load leaves the list: the last number given goes
                  // back, so that the numbers follow what is listed. Numbers of
                  // files that were listed are never given again.
                  if (entry->kind == EntryKind::Recording && entry->fileNumber == fileCounter - 1)
                      --fileCounter;
              },
              [](const Entry&) { return true; });
    removeFailed(dataFiles, m_stoppingEntries,
                 [](const NorvAnalysisData& e) { return e.kind == EntryKind::Recording; });
    releaseFinished(m_stoppingEntries);
}

void Analysis::configurationFileStateMachine()
{
    drivePass(configurations, CONFIG_NOTICES, "TL Config Load", importConfigFile,
              [this](const std::shared_ptr<FilterConfig>& config) {
                  float rotation[3];
                  if (config->deviceConfig &&
                      (storedRotation<norv::commands_tnv::Sensor2VehicleTransformEuler>(*config->deviceConfig, rotation) ||
                       storedRotation<norv::commands_filter::SensorToVehicleRotationEuler>(*config->deviceConfig,
                                                                                           rotation)))
                      std::copy(std::begin(rotation), std::end(rotation), std::begin(imuRotation));
                  return std::string();
              },
              [](const std::shared_ptr<FilterConfig>&) {}, [](const std::shared_ptr<FilterConfig>&) { return true; });
    removeFailed(configurations, m_stoppingConfigs, [](const FilterConfig&) { return true; });
    releaseFinished(m_stoppingConfigs);
}

void Analysis::simulationFileStateMachine()
{
    // A run taken off the list keeps the slot until its worker has ended:
    // runs never overlap on one simulation object.
    if (simulationRunning)
    {
        auto going = [](const Entry& e) {
            return e && e->kind == EntryKind::SimulationResult && workerActive(*e);
        };
        if (std::none_of(simulationResults.begin(), simulationResults.end(), going) &&
            std::none_of(m_stoppingEntries.begin(), m_stoppingEntries.end(), going))
            simulationRunning = false;
    }
    auto worker = [this](Entry entry) {
        NorvAnalysisData& e = *entry;
        bool ok = false;
        try
        {
            ok = runSimulation(entry);
            if (ok && !e.stopRequested)
            {
                // Off the frame thread, like a load's.
                buildPlots(entry);
                buildMapPaths(entry);
                buildRtkMapPage(entry);
            }
        }
        catch (const RunStopped&)
        {
            e.loadDetail = "stopped";
        }
        catch (const std::exception& error)
        {
            e.loadDetail = error.what();
            Application::logError("%s: %s", e.name.c_str(), error.what());
        }
        catch (...)
        {
            e.loadDetail = "the simulation ended with an unknown error";
            Application::logError("%s: %s", e.name.c_str(), e.loadDetail.c_str());
        }
        // A failed run always says why, where its result is shown too.
        if (!(ok && !e.stopRequested) && e.loadDetail.empty())
            e.loadDetail = e.stopRequested ? "stopped" : "the simulation library ended the run without saying why";
        e.state = ok && !e.stopRequested ? EntryState::Done : EntryState::Idle;
        return loadResult(ok);
    };
    drivePass(simulationResults, SIMULATION_NOTICES, "TL Simulation", worker,
              [this](const Entry& entry) {
                  simulationRunning = false;
                  if (entry == currentResult)
                      rtkMapView.setContents(entry->rtkMapHtml);
                  // A replay over times that went back, or one that left IMU
                  // data out or bridged it, says so.
                  const NORV_Data* result = entry->data.size() > 1 ? entry->data[1].get() : nullptr;
                  const std::string order = result ? timeOrderProblems(*result) : std::string();
                  const std::string imu   = result ? replayProblems(*result) : std::string();
                  std::string text;
                  if (!order.empty())
                      text = "the recording held " + order;
                  if (!imu.empty())
                      text += (text.empty() ? "the replay: " : "; the replay: ") + imu;
                  return text.empty() ? text : entry->name + ": " + text;
              },
              [this](const Entry&) { simulationRunning = false; },
              [this](const Entry&) {
                  if (simulationRunning)
                      return false;
                  simulationRunning = true;
                  return true;
              });
}

void Analysis::setAsideRunning(const std::vector<Entry>& removed)
{
    for (const Entry& e : removed)
    {
        if (!e || !workerActive(*e))
            continue;
        e->stopRequested = true;
        m_stoppingEntries.push_back(e);
    }
}

void Analysis::stopAllWorkers()
{
    auto stop = [](const std::vector<Entry>& list) {
        for (const Entry& e : list)
            if (e)
                e->stopRequested = true;
    };
    stop(dataFiles);
    stop(m_stoppingEntries);
    stop(simulationResults);
    auto wait = [](const auto& list) {
        for (const auto& item : list)
            if (item && item->task && item->task->future.valid())
                item->task->future.wait();
    };
    wait(dataFiles);
    wait(m_stoppingEntries);
    wait(simulationResults);
    wait(configurations);
    wait(m_stoppingConfigs);
}

void Analysis::calculateValidDataTimes(const Entry& entry)
{
    if (!entry || entry->data.empty() || !entry->data.front())
        return;
    NORV_Data& model = *entry->data.front();
    struct Source
    {
        size_t                                      samples;
        std::function<bool(int, double&, bool)> at;
    };
    auto samples = [](size_t shared, size_t own) { return shared != 0 ? shared : own; };
    std::vector<Source> sources;
    sources.push_back({samples(model.sensor_shared_gps_timestamp.entries.size(), model.sensor_gps_timestamp.entries.size()),
                       [&model](int i, double& t, bool strict) { return model.sensor_valid_absolute_time_at_index(i, t, strict); }});
    sources.push_back({samples(model.filter_shared_gps_timestamp.entries.size(), model.filter_timestamp.entries.size()),
                       [&model](int i, double& t, bool strict) { return model.filter_valid_absolute_time_at_index(i, t, strict); }});
    for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        sources.push_back({samples(model.gnss_shared_gps_timestamp[r].entries.size(), model.gnss_gps_time[r].entries.size()),
                           [&model, r](int i, double& t, bool strict) {
                               return model.gnss_valid_absolute_time_at_index(GNSSID(r), i, t, strict);
                           }});
    const auto source = std::find_if(sources.begin(), sources.end(), [](const Source& s) { return s.samples > 1; });
    if (source == sources.end())
        return;
    const int last = static_cast<int>(source->samples) - 1;
    double    time = 0.0;
    if (source->at(0, time, false))
        entry->validTimeStart = time;
    if (source->at(last, time, false))
        entry->validTimeEnd = time;
    for (int i = 0; i <= last; ++i)
        if (source->at(i, time, true))
        {
            entry->validTimeStart = time;
            break;
        }
    for (int i = last; i >= 0; --i)
        if (source->at(i, time, true))
        {
            entry->validTimeEnd = time;
            break;
        }
}

} // namespace View
