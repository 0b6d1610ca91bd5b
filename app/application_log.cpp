/*
 * Carries printf-style messages through the protocol library's logging to one output stream, and
 * prepares the file behind that stream. A log function hands its arguments to the library, which
 * calls the installed sink; the sink formats the text, adds time and level, and writes under a
 * lock. The stream pointer is shared by installSink and the sink, so both take that lock.
 * Redirection works a level below, on the descriptors of standard output and error, so a sink
 * without its own stream follows it.
 */
#include "app/application_log.h"

#include "app/file_replace.h"
#include "protocol/logging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace Application {

namespace {

// Guards g_sinkOut and keeps lines from different threads whole.
std::mutex g_sinkLock;
// Null means standard output, chosen anew for each message. The stream is not owned: a caller that
// passes one must keep it open while messages can arrive.
FILE*      g_sinkOut = nullptr;

void logV(uint8_t level, const char* fmt, va_list args) { velmora_logging_log_v(level, fmt, args); }

uint64_t msSinceLocalMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same clock reading as the seconds, so the two cannot disagree at a second's
    // edge.
    const uint64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec)) * 1000 + ms;
}

void sinkCallback(void* /*user*/, uint8_t level, const char* fmt, va_list args)
{
    if (level >= VELMORA_LOGGING_LEVEL_TRACE || level == VELMORA_LOGGING_LEVEL_OFF)
        return;
    std::vector<char> text(512);
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for a
    // second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(text.data(), text.size(), fmt, copy);
    va_end(copy);
    if (n < 0)
        return;
    // n leaves out the terminating zero: a message of 512 characters does not fit in 512 bytes and
    // is formatted again into 513.
    if (static_cast<size_t>(n) >= text.size())
    {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, args);
    }
    const std::string line = Log::formatLine(level, std::string(text.data(), static_cast<size_t>(n)), msSinceLocalMidnight());

    // Formatting is done before the lock is taken, so slow messages do not hold up other threads;
    // two lines may land slightly out of time order.
    std::lock_guard<std::mutex> lock(g_sinkLock);
    FILE* out = g_sinkOut ? g_sinkOut : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

} // namespace

#define TL_DEFINE_LOG_FUNCTION(name, level) \
    void name(const char* fmt, ...)         \
    {                                       \
        va_list args;                       \
        va_start(args, fmt);                \
        logV(level, fmt, args);             \
        va_end(args);                       \
    }

TL_DEFINE_LOG_FUNCTION(logFatal, VELMORA_LOGGING_LEVEL_FATAL)
TL_DEFINE_LOG_FUNCTION(logError, VELMORA_LOGGING_LEVEL_ERROR)
TL_DEFINE_LOG_FUNCTION(logWarning, VELMORA_LOGGING_LEVEL_WARN)
TL_DEFINE_LOG_FUNCTION(logInfo, VELMORA_LOGGING_LEVEL_INFO)
TL_DEFINE_LOG_FUNCTION(logDebug, VELMORA_LOGGING_LEVEL_DEBUG)

#undef TL_DEFINE_LOG_FUNCTION

namespace Log {

std::string formatLine(uint8_t level, const std::string& message, uint64_t msSinceMidnight)
{
    char stamp[32];
    // 3723004 ms gives 01:02:03.004; the remainder by 24 wraps values of a day or more.
    std::snprintf(stamp, sizeof(stamp), "%02u:%02u:%02u.%03u ", unsigned(msSinceMidnight / 3600000 % 24),
                  unsigned(msSinceMidnight / 60000 % 60), unsigned(msSinceMidnight / 1000 % 60),
                  unsigned(msSinceMidnight % 1000));
    std::string line = stamp;
    line += velmora_logging_level_name(level);
    line += ' ';
    // Continuation lines line up under the message text.
    const std::string indent(line.size(), ' ');

    // Only line ends at the very end are cut, so "a\nb\r\n" keeps its inner break and b is
    // indented. An empty message still yields its time and level.
    size_t end = message.size();
    while (end > 0 && (message[end - 1] == '\n' || message[end - 1] == '\r'))
        --end;
    for (size_t i = 0; i < end; ++i)
    {
        line += message[i];
        if (message[i] == '\n')
            line += indent;
    }
    line += '\n';
    return line;
}

void installSink(uint8_t level, FILE* out)
{
    {
        // The stream is set before the callback is installed, so the first message already finds
        // it. The inner scope frees the lock before the library is called, since the mutex is not
        // recursive and the sink takes it too.
        std::lock_guard<std::mutex> lock(g_sinkLock);
        g_sinkOut = out;
    }
    if (level > VELMORA_LOGGING_LEVEL_DEBUG)
        level = VELMORA_LOGGING_LEVEL_DEBUG;
    velmora_logging_init(&sinkCallback, level, nullptr);
}

std::filesystem::path logFilePath(const std::filesystem::path& configDirectory)
{
    return configDirectory / LOG_FOLDER / LOG_FILE;
}

namespace {

// console_log.txt -> console_log.<n>.txt beside it.
std::filesystem::path rotatedName(const std::filesystem::path& logFile, size_t n)
{
    return logFile.parent_path() / (logFile.stem().string() + "." + std::to_string(n) + logFile.extension().string());
}

} // namespace

bool rotateLogFile(const std::filesystem::path& logFile, std::string* error)
{
    if (!Utility::FileSystem::makeFolders(logFile.parent_path(), error))
        return false;
    // Only names move: a rename never writes what a link points at.
    struct stat current {};
    // An empty log stays where it is, so starts that wrote nothing do not push older logs out.
    if (::stat(logFile.c_str(), &current) != 0 || current.st_size == 0)
        return true;
    // Works from the oldest name down so that each target has already been vacated: with .1 and .2
    // present, .2 becomes .3, then .1 becomes .2, and the live log becomes .1 last. A failure on
    // the way therefore leaves the live log under its own name.
    for (size_t n = ROTATE_FILES; n >= 1; --n)
    {
        const std::filesystem::path from = n == 1 ? logFile : rotatedName(logFile, n - 1);
        struct stat                 there {};
        // A gap in the numbering is skipped. lstat looks at the link itself, so a link whose
        // target is gone still moves.
        if (::lstat(from.c_str(), &there) != 0)
            continue;
        std::string why;
        if (!Utility::FileSystem::renameEntry(from, rotatedName(logFile, n), &why))
        {
            if (error)
                *error = "cannot rotate the log: " + why;
            return false;
        }
    }
    return true;
}

bool redirectStandardStreams(const std::filesystem::path& logFile, std::string* error)
{
    if (!rotateLogFile(logFile, error))
        return false;
    // A fresh file through the one writer's link rule, in the log's place
    // at once; standard output and error become it.
    Utility::FileSystem::StreamingFile file;
    std::string                        why;
    if (!file.open(logFile, Utility::FileSystem::NewFileMode::Default, &why) || !file.begin(&why))
    {
        if (error)
            *error = "cannot redirect output: " + why;
        return false;
    }
    ::fcntl(file.descriptor(), F_SETFL, O_APPEND); // processes sharing it add, never overwrite
    // Text still buffered belongs to the old destination and must leave before the descriptors
    // change.
    std::fflush(stdout);
    std::fflush(stderr);
    if (::dup2(file.descriptor(), STDOUT_FILENO) < 0 || ::dup2(file.descriptor(), STDERR_FILENO) < 0)
    {
        if (error)
            *error = std::string("cannot redirect output to ") + logFile.string() + ": " + std::strerror(errno);
        return false;
    }
    // The two duplicates keep the file open. They share its append flag, which is why setting it
    // once was enough.
    file.close();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    return true;
}

} // namespace Log
} // namespace Application
