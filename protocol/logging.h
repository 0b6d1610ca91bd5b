// Process-wide log sink of the protocol library. The library formats nothing:
// it hands level, format and arguments to the sink the application installs.
#pragma once

#include <cstdarg>
#include <cstdint>

enum velmora_logging_level_t : uint8_t
{
    VELMORA_LOGGING_LEVEL_OFF   = 0,
    VELMORA_LOGGING_LEVEL_FATAL = 1,
    VELMORA_LOGGING_LEVEL_ERROR = 2,
    VELMORA_LOGGING_LEVEL_WARN  = 3,
    VELMORA_LOGGING_LEVEL_INFO  = 4,
    VELMORA_LOGGING_LEVEL_DEBUG = 5,
    VELMORA_LOGGING_LEVEL_TRACE = 6,
};

using velmora_logging_callback_t = void (*)(void* user, uint8_t level, const char* fmt, va_list args);

// Installs the sink. Call once at start-up, before other threads log.
void velmora_logging_init(velmora_logging_callback_t callback, uint8_t level, void* user);

velmora_logging_callback_t velmora_logging_callback();
uint8_t                    velmora_logging_level();
void*                      velmora_logging_user_data();

// Passes the message on when a sink is installed and level <= the configured level.
void velmora_logging_log(uint8_t level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void velmora_logging_log_v(uint8_t level, const char* fmt, va_list args);

// Five-character padded name ("WARN ", "INFO ", ...), "INVALID" for unknown levels.
const char* velmora_logging_level_name(uint8_t level);

#define VELMORA_LOG_FATAL(...) velmora_logging_log(VELMORA_LOGGING_LEVEL_FATAL, __VA_ARGS__)
#define VELMORA_LOG_ERROR(...) velmora_logging_log(VELMORA_LOGGING_LEVEL_ERROR, __VA_ARGS__)
#define VELMORA_LOG_WARN(...)  velmora_logging_log(VELMORA_LOGGING_LEVEL_WARN, __VA_ARGS__)
#define VELMORA_LOG_INFO(...)  velmora_logging_log(VELMORA_LOGGING_LEVEL_INFO, __VA_ARGS__)
#define VELMORA_LOG_DEBUG(...) velmora_logging_log(VELMORA_LOGGING_LEVEL_DEBUG, __VA_ARGS__)
#define VELMORA_LOG_TRACE(...) velmora_logging_log(VELMORA_LOGGING_LEVEL_TRACE, __VA_ARGS__)
