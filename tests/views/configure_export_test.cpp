// Configure -> Import/Export -> Export in the real window under Xvfb, with
// the path typed into this process's real save dialog by xdotool while the
// frame loop runs.
#include "configure_fixture.h"

#include "support/open_dialog.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Link   = tltest::Emulator::Link;

class ConfigureExport : public wstest::ConfigurePage
{
protected:
    // Clicks "Export" with the dialog answered by a helper thread.
    void exportThroughDialog(const std::string& path)
    {
        ASSERT_TRUE(reveal("Export Config: Export"));
        tltest::DialogAnswer answer("Save File", path, "ctrl+a");
        const bool           clicked = click("Export Config: Export");
        // The frame loop goes on while the dialog is up, and runs its events.
        waitFor([&] { return answer.done(); }, 70000);
        ASSERT_EQ(answer.finish(), "");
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

    // Nothing read or written yet: the detail pane says so, whole and
    // readable, and the buttons it points to stand on its left.
    const std::string note = "Import a file or export this device's settings with the buttons on the left: the "
                             "file's settings, or how the export went, are then shown here.";
    std::string missing;
    ASSERT_TRUE(waitFor([&] { return (missing = wrappedTextMissing(note)).empty(); }, 3000)) << missing;
    EXPECT_EQ(drawFaults(), "");
    for (const char* button : {"Import Config: Open", "Export Config: Export"})
    {
        ImVec2 min, max;
        ASSERT_TRUE(View::findItemRect(button, &min, &max)) << button;
        EXPECT_LT(max.x, wrappedTextLeft(note)) << button;
    }

    // No extension typed: the file gets the format's.
    const std::string path = dir.file("exported");
    exportThroughDialog(path);
    // What a JSON file cannot hold of the demo's settings is named.
    const std::string exported = "Settings exported, but not all. Left out: Advanced Low-Pass Filter Settings "
                                 "(the device takes its newer form), UART Baudrate (the device takes its newer "
                                 "form), Frame Configuration (no JSON setting), Echo Control (no JSON setting)";
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Export Config", exported); }, 30000)) << noticeTitles();
    // Something was left out: a warning, not a success.
    for (const Widget::Message& m : notices)
        if (m.title == "Export Config" && m.text == exported)
        {
            EXPECT_EQ(m.level, Widget::Message::Warning);
        }
    EXPECT_TRUE(fs::exists(path + ".json"));
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("Export Config: Open Directory", &at); }, 5000));
    frames(2);
    // How it went, where the note stood, as the toast says it.
    EXPECT_NE(wrappedTextMissing(note), "");
    const auto runs = TestSupport::drawnText(nullptr, false);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const TestSupport::TextRun& r) {
        return r.text == "Settings exported, but not all" && !r.cut; // the heading; the toast's line runs on
    }));
    EXPECT_FALSE(TestSupport::textShown("successfully"));
    // What was left out stays listed there once its toast is gone.
    Widget::toasts().clear();
    frames(3);
    const std::string leftOut = exported.substr(exported.find("Left out: "));
    EXPECT_EQ(wrappedTextMissing(leftOut), "");
    EXPECT_EQ(drawFaults(), "");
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
