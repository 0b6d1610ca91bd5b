/*
 * Writes a device's received bytes to a file while other threads read the progress from atomics. A
 * recording goes through open(), optionally writeImage(), then start(); append() adds bytes until
 * stop() closes the file, and abandon() drops a file that never started. m_recording spans the
 * whole recording, while m_taking is append()'s own gate and falls first. The rate thread derives
 * m_rate from m_size, and the format functions turn the figures into status text.
 */
#include "device/device_recording.h"

#include "app/application_log.h"
#include "app/threads.h"

#include <cinttypes>
#include <cstdio>

namespace Device {

namespace {

// The steady clock does not jump when the system time is set, so differences of these values are
// real elapsed time.
int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t steadyMs() { return steadyNs() / 1000000; }

constexpr auto RATE_PERIOD = std::chrono::seconds(1);

} // namespace

std::string formatRecordingDuration(float seconds)
{
    // The cast drops the fraction and the divisions below drop remainders: 3725.9 becomes 3725,
    // shown as "1 hour(s), 2 min".
    const int s = static_cast<int>(seconds);
    char text[100];
    if (s < 60)
        std::snprintf(text, sizeof(text), "%d sec", s);
    else if (s < 3600)
        std::snprintf(text, sizeof(text), "%d min, %d sec", s / 60, s % 60);
    else
        std::snprintf(text, sizeof(text), "%d hour(s), %d min", s / 3600, (s % 3600) / 60);
    return text;
}

std::string formatRecordingRate(float bytesPerSecond)
{
    char text[100];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(bytesPerSecond * 0.001f));
    return text;
}

std::string formatRecordingSize(uint64_t n)
{
    char text[100];
    // Units are decimal. kB are cut, not rounded (999999 gives "999 kB"); MB and GB are rounded to
    // one decimal (2340000 gives "2.3 MB").
    if (n <= 9999)
        std::snprintf(text, sizeof(text), "%" PRIu64 " bytes", n);
    else if (n <= 999999)
        std::snprintf(text, sizeof(text), "%" PRIu64 " kB", n / 1000);
    else if (n <= 999999999)
        std::snprintf(text, sizeof(text), "%.1f MB", static_cast<double>(static_cast<float>(n) / 1000000.0f));
    else
        std::snprintf(text, sizeof(text), "%.1f GB", static_cast<double>(static_cast<float>(n) / 1000000000.0f));
    return text;
}

std::string formatRecordingStatus(float seconds, float bytesPerSecond, uint64_t bytes)
{
    return "Duration:  " + formatRecordingDuration(seconds) + "\nRate:           " + formatRecordingRate(bytesPerSecond) +
           " kB/s" + "\nFile Size:   " + formatRecordingSize(bytes);
}

RawRecording::~RawRecording()
{
    stop();
    m_file.abandon();
}

bool RawRecording::open(const std::string& path, std::string* error)
{
    m_file.abandon();
    m_fileName = path;
    return m_file.open(path, Utility::FileSystem::NewFileMode::Default, error);
}

bool RawRecording::writeImage(const uint8_t* data, size_t length)
{
    return m_file.write(data, length);
}

void RawRecording::abandon()
{
    m_file.abandon();
}

bool RawRecording::start(std::string* error)
{
    if (!m_file.begin(error))
        return false;
    if (m_rateThread.joinable()) // a thread left from a recording that stopped without us
    {
        m_stopRateThread = true;
        m_rateWake.notify_all();
        m_rateThread.join();
    }
    // Must be false before the thread exists, or its loop would end without measuring.
    m_stopRateThread = false;
    m_failed = false;
    m_rate = 0.0;
    m_rateThread = std::thread(&RawRecording::rateThreadMain, this);
    m_size = 0;
    m_startNs = steadyNs();
    m_paused.store(false, std::memory_order_release);
    // Last: the receive hook takes bytes from here on.
    m_recording.store(true, std::memory_order_release);
    // Pairs with the acquire load in append(): a hook that sees true also sees the zeroed size and
    // the cleared flags.
    m_taking.store(true, std::memory_order_release);
    return true;
}

// True means "no new write error", not "written": bytes that arrive while paused, stopped or after
// a failure are dropped and still give true.
bool RawRecording::append(const uint8_t* data, size_t length)
{
    if (!m_taking.load(std::memory_order_acquire) || !m_recording.load(std::memory_order_acquire) ||
        m_paused.load(std::memory_order_acquire) || m_failed.load(std::memory_order_relaxed) || !m_file.isOpen())
        return true;
    if (!m_file.write(data, length))
    {
        // Count only what reached the file; the owner stops the recording.
        m_failed.store(true, std::memory_order_release);
        return false;
    }
    m_size.fetch_add(length, std::memory_order_relaxed);
    return true;
}

bool RawRecording::stop()
{
    if (!m_recording.load(std::memory_order_acquire))
        return true;
    m_taking.store(false, std::memory_order_release);
    m_stopRateThread = true;
    {
        // Taken so that the wake-up cannot fall between the thread's test
        // of the flag and its wait.
        std::lock_guard<std::mutex> lock(m_rateLock);
    }
    m_rateWake.notify_all();
    // A thread cannot join itself, hence the id test.
    if (m_rateThread.joinable() && m_rateThread.get_id() != std::this_thread::get_id())
        m_rateThread.join();
    // Reset after the join: the rate thread subtracts unsigned sizes, and a drop to 0 under it
    // would wrap to a huge rate.
    m_size = 0;
    m_recording.store(false, std::memory_order_release);
    m_paused.store(false, std::memory_order_release);
    m_rate = 0.0;
    return m_file.close();
}

// Counts the bytes append() wrote since start(); those of writeImage() are not included.
uint64_t RawRecording::size() const
{
    return isRecording() ? m_size.load(std::memory_order_relaxed) : 0;
}

float RawRecording::rate() const
{
    if (!isRecording() || isPaused())
        return 0.0f;
    return static_cast<float>(m_rate.load(std::memory_order_relaxed));
}

float RawRecording::durationSec() const
{
    if (!isRecording())
        return 0.0f;
    // Pauses count too, since setPaused() leaves the start time alone.
    const int64_t ms = (steadyNs() - m_startNs.load(std::memory_order_relaxed)) / 1000000;
    return static_cast<float>(static_cast<double>(ms) * 0.001);
}

std::string RawRecording::statusString() const
{
    if (!isRecording())
        return "Not recording";
    if (isPaused())
        return "Recording Paused";
    return formatRecordingStatus(durationSec(), rate(), size());
}

void RawRecording::rateThreadMain()
{
    Utility::Threads::SetName("TL Dev Rec Rate");
    int64_t  previousMs = steadyMs();
    uint64_t previousSize = 0;
    std::unique_lock<std::mutex> lock(m_rateLock);
    while (!m_stopRateThread)
    {
        const int64_t  nowMs = steadyMs();
        const uint64_t size = m_size.load(std::memory_order_relaxed);
        // Example: 50000 new bytes in 1000 ms give 50000 / 1.0 = 50000 bytes per second.
        const int64_t  elapsedMs = nowMs - previousMs;
        // The first measurement comes at once and has no elapsed time.
        m_rate = elapsedMs > 0 ? static_cast<double>(size - previousSize) / (static_cast<double>(elapsedMs) * 0.001) : 0.0;
        // Releases the lock while waiting. The predicate ignores spurious wake-ups, so only stop
        // or the full period ends the wait.
        m_rateWake.wait_for(lock, RATE_PERIOD, [this] { return m_stopRateThread.load(); });
        previousMs = nowMs;
        previousSize = size;
    }
}

} // namespace Device
