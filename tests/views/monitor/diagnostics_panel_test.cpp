// The Diagnostics detail panel drawn headless for a device whose model has
// no diagnostics capabilities, and the record's end when the device is
// removed.
#include "views/monitor/diagnostics.h"

#include "device/device_fixture.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/gl_fixture.h"

#include <gtest/gtest.h>

namespace {

using View::Tab::Monitor::DiagnosticsTab;
using Reason = Application::DeviceManager::CallbackReason;

bool noted(const std::string& key)
{
    ImVec2 at;
    return View::findItem(key, &at);
}

TEST(DiagnosticsPanel, WithoutCapabilitiesResultBoxesHaveNoBitTables)
{
    devtest::AppState app;
    DiagnosticsTab tab;
    Device::NorvDevice device(nullptr);
    device.features().supportedDescriptors = {{0x01, 0x05}, {0x01, 0x08}};
    device.features().staticCapabilities.diagnostics = nullptr;
    device.publishFeatures();

    tab.deviceChangeCallback(&device, Reason::Connected);
    const std::shared_ptr<DiagnosticsTab::DataStore> record = tab.record(device);
    ASSERT_NE(record, nullptr);
    record->commandedBitTime = 0;
    record->commandedBitResult = 0x80000001u;
    record->continuousBitTime = 0;

    View::enableItemLocator(true);
    {
        TestSupport::HeadlessImGui gui(1600, 900);
        gui.frame([&] { tab.drawDetailPanel(device); });
    }
    EXPECT_TRUE(noted("Commanded BIT Failed"));
    EXPECT_FALSE(noted("Continuous BIT Table 0"));
    EXPECT_FALSE(noted("Commanded BIT")); // a result is shown instead of the button
    View::enableItemLocator(false);

    // A new connection keeps the record; removal (thread ended) drops it.
    tab.deviceChangeCallback(&device, Reason::Connected);
    EXPECT_EQ(tab.record(device), record);
    tab.deviceChangeCallback(&device, Reason::Removed);
    EXPECT_EQ(tab.record(device), nullptr);
}

} // namespace
