// The program's own exports of the demo device, imported back onto it, name
// nothing as missing, unsupported or unreadable; what a file cannot hold the
// export's result names instead.
#include "config-files/export_config.h"
#include "config-files/import_selection.h"
#include "config-files/write_config_task.h"

#include "device/config_bulk.h"
#include "device/device_fixture.h"

#include <gtest/gtest.h>

// The folder's test files compile as one unit: this file's names stay its own.
namespace own_export_round_trip_test {

namespace {

namespace fs = std::filesystem;

const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";

// The demo device, detected and read as the program connects and reads it.
class OwnExportRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(app.state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
        ASSERT_TRUE(emulator.start(devtest::Link::Pty, {"--demo"})) << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(devtest::Link::Pty, emulator));
        ASSERT_TRUE(device->start());
        ASSERT_TRUE(run([](Device::NorvDevice& d) {
                        norv::CompositeResult r;
                        if (!d.detect())
                            return norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
                        Device::bulkRead(d.config(), r);
                        return r;
                    }).allAck());
    }

    norv::CompositeResult run(std::function<norv::CompositeResult(Device::NorvDevice&)> fn)
    {
        return devtest::runTask(*device, &app, std::move(fn), 60000);
    }

    // The program's JSON export of the device's settings cache.
    std::string exportJson(const std::string& name)
    {
        Widget::ImportExportState::FileDetails exported;
        exported.filePath = exported.fileName = app.dir.file(name);
        const norv::CompositeResult written = run([&](Device::NorvDevice& d) {
            Widget::ExportConfig::writeDetailsToFile(d, exported.fileContent);
            return Widget::ExportConfig::beginJsonExport(exported, &d.config());
        });
        EXPECT_TRUE(written.allMatch([](const norv::CompositeResult::Entry& e) {
            return e.cmdResult == Widget::ImportExportResult::STATUS_USER_WRITE_SUCCESS;
        }));
        return exported.filePath;
    }

    // The export page's body for a dump, as the Export button runs it; the
    // page's toasts.
    std::vector<std::string> exportDump(const std::string& path)
    {
        Widget::ExportConfig exporter;
        exporter.binaryFormat               = true;
        exporter.state.fileDetails.filePath = exporter.state.fileDetails.fileName = path;
        run([&](Device::NorvDevice& d) { return exporter.beginExport(d); });
        std::vector<std::string> toasts;
        for (const Widget::Message& m : app.notifications())
            if (m.title == "Export Config")
                toasts.push_back(m.text);
        return toasts;
    }

    void control(const std::string& cmd, int set = 0, int field = 0)
    {
        nlohmann::json command = {{"cmd", cmd}};
        if (set)
            command.update({{"set", set}, {"field", field}, {"code", 3}});
        ASSERT_TRUE(emulator.controlOk(command)) << emulator.error();
    }

    // The file read and checked against the device, as the import page does.
    std::unique_ptr<Widget::ImportSelection> checkOnDevice(const std::string& path, bool binary)
    {
        auto selection = std::make_unique<Widget::ImportSelection>();
        EXPECT_TRUE(Widget::ImportConfig::loadChosenFile(path, selection->state.fileDetails));
        EXPECT_TRUE(selection->buildTree(binary));
        run([&](Device::NorvDevice& d) { return selection->updateCommandStates(d); });
        return selection;
    }

    // The import's check against the device names nothing.
    void expectNoWarningRow(Widget::ImportSelection& selection)
    {
        EXPECT_EQ(selection.state.notInFileWarnings, std::vector<std::string>{});
        EXPECT_EQ(selection.state.notSupportedWarnings, std::vector<std::string>{});
        EXPECT_EQ(selection.readFailures(), std::vector<Widget::ImportSelection::Row>{});
        EXPECT_EQ(selection.fileWarnings(), std::vector<std::string>{});
    }

    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::unique_ptr<Device::NorvDevice> device;
};

TEST_F(OwnExportRoundTrip, AJsonExportImportsOnItsDeviceWithoutAWarningRow)
{
    const std::string path    = exportJson("own.json");
    const std::string leftOut = Widget::ExportConfig::leftOutOfJson(device->config(), app.state->norvDefinitions());
    expectNoWarningRow(*checkOnDevice(path, false));
    // What the file lacks the export named, each with why.
    EXPECT_EQ(leftOut, "Advanced Low-Pass Filter Settings (the device takes its newer form), UART Baudrate (the "
                       "device takes its newer form), Frame Configuration (no JSON setting), Echo Control (no JSON "
                       "setting)");
}

TEST_F(OwnExportRoundTrip, ABinaryDumpImportsOnItsDeviceWithoutAWarningRow)
{
    const std::string        path   = app.dir.file("own.bin");
    const std::vector<std::string> toasts = exportDump(path);
    // The device's image holds its settings by its own rules: the older
    // forms it takes in a newer one, the ports and the data set it does not
    // read are named.
    EXPECT_EQ(toasts, std::vector<std::string>{
                          "Settings exported, but not all. Left out: GNSS Antenna Offset Control, IMU Message "
                          "Format, GNSS Message Format, Estimation Filter Message Format, Message Format: Diagnostics "
                          "Data, Data Stream Control: Diagnostics Data, Comm Port Speed: port 1, Comm Port Speed: port "
                          "2, UART Baudrate (not in the device's configuration image)"});

    // Judged against what the device's own image holds: the demo answers
    // for more instances than its features name (event slots, sensor
    // ranges, message formats of other sets), and its image leaves out what
    // the toast named.
    const std::unique_ptr<Widget::ImportSelection> checked = checkOnDevice(path, true);
    Widget::ImportSelection&                       selection = *checked;
    expectNoWarningRow(selection);

    // Every entry of the dump goes back: stored in the cache (an entry the
    // cache lacked is added), then written and acknowledged.
    const norv::CompositeResult imported = run([&](Device::NorvDevice& d) { return selection.beginImport(d); });
    size_t dumped = 0;
    for (const norv::CompositeResult::Entry& e : selection.readResults)
        dumped += e.cmdResult == Widget::ImportExportResult::STATUS_USER_READ_SUCCESS;
    EXPECT_GT(dumped, 100u);
    EXPECT_EQ(imported.size(), dumped);
    EXPECT_TRUE(imported.allMatch([](const norv::CompositeResult::Entry& e) {
        return e.cmdResult == Widget::ImportExportResult::STATUS_USER_STORED;
    })) << ::testing::PrintToString(imported);
    const norv::CompositeResult writes = run([](Device::NorvDevice& d) { return Widget::writeConfig(d, true); });
    EXPECT_TRUE(writes.allAck()) << ::testing::PrintToString(writes);
    // What the dump brought into the cache beyond the features, the JSON
    // export holds and its import takes back on the device without a row.
    expectNoWarningRow(*checkOnDevice(exportJson("after.json"), false));
}

TEST_F(OwnExportRoundTrip, ADumpNamesWhatTheDevicesOwnImageHoldsAndItLacks)
{
    // A command the device refused while the dump was made, or refuses while
    // it is checked (0 = none).
    struct Case
    {
        int                      refusedAtExport;
        int                      refusedAtImport;
        std::vector<std::string> notInFile;
        std::vector<std::string> notSupported;
    };
    const Case cases[] = {
        // Gyro bias: in the device's image, not in the file.
        {0x38, 0, {"Gyroscope Bias Configuration"}, {}},
        // Event control: in the file; the device answers for no instance
        // and its features name none.
        {0, 0x2B, {},
         {"Event Control: instance 1", "Event Control: instance 2", "Event Control: instance 3",
          "Event Control: instance 4", "Event Control: instance 5", "Event Control: instance 6"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.refusedAtExport + c.refusedAtImport);
        const std::string path = app.dir.file("case.bin");
        if (c.refusedAtExport)
            control("nack", 0x0C, c.refusedAtExport);
        exportDump(path);
        control("normal");
        if (c.refusedAtImport)
            control("nack", 0x0C, c.refusedAtImport);
        const std::unique_ptr<Widget::ImportSelection> selection = checkOnDevice(path, true);
        control("normal");
        EXPECT_EQ(selection->state.notInFileWarnings, c.notInFile);
        EXPECT_EQ(selection->state.notSupportedWarnings, c.notSupported);
    }
}

} // namespace

} // namespace own_export_round_trip_test
