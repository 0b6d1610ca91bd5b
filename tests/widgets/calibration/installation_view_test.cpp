// The installation scene: marker placement, lever-arm labels and colours,
// the progress bar's clamping, and a real render under Xvfb.
#include "device/norv_device.h"
#include "tests/support/config_entry_access.h"
#include "widgets/calibration/installation_page.h"
#include "widgets/calibration/installation_view.h"
#include "widgets/calibration/lever_arm_editors.h"
#include "widgets/gl_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Widget::InstallationVisualizationState;
using TestSupport::GlFixture;

// 0xE0 is 224 and 0xF0 is 240, the same channel values that the label checks and the pixel counts
// further down spell out as numbers.
const Three::Color GREY = Three::Color::fromHex(0xE0E0E0);
const Three::Color RED  = Three::Color::fromHex(0xF00000);

// Casts the first child without a runtime check, so the line must have a child and its text label
// must be the first one.
Three::Text2D& lineLabel(const std::shared_ptr<Three::Line>& line)
{
    return static_cast<Three::Text2D&>(*line->children().front());
}

} // namespace

// All calls act on one scene, so each expectation also depends on what the earlier calls left
// behind. Rejected modes and indices are given values that would visibly move a marker if they
// were accepted.
TEST(InstallationView, MarkersMoveAsTheSettingsSay)
{
    InstallationVisualizationState v;
    const float arm[3] = {1, 2, 3};
    v.setVehiclePosition(arm, InstallationVisualizationState::MOVE_IMU);
    EXPECT_EQ(v.imu->position, Three::Vector3(-1, -2, -3));
    EXPECT_EQ(v.vehicle->position, Three::Vector3(0, 0, 0));
    v.setVehiclePosition(arm, InstallationVisualizationState::MOVE_VEHICLE);
    EXPECT_EQ(v.vehicle->position, Three::Vector3(1, 2, 3));
    v.setVehiclePosition(arm, 2);
    // Mode 2 must change nothing: the IMU still stands where the MOVE_IMU call put it, at the
    // negated arm, and MOVE_VEHICLE did not reset it either.
    EXPECT_EQ(v.imu->position, Three::Vector3(-1, -2, -3));

    const float zero[3] = {0, 0, 0};
    const float nan[3]  = {NAN, 0, 0};
    // The index counts from 0 while the antenna names count from 1, so index 1 drives antenna2 and
    // its label.
    v.setGnssPosition(arm, 1);
    EXPECT_TRUE(v.antenna2Label->visible);
    v.setGnssPosition(zero, 1);
    EXPECT_FALSE(v.antenna2Label->visible) << "a marker at the origin hides its label";
    v.setGnssPosition(nan, 0);
    EXPECT_TRUE(v.antenna1Label->visible) << "NaN counts as away from the origin";
    // Both indices lie outside 0 and 1. The arm is non-zero on purpose: if 2 were clamped to 1,
    // antenna2 would jump to (1, 2, 3) instead of staying at the origin where the zero arm put it.
    v.setGnssPosition(arm, 2);
    v.setGnssPosition(arm, -1);
    EXPECT_EQ(v.antenna2->position, Three::Vector3(0, 0, 0));

    v.setSpeedPosition(zero);
    EXPECT_FALSE(v.odometerLabel->visible);
    const Three::Euler turn(0.1f, 0.2f, 0.3f, Three::EulerOrder::ZYX);
    // Index 3 is the highest one accepted. The bad indices then come with a zero arm, so clamping
    // 4 down to 3 would show as a marker moved back to the origin.
    v.setAidingFrame(arm, turn, 3);
    EXPECT_EQ(v.frameMarkers[3]->position, Three::Vector3(1, 2, 3));
    EXPECT_TRUE(v.frameLabels[3]->visible);
    for (int bad : {4, -1})
    {
        v.setAidingFrame(zero, turn, bad);
        EXPECT_EQ(v.frameMarkers[3]->position, Three::Vector3(1, 2, 3));
    }
}

// The four cases run in order on the same line object, so a colour, text or vertex left over from
// the previous case would be caught. The last two share the length 1.5 and differ in validity
// alone, which takes the line from red back to grey.
TEST(InstallationView, LeverArmLabelAndColour)
{
    InstallationVisualizationState v;
    struct Case
    {
        float length;
        bool valid;
        // 0.25 is labelled with three decimals while 0.2499 gets an empty text, so the label
        // starts at 0.25 inclusive.
        const char* text;
    } cases[] = {{0.25f, true, "0.250"}, {0.2499f, true, ""}, {1.5f, false, "1.500"}, {1.5f, true, "1.500"}};
    for (const Case& c : cases)
    {
        InstallationVisualizationState::updateLeverArm(v.imuVehicleLine, Three::Vector3(0, 0, 0),
                                                       Three::Vector3(c.length, 0, 0), c.valid);
        const Three::Text2D& label = lineLabel(v.imuVehicleLine);
        EXPECT_EQ(label.text, c.text) << c.length;
        EXPECT_EQ(v.imuVehicleLine->material->color, c.valid ? GREY : RED) << c.length;
        // The label holds its colour as floats from 0 to 1, so grey is 224 / 255 = 0.878 and red
        // is 240 / 255 = 0.941 with no green.
        EXPECT_FLOAT_EQ(label.color[0], c.valid ? 224 / 255.0f : 240 / 255.0f);
        EXPECT_FLOAT_EQ(label.color[1], c.valid ? 224 / 255.0f : 0.0f);
        // The label sits halfway between the two ends; for a length of 1.5 that is x = 0.75.
        EXPECT_FLOAT_EQ(label.position.x, c.length / 2);
        // The line starts at the origin, so vertex 1 is the far end and its x equals the length.
        const auto* position = v.imuVehicleLine->geometry->getAttribute("position");
        EXPECT_FLOAT_EQ(position->getXYZ(1).x, c.length);
    }
    // NaN ends keep the scene usable.
    InstallationVisualizationState::updateLeverArm(v.imuVehicleLine, Three::Vector3(0, 0, 0),
                                                   Three::Vector3(NAN, 0, 0), false);
    EXPECT_EQ(v.imuVehicleLine->material->color, RED);
}

TEST(InstallationView, RendersARedLeverArm)
{
    if (!GlFixture::available())
        GTEST_SKIP() << "no display";
    GlFixture gl(640, 480);
    ASSERT_TRUE(gl.ok());
    InstallationVisualizationState v;
    const float arm[3] = {0.6f, 0.4f, 0};
    // MOVE_IMU leaves the vehicle at the origin and puts the IMU at (-0.6, -0.4, 0), so the line
    // drawn between them is about 0.72 long.
    v.setVehiclePosition(arm, InstallationVisualizationState::MOVE_IMU);
    // Colours the line, fits the camera to both markers, draws two frames and counts the red
    // pixels of the whole window. The camera is fitted after the positions are set, so that both
    // ends are in view.
    auto render = [&](bool valid) {
        InstallationVisualizationState::updateLeverArm(v.imuVehicleLine, v.imu->position, v.vehicle->position, valid);
        v.view.zoom_extents({v.imu, v.vehicle});
        gl.frame([&] { Widget::InstallationVisualization(v); });
        gl.frame([&] { Widget::InstallationVisualization(v); });
        const auto pixels = gl.readPixels();
        return TestSupport::countColor(pixels, gl.width(), 0, 0, gl.width(), gl.height(), {240, 0, 0, 255}, 12);
    };
    EXPECT_GT(render(false), 5) << "an invalid lever arm is drawn red";
    // Runs after the red pass on the same scene, so a line that kept its old colour would fail
    // here.
    EXPECT_EQ(render(true), 0) << "a valid one is grey again";

    // The extended progress bar clamps its fraction.
    float filled[2] = {};
    // One value above 1 and one below 0; clamped to the range 0 to 1 they become a full and an
    // empty bar.
    const float fractions[2] = {1.5f, -0.5f};
    for (int i = 0; i < 2; ++i)
    {
        gl.frame([&] { ImGui::ProgressBarExt(fractions[i], ImVec2(200, 20), nullptr, true); });
        const auto pixels = gl.readPixels();
        const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_PlotHistogram];
        // The style colour is turned into bytes by cutting off the fraction, so 0.9 * 255 = 229.5
        // becomes 229.
        filled[i] = float(TestSupport::countColor(pixels, gl.width(), 0, 0, gl.width(), gl.height(),
                                                  {uint8_t(c.x * 255), uint8_t(c.y * 255), uint8_t(c.z * 255), 255},
                                                  6));
    }
    // The bar is 200 * 20 = 4000 pixels. The bound of 1500 is a minimum, not an exact count.
    EXPECT_GT(filled[0], 150 * 10) << "1.5 fills the whole bar";
    EXPECT_EQ(filled[1], 0) << "-0.5 fills nothing";
}

// The page's detail panel: an over-long reference point turns its line red
// in the rendered view; a valid one brings the grey back.
TEST(InstallationView, PageDrawsAnInvalidReferencePointRed)
{
    if (!GlFixture::available())
        GTEST_SKIP() << "no display";
    GlFixture gl(800, 600);
    ASSERT_TRUE(gl.ok());
    namespace filter = norv::commands_filter;
    // The device has a null link, so features and cache entries are filled in by hand. The
    // descriptors are inserted before the features are published, and configLoaded is set once
    // both entries are there.
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    device->features().supportedDescriptors.insert(filter::SensorToVehicleRotationEuler::DESCRIPTOR);
    device->features().supportedDescriptors.insert(filter::RefPointLeverArm::DESCRIPTOR);
    device->publishFeatures();
    device->config().setConfig(filter::SensorToVehicleRotationEuler{});
    device->config().setConfig(filter::RefPointLeverArm{});
    device->config().configLoaded = true;

    Widget::InstallationSection page;
    // Writes the offset straight into the cache entry, as if the device had reported it, draws the
    // page and returns the red pixels of its detail half.
    auto redPixels = [&](float x, float y) {
        Device::Config::ConfigDataState* entry = nullptr;
        EXPECT_TRUE(tltest::findEntry(device->config(), filter::RefPointLeverArm::DESCRIPTOR, 0, entry));
        // The pointer form of any_cast refers to the value inside the entry, so the assignment
        // below changes the cache itself and not a copy.
        auto* point = std::any_cast<filter::RefPointLeverArm>(&entry->value);
        point->lever_arm_offset = {{x, y, 0}};
        // The editor judges the vector it draws; the panel colours the line.
        for (int i = 0; i < 2; ++i)
            gl.frame([&] {
                // The menu takes the left 300 pixels and the detail panel the rest. The pixel
                // count therefore starts at x = 300, which keeps red drawn in the menu out of the
                // result.
                ImGui::BeginChild("menu", ImVec2(300, 0));
                page.drawMenuPanel(*device);
                ImGui::EndChild();
                ImGui::SameLine();
                ImGui::BeginChild("detail");
                page.drawDetailPanel(*device);
                ImGui::EndChild();
            });
        const auto pixels = gl.readPixels();
        return TestSupport::countColor(pixels, gl.width(), 300, 0, gl.width(), gl.height(), {240, 0, 0, 255}, 12);
    };
    // The length is sqrt(64 + 64) = 11.3, above the limit of 10; the next point, (6, 0, 0), has
    // length 6 and passes.
    EXPECT_GT(redPixels(8, 8), 5) << "(8, 8, 0) is longer than 10 m";
    EXPECT_FALSE(page.referencePoint.valid);
    EXPECT_EQ(redPixels(6, 0), 0);
    EXPECT_TRUE(page.referencePoint.valid);
    // The page moves the IMU and not the vehicle, so the reference point (6, 0, 0) appears
    // negated.
    EXPECT_EQ(page.visualization.imu->position, Three::Vector3(-6, 0, 0));
    EXPECT_TRUE(page.visualization.vehicleLabel->visible);
    EXPECT_FALSE(page.visualization.imuVehicleText->visible) << "this line's length stays unlabelled";

    // A NaN from the device is invalid; a page whose first frame has it
    // still frames its camera on the markers it can place.
    Widget::InstallationSection first;
    // ASSERT_TRUE leaves its function without a value, which a lambda returning nothing allows;
    // redPixels returns a count and uses EXPECT_TRUE instead.
    auto nanFrame = [&](Widget::InstallationSection& p) {
        Device::Config::ConfigDataState* entry = nullptr;
        ASSERT_TRUE(tltest::findEntry(device->config(), filter::RefPointLeverArm::DESCRIPTOR, 0, entry));
        std::any_cast<filter::RefPointLeverArm>(&entry->value)->lever_arm_offset = {{NAN, 1, 0}};
        gl.frame([&] {
            p.drawMenuPanel(*device);
            p.drawDetailPanel(*device);
        });
    };
    nanFrame(page);
    EXPECT_FALSE(page.referencePoint.valid);
    // The page above already has a camera from its valid frames; this one has to place its camera
    // with the NaN present from the start.
    nanFrame(first);
    EXPECT_FALSE(first.referencePoint.valid);
    // A NaN or infinite coordinate makes the squared length non-finite, so this one test covers x,
    // y and z.
    EXPECT_TRUE(std::isfinite(first.visualization.view.camera->position.lengthSq()));
    EXPECT_EQ(first.visualization.imuVehicleLine->material->color, RED);
}
