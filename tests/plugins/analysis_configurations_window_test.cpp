// The Configurations tab in the real window under Xvfb: a configuration
// exported from the emulated GNSS/INS unit is imported, previewed, edited and
// exported again; others are created from a simulation's defaults and copied;
// one is deleted. A file's low-pass setting previewed says why nothing is
// plotted in words true for a file.
#include "views/workspace_fixture.h"
#include "tests/support/config_entry_access.h"

#include "app/plugin_loader.h"
#include "config-files/export_config.h"
#include "config-files/import_config.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/FilterConfig.h"
#include "protocol/generated/commands_filter.h"
#include "widgets/config/config_pages.h"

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

// One low-pass setting of the filter set, manual at 25 Hz, in the current
// JSON layout: the file holds no sample rate (the format has none).
const char* const LOW_PASS_FILE = R"({
    "Document": {"Version": 1, "Creation Date": "Dec 29 2026 10:00:00 UTC"},
    "Software Version": {"Major": 1, "Minor": 0, "Patch": 1},
    "NORV SDK Version": {"Major": 3, "Minor": 0, "Patch": 0},
    "Device": {"Name": "TNV-ZK7-GNSS/INS", "Model": "6284-4220", "Serial": "6284.000123", "Firmware": "2.0.10",
               "Options": ""},
    "Settings": {
        "0C54": {
            "Description": "Low-Pass Anti-Aliasing Filter",
            "Config": {
                "0": {"Description": "desc_set", "Value": 130},
                "1": {"Description": "field_desc", "Value": 13},
                "2": {"Description": "enable", "Value": true},
                "3": {"Description": "manual", "Value": true},
                "4": {"Description": "frequency", "Value": 25.0}
            }
        }
    }
}
)";

// Configurations -> a file -> Config Preview -> Filter: the filter's plot
// says the file holds no sample rate, whole, readable, and nothing of a
// device (none is behind it).
TEST_F(AnalysisConfigurations, AFilesLowPassPreviewSaysTheFileHoldsNoSampleRate)
{
    Analysis& analysis = *static_cast<Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    const std::string path = dir.file("low-pass.json");
    std::ofstream(path) << LOW_PASS_FILE;
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    ASSERT_TRUE(clickTab("Configurations"));
    frames(2);
    analysis.pickConfigFile = [&](Utility::FileSystem::DialogAnswer answer) { return answer(path), true; };
    ASSERT_TRUE(click("Analysis Config Import"));
    ASSERT_EQ(analysis.configurations.size(), 1u);
    const auto config = analysis.configurations[0];
    ASSERT_TRUE(waitFor([&] { return config->state == Analysis::EntryState::Done; }, 10000)) << config->loadDetail;
    ASSERT_TRUE(click("Analysis Config 0"));
    ASSERT_TRUE(clickTab("Config Preview"));
    auto* page = dynamic_cast<Widget::FilterConfig*>(analysis.configMenu.findSection("Filter"));
    ASSERT_NE(page, nullptr);
    analysis.configMenu.open(page);
    ASSERT_TRUE(waitFor([&] { return page->lowPassFilter.configured; }, 3000));
    ASSERT_EQ(page->lowPassFilter.filters.size(), 1u);
    const auto& filter = page->lowPassFilter.filters[0];
    // The state shown: the file's setting, usable, and no rate to draw it with.
    EXPECT_EQ(filter.name, "Acceleration (Linear)");
    EXPECT_FLOAT_EQ(filter.cutoff, 25.0f);
    EXPECT_EQ(filter.sampleRate, 0.0f);
    // No rate bounds the cutoff from above: the file's 25 Hz is not refused.
    EXPECT_TRUE(filter.cutoffInput.isValid()) << filter.cutoffInput.invalidMessage;

    const std::string why =
        "Nothing to plot: a configuration file holds no sample rate, and the filter's response depends on it.";
    std::string missing;
    ASSERT_TRUE(waitFor([&] { return (missing = wrappedTextMissing(why)).empty(); }, 3000)) << missing;
    frames(2); // the pane's scroll bar follows the page's first frames
    EXPECT_EQ(wrappedTextMissing(why), "");
    EXPECT_EQ(drawFaults(), "");
    EXPECT_FALSE(TestSupport::textShown("the device reported"));
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_config_low_pass.png"));
}

} // namespace
