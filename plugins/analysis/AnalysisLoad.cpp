// Background loading of recordings: the per-frame driver that starts and
// collects the load workers, the workers themselves and the time window of a
// loaded recording.
#include "app/notifications.h"
#include "app/threads.h"
#include "plugins/analysis/Analysis.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::string("it cannot be opened (") + std::strerror(errno) + ")";
    ::close(fd);
    return "it could not be read";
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
    auto add = [&text](uint64_t n, const char* what) {
        if (n == 0)
            return;
        text += text.empty() ? "" : ", ";
        text += std::to_string(n) + what;
    };
    add(badPackets, " packets failed their checksum");
    add(skipped, " bytes skipped");
    add(model.cut_tail_size, " bytes cut off at the end of the file");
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
        const bool opened = model->open(path, [&e](double percent) {
            if (e.stopRequested)
                throw LoadStopped();
            e.progress = static_cast<float>(percent);
        });
        if (!opened)
            return fail(path + ": " + openFailure(path));
        const std::string problems = loadProblems(*model);
        e.loadDetail = problems.empty() ? std::string() : path + ": " + problems;
        e.state = Analysis::EntryState::Done;
        return loadResult(true);
    }
    catch (const LoadStopped&)
    {
        return fail("stopped");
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

// A model may be read by the frame thread: its worker is collected.
bool workerActive(const Analysis::NorvAnalysisData& entry)
{
    return entry.task && (entry.task->getStatus() != TaskBase::STATUS_IDLE || entry.task->future.valid());
}

} // namespace

bool Analysis::isCollected(const NorvAnalysisData& entry)
{
    const EntryState state = entry.state;
    return (state == EntryState::Done || state == EntryState::Failed) && !workerActive(entry);
}

void Analysis::dataFileStateMachine()
{
    for (const Entry& entry : dataFiles)
    {
        if (!entry)
            continue;
        if (entry->state == EntryState::StartRequested)
        {
            if (!entry->task)
                entry->task = new Utility::AsyncTask(entry->taskId);
            else if (entry->task->getStatus() != TaskBase::STATUS_IDLE)
            {
                entry->state = EntryState::Failed; // its previous worker is still running
                continue;
            }
            entry->state = EntryState::Running;
            entry->progress = 0.0f;
            entry->loadDetail.clear();
            entry->task->setStatus(TaskBase::STATUS_RUNNING);
            entry->task->future = std::async(std::launch::async, [worker = entry]() mutable {
                Utility::Threads::SetName("TL Data Load");
                return loadDataFile(std::move(worker));
            });
            Application::addNotification(Widget::Message(Widget::Message::Plain, "Notice", "Loading data file."));
            continue;
        }
        if (!entry->task || !collect(*entry->task))
            continue;
        if (entry->state == EntryState::Done)
        {
            calculateValidDataTimes(entry);
            // [plotData: the entry's plots and RTK map page are built here]
            if (entry == currentDataFile)
                rtkMapView.setContents(entry->rtkMapHtml);
            if (entry->loadDetail.empty())
                Application::addNotification(
                    Widget::Message(Widget::Message::Success, "Success", "Data file load complete."));
            else
                Application::addNotification(loadNotice(Widget::Message::Warning, "Warning",
                                                        "Data file load complete.", entry->loadDetail));
        }
        else
        {
            Application::addNotification(
                loadNotice(Widget::Message::Error, "Error", "Data file load failed.", entry->loadDetail));
            entry->state = EntryState::Failed;
            entry->data.clear();
        }
    }
    std::vector<Entry> failed;
    auto gone = [&failed](const Entry& e) {
        if (!e || e->kind != EntryKind::Recording || e->state != EntryState::Failed)
            return false;
        failed.push_back(e);
        return true;
    };
    dataFiles.erase(std::remove_if(dataFiles.begin(), dataFiles.end(), gone), dataFiles.end());
    setAsideRunning(failed);
    releaseStoppedEntries();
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

void Analysis::releaseStoppedEntries()
{
    // Its result is ignored: no notice for an entry that left its list.
    auto finished = [](const Entry& e) {
        return !e->task || e->task->getStatus() != TaskBase::STATUS_RUNNING || collect(*e->task);
    };
    m_stoppingEntries.erase(std::remove_if(m_stoppingEntries.begin(), m_stoppingEntries.end(), finished),
                            m_stoppingEntries.end());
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
    for (const auto* list : {&dataFiles, &m_stoppingEntries, &simulationResults})
        for (const Entry& e : *list)
            if (e && e->task && e->task->future.valid())
                e->task->future.wait();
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
