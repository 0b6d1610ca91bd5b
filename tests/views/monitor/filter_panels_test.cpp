// The filter panels drawn in headless frames for a device without a link
// whose latest values hold a stray record type, a NaN and a fix type past
// the name table: nothing throws, the aiding table has 7 columns with a
// receiver list and 4 without, and none without the model's list.
#include "widgets/toolkit/item_locator.h"
#include "views/monitor/filter_panels.h"
#include "views/monitor/monitor_fixture.h"
#include "widgets/gl_fixture.h"

#include "device/norv_device.h"
#include "protocol/data_filter.h"
#include "protocol/tcp_connection.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>

namespace {

namespace df = norv::data_filter;

const uint8_t AIDING[] = {1, 2, 7};
const norv::Capabilities::Filter FILTER_CAPS = {{AIDING, 3}, {}};

struct PanelDevice
{
    devtest::AppState app;
    Device::NorvDevice* device = nullptr;

    PanelDevice()
    {
        auto owned = std::make_unique<Device::NorvDevice>(
            std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", 9));
        device = owned.get();
        norv::DeviceFeatures& f = device->features();
        for (uint8_t field : {0x01, 0x05, 0x10, 0x43, 0x46, 0x49, 0xD3})
            f.supportedDescriptors.insert({0x82, field});
        f.supportedDescriptors.insert({0x0C, 0x0F});
        f.receiverIds = {1};
        f.staticCapabilities.filter = &FILTER_CAPS;
        device->initializeDataStores();
        app.state->deviceManager().addDevice(std::move(owned));
        app.state->deviceManager().setCurrentDevice(device);
    }

    // Columns of the aiding table drawn in the last frame; 0 when none.
    int drawAll(TestSupport::HeadlessImGui& gui)
    {
        int columns = 0;
        gui.frame([&] {
            Widget::Filter::Status(device);
            Widget::Filter::PVA(0);
            Widget::Filter::DualAntennaStatus();
            Widget::Filter::AidingSummary(device);
            ImGuiTable* t = ImGui::TableFindByID(ImGui::GetID("Monitor View GNSS Data - aiding measurements table"));
            if (t && t->LastFrameActive == ImGui::GetFrameCount())
                columns = t->ColumnsCount;
        });
        return columns;
    }
};

TEST(FilterPanelsDrawn, StrayValuesAndTheAidingTableShape)
{
    PanelDevice d;
    TestSupport::HeadlessImGui gui(1280, 720);
    Device::DataBuffer& buffer = *d.device->dataBuffer();
    const uint64_t now = uint64_t(Device::getCurrentTimestamp());
    buffer.storeData(0x82, 0x10, std::any(df::VelocityNed{1, 2, 3, 1}), now); // not a status record
    buffer.storeRecord(0x82, 0x05, df::EulerAngles{NAN, 0.f, 1.f, 1}, now);
    df::GnssDualAntennaStatus dual{};
    dual.fix_type = df::GnssDualAntennaStatus::FixType(9);
    dual.status_flags = 0x0007;
    buffer.storeRecord(0x82, 0x49, dual, now);
    buffer.storeRecord(0x82, 0x46,
                       df::AidingMeasurementSummary{10.f, 1, df::FilterAidingMeasurementType::GNSS, 0x0C}, now, 1);
    buffer.storeRecord(0x82, 0x43, df::GnssPosAidStatus{1, 10.f, 0x0007, {}}, now, 1);

    View::enableItemLocator(true);
    int columns = 0;
    EXPECT_NO_THROW(columns = d.drawAll(gui));
    EXPECT_EQ(columns, 7);
    ImVec2 at;
    for (const char* heading : {"Status:", "Estimated State:", "Dual Antenna Status", "Aiding Measurements"})
        EXPECT_TRUE(View::findItem(heading, &at)) << heading;

    // No receiver list: four columns.
    d.device->features().receiverIds.clear();
    d.device->initializeDataStores();
    EXPECT_EQ(d.drawAll(gui), 4);

    // A model without the list of aiding types: no table.
    d.device->features().staticCapabilities.filter = nullptr;
    d.device->initializeDataStores();
    View::enableItemLocator(true);
    EXPECT_EQ(d.drawAll(gui), 0);
    EXPECT_FALSE(View::findItem("Aiding Measurements", &at));
    EXPECT_TRUE(View::findItem("Dual Antenna Status", &at));
    View::enableItemLocator(false);
}

} // namespace
