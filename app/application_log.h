// The application's log: printf-style functions that feed the protocol
// library's logging, the sink that prints each message with the time of day
// and level, and the start-up rotation and redirection of the log file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Application {

void logFatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace Log {

constexpr size_t      ROTATE_FILES = 10;                 // rotated files kept
constexpr const char* LOG_FOLDER   = "logs";
constexpr const char* LOG_FILE     = "console_log.txt";

// "HH:MM:SS.mmm LEVEL message"; every further line of the message is
// indented so that a reader can tell where one message ends. A trailing
// newline of the message is dropped; the result ends with one newline.
std::string formatLine(uint8_t level, const std::string& message, uint64_t msSinceMidnight);

// Installs the sink in the protocol logging: messages up to `level` (debug at
// most; trace is always dropped) are written to `out` (standard output by
// default) under one lock.
void installSink(uint8_t level = 5, FILE* out = nullptr);

// The log file inside a configuration folder: <config>/logs/console_log.txt.
std::filesystem::path logFilePath(const std::filesystem::path& configDirectory);

// Rotates an existing non-empty log by renaming (console_log.1.txt is the
// newest old one, at most ROTATE_FILES kept). False with `error` set when the
// folder cannot be made or a name cannot move.
bool rotateLogFile(const std::filesystem::path& logFile, std::string* error = nullptr);

// Rotates the log, then points standard output and standard error at a
// fresh file in its place, made by the one writer (links as it follows them;
// a refused or failed open leaves the streams and any file as they were).
// Called once by the backend at start-up.
bool redirectStandardStreams(const std::filesystem::path& logFile, std::string* error = nullptr);

// The program's log at start-up: standard output and error redirected to
// logFilePath(configDirectory). Where there is no such folder (empty) or the
// file is refused or fails, the log stays on standard output, the reason is
// logged and a notification says so. False then.
bool startLogFile(const std::filesystem::path& configDirectory);

} // namespace Log
} // namespace Application
