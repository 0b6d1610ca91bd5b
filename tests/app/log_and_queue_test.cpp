/*
 * Exercises the log sink, log file rotation, the main-thread queue, the capped notification lists
 * and thread names. Log output is mostly checked by installing the sink on a temporary stream,
 * running code, resetting the logging and reading the stream from its start. The sink is shared by
 * the whole process, so a test that installs one has to reset it before other code logs. Tests
 * that redirect the standard streams, or need a process where no sink has come yet, do so in a
 * child and judge it by its exit status.
 */
#include "app/application_log.h"
#include "app/main_thread_queue.h"
#include "app/notifications.h"
#include "app/state.h"
#include "app/threads.h"

#include "protocol/logging.h"

#include "support/link_rows.h"
#include "support/temp_dir.h"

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

// A file that cannot be opened reads as empty text, so a missing log shows up as a failed content
// check, not as an exception.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// mkdtemp overwrites the XXXXXX in place, hence the writable local string. The folder belongs to
// the caller, who removes it.
fs::path makeTempDir(const char* tag)
{
    std::string tmpl = (fs::temp_directory_path() / (std::string("tl-app-") + tag + "-XXXXXX")).string();
    return mkdtemp(tmpl.data());
}

TEST(Log, LineFormatIndentsContinuationLines)
{
    // Milliseconds since midnight: 13 h 5 min 9 s is 47109 s, so t is 47109042 and prints as
    // 13:05:09.042.
    const uint64_t t = ((13 * 60 + 5) * 60 + 9) * 1000 + 42;
    // The level is padded to five characters, and a message that already ends in a newline gets no
    // second one.
    EXPECT_EQ(Application::Log::formatLine(VELMORA_LOGGING_LEVEL_WARN, "disk low\n", t), "13:05:09.042 WARN  disk low\n");
    // Continuation lines are indented by 19 columns, the width of time, level and their spaces (12
    // + 1 + 5 + 1), so the text lines up under "first".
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
    // Installing again on the same stream changes the level from here on; the lines already
    // written stay in the stream, so one read below covers both levels.
    Application::Log::installSink(VELMORA_LOGGING_LEVEL_WARN, out);
    Application::logInfo("not shown at warning level");
    Application::logWarning("shown");

    std::rewind(out);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof(buf), out))
        text += buf;
    std::fclose(out);
    // The sink was given `out`, so nothing may log between the fclose above and this reset.
    velmora_logging_init(nullptr, 0, nullptr);

    EXPECT_NE(text.find("ERROR code 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DEBUG details\n"), std::string::npos) << text;
    EXPECT_NE(text.find("WARN  shown\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("never shown"), std::string::npos) << text;
    EXPECT_EQ(text.find("not shown"), std::string::npos) << text;
}

// Four threads log 200 lines each through one sink. A torn or mixed line would lose its start or
// its run of a's, or change the total of 800.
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
    // Reset after the joins and before reading, so that no writer moves the stream position while
    // the lines are counted.
    velmora_logging_init(nullptr, 0, nullptr);
    std::rewind(out);
    char buf[512];
    int lines = 0;
    // The buffer is longer than any line logged here, so one fgets call is one line.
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
    // Two old generations show the order of renaming: console_log.1.txt has to move to .2 before
    // the current log takes the name .1, or the older run would be overwritten.
    std::ofstream(log.parent_path() / "console_log.1.txt") << "run before that\n";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::string error;
        // Exit code 2 tells a failed redirection apart from a child that was killed; the parent
        // expects 0.
        if (!Application::Log::redirectStandardStreams(log, &error))
            _exit(2);
        std::printf("to stdout\n");
        std::fprintf(stderr, "to stderr\n");
        // Without a stream argument the sink's lines must still end up in the redirected log,
        // beside plain stdout and stderr output.
        Application::Log::installSink(VELMORA_LOGGING_LEVEL_INFO);
        Application::logInfo("through the sink");
        // _exit does not flush stdio buffers, so without this the printf text could be lost. _exit
        // is used so that the child does not run the test runner's exit handlers.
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
    // Having nothing to rotate counts as success, and console_log.1.txt keeps the previous run
    // instead of being replaced by an empty file.
    ASSERT_TRUE(Application::Log::rotateLogFile(log));
    EXPECT_EQ(readAll(log.parent_path() / "console_log.1.txt"), "previous run\n");
    fs::remove_all(dir);
}

// A log file that cannot be had is told twice: in the log, once its sink is
// there (before it, lines are kept), and in a notification. In a process of
// its own, where no sink has come yet.
TEST(Log, ALogFileThatCannotBeHadIsLoggedOnceTheSinkComesAndNotified)
{
    // The threadsafe style runs the test program anew for the child, so sinks installed by earlier
    // tests are not there. A plain fork would inherit them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The whole scenario runs in the child. It gathers what went wrong in `faults`, prints that
    // with the captured log to stderr, and turns it into the exit code.
    const auto child = [] {
        tltest::TempDir dir;
        fs::create_directories(dir.file("config"));
        // A regular file in the place of the folder makes creating it fail even for root, which
        // permission bits would not.
        std::ofstream(dir.file("config/logs")) << "a file where the log's folder goes";
        Application::State state(dir.file("settings.json"));
        // Notifications are looked up through this global, so it has to point at the state before
        // the first failing start and is cleared once they are taken.
        g_application_state = &state;
        Application::logWarning("said before the sink");
        // Two failures with different causes: no folder to put the log in, then a folder whose
        // "logs" is a file. Both must return false and name their cause.
        const bool noHome = Application::Log::startLogFile({});
        const bool noFolder = Application::Log::startLogFile(dir.file("config"));
        FILE* out = std::tmpfile();
        // Installed after the warning and both failures, so finding their text in `out` proves
        // that the lines were kept and passed on.
        Application::Log::installSink(VELMORA_LOGGING_LEVEL_INFO, out);
        std::rewind(out);
        std::string text;
        char        buf[512];
        while (std::fgets(buf, sizeof(buf), out))
            text += buf;
        const auto taken = state.notifications().take();
        g_application_state = nullptr;
        std::string faults;
        if (noHome || noFolder)
            faults += "said it opened the log; ";
        for (const std::string& said : {std::string("WARN  said before the sink"), std::string("no home folder"),
                                        dir.file("config/logs")})
            if (text.find(said) == std::string::npos)
                faults += "the log lacks \"" + said + "\"; ";
        // The size is tested first, so the two elements are read only when there are exactly two.
        // Their order is that of the failed starts.
        if (taken.size() != 2 || taken[0].level != Widget::Message::Warning ||
            taken[0].text.find("no home folder") == std::string::npos ||
            taken[1].text.find(dir.file("config/logs")) == std::string::npos)
            faults += std::to_string(taken.size()) + " notifications, not the two naming why; ";
        std::fprintf(stderr, "%s[log]\n%s", faults.c_str(), text.c_str());
        std::exit(faults.empty() ? 0 : 1);
    };
    EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
}

// The log is made by the one writer: the link rows, with an empty file
// behind the link (a filled one is rotated away by name first). In a child
// process, whose standard streams are its own.
TEST(Log, TheLogFollowsOnlyLinksTheWriterFollows)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Tells whether a redirection to `log` worked. True needs a child that was forked, waited for,
    // ended by itself and returned 0; a failed fork (-1) or a death by signal counts as a refusal.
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

// The log's folder is made through the writer's link rule.
TEST(Log, TheLogFolderFollowsOnlyLinksTheWriterFollowsAsRoot)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // The row's folder becomes the parent of the log path, so rotation has to make or accept that
    // folder before it can succeed.
    const auto rotate = [](const std::string& folder) {
        return Application::Log::rotateLogFile(std::filesystem::path(folder) / "console_log.txt");
    };
    for (const std::string& fault : tltest::folderLinkRowFaults(dir, rotate))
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
                // `order` needs no lock: the closures run in drain(), on this thread, after the
                // posters are joined. The value holds poster and index, so 3049 is poster 3,
                // closure 49.
                queue.post([&order, t, i] { order.push_back(t * 1000 + i); });
                ++posted;
            }
        });
    for (auto& th : posters)
        th.join();
    EXPECT_EQ(queue.pending(), 200u);
    const auto drainer = std::this_thread::get_id();
    bool sameThread = true;
    // Posted last, so it is the 201st closure of the drain below, and it records which thread runs
    // it.
    queue.post([&] { sameThread = std::this_thread::get_id() == drainer; });
    EXPECT_EQ(queue.drain(), 201u);
    EXPECT_TRUE(sameThread);
    ASSERT_EQ(order.size(), 200u);
    // Per poster, its closures ran in posting order.
    for (int t = 0; t < 4; ++t)
    {
        // How the four posters interleave is up to the scheduler, so only the rising index within
        // one poster is checked.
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
        // post() is called here from inside drain(), on the same thread, so drain() must neither
        // block it nor run the new closure in the same pass.
        queue.post([&] { ++ran; });
    });
    // The exception must not leave drain() or stop the closure behind it. The thrower still counts
    // as run.
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ++ran; });
    queue.post(nullptr);
    // Three closures count: the one that posts again, the thrower and the last; the null one does
    // not. `ran` is 2, since the nested closure waits for the second drain, which brings it to 3.
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(queue.drain(), 0u);
}

// The log lines written while `body` runs.
template <typename Body>
std::string logDuring(Body body)
{
    FILE* out = std::tmpfile();
    Application::Log::installSink(VELMORA_LOGGING_LEVEL_INFO, out);
    body();
    // Resets the sink before `out` is closed. A sink the caller had installed is not restored, so
    // calls of this function must not be nested.
    velmora_logging_init(nullptr, 0, nullptr);
    std::rewind(out);
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof(buf), out))
        text += buf;
    std::fclose(out);
    return text;
}

// The search moves on by one character, so overlapping matches count too: "aaa" holds "aa" twice.
size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(MainThreadQueue, WarnsOnceAtTheCapUntilDrainedAndKeepsEveryClosure)
{
    using Q = Application::MainThreadQueue;
    Q queue;
    size_t ran = 0;
    const std::string below = logDuring([&] {
        // Stops one short of the cap: with a cap of 10000 this posts 9999 closures and must stay
        // silent.
        for (size_t i = 0; i + 1 < Q::CAP; ++i)
            queue.post([&ran] { ++ran; });
    });
    EXPECT_EQ(count(below, "Main-thread queue"), 0u) << below;
    const std::string at = logDuring([&] {
        // The first of these 101 reaches the cap and warns; the other 100 go beyond it silently
        // and are still kept: 9999 + 101 = 10100, which is CAP + 100.
        for (size_t i = 0; i < 101; ++i)
            queue.post([&ran] { ++ran; });
    });
    EXPECT_EQ(count(at, "WARN  Main-thread queue holds 10000 closures"), 1u) << at;
    EXPECT_EQ(count(at, "Main-thread queue"), 1u) << at;
    EXPECT_EQ(queue.pending(), Q::CAP + 100);
    EXPECT_EQ(queue.drain(), Q::CAP + 100);
    EXPECT_EQ(ran, Q::CAP + 100);
    // Drained, it warns again the next time it fills.
    const std::string again = logDuring([&] {
        for (size_t i = 0; i < Q::CAP; ++i)
            queue.post([] {});
    });
    EXPECT_EQ(count(again, "Main-thread queue"), 1u) << again;
}

TEST(Notifications, AFullListDropsTheOldestWaitingPlainOneAndCountsWarningsAndErrorsItCannotHold)
{
    using Widget::Message;
    // Flattens a list to one string for comparing, with the overflow message shown as its count:
    // "e1 +2 " is one error followed by an overflow message for two left out.
    auto titles = [](const std::vector<Message>& list) {
        std::string t;
        for (const Message& m : list)
            t += (m.identifier == Widget::OVERFLOW_IDENTIFIER ? std::string("+") + std::to_string(m.leftOut)
                                                               : m.title) + " ";
        return t;
    };
    auto msg = [](int level, const char* title) { return Message(level, title, std::string(title) + " text"); };
    struct Case
    {
        const char*          name;
        std::vector<Message> before;
        // How many messages at the front are already on screen and may not be dropped.
        size_t               fixed;
        Message              added;
        const char*          after;
        const char*          logged; // "" when nothing is left out
    };
    // Each row adds one message to a list capped at 3. In "shown ones stay", fixed = 1 protects
    // p1, so the search for a plain message to drop starts behind it and p2 goes, although p1 is
    // older.
    const Case cases[] = {
        {"below the cap", {msg(Message::Plain, "p1"), msg(Message::Error, "e1")}, 0, msg(Message::Plain, "p2"), "p1 e1 p2 ", ""},
        {"oldest plain goes", {msg(Message::Error, "e1"), msg(Message::Plain, "p1"), msg(Message::Success, "s1")}, 0,
         msg(Message::Error, "e2"), "e1 s1 e2 ", "INFO  Notification not shown: p1: p1 text"},
        {"shown ones stay", {msg(Message::Plain, "p1"), msg(Message::Error, "e1"), msg(Message::Plain, "p2")}, 1,
         msg(Message::Warning, "w1"), "p1 e1 w1 ", "INFO  Notification not shown: p2: p2 text"},
        {"a plain one finding no older plain one goes itself", {msg(Message::Error, "e1"), msg(Message::Warning, "w1"), msg(Message::Error, "e2")}, 0,
         msg(Message::Plain, "p1"), "e1 w1 e2 ", "INFO  Notification not shown: p1: p1 text"},
        {"an error finding only serious ones is counted", {msg(Message::Error, "e1"), msg(Message::Warning, "w1"), msg(Message::Error, "e2")}, 0,
         msg(Message::Error, "e3"), "e1 w1 e2 +1 ", "ERROR Notification not shown: e3: e3 text"},
        {"a shown plain one is not dropped", {msg(Message::Plain, "p1"), msg(Message::Error, "e1"), msg(Message::Error, "e2")}, 1,
         msg(Message::Warning, "w1"), "p1 e1 e2 +1 ", "WARN  Notification not shown: w1: w1 text"},
    };
    for (const Case& c : cases)
    {
        std::vector<Message> list = c.before;
        // The overflow message does not count against the cap of 3, so a full list of serious
        // messages can come back with four entries.
        const std::string log = logDuring([&] { Widget::appendCapped(list, c.added, 3, c.fixed); });
        EXPECT_EQ(titles(list), c.after) << c.name;
        // A row without an expected line demands an empty log, so a needless "not shown" line
        // fails as well.
        if (*c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
        else
            EXPECT_EQ(log, "") << c.name;
    }
}

TEST(Notifications, TheOverflowMessageStaysLastCountsEachLeftOutOneAndAddsUpWhenHandedOn)
{
    using Widget::Message;
    Widget::MessageList list;
    // Filled with warnings alone, so there is no plain message to drop and whatever is added next
    // is left out.
    for (size_t i = 0; i < Widget::MessageList::CAP; ++i)
        list.add(Message(Message::Warning, "w" + std::to_string(i), ""));
    const std::string log = logDuring([&] {
        list.add(Message::error("late error", "disk full"));
        list.add(Message(Message::Warning, "late warning", ""));
        // Logged like the other two but not counted, which is why leftOut is 2 after three late
        // messages.
        list.add(Message(Message::Plain, "late plain", ""));
    });
    EXPECT_NE(log.find("ERROR Notification not shown: late error: disk full"), std::string::npos) << log;
    EXPECT_NE(log.find("WARN  Notification not shown: late warning"), std::string::npos) << log;
    EXPECT_NE(log.find("INFO  Notification not shown: late plain"), std::string::npos) << log;
    std::vector<Message> taken = list.take();
    // The extra element is the overflow message, which sits behind the CAP real ones.
    ASSERT_EQ(taken.size(), Widget::MessageList::CAP + 1);
    const Message& overflow = taken.back();
    EXPECT_EQ(overflow.identifier, Widget::OVERFLOW_IDENTIFIER);
    EXPECT_EQ(overflow.level, Message::Error);
    EXPECT_EQ(overflow.leftOut, 2u);
    EXPECT_NE(overflow.text.find("2 warnings or errors were not shown here; the log lists each one."), std::string::npos)
        << overflow.text;

    // Handed to a list that has its own overflow message: one message, both counts.
    std::vector<Message> toasts = {Message(Message::Error, "e", ""), Message(Message::Error, "f", "")};
    // Two errors fill the cap of 2, so g is left out and `toasts` gets an overflow message with a
    // count of 1. logDuring serves here just to catch the log line.
    logDuring([&] { Widget::appendCapped(toasts, Message::error("g", ""), 2); });
    // Adding an overflow message to a list that has one merges them: 1 + 2 = 3, and the list stays
    // at e, f and one overflow message.
    Widget::appendCapped(toasts, overflow, 2);
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts.back().leftOut, 3u);
    // Room again (one shown went): a new one goes before the overflow message.
    toasts.erase(toasts.begin());
    // After the erase, f and the overflow message remain. The latter takes no place under the cap
    // of 2, so p fits, and it goes in at index 1.
    Widget::appendCapped(toasts, Message(Message::Plain, "p", ""), 2);
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[1].title, "p");
    EXPECT_EQ(toasts.back().identifier, Widget::OVERFLOW_IDENTIFIER);
}

TEST(Threads, SetNameNamesTheCallingThreadAndCutsLongNames)
{
    std::string name, longName;
    // A thread of its own keeps the test runner's thread name unchanged. The join makes both
    // strings ready to read.
    std::thread([&] {
        Utility::Threads::SetName("TL Device Run");
        name = Utility::Threads::GetName();
        Utility::Threads::SetName("TL A Very Long Thread Role");
        longName = Utility::Threads::GetName();
    }).join();
    EXPECT_EQ(name, "TL Device Run");
    // Linux keeps 15 characters of a thread name, so the cut falls just after the space behind
    // "Long".
    EXPECT_EQ(longName, "TL A Very Long ");
}

TEST(Notifications, ListTakesMessagesFromAnyThread)
{
    Widget::MessageList list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&list, t] {
            // Four threads with a quarter of the cap each fill the list exactly, which needs a cap
            // divisible by 4.
            for (size_t i = 0; i < Widget::MessageList::CAP / 4; ++i) // filled to its cap, none left out
                list.add(Widget::Message::error("T" + std::to_string(t), std::to_string(i)));
        });
    for (auto& th : threads)
        th.join();
    auto messages = list.take();
    EXPECT_EQ(messages.size(), Widget::MessageList::CAP);
    // Which thread came first is not fixed, so the level and display time are checked, which are
    // the same for all messages here, and not the title.
    EXPECT_EQ(messages[0].level, Widget::Message::Error);
    EXPECT_FLOAT_EQ(messages[0].displayTime, 5.0f);
    // take() hands the messages over and leaves the list empty.
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
