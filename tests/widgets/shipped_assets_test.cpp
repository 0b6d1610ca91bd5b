// The device model and the wiring diagrams are read as shipped files: a FIFO
// in their place, a folder others may write on the way to them, a folder or
// an oversized file fail the load at once with the file and the reason,
// instead of holding the thread that reads them.
#include "support/temp_dir.h"
#include "widgets/orientation_3d.h"
#include "widgets/toolkit/svg_diagram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const MODEL   = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
const char* const DIAGRAM = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect x="1" y="1" width="4" height="4"/></svg>)";

struct Load
{
    bool        ok;
    std::string error;
};

// Runs the load on a thread of its own; one still waiting after a minute is
// let go by opening its FIFO's other end, and counts as hung.
Load loadWithin(const std::function<Load()>& load, const std::string& fifo)
{
    std::packaged_task<Load()> task(load);
    std::future<Load>          result = task.get_future();
    std::thread                thread(std::move(task));
    const bool                 done = result.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    if (!done)
    {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    thread.join();
    Load got = result.get();
    if (!done)
        return {false, "hung"};
    return got;
}

TEST(ShippedAssets, TheModelAndTheDiagramFailAtOnceOnWhatIsNoTrustedRegularFile)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string own = dir.file("data");
    fs::create_directories(own + "/models");
    const std::string open777 = dir.file("open");
    fs::create_directories(open777 + "/models");
    ::chmod(open777.c_str(), 0777);
    // The data folder a link into a folder anyone may write: its files pass
    // no check of the link's own folder.
    fs::create_directory_symlink(open777, dir.file("linked"));

    const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
    struct Row
    {
        const char* what;
        std::string folder; // holds model.obj and diagram.svg
        std::function<void(const std::string&)> make;
        const char* reason;  // empty: loads
    };
    const Row rows[] = {
        {"a regular file", own, [&](const std::string& p) { write(p, p.back() == 'j' ? MODEL : DIAGRAM); }, ""},
        {"a FIFO", own, [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
        {"a folder", own, [](const std::string& p) { fs::create_directory(p); }, "folder"},
        {"a larger file than any shipped", own,
         [](const std::string& p) {
             std::ofstream out(p);
             out.seekp((std::streamoff(64) << 20) - 1);
             out.put('\n');
         },
         "larger than"},
        {"a FIFO behind a link into a folder anyone may write", dir.file("linked") + "/models",
         [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "writable by others"},
        {"a regular file behind a link into a folder anyone may write", dir.file("linked") + "/models",
         [&](const std::string& p) { write(p, p.back() == 'j' ? MODEL : DIAGRAM); }, "writable by others"},
    };
    for (const Row& row : rows)
        for (const char* name : {"model.obj", "diagram.svg"})
        {
            const std::string path = row.folder + "/" + name;
            fs::remove_all(fs::path(path));
            row.make(path);
            const bool isModel = name[0] == 'm';
            const Load got     = loadWithin(
                [&] {
                    std::string error;
                    if (isModel)
                    {
                        Widget::Orientation3DState state;
                        const bool ok = state.loadModel(path, &error);
                        return Load{ok && state.model, error};
                    }
                    Widget::SvgDiagram diagram;
                    const bool         ok = diagram.load(path);
                    return Load{ok, diagram.elements().empty() ? std::string() : diagram.elements()[0].text};
                },
                path);
            SCOPED_TRACE(std::string(row.what) + ", " + name);
            ASSERT_NE(got.error, "hung");
            if (!*row.reason)
            {
                EXPECT_TRUE(got.ok) << got.error;
                continue;
            }
            EXPECT_FALSE(got.ok);
            EXPECT_NE(got.error.find(path), std::string::npos) << got.error;
            EXPECT_NE(got.error.find(row.reason), std::string::npos) << got.error;
            fs::remove_all(fs::path(path));
        }
}

} // namespace
