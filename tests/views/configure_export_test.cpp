// Configure -> Import/Export -> Export in the real window under Xvfb, with
// the path typed into the real save dialog by xdotool while the frame
// thread waits in it.
#include "configure_fixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <atomic>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Link   = tltest::Emulator::Link;

// Runs xdotool with the arguments (no shell); its standard output.
std::string xdotool(const std::vector<std::string>& args)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Bounded (coreutils' timeout): a step that never ends would leave the
    // frame inside the modal dialog for good.
    std::vector<char*> argv = {const_cast<char*>("timeout"), const_cast<char*>("-k"), const_cast<char*>("2"),
                               const_cast<char*>("10"), const_cast<char*>("xdotool")};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char        buffer[256];
    ssize_t     n;
    while (spawned == 0 && (n = read(out[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, size_t(n));
    close(out[0]);
    if (spawned == 0)
        waitpid(pid, nullptr, 0);
    return text;
}

// Waits for the save dialog, types the path into its name field and saves.
void typeIntoSaveDialog(const std::string& path)
{
    std::string window;
    for (int i = 0; i < 200 && window.empty(); ++i)
    {
        window = xdotool({"search", "--onlyvisible", "--name", "^Save File$"});
        if (window.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    window = window.substr(0, window.find('\n'));
    if (window.empty())
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the dialog takes the keyboard
    // Typing can be lost while the dialog is still settling: a dialog still
    // up a moment later is typed into again, and at last sent Escape.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        xdotool({"windowfocus", "--sync", window});
        xdotool({"key", "--window", window, "--clearmodifiers", "ctrl+a"});
        xdotool({"type", "--window", window, "--delay", "5", path});
        xdotool({"key", "--window", window, "Return"});
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (xdotool({"search", "--onlyvisible", "--name", "^Save File$"}).empty())
            return;
    }
    xdotool({"key", "--window", window, "Escape"});
}

class ConfigureExport : public wstest::ConfigurePage
{
protected:
    // Clicks "Export" with the dialog answered by a helper thread.
    void exportThroughDialog(const std::string& path)
    {
        ASSERT_TRUE(reveal("Export Config: Export"));
        std::atomic<bool> typed{false};
        std::thread       typer([&] {
            typeIntoSaveDialog(path);
            typed = true;
        });
        const bool clicked = click("Export Config: Export");
        // The frame loop goes on while the dialog is up, and runs its events.
        waitFor([&] { return typed.load(); }, 60000);
        typer.join();
        ASSERT_TRUE(clicked);
    }
};

TEST_F(ConfigureExport, ExportThroughTheSaveDialog)
{
    // The command names of the file come from the build's definitions.
    std::string error;
    ASSERT_TRUE(state->norvDefinitions().loadFolder(fs::path(TL_BINARY_DIR) / "bin/data/descriptors", &error)) << error;
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(Link::Pty, {"--demo"})) << emulator.error();
    ASSERT_NE(openPage(emulator, Link::Pty, "Import/Export"), nullptr);

    // No extension typed: the file gets the format's.
    const std::string path = dir.file("exported");
    exportThroughDialog(path);
    // What a JSON file cannot hold of the demo's settings is named.
    const std::string exported = "All settings exported successfully. Left out: Advanced Low-Pass Filter Settings "
                                 "(the device takes its newer form), UART Baudrate (the device takes its newer "
                                 "form), Frame Configuration (no JSON setting), Echo Control (no JSON setting)";
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Export Config", exported); }, 30000)) << noticeTitles();
    EXPECT_TRUE(fs::exists(path + ".json"));
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("Export Config: Open Directory", &at); }, 5000));
    frames(2);
    EXPECT_TRUE(backend->saveScreenshot(dir.file("export_done.png")));
    if (const char* keep = std::getenv("TL_SCREENSHOT_DIR"))
        backend->saveScreenshot(std::string(keep) + "/configure_export_done.png");

    // The binary image with every command refused: the failure, no success line.
    Widget::toasts().clear();
    notices.clear();
    ASSERT_TRUE(click("Export Config: Binary"));
    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"code", 3}}));
    exportThroughDialog(dir.file("refused.bin"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Export Config", "All settings failed to export"); }, 30000))
        << noticeTitles();
    frames(5);
    View::enableItemLocator(true); // forget what earlier frames drew
    frames(3);
    EXPECT_TRUE(View::findItem("Export Config: Export", &at));
    EXPECT_FALSE(View::findItem("Export Config: Open Directory", &at));
    EXPECT_FALSE(fs::exists(dir.file("refused.bin")));
    EXPECT_FALSE(noticeSeen("Export Config", exported));
}

} // namespace
