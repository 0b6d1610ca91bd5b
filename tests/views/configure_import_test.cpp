// Configure -> Import/Export -> Import in the real window under Xvfb: the
// file chosen in this process's real GTK open dialog (its path typed by
// xdotool while the frame loop runs), the selection tree drawn, Import,
// the result toast, and the device's store changed.
#include "configure_fixture.h"

#include "app/text_format.h"
#include "config-files/export_config.h"
#include "support/open_dialog.h"

#include <filesystem>
#include <atomic>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Link   = tltest::Emulator::Link;

class ConfigureImport : public wstest::ConfigurePage
{
protected:
    // Clicks the folder button; a helper thread answers the open dialog.
    std::string chooseInDialog(const std::string& path)
    {
        tltest::DialogAnswer answer("Open File", path, "ctrl+l");
        const bool           clicked = click("Import Config: Open");
        // The frame loop goes on while the dialog is up, and runs its events.
        waitFor([&] { return answer.done(); }, 70000);
        EXPECT_TRUE(clicked);
        return answer.finish();
    }
};

TEST_F(ConfigureImport, ImportThroughTheOpenDialog)
{
    if (tltest::runBounded(5, {"xdotool", "version"}) != 0)
        GTEST_SKIP() << "xdotool is not installed";
    std::string error;
    ASSERT_TRUE(state->norvDefinitions().loadFolder(fs::path(TL_BINARY_DIR) / "bin/data/descriptors", &error)) << error;
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(Link::Pty, {"--demo"})) << emulator.error();
    ASSERT_NE(openPage(emulator, Link::Pty, "Import/Export"), nullptr);

    // The file: the device's own settings with another gyro bias.
    Device::NorvDevice* d = device(0);
    ASSERT_NE(d, nullptr);
    Device::Config standalone;
    {
        Device::Config copy(d->config());
        standalone.mergeFrom(copy, true);
    }
    norv::commands_tnv::GyroBias bias{};
    bias.bias[0] = 1.5f;
    bias.bias[1] = 2.5f;
    bias.bias[2] = 3.5f;
    ASSERT_TRUE(standalone.setConfig(bias));
    Widget::ImportExportState::FileDetails details;
    details.filePath = details.fileName = dir.file("settings.json");
    details.fileContent                  = {{"Device", {{"Name", "Test"}, {"Model", "6284-4220"}}}};
    const norv::CompositeResult written  = Widget::ExportConfig::beginJsonExport(details, &standalone);
    ASSERT_FALSE(written.empty());
    ASSERT_TRUE(fs::exists(details.filePath));

    ASSERT_TRUE(reveal("Import Config: Open"));
    ASSERT_EQ(chooseInDialog(details.filePath), "");
    // The check ran and the tree is drawn in "Import Details"; the TNV set
    // opened shows its commands.
    const auto* tnvSet = state->norvDefinitions().findDescriptorSet(0x0C);
    ASSERT_NE(tnvSet, nullptr);
    ImVec2 at;
    // The tree names the set as users read it ("TNV Commands").
    const std::string tnvName = Utility::setDisplayName(tnvSet->name.c_str());
    EXPECT_EQ(tnvName, "TNV Commands");
    ASSERT_TRUE(waitFor([&] { return View::findItem("Import Tree: " + tnvName, &at); }, 30000))
        << noticeTitles();
    ASSERT_TRUE(click("Import Tree Node: " + tnvName));
    ASSERT_TRUE(waitFor([&] { return View::findItem("Import Tree: Gyroscope Bias Configuration", &at); }, 5000));
    frames(3);
    EXPECT_TRUE(backend->saveScreenshot(dir.file("import_tree.png")));
    if (const char* keep = std::getenv("TL_SCREENSHOT_DIR"))
        backend->saveScreenshot(std::string(keep) + "/configure_import_tree.png");

    ASSERT_TRUE(reveal("Import Config: Import"));
    ASSERT_TRUE(click("Import Config: Import"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Import Config"); }, 60000)) << noticeTitles();
    EXPECT_TRUE(noticeSeen("Import Config", "All selected configurations imported successfully")) << noticeTitles();
    nlohmann::json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x38}}, &answer));
    EXPECT_EQ(answer["hex"], "3fc000004020000040600000");
    frames(3);
    if (const char* keep = std::getenv("TL_SCREENSHOT_DIR"))
        backend->saveScreenshot(std::string(keep) + "/configure_import_done.png");
}

} // namespace
