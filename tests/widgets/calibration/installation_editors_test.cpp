// The installation editors and page in headless frames: validators and
// their messages, units, which commands the page edits, the marks an edit
// leaves and the inputs a running antenna calibration locks.
#include "app/ui-style/headless_imgui.h"
#include "tests/support/config_entry_access.h"

#include "app/units.h"
#include "device/device_fixture.h"
#include "device/norv_device.h"
#include "protocol/generated/commands_tnv.h"
#include "widgets/calibration/installation_page.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using norv::CompositeDescriptor;
namespace filter = norv::commands_filter;
namespace tnv    = norv::commands_tnv;
using Frame      = norv::commands_aiding::FrameConfig;

// Builds devices without a connection, fills their cached configuration by hand and draws the
// editors and the page in headless ImGui frames. makeDevice sets which commands a device supports
// and publishes them once the list is complete; a test then stores records with setConfig, draws,
// and types through the fixture's keyboard helpers. Results are read back from three places: the
// editor states, the cached records with their changed and valid marks, and the markers of the 3D
// view. ImGui handles input over several frames, so an edit is a sequence of draws and not one
// call.
std::unique_ptr<Device::NorvDevice> makeDevice(const std::vector<CompositeDescriptor>& supported,
                                               const std::vector<uint8_t>& frameIds = {})
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    for (CompositeDescriptor d : supported)
        device->features().supportedDescriptors.insert(d);
    device->features().frameConfigIds = frameIds;
    device->publishFeatures();
    return device;
}

// Gives a reference to the live entry, so tests can set its marks as well as read them. A missing
// entry fails the test but still returns a shared placeholder, which lets the remaining checks run
// without a null reference.
Device::Config::ConfigDataState& entry(Device::NorvDevice& device, CompositeDescriptor d, uint16_t index = 0)
{
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_TRUE(tltest::findEntry(device.config(), d, index, state));
    static Device::Config::ConfigDataState none;
    return state ? *state : none;
}

// The entry must hold exactly a T, because the pointer form of any_cast yields null for another
// type. The reference points into the cache, so it shows what an editor wrote there.
template<class T>
T& cached(Device::NorvDevice& device, uint16_t index = 0, CompositeDescriptor d = T::DESCRIPTOR)
{
    return *std::any_cast<T>(&entry(device, d, index).value);
}

// Slots in ImGui's KeysDown array, tied to their meaning through KeyMap in SetUp. The numbers are
// free as long as they differ and fit the array.
const int TAB   = 1;
const int ENTER = 2;

// Adds keyboard input and a known distance unit to the headless frames. The unit preference is
// global state, so it is put back to metres on both sides of a test; otherwise a test that
// switches to feet would change the numbers and messages of the next.
class Installation : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        // The base class goes first, since ImGui::GetIO needs a current context.
        HeadlessImGui::SetUp();
        ImGuiIO& io                  = ImGui::GetIO();
        io.KeyMap[ImGuiKey_Tab]      = TAB;
        io.KeyMap[ImGuiKey_Enter]    = ENTER;
        Utility::setPreferredDistanceType(Utility::Distance::Meter);
    }
    void TearDown() override
    {
        Utility::setPreferredDistanceType(Utility::Distance::Meter);
        HeadlessImGui::TearDown();
    }

    // One frame; returns how far the draw moved the cursor down.
    float frame(const std::function<void()>& draw)
    {
        newFrame();
        // The difference is zero when the draw adds no item, which is how a test can tell that an
        // editor stayed hidden.
        const float before = ImGui::GetCursorPosY();
        draw();
        const float moved = ImGui::GetCursorPosY() - before;
        endFrame();
        return moved;
    }

    // ImGui reacts to a key going down, so the release needs a frame of its own. Without it a
    // second Tab would look like one key held and not like a new press.
    void key(int k, const std::function<void()>& draw)
    {
        ImGui::GetIO().KeysDown[k] = true;
        frame(draw);
        ImGui::GetIO().KeysDown[k] = false;
        frame(draw);
    }

    // Tabs to the `n`th input of the window and types `text` into it.
    void typeInto(int n, const std::string& text, const std::function<void()>& draw)
    {
        // The inputs must have been drawn once before Tab can move between them. Counting starts
        // at 1: a single Tab lands on the first input.
        frame(draw);
        for (int i = 0; i < n; ++i)
            key(TAB, draw);
        // Tabbing into a text field selects its contents, so the queued characters replace the old
        // value in the next frame. Enter then commits the number.
        for (char c : text)
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
        frame(draw);
        key(ENTER, draw);
        frame(draw);
    }
};

//============================================================================
// Lever arms
//============================================================================

TEST_F(Installation, LeverArmLimitJudgesTheWholeVector)
{
    const char* metres = "Sensor to vehicle offset limited to 10 meters.";
    // The limit is on the length of the vector: {8, 8, 0} has no component above 10 but is about
    // 11.3 long. Exactly 10 still passes, -10.001 shows that the sign does not matter, and NaN and
    // infinity are refused.
    struct Case
    {
        float offset[3];
        bool valid;
    } cases[] = {{{8, 8, 0}, false}, {{10, 0, 0}, true}, {{0, 0, -10.001f}, false}, {{NAN, 0, 0}, false},
                 {{INFINITY, 0, 0}, false}};
    for (const Case& c : cases)
    {
        Widget::Sensor2VehicleOffsetState state;
        filter::SensorToVehicleOffset record{};
        for (int i = 0; i < 3; ++i)
            record.offset[i] = c.offset[i];
        // One draw is enough to judge the record; nothing has to be typed.
        frame([&] { Widget::Sensor2VehicleOffset(state, &record); });
        EXPECT_EQ(state.valid, c.valid) << c.offset[0] << " " << c.offset[1] << " " << c.offset[2];
        for (const auto& input : state.inputs)
        {
            // The three inputs share one verdict, because no single component is to blame. The
            // message is there even while the vector is valid.
            EXPECT_EQ(input.isValid(), c.valid);
            EXPECT_EQ(input.invalidMessage, metres);
        }
    }

    // Feet on screen, metres in the record.
    Utility::setPreferredDistanceType(Utility::Distance::Foot);
    Widget::VehicleReferencePointState point;
    filter::RefPointLeverArm record{};
    // 11 m is past the limit of 10 m, which the message gives as 10 * 3.28084, rounded to 32.8
    // feet. It is read from the second input, whose own value is 0.
    record.lever_arm_offset[0] = 11;
    const auto draw = [&] { Widget::VehicleReferencePoint(point, &record); };
    frame(draw);
    EXPECT_FALSE(point.valid);
    EXPECT_EQ(point.inputs[1].invalidMessage, "Vehicle reference point offset limited to 32.8 feet.");
    typeInto(1, "3.28084", draw);
    EXPECT_NEAR(record.lever_arm_offset[0], 1.0, 1e-6) << "typed in feet, stored in metres";
    EXPECT_TRUE(point.valid);
}

TEST_F(Installation, AntennaOffsetsInCentimetres)
{
    auto device = makeDevice({});
    Widget::AntennaCalibrationState calibration;

    Widget::SingleAntennaOffsetState single;
    filter::AntennaOffset one{};
    const auto drawSingle = [&] { Widget::SingleAntennaOffset(single, calibration, *device, &one); };
    // Feet are set on purpose: 150 typed must still be read as centimetres and stored as 1.5 m.
    Utility::setPreferredDistanceType(Utility::Distance::Foot);
    typeInto(1, "150", drawSingle);
    EXPECT_FLOAT_EQ(one.offset[0], 1.5f) << "centimetres whatever the preference";
    // 10.5 m is 1050 cm, past the limit of 1000 cm. The message shows that limit with three
    // significant digits, hence 1e+03.
    one.offset[0] = 10.5f;
    frame(drawSingle);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(single.inputs[i].isValid());
        EXPECT_EQ(single.inputs[i].invalidMessage, "Antenna offset limited to 1e+03 cm.");
    }
    // The inputs after the three offsets are the uncertainties, so index 4 is Y. Zero is refused
    // with a message of its own, as it would leave the offset unchanged.
    EXPECT_FALSE(single.inputs[4].validate(0.0));
    EXPECT_EQ(single.inputs[4].invalidMessage, "Antenna 1 offset Y will remain unchanged due to zero uncertainty.");
    EXPECT_TRUE(single.inputs[4].validate(5.0));

    const char* apart = "Antenna offsets must be between 25 and 500 cm of each other.";
    // Separations in metres against limits of 25 and 500 cm, both inclusive. The antennas differ
    // in X alone, so the distance is that difference. 0.25 and 5.0 are exact in float even after
    // 1.0 is added, which keeps the boundary rows free of rounding.
    struct Case
    {
        float separation;
        bool valid;
    } cases[] = {{0.2f, false}, {0.25f, true}, {5.0f, true}, {5.01f, false}};
    for (const Case& c : cases)
    {
        Widget::MultiAntennaOffsetState multi;
        filter::MultiAntennaOffset a{}, b{};
        a.antenna_offset[0] = 1.0f;
        b.antenna_offset[0] = 1.0f + c.separation;
        filter::MultiAntennaOffset* records[2] = {&a, &b};
        frame([&] { Widget::MultiAntennaOffset(multi, calibration, *device, records); });
        EXPECT_EQ(multi.separationValid, c.valid) << c.separation;
        // Inputs 0 to 5 are the offsets of both antennas and turn invalid together, since the
        // distance depends on both. The uncertainties follow, with index 11 as Z of antenna 2.
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(multi.inputs[i].isValid(), c.valid) << c.separation << " input " << i;
            if (!c.valid)
            {
                EXPECT_EQ(multi.inputs[i].invalidMessage, apart);
            }
        }
        EXPECT_FALSE(multi.inputs[11].validate(0.0));
        EXPECT_EQ(multi.inputs[11].invalidMessage, "Antenna 2 offset Z will remain unchanged due to zero uncertainty.");
    }
}

//============================================================================
// Rotation editor
//============================================================================

TEST_F(Installation, RotationEditorOffersTheFormsGiven)
{
    Widget::Sensor2VehicleTransformationState state;
    state.setupInputs();
    // Starts as true so that the false checked below must come from the editor. With no form to
    // offer it draws nothing and the cursor stays put.
    bool result = true;
    EXPECT_EQ(frame([&] { result = Widget::Sensor2VehicleTransformation(state, nullptr, nullptr, nullptr); }), 0.0f);
    EXPECT_FALSE(result);

    // A form chosen for an earlier device falls back to the first offered.
    float euler[3] = {0, 2, 0};
    // Index 2 would be the matrix, but just the Euler angles are given here, so the mode has to
    // become EULER. Pitch is the second angle, and 2 rad lies beyond about 1.571.
    state.selected = 2;
    frame([&] { Widget::Sensor2VehicleTransformation(state, euler, nullptr, nullptr); });
    EXPECT_EQ(state.mode, Widget::Sensor2VehicleTransformationState::EULER);
    EXPECT_FALSE(state.euler[1].isValid()) << "pitch 2 is past pi/2";

    float q[4] = {1, 0, 0, 0};
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // With the three forms present the index counts Euler, quaternion, matrix, so 1 selects the
    // quaternion. {1, 0, 0, 0} has unit length and passes.
    state.selected = 1;
    frame([&] { Widget::Sensor2VehicleTransformation(state, euler, q, m); });
    EXPECT_EQ(state.mode, Widget::Sensor2VehicleTransformationState::QUATERNION);
    EXPECT_TRUE(Widget::allNumberInputsValid(state.quaternion));
}

//============================================================================
// Page
//============================================================================

TEST_F(Installation, PageChoosesItsCommands)
{
    // Where a device supports both commands for a job, the first row expects the values of one of
    // them: yaw 0.5 and not 0.2, antenna X 3 and not 7. A reference point moves the IMU marker to
    // its negative, while a sensor offset moves the vehicle marker by its own value.
    struct Case
    {
        const char* what;
        std::vector<CompositeDescriptor> supported;
        float yaw;             // of the edited Euler record
        float antenna1X;       // where antenna 1 lands
        Three::Vector3 imu;     // IMU marker
        Three::Vector3 vehicle; // vehicle marker
    } cases[] = {
        {"both rotation sets, both antenna and both offset commands",
         {tnv::Sensor2VehicleTransformEuler::DESCRIPTOR, filter::SensorToVehicleRotationEuler::DESCRIPTOR,
          filter::MultiAntennaOffset::DESCRIPTOR, filter::AntennaOffset::DESCRIPTOR,
          filter::RefPointLeverArm::DESCRIPTOR, filter::SensorToVehicleOffset::DESCRIPTOR},
         0.5f, 3.0f, {-1, -2, -3}, {0, 0, 0}},
        {"the older commands only",
         {filter::SensorToVehicleRotationEuler::DESCRIPTOR, filter::AntennaOffset::DESCRIPTOR,
          filter::SensorToVehicleOffset::DESCRIPTOR},
         0.2f, 7.0f, {0, 0, 0}, {4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        auto device = makeDevice(c.supported);
        Device::Config& config = device->config();
        // Both rows load the same records with distinct numbers, so the supported commands alone
        // decide which value reaches the view.
        tnv::Sensor2VehicleTransformEuler e0c{};
        e0c.yaw = 0.5f;
        filter::SensorToVehicleRotationEuler e0d{};
        e0d.yaw = 0.2f;
        config.setConfig(e0c);
        config.setConfig(e0d);
        filter::MultiAntennaOffset a1{}, a2{};
        a1.antenna_offset[0] = 3;
        a2.antenna_offset[0] = 4;
        // The two antennas share a descriptor and are told apart by the index, 1 and 2.
        config.setConfig(a1, 1);
        config.setConfig(a2, 2);
        filter::AntennaOffset single{};
        single.offset[0] = 7;
        config.setConfig(single);
        filter::RefPointLeverArm point{};
        point.lever_arm_offset = {{1, 2, 3}};
        config.setConfig(point);
        filter::SensorToVehicleOffset offset{};
        offset.offset = {{4, 5, 6}};
        config.setConfig(offset);

        Widget::InstallationSection page;
        frame([&] { page.drawMenuPanel(*device); });
        EXPECT_FLOAT_EQ(page.visualization.imu->rotation.z, c.yaw) << c.what;
        EXPECT_FLOAT_EQ(page.visualization.antenna1->position.x, c.antenna1X) << c.what;
        EXPECT_EQ(page.visualization.imu->position, c.imu) << c.what;
        EXPECT_EQ(page.visualization.vehicle->position, c.vehicle) << c.what;
        // Drawing without input must not look like an edit, so no entry may end up marked as
        // changed.
        for (const auto& [key, state] : config.entries())
            EXPECT_FALSE(state.changed) << c.what << ": drawing marks nothing";
    }

    // The record quaternion is conjugated for the view.
    auto device = makeDevice({filter::SensorToVehicleRotationEuler::DESCRIPTOR});
    device->config().setConfig(filter::SensorToVehicleRotationEuler{});
    filter::SensorToVehicleRotationQuaternion q{};
    // 0.7071068 in the first and last component is a turn of +90 degrees about Z. The conjugate
    // turns the other way, so the view shows -pi/2.
    q.quat = {{0.7071068f, 0, 0, 0.7071068f}};
    device->config().setConfig(q);
    Widget::InstallationSection page;
    // Picks the quaternion form; the device lists just the Euler command, yet the cached
    // quaternion record can be edited too.
    page.transformation.selected = 1;
    frame([&] { page.drawMenuPanel(*device); });
    EXPECT_NEAR(page.visualization.imu->rotation.z, -M_PI / 2, 1e-6);
    // Records put in with setConfig do not count as a loaded configuration, so the detail panel
    // must return false and overwrite this true.
    bool drew = true;
    frame([&] { drew = page.drawDetailPanel(*device); });
    EXPECT_FALSE(drew) << "nothing before the configuration is loaded";
}

TEST_F(Installation, EditsMarkTheirEntries)
{
    auto device = makeDevice({filter::SensorToVehicleRotationEuler::DESCRIPTOR});
    Device::Config& config = device->config();
    config.setConfig(filter::SensorToVehicleRotationEuler{});
    filter::SensorToVehicleRotationQuaternion q{};
    // Length 0.5 is not a unit quaternion. Typing 1 into the first component makes it one, so the
    // entry can end as valid.
    q.quat = {{0.5f, 0, 0, 0}};
    config.setConfig(q);
    config.setConfig(filter::SensorToVehicleRotationDcm{});
    // The Euler entry begins as changed and invalid, so the checks below prove that editing the
    // quaternion clears both marks and does not merely leave them alone.
    entry(*device, filter::SensorToVehicleRotationEuler::DESCRIPTOR).changed = true;
    entry(*device, filter::SensorToVehicleRotationEuler::DESCRIPTOR).valid   = false;

    Widget::InstallationSection page;
    page.transformation.selected = 1;
    typeInto(1, "1", [&] { page.drawMenuPanel(*device); });
    EXPECT_FLOAT_EQ(cached<filter::SensorToVehicleRotationQuaternion>(*device).quat[0], 1.0f);
    const auto& quaternion = entry(*device, filter::SensorToVehicleRotationQuaternion::DESCRIPTOR);
    EXPECT_TRUE(quaternion.changed);
    EXPECT_TRUE(quaternion.valid);
    // The three records describe one rotation, so marking a second form would write it twice.
    for (CompositeDescriptor d :
         {filter::SensorToVehicleRotationEuler::DESCRIPTOR, filter::SensorToVehicleRotationDcm::DESCRIPTOR})
    {
        EXPECT_FALSE(entry(*device, d).changed) << "only the edited form is written";
        EXPECT_TRUE(entry(*device, d).valid);
    }

    // One aiding frame edited marks every frame.
    auto frames = makeDevice({Frame::DESCRIPTOR}, {1, 2});
    // The frame id doubles as the index of the entry, which is how the checks below reach frames 1
    // and 2 separately.
    for (uint8_t id : {1, 2})
    {
        Frame f{};
        f.frame_id = id;
        f.format   = Frame::Format::EULER;
        frames->config().setConfig(f, id);
    }
    Widget::InstallationSection framesPage;
    // No other editor is on this page, so the first input is the X translation of frame 1.
    typeInto(1, "2", [&] { framesPage.drawMenuPanel(*frames); });
    EXPECT_FLOAT_EQ(cached<Frame>(*frames, 1).translation[0], 2.0f);
    EXPECT_TRUE(entry(*frames, Frame::DESCRIPTOR, 1).changed);
    // Frame 2 was not touched, yet it is marked along with frame 1.
    EXPECT_TRUE(entry(*frames, Frame::DESCRIPTOR, 2).changed);
    // Markers count from 0, so frame 1 has marker 0. It follows the edited translation.
    EXPECT_FLOAT_EQ(framesPage.visualization.frameMarkers[0]->position.x, 2.0f);
}

TEST_F(Installation, RunningCalibrationLocksTheAntennaInputs)
{
    // A calibration counts as running with status 1, or once started and not yet finished. Started
    // and finished together release the inputs, and so does the negative status -2.
    struct Case
    {
        int32_t status;
        uint8_t started, finished;
        bool locked;
    } cases[] = {{1, 0, 0, true}, {0, 1, 0, true}, {0, 1, 1, false}, {-2, 0, 0, false}};
    for (const Case& c : cases)
    {
        auto device = makeDevice({filter::SensorToVehicleRotationEuler::DESCRIPTOR, filter::AntennaOffset::DESCRIPTOR});
        // The device supports a rotation command too, but no rotation record is stored, so the
        // first input reached by Tab is the antenna's X offset.
        device->config().setConfig(filter::AntennaOffset{});
        Widget::InstallationSection page;
        page.antennaCalibration.settings.status   = c.status;
        page.antennaCalibration.settings.started  = c.started;
        page.antennaCalibration.settings.finished = c.finished;
        // 50 cm becomes 0.5 m when the inputs are open. When they are locked the same keys must
        // leave both the record and its changed mark as they were.
        typeInto(1, "50", [&] { page.drawMenuPanel(*device); });
        const float x = cached<filter::AntennaOffset>(*device).offset[0];
        EXPECT_FLOAT_EQ(x, c.locked ? 0.0f : 0.5f) << "status " << c.status;
        EXPECT_EQ(entry(*device, filter::AntennaOffset::DESCRIPTOR).changed, !c.locked);
    }
}

TEST_F(Installation, BadEntriesAndFormatsFromADevice)
{
    // An entry holding another record type counts as absent: no editor, and
    // the marker stays where it was.
    auto device = makeDevice({filter::SensorToVehicleRotationEuler::DESCRIPTOR, filter::RefPointLeverArm::DESCRIPTOR,
                              Frame::DESCRIPTOR},
                             {1, 2});
    Device::Config& config = device->config();
    config.setConfig(filter::SensorToVehicleRotationEuler{});
    // A SpeedLeverArm is stored under the descriptor of the reference point, so the entry exists
    // but its type does not match what the page looks for.
    config.setConfig(filter::RefPointLeverArm::DESCRIPTOR.descriptorSet,
                     filter::RefPointLeverArm::DESCRIPTOR.fieldDescriptor, 0,
                     Device::Config::ConfigDataState(std::any(filter::SpeedLeverArm{}), true));
    for (uint8_t id : {1, 2})
    {
        Frame f{};
        f.frame_id = id;
        // Frame 1 gets format 0 and frame 2 format 3; the cast lets through numbers a device might
        // report.
        f.format   = Frame::Format(id == 1 ? 0 : 3);
        config.setConfig(f, id);
    }
    Widget::InstallationSection page;
    const float arm[3] = {1, 1, 1};
    // Moves the IMU marker to (-1, -1, -1) before the draw. Had the page used the mismatched entry
    // or reset the marker, the position would differ afterwards.
    page.visualization.setVehiclePosition(arm, Widget::InstallationVisualizationState::MOVE_IMU);
    frame([&] { page.drawMenuPanel(*device); });
    EXPECT_EQ(page.visualization.imu->position, Three::Vector3(-1, -1, -1));

    // Formats 0 and 3 have four rotation inputs and no angles for the view.
    ASSERT_EQ(page.aidingFrames.rotations.size(), 2u);
    // Labels running from W to Z show that these formats get quaternion inputs and not three
    // angles.
    for (const auto& rotation : page.aidingFrames.rotations)
    {
        EXPECT_EQ(rotation[0].label, "W");
        EXPECT_EQ(rotation[3].label, "Z");
    }
    EXPECT_EQ(page.visualization.frameMarkers[0]->rotation.z, 0.0f);
}

} // namespace
