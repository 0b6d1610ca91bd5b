/*
 * Exercises the logger's sink hand-over, level filter and level names. A capturing sink formats
 * the lines it receives and stores them with their level in a Captured, which the test passes as
 * the user pointer and compares afterwards.
 */
#include "protocol/logging.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Captured
{
    std::vector<std::pair<uint8_t, std::string>> lines;
};

void captureSink(void* user, uint8_t level, const char* fmt, va_list args)
{
    char text[256];
    std::vsnprintf(text, sizeof(text), fmt, args);
    static_cast<Captured*>(user)->lines.emplace_back(level, text);
}

// A line logged before the first sink waits for it (a refused log file is
// told before the sink is installed); then the level filters.
TEST(Logging, ALineBeforeTheFirstSinkWaitsForItThenLevelFilters)
{
    velmora_logging_init(nullptr, VELMORA_LOGGING_LEVEL_TRACE, nullptr);
    velmora_logging_log(VELMORA_LOGGING_LEVEL_ERROR, "early %d", 1); // no sink: must not crash

    Captured captured;
    velmora_logging_init(&captureSink, VELMORA_LOGGING_LEVEL_ERROR, &captured);
    VELMORA_LOG_WARN("warn %d", 3);
    VELMORA_LOG_ERROR("error %d", 2);
    velmora_logging_log(VELMORA_LOGGING_LEVEL_OFF, "always");
    // Takes the sink away while `captured` still exists, because the logger keeps the pointer
    // beyond this test.
    velmora_logging_init(nullptr, VELMORA_LOGGING_LEVEL_OFF, nullptr);

    // The early line arrives first. WARN (3) lies above the ERROR limit (2) and is dropped, while
    // level 0 passes the filter.
    ASSERT_EQ(captured.lines.size(), 3u);
    EXPECT_EQ(captured.lines[0], std::make_pair(uint8_t(2), std::string("early 1")));
    EXPECT_EQ(captured.lines[1], std::make_pair(uint8_t(2), std::string("error 2")));
    EXPECT_EQ(captured.lines[2], std::make_pair(uint8_t(0), std::string("always")));
}

TEST(Logging, LevelNames)
{
    const std::pair<uint8_t, const char*> CASES[] = {
        {0, "OFF  "}, {1, "FATAL"}, {2, "ERROR"}, {3, "WARN "}, {4, "INFO "},
        {5, "DEBUG"}, {6, "TRACE"}, {7, "INVALID"}, {255, "INVALID"},
    };
    for (const auto& [level, name] : CASES)
        EXPECT_STREQ(velmora_logging_level_name(level), name) << int(level);
}

} // namespace
