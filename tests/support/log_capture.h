// The host log at info level, captured in a temporary file while this object
// lives, so that a test can read back what was logged.
#pragma once

#include "app/application_log.h"
#include "protocol/logging.h"

#include <cstdio>
#include <string>

namespace tltest {

class LogCapture
{
public:
    LogCapture() : m_file(std::tmpfile()) { Application::Log::installSink(VELMORA_LOGGING_LEVEL_INFO, m_file); }
    ~LogCapture()
    {
        velmora_logging_init(nullptr, 0, nullptr);
        std::fclose(m_file);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text()
    {
        std::fflush(m_file);
        std::rewind(m_file);
        std::string all;
        char buf[512];
        while (std::fgets(buf, sizeof(buf), m_file))
            all += buf;
        return all;
    }

private:
    FILE* m_file;
};

} // namespace tltest
