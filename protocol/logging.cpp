#include "protocol/logging.h"

#include <atomic>

namespace {
// Atomics so that a sink installed while device threads run is seen whole.
std::atomic<velmora_logging_callback_t> g_callback{nullptr};
std::atomic<uint8_t>                    g_level{VELMORA_LOGGING_LEVEL_OFF};
std::atomic<void*>                      g_user{nullptr};
} // namespace

void velmora_logging_init(velmora_logging_callback_t callback, uint8_t level, void* user)
{
    g_user.store(user);
    g_level.store(level);
    g_callback.store(callback);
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
}

const char* velmora_logging_level_name(uint8_t level)
{
    static const char* const NAMES[] = {"OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE"};
    static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == VELMORA_LOGGING_LEVEL_TRACE + 1, "one name per level");
    return level <= VELMORA_LOGGING_LEVEL_TRACE ? NAMES[level] : "INVALID";
}
