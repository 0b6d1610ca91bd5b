#include "protocol/logging.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {
// Atomics so that a sink installed while device threads run is seen whole.
std::atomic<velmora_logging_callback_t> g_callback{nullptr};
std::atomic<uint8_t>                    g_level{VELMORA_LOGGING_LEVEL_OFF};
std::atomic<void*>                      g_user{nullptr};

// Lines logged before the first sink came (a refused log file is told
// before the sink can be installed): kept, and written when it comes.
constexpr size_t                        EARLY_LINES = 256;
std::mutex                              g_earlyLock;
bool                                    g_sinkCame = false;
std::vector<std::pair<uint8_t, std::string>> g_early;
size_t                                  g_earlyDropped = 0;

void callWith(velmora_logging_callback_t callback, void* user, uint8_t level, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    callback(user, level, fmt, args);
    va_end(args);
}

// False once a sink came: what no sink takes then is dropped, as asked.
bool keepEarly(uint8_t level, const char* fmt, va_list args)
{
    std::lock_guard<std::mutex> lock(g_earlyLock);
    if (g_sinkCame)
        return false;
    // The first lines are kept: what comes later is only counted.
    if (g_early.size() == EARLY_LINES)
    {
        ++g_earlyDropped;
        return true;
    }
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0)
        return true;
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.pop_back();
    g_early.emplace_back(level, std::move(text));
    return true;
}
} // namespace

void velmora_logging_init(velmora_logging_callback_t callback, uint8_t level, void* user)
{
    std::lock_guard<std::mutex> lock(g_earlyLock);
    g_user.store(user);
    g_level.store(level);
    g_callback.store(callback);
    if (!callback || g_sinkCame)
        return;
    g_sinkCame = true;
    for (const auto& [early, text] : g_early)
        if (early <= level)
            callWith(callback, user, early, "%s", text.c_str());
    if (g_earlyDropped)
        callWith(callback, user, VELMORA_LOGGING_LEVEL_WARN, "%zu more lines logged before the log was set up are lost",
                 g_earlyDropped);
    g_early.clear();
}

velmora_logging_callback_t velmora_logging_callback() { return g_callback.load(); }
uint8_t velmora_logging_level() { return g_level.load(); }
void* velmora_logging_user_data() { return g_user.load(); }

void velmora_logging_log(uint8_t level, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    velmora_logging_log_v(level, fmt, args);
    va_end(args);
}

void velmora_logging_log_v(uint8_t level, const char* fmt, va_list args)
{
    velmora_logging_callback_t callback = g_callback.load();
    if (callback && level <= g_level.load())
        callback(g_user.load(), level, fmt, args);
    else if (!callback && level != VELMORA_LOGGING_LEVEL_OFF && level < VELMORA_LOGGING_LEVEL_TRACE)
        keepEarly(level, fmt, args);
}

const char* velmora_logging_level_name(uint8_t level)
{
    static const char* const NAMES[] = {"OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE"};
    static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == VELMORA_LOGGING_LEVEL_TRACE + 1, "one name per level");
    return level <= VELMORA_LOGGING_LEVEL_TRACE ? NAMES[level] : "INVALID";
}
