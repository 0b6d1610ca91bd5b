// The program's own JSON export of the demo device, imported back onto it,
// names nothing as missing, unsupported or unreadable; what a JSON file
// cannot hold the export's result names instead.
#include "config-files/export_config.h"
#include "config-files/import_selection.h"

#include "device/config_bulk.h"
#include "device/device_fixture.h"

#include <gtest/gtest.h>

// The folder's test files compile as one unit: this file's names stay its own.
namespace own_export_round_trip_test {

namespace {

namespace fs = std::filesystem;

const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";

TEST(OwnExportRoundTrip, AJsonExportImportsOnItsDeviceWithoutAWarningRow)
{
    devtest::AppState app;
    std::string       error;
    ASSERT_TRUE(app.state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(devtest::Link::Pty, {"--demo"})) << emulator.error();
    Device::NorvDevice device(devtest::emulatorConnection(devtest::Link::Pty, emulator));
    ASSERT_TRUE(device.start());
    const auto run = [&](std::function<norv::CompositeResult(Device::NorvDevice&)> fn) {
        return devtest::runTask(device, &app, std::move(fn), 60000);
    };
    // Detected and read as the program connects and reads a device.
    ASSERT_TRUE(run([](Device::NorvDevice& d) {
                    norv::CompositeResult r;
                    if (!d.detect())
                        return norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
                    Device::bulkRead(d.config(), r);
                    return r;
                }).allAck());

    Widget::ImportExportState::FileDetails exported;
    exported.filePath = exported.fileName = app.dir.file("own.json");
    const norv::CompositeResult written = run([&](Device::NorvDevice& d) {
        Widget::ExportConfig::writeDetailsToFile(d, exported.fileContent);
        return Widget::ExportConfig::beginJsonExport(exported, &d.config());
    });
    EXPECT_TRUE(written.allMatch([](const norv::CompositeResult::Entry& e) {
        return e.cmdResult == Widget::ImportExportResult::STATUS_USER_WRITE_SUCCESS;
    }));
    const std::string leftOut = Widget::ExportConfig::leftOutOfJson(device.config(), app.state->norvDefinitions());

    Widget::ImportSelection selection;
    ASSERT_TRUE(Widget::ImportConfig::loadChosenFile(exported.filePath, selection.state.fileDetails));
    ASSERT_TRUE(selection.buildTree(false));
    run([&](Device::NorvDevice& d) { return selection.updateCommandStates(&d.features()); });
    EXPECT_EQ(selection.state.notInFileWarnings, std::vector<std::string>{});
    EXPECT_EQ(selection.state.notSupportedWarnings, std::vector<std::string>{});
    EXPECT_EQ(selection.readFailures(), std::vector<Widget::ImportSelection::Row>{});
    EXPECT_EQ(selection.fileWarnings(), std::vector<std::string>{});
    // What the file lacks the export named, each with why.
    EXPECT_EQ(leftOut, "Advanced Low-Pass Filter Settings (the device takes its newer form), UART Baudrate (the "
                       "device takes its newer form), Frame Configuration (no JSON setting), Echo Control (no JSON "
                       "setting)");
}

} // namespace

} // namespace own_export_round_trip_test
