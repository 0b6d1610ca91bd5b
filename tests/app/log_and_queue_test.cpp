#include "app/application_log.h"
#include "app/main_thread_queue.h"
#include "app/notifications.h"
#include "app/threads.h"

#include "protocol/logging.h"

#include "support/link_rows.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path makeTempDir(const char* tag)
{
    std::string tmpl = (fs::temp_directory_path() / (std::string("tl-app-") + tag + "-XXXXXX")).string();
    return mkdtemp(tmpl.data());
}

TEST(Log, LineFormatIndentsContinuationLines)
{
    const uint64_t t = ((13 * 60 + 5) * 60 + 9) * 1000 + 42;
    EXPECT_EQ(Application::Log::formatLine(VELMORA_LOGGING_LEVEL_WARN, "disk low\n", t), "13:05:09.042 WARN  disk low\n");
    EXPECT_EQ(Application::Log::formatLine(VELMORA_LOGGING_LEVEL_ERROR, "first\nsecond\nthird", t),
              "13:05:09.042 ERROR first\n"
              "                   second\n"
              "                   third\n");
}

TEST(Log, SinkWritesLevelsUpToTheConfiguredOneAndDropsTrace)
{
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Application::Log::installSink(VELMORA_LOGGING_LEVEL_TRACE, out); // trace is capped to debug
    Application::logError("code %d", 7);
    Application::logDebug("details");
    VELMORA_LOG_TRACE("never shown");
    Application::Log::installSink(VELMORA_LOGGING_LEVEL_WARN, out);
    Application::logInfo("not shown at warning level");
    Application::logWarning("shown");

    std::rewind(out);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof(buf), out))
        text += buf;
    std::fclose(out);
    velmora_logging_init(nullptr, 0, nullptr);

    EXPECT_NE(text.find("ERROR code 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DEBUG details\n"), std::string::npos) << text;
    EXPECT_NE(text.find("WARN  shown\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("never shown"), std::string::npos) << text;
    EXPECT_EQ(text.find("not shown"), std::string::npos) << text;
}

TEST(Log, SinkKeepsLinesWholeAcrossThreads)
{
    FILE* out = std::tmpfile();
    Application::Log::installSink(VELMORA_LOGGING_LEVEL_INFO, out);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                Application::logInfo("thread %d line %d aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", t, i);
        });
    for (auto& th : threads)
        th.join();
    velmora_logging_init(nullptr, 0, nullptr);
    std::rewind(out);
    char buf[512];
    int lines = 0;
    while (std::fgets(buf, sizeof(buf), out))
    {
        ++lines;
        EXPECT_NE(std::string(buf).find("INFO  thread "), std::string::npos) << buf;
        EXPECT_NE(std::string(buf).find("aaaa\n"), std::string::npos) << buf;
    }
    std::fclose(out);
    EXPECT_EQ(lines, 800);
}

// Rotation and redirection run in a child process, so that the test
// runner's own output stays where it is.
TEST(Log, StartupRotatesTheOldLogAndRedirectsOutput)
{
    const fs::path dir = makeTempDir("log");
    const fs::path log = Application::Log::logFilePath(dir);
    EXPECT_EQ(log, dir / "logs" / "console_log.txt");
    fs::create_directories(log.parent_path());
    std::ofstream(log) << "previous run\n";
    std::ofstream(log.parent_path() / "console_log.1.txt") << "run before that\n";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::string error;
        if (!Application::Log::redirectStandardStreams(log, &error))
            _exit(2);
        std::printf("to stdout\n");
        std::fprintf(stderr, "to stderr\n");
        Application::Log::installSink(VELMORA_LOGGING_LEVEL_INFO);
        Application::logInfo("through the sink");
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string now = readAll(log);
    EXPECT_NE(now.find("to stdout\n"), std::string::npos) << now;
    EXPECT_NE(now.find("to stderr\n"), std::string::npos) << now;
    EXPECT_NE(now.find("INFO  through the sink\n"), std::string::npos) << now;
    EXPECT_EQ(now.find("previous run"), std::string::npos) << now;
    EXPECT_EQ(readAll(log.parent_path() / "console_log.1.txt"), "previous run\n");
    EXPECT_EQ(readAll(log.parent_path() / "console_log.2.txt"), "run before that\n");

    // An empty log is not rotated.
    std::ofstream(log, std::ios::trunc).close();
    ASSERT_TRUE(Application::Log::rotateLogFile(log));
    EXPECT_EQ(readAll(log.parent_path() / "console_log.1.txt"), "previous run\n");
    fs::remove_all(dir);
}

// The log is made by the one writer: the link rows, with an empty file
// behind the link (a filled one is rotated away by name first). In a child
// process, whose standard streams are its own.
TEST(Log, TheLogFollowsOnlyLinksTheWriterFollows)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const auto redirect = [](const std::string& log) {
        const pid_t child = fork();
        if (child == 0)
        {
            if (!Application::Log::redirectStandardStreams(log))
                _exit(2);
            std::printf("logged\n");
            std::fflush(nullptr);
            _exit(0);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    for (const std::string& fault : tltest::linkRowFaults(dir, redirect, ""))
        ADD_FAILURE() << fault;
}

TEST(MainThreadQueue, RunsPostedWorkInOrderOnTheDrainingThread)
{
    Application::MainThreadQueue queue;
    std::vector<int> order;
    std::atomic<int> posted{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            Utility::Threads::SetName("TL Test Post");
            for (int i = 0; i < 50; ++i)
            {
                queue.post([&order, t, i] { order.push_back(t * 1000 + i); });
                ++posted;
            }
        });
    for (auto& th : posters)
        th.join();
    EXPECT_EQ(queue.pending(), 200u);
    const auto drainer = std::this_thread::get_id();
    bool sameThread = true;
    queue.post([&] { sameThread = std::this_thread::get_id() == drainer; });
    EXPECT_EQ(queue.drain(), 201u);
    EXPECT_TRUE(sameThread);
    ASSERT_EQ(order.size(), 200u);
    // Per poster, its closures ran in posting order.
    for (int t = 0; t < 4; ++t)
    {
        int last = -1;
        for (int v : order)
            if (v / 1000 == t)
            {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
    }
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrameAndFailuresAreContained)
{
    Application::MainThreadQueue queue;
    int ran = 0;
    queue.post([&] {
        ++ran;
        queue.post([&] { ++ran; });
    });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ++ran; });
    queue.post(nullptr);
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(Threads, SetNameNamesTheCallingThreadAndCutsLongNames)
{
    std::string name, longName;
    std::thread([&] {
        Utility::Threads::SetName("TL Device Run");
        name = Utility::Threads::GetName();
        Utility::Threads::SetName("TL A Very Long Thread Role");
        longName = Utility::Threads::GetName();
    }).join();
    EXPECT_EQ(name, "TL Device Run");
    EXPECT_EQ(longName, "TL A Very Long ");
}

TEST(Notifications, ListTakesMessagesFromAnyThread)
{
    Widget::MessageList list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&list, t] {
            for (int i = 0; i < 25; ++i)
                list.add(Widget::Message::error("T" + std::to_string(t), std::to_string(i)));
        });
    for (auto& th : threads)
        th.join();
    auto messages = list.take();
    EXPECT_EQ(messages.size(), 100u);
    EXPECT_EQ(messages[0].level, Widget::Message::Error);
    EXPECT_FLOAT_EQ(messages[0].displayTime, 5.0f);
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
