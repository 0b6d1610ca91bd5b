// The Configurations tab in the real window under Xvfb: a configuration
// exported from the emulated GNSS/INS unit is imported, previewed, edited and
// exported again; others are created from a simulation's defaults and copied;
// one is deleted.
#include "views/workspace_fixture.h"
#include "tests/support/config_entry_access.h"

#include "app/plugin_loader.h"
#include "config-files/export_config.h"
#include "config-files/import_config.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/FilterConfig.h"
#include "protocol/generated/commands_filter.h"

#include <filesystem>
#include <fstream>

namespace {

using View::Analysis;
using Details = Widget::ImportExportState::FileDetails;
namespace filter = norv::commands_filter;

class AnalysisConfigurations : public wstest::Workspace
{
protected:
    tltest::Emulator emulator;
};

const filter::MultiAntennaOffset* antenna(Device::Config& cache)
{
    Device::Config::ConfigDataState* s = nullptr;
    return tltest::findEntry(cache, filter::MultiAntennaOffset::DESCRIPTOR, 1, s)
               ? std::any_cast<filter::MultiAntennaOffset>(&s->value)
               : nullptr;
}

TEST_F(AnalysisConfigurations, ImportPreviewEditExportCreateCopyAndDelete)
{
    Analysis& analysis = *static_cast<Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    std::filesystem::create_directories(dir.file("Filters"));
    std::filesystem::copy_file(TL_SIM5_PATH, dir.file("Filters/probe.so"));
    const size_t probe = analysis.filters.size(); // after the shipped libraries
    analysis.loadFiltersFromDirectory(dir.file("Filters"));
    ASSERT_EQ(analysis.filters.size(), probe + 1);

    // The unit's settings, exported as a file.
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs())) << emulator.error();
    ASSERT_TRUE(openTopTab("Manage"));
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
    // The Configure tab reads the unit's settings.
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive(); }));
    ASSERT_TRUE(clickTab("Configure"));
    ASSERT_TRUE(waitFor([&] { return noticeTitles().find("Read Configuration") != std::string::npos; }, 15000))
        << noticeTitles();
    ASSERT_FALSE(device(0)->config().entries().empty()) << noticeTitles();
    const std::string name = "unit %s ##1.json";
    Details exported;
    exported.fileName = name;
    exported.filePath = dir.file(name);
    Widget::ExportConfig::writeDetailsToFile(*device(0), exported.fileContent);
    Widget::ExportConfig::beginJsonExport(exported, &device(0)->config());
    ASSERT_TRUE(exported.fileContent.contains("Settings"));

    // Configurations, Import, pick it: a grey row, then a usable one.
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    ASSERT_TRUE(clickTab("Configurations"));
    frames(2);
    // A file that is no configuration gets the import's own notice and no row.
    const std::string notes = dir.file("notes.txt");
    std::ofstream(notes) << "not a configuration";
    std::string chosen = notes;
    analysis.pickConfigFile = [&](Utility::FileSystem::DialogAnswer answer) { return answer(chosen), true; };
    ASSERT_TRUE(click("Analysis Config Import"));
    frames(2);
    EXPECT_TRUE(analysis.configurations.empty());
    EXPECT_TRUE(noticeSeen("Import Config")) << noticeTitles();
    chosen = exported.filePath;
    ASSERT_TRUE(click("Analysis Config Import"));
    ASSERT_EQ(analysis.configurations.size(), 1u);
    const auto config = analysis.configurations[0];
    EXPECT_NE(config->state, Analysis::EntryState::Done); // grey while queued or importing
    ASSERT_TRUE(waitFor([&] { return config->state == Analysis::EntryState::Done && config->task && !config->task->future.valid(); }, 10000)) << config->loadDetail;
    frames(2);
    ASSERT_EQ(config->state, Analysis::EntryState::Done) << config->loadDetail;
    EXPECT_EQ(config->name, name);
    EXPECT_TRUE(TestSupport::textShown(name)) << "the row shows the file's name as it is";
    EXPECT_EQ(config->fileDetails.deviceModel, device(0)->features().deviceInfo.modelNumber());

    // Click: the preview shows it.
    ASSERT_TRUE(click("Analysis Config 0"));
    ASSERT_EQ(analysis.currentConfig, config);
    ASSERT_TRUE(clickTab("Config Preview"));
    frames(3);
    {
        std::lock_guard<std::mutex> lock(config->deviceConfig->mutex());
        EXPECT_EQ(analysis.mockDevice.config().entries().size(), config->deviceConfig->entries().size());
    }
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_config_preview.png"));

    // An antenna lever arm edited in the preview, twice: renamed once.
    for (float x : {0.75f, -0.25f})
    {
        const filter::MultiAntennaOffset* shown = antenna(analysis.mockDevice.config());
        filter::MultiAntennaOffset edited = shown ? *shown : filter::MultiAntennaOffset{};
        edited.receiver_id = 1;
        edited.antenna_offset[0] = x;
        analysis.mockDevice.config().setConfig(0x0D, filter::MultiAntennaOffset::FIELD_DESCRIPTOR, 1,
                                               Device::Config::ConfigDataState(std::any(edited), false));
        frames(2);
    }
    // Marked on its row, never in its name.
    EXPECT_EQ(config->name, name);
    EXPECT_TRUE(config->modified);
    EXPECT_TRUE(TestSupport::textShown("(modified) " + name));
    EXPECT_FLOAT_EQ(antenna(*config->deviceConfig)->antenna_offset[0], -0.25f);

    // Export: the file read back equals the edited cache.
    const std::string target = dir.file("edited.json");
    analysis.pickConfigExportPath = [&](const std::string&, Utility::FileSystem::DialogAnswer answer) {
        answer(target);
        return true;
    };
    ASSERT_TRUE(click("Analysis Config Export"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Export Config"); }, 10000)) << noticeTitles();
    EXPECT_TRUE(noticeSeen("Export Config", "Exported to\n" + target)) << noticeTitles();
    Details reread;
    ASSERT_TRUE(Widget::ImportConfig::loadChosenFile(target, reread));
    Device::Config readBack;
    Widget::ImportConfig::startJsonImport(reread, &readBack, true);
    {
        std::lock_guard<std::mutex> lock(config->deviceConfig->mutex());
        EXPECT_EQ(readBack.entries().size(), config->deviceConfig->entries().size());
        for (const auto& [key, entry] : config->deviceConfig->entries())
            EXPECT_EQ(readBack.entries().count(key), 1u);
    }
    ASSERT_TRUE(antenna(readBack));
    EXPECT_FLOAT_EQ(antenna(readBack)->antenna_offset[0], -0.25f);

    // Create from Default for the library, then two copies of the current one.
    ASSERT_TRUE(click("Analysis Config Create"));
    ASSERT_TRUE(click("Analysis Create Default"));
    ASSERT_TRUE(click("Analysis Create Default " + std::to_string(probe)));
    frames(2);
    ASSERT_EQ(analysis.configurations.size(), 2u);
    EXPECT_EQ(analysis.configurations[1]->name, "User Created Config #1 [Probe Sim (type 5)]");
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(click("Analysis Config Create"));
        ASSERT_TRUE(click("Analysis Create Current"));
        frames(2);
    }
    ASSERT_EQ(analysis.configurations.size(), 4u);
    EXPECT_EQ(analysis.configurations[2]->name, "Copy 1 of " + name);
    EXPECT_EQ(analysis.configurations[3]->name, "Copy 2 of " + name);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_configurations.png"));

    // Delete asks first; continuing removes the current one.
    ASSERT_TRUE(click("Analysis Config Delete"));
    frames(2);
    EXPECT_FALSE(ImGui::GetCurrentContext()->OpenPopupStack.empty());
    analysis.deleteConfigPopup.button1.onClick(); // what "Continue" runs
    Widget::CloseModalPopup(analysis.deleteConfigPopup);
    frames(2);
    EXPECT_EQ(analysis.configurations.size(), 3u);
    EXPECT_FALSE(analysis.currentConfig);
    EXPECT_EQ(analysis.configurations[0]->name, "User Created Config #1 [Probe Sim (type 5)]");
}

} // namespace
