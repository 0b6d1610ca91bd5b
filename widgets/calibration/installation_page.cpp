/*
 * Draws the installation settings of a device in the menu and the matching 3D scene in the detail
 * panel. drawMenuPanel() chooses among the commands the device supports, copies their cached
 * config entries, lets a widget edit each copy and stores it back if it was edited and edits are
 * not blocked. On the way it moves the markers of the shared visualization. drawDetailPanel()
 * makes the same choices to decide what is visible, and draws its lines from the marker positions
 * and validity flags that the menu side left in the members, so it shows current values only after
 * a menu pass.
 */
#include "widgets/calibration/installation_page.h"

#include "device/norv_device.h"
#include "protocol/generated/commands_tnv.h"
#include "widgets/calibration/rotation_math.h"
#include "widgets/config/entry_copy.h"
#include "widgets/config/norv_config_widget.h"

#include <imgui.h>

#include <optional>

namespace Widget {

namespace {

namespace filter = norv::commands_filter;
namespace tnv    = norv::commands_tnv;
using Frame      = norv::commands_aiding::FrameConfig;
using norv::CompositeDescriptor;

// These overloads give the records of both command sets one shape, a plain float array, so that
// drawRotation() can serve either. For the Euler records the address of roll stands for the whole
// triple: the two angles after it must follow directly as floats, because data.euler[0] to
// data.euler[2] are read through this pointer.
float* values(tnv::Sensor2VehicleTransformEuler& r) { return &r.roll; }
float* values(tnv::Sensor2VehicleTransformQuaternion& r) { return r.q.data(); }
float* values(tnv::Sensor2VehicleTransformDcm& r) { return r.dcm.data(); }
float* values(filter::SensorToVehicleRotationEuler& r) { return &r.roll; }
float* values(filter::SensorToVehicleRotationQuaternion& r) { return r.quat.data(); }
float* values(filter::SensorToVehicleRotationDcm& r) { return r.dcm.data(); }

// A null snapshot and an empty descriptor list both count as unknown. The callers then leave the
// command sections out instead of falling back to the second choice.
bool knowsDescriptors(const Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    return features && !features->supportedDescriptors.empty();
}

} // namespace

InstallationSection::InstallationSection() : SplitViewContent("Installation", true, true)
{
    // The two Euler commands are also the ones drawMenuPanel() tests to choose between the
    // rotation sets.
    descriptors.push_back(tnv::Sensor2VehicleTransformEuler::DESCRIPTOR);
    descriptors.push_back(filter::SensorToVehicleRotationEuler::DESCRIPTOR);
    transformation.setupInputs();
    // The casts bring the three members to one pointer type, without which the braced list could
    // not be deduced.
    for (LeverArmState* s : {static_cast<LeverArmState*>(&sensor2VehicleOffset),
                             static_cast<LeverArmState*>(&referencePoint),
                             static_cast<LeverArmState*>(&speedLeverArm)})
    {
        s->inputs[0].label = "X";
        s->inputs[1].label = "Y";
        s->inputs[2].label = "Z";
    }
}

InstallationSection::~InstallationSection() = default;

// Sets at most one flag: that of the form chosen by the mode, and only if both its values and its
// entry are there. In QUATERNION mode without a quaternion entry all three come out false, so
// nothing is marked as changed and the caller's orientation stands.
void InstallationSection::checkSensor2VehicleSelection(const Sensor2VehicleData& data, bool& euler,
                                                       bool& quaternion, bool& matrix) const
{
    euler      = data.euler && data.eulerEntry && transformation.mode == Sensor2VehicleTransformationState::EULER;
    quaternion = data.quaternion && data.quaternionEntry &&
                 transformation.mode == Sensor2VehicleTransformationState::QUATERNION;
    matrix     = data.matrix && data.matrixEntry && transformation.mode == Sensor2VehicleTransformationState::MATRIX;
}

void InstallationSection::drawSensor2VehicleWidget(Sensor2VehicleData& data, Three::Euler& orientation)
{
    bool flags[3];
    // Cleared on every pass, or drawRotation() would store an edit from an earlier frame again.
    m_rotationMarks = RotationMarks();
    if (Sensor2VehicleTransformation(transformation, data.euler, data.quaternion, data.matrix))
    {
        checkSensor2VehicleSelection(data, flags[0], flags[1], flags[2]);
        m_rotationMarks.edited = true;
        const bool inputsValid[3] = {allNumberInputsValid(transformation.euler),
                                     allNumberInputsValid(transformation.quaternion),
                                     allNumberInputsValid(transformation.matrix)};
        for (int f = 0; f < 3; ++f)
        {
            m_rotationMarks.changed[f] = flags[f];
            // Forms that are not selected report valid, so leftover text in their inputs has no
            // say in the edit of the selected one.
            m_rotationMarks.valid[f]   = flags[f] ? inputsValid[f] : true;
        }
    }
    // Needed again outside the branch: on a pass without an edit the flags have not been set yet.
    checkSensor2VehicleSelection(data, flags[0], flags[1], flags[2]);
    if (flags[0])
        orientation = eulerZYX(data.euler[0], data.euler[1], data.euler[2]);
    else if (flags[1])
        orientation = recordQuaternionToOrientation(data.quaternion);
    else if (flags[2])
        orientation = matrixToEuler(data.matrix);
    visualization.setImuOrientationEuler(orientation);
}

// E, Q and M are the Euler, quaternion and matrix records of one command set. The widget works on
// local copies through the pointers in data, so an edit reaches the config only through store(). A
// form missing from the cache is passed as a null pointer with its entry flag false.
template<class E, class Q, class M>
void InstallationSection::drawRotation(Device::NorvDevice& device, Three::Euler& orientation)
{
    Device::Config& config = device.config();
    EntryCopy<E> euler;
    EntryCopy<Q> quaternion;
    EntryCopy<M> matrix;
    euler.fetch(config, 0);
    quaternion.fetch(config, 0);
    matrix.fetch(config, 0);
    Sensor2VehicleData data;
    data.euler           = euler.present ? values(euler.record) : nullptr;
    data.quaternion      = quaternion.present ? values(quaternion.record) : nullptr;
    data.matrix          = matrix.present ? values(matrix.record) : nullptr;
    data.eulerEntry      = euler.present;
    data.quaternionEntry = quaternion.present;
    data.matrixEntry     = matrix.present;
    drawSensor2VehicleWidget(data, orientation);
    // Changes made to the copies while edits are blocked are dropped here; the next pass fetches
    // the cached values again.
    if (!m_rotationMarks.edited || configEditsBlocked(device.config()))
        return;
    // Only the edited form is written to the device.
    euler.store(config, m_rotationMarks.changed[0], m_rotationMarks.changed[0], m_rotationMarks.valid[0]);
    quaternion.store(config, m_rotationMarks.changed[1], m_rotationMarks.changed[1], m_rotationMarks.valid[1]);
    matrix.store(config, m_rotationMarks.changed[2], m_rotationMarks.changed[2], m_rotationMarks.valid[2]);
}

bool InstallationSection::drawMenuPanel(Device::NorvDevice& device)
{
    // This zero rotation reaches the view unchanged when the selected form is not in the cache.
    Three::Euler orientation = eulerZYX(0, 0, 0);
    Device::Config& config   = device.config();
    const bool blocked       = configEditsBlocked(device.config());
    // Paired with the EndDisabled() at the end. An early return in between would leave ImGui's
    // disabled stack unbalanced.
    ImGui::BeginDisabled(blocked);

    // Rotation: the 0x0C set when it has the Euler command, else the 0x0D one.
    if (knowsDescriptors(device))
    {
        // Support for the Euler command alone picks the set; the other two forms then depend on
        // whether their entries are cached.
        if (commandSupported(device, tnv::Sensor2VehicleTransformEuler::DESCRIPTOR))
            drawRotation<tnv::Sensor2VehicleTransformEuler, tnv::Sensor2VehicleTransformQuaternion,
                         tnv::Sensor2VehicleTransformDcm>(device, orientation);
        else if (commandSupported(device, filter::SensorToVehicleRotationEuler::DESCRIPTOR))
            drawRotation<filter::SensorToVehicleRotationEuler, filter::SensorToVehicleRotationQuaternion,
                         filter::SensorToVehicleRotationDcm>(device, orientation);
    }

    // Antennas.
    if (knowsDescriptors(device))
    {
        // A device that supports both antenna commands gets only the two-antenna widget.
        if (commandSupported(device, filter::MultiAntennaOffset::DESCRIPTOR))
        {
            EntryCopy<filter::MultiAntennaOffset> antenna[2];
            // The entries are numbered 1 and 2, while the array and the view count from 0. Unless
            // both are cached, neither the widget nor the positions are touched.
            if (antenna[0].fetch(config, 1) && antenna[1].fetch(config, 2))
            {
                filter::MultiAntennaOffset* records[2] = {&antenna[0].record, &antenna[1].record};
                if (MultiAntennaOffset(multiAntenna, antennaCalibration, device, records) && !blocked)
                {
                    // An edit to either antenna stores both records, each with the validity of its
                    // own inputs: 0 to 2 for the first, 3 to 5 for the second.
                    antenna[0].store(config, true, true, allNumberInputsValid(multiAntenna.inputs, 3));
                    antenna[1].store(config, true, true, allNumberInputsValid(multiAntenna.inputs + 3, 3));
                }
                // Outside the edit branch, so the markers follow the cached values on passes
                // without an edit as well.
                visualization.setGnssPosition(antenna[0].record.antenna_offset.data(), 0);
                visualization.setGnssPosition(antenna[1].record.antenna_offset.data(), 1);
            }
        }
        else if (commandSupported(device, filter::AntennaOffset::DESCRIPTOR))
        {
            EntryCopy<filter::AntennaOffset> antenna;
            if (antenna.fetch(config, 0))
            {
                if (SingleAntennaOffset(singleAntenna, antennaCalibration, device, &antenna.record) && !blocked)
                    antenna.store(config, true, true, allNumberInputsValid(singleAntenna.inputs, 3));
                visualization.setGnssPosition(antenna.record.offset.data(), 0);
            }
        }
    }

    // Reference point, or else the sensor-to-vehicle offset.
    if (knowsDescriptors(device))
    {
        if (commandSupported(device, filter::RefPointLeverArm::DESCRIPTOR))
        {
            EntryCopy<filter::RefPointLeverArm> point;
            if (point.fetch(config, 0))
            {
                if (VehicleReferencePoint(referencePoint, &point.record) && !blocked)
                    point.store(config, true, true, allNumberInputsValid(referencePoint.inputs));
                // The mode differs from the one in the offset branch below, so the two calls
                // cannot be merged without carrying it along.
                visualization.setVehiclePosition(point.record.lever_arm_offset.data(),
                                                 InstallationVisualizationState::MOVE_IMU);
            }
        }
        else if (commandSupported(device, filter::SensorToVehicleOffset::DESCRIPTOR))
        {
            EntryCopy<filter::SensorToVehicleOffset> offset;
            if (offset.fetch(config, 0))
            {
                if (Sensor2VehicleOffset(sensor2VehicleOffset, &offset.record) && !blocked)
                    offset.store(config, true, true, allNumberInputsValid(sensor2VehicleOffset.inputs));
                visualization.setVehiclePosition(offset.record.offset.data(),
                                                 InstallationVisualizationState::MOVE_VEHICLE);
            }
        }
    }

    // Speed lever arm.
    if (knowsDescriptors(device) && commandSupported(device, filter::SpeedLeverArm::DESCRIPTOR))
    {
        EntryCopy<filter::SpeedLeverArm> speed;
        // This entry sits at index 1, not at 0 like the reference point and the offset.
        if (speed.fetch(config, 1))
        {
            if (SpeedLeverArm(speedLeverArm, &speed.record) && !blocked)
                speed.store(config, true, true, allNumberInputsValid(speedLeverArm.inputs));
            visualization.setSpeedPosition(speed.record.lever_arm_offset.data());
        }
    }

    // Aiding frames, one entry per supported frame id.
    const auto features = device.featuresSnapshot();
    // Tested for null on its own because knowsDescriptors() takes a separate snapshot, which need
    // not be the same one.
    if (features && knowsDescriptors(device) && commandSupported(device, Frame::DESCRIPTOR))
    {
        std::vector<EntryCopy<Frame>> frames;
        // Ids without a cached entry are skipped, so a position in frames is not a frame id. With
        // ids 1, 2 and 4 and no entry for 2, positions 0 and 1 hold ids 1 and 4.
        for (uint8_t id : features->frameConfigIds)
        {
            EntryCopy<Frame> frame;
            if (frame.fetch(config, id))
                frames.push_back(frame);
        }
        if (!frames.empty())
        {
            // The pointers are taken only once frames is complete, since a later push_back could
            // move its elements and leave them dangling.
            std::vector<Frame*> records;
            for (auto& frame : frames)
                records.push_back(&frame.record);
            // The widget reports one result for the whole list, so an edit to one frame stores
            // them all, without a validity value.
            if (AidingFrames(aidingFrames, records) && !blocked)
                for (const auto& frame : frames)
                    frame.store(config, true, true, std::nullopt);
            for (size_t i = 0; i < frames.size(); ++i)
            {
                const Frame& f = frames[i].record;
                // The format tells which member of rotation to read; with any other format the
                // frame is shown unrotated.
                Three::Euler angles = eulerZYX(0, 0, 0);
                if (f.format == Frame::Format::EULER)
                    angles = eulerZYX(f.rotation.euler[0], f.rotation.euler[1], f.rotation.euler[2]);
                else if (f.format == Frame::Format::QUATERNION)
                    angles = quaternionToEuler(f.rotation.quaternion.data());
                visualization.setAidingFrame(f.translation.data(), angles, int(i));
            }
        }
    }
    ImGui::EndDisabled();
    return true;
}

bool InstallationSection::drawDetailPanel(Device::NorvDevice& device)
{
    // Until the config is loaded nothing is drawn and cameraFitted stays untouched, so the camera
    // is fitted to loaded positions. The acquire order keeps later config reads from moving ahead
    // of this check.
    if (!device.config().configLoaded.load(std::memory_order_acquire))
        return false;
    InstallationVisualizationState& v = visualization;
    using Update = void (*)(const std::shared_ptr<Three::Line>&, Three::Vector3, Three::Vector3, bool);
    const Update update = &InstallationVisualizationState::updateLeverArm;

    v.imu->visible          = true;
    v.imuLabel->visible     = true;
    v.vehicle->visible      = true;
    // Visibility is rebuilt on every pass: the optional objects are hidden first and the blocks
    // below show those the device supports. Without this, objects shown for a command would stay
    // after its support is gone.
    for (const auto& o : std::initializer_list<std::shared_ptr<Three::Object3D>>{
             v.vehicleLabel, v.odometer, v.odometerLabel, v.antenna1, v.antenna1Label, v.antenna2, v.antenna2Label,
             v.imuVehicleLine, v.imuOdometerLine, v.imuAntenna1Line, v.imuAntenna2Line, v.antennasLine,
             v.imuVehicleText, v.imuOdometerText, v.imuAntenna1Text, v.imuAntenna2Text, v.antennasText})
        o->visible = false;
    // One index walks all four lists, so the other three must be at least as long as frameMarkers.
    for (size_t i = 0; i < v.frameMarkers.size(); ++i)
    {
        v.frameMarkers[i]->visible    = false;
        v.frameLabels[i]->visible     = false;
        v.frameLines[i]->visible      = false;
        v.frameLineLabels[i]->visible = false;
    }

    const bool known = knowsDescriptors(device);
    // Keep this order of preference the same as in drawMenuPanel(), which sets the positions and
    // validity flags used here.
    if (known && commandSupported(device, filter::MultiAntennaOffset::DESCRIPTOR))
    {
        for (const auto& o : std::initializer_list<std::shared_ptr<Three::Object3D>>{
                 v.antenna1, v.antenna2, v.imuAntenna1Line, v.imuAntenna2Line, v.antennasLine, v.imuAntenna1Text,
                 v.imuAntenna2Text})
            o->visible = true;
        update(v.imuAntenna1Line, v.vehicle->position, v.antenna1->position, multiAntenna.antenna1Valid);
        update(v.imuAntenna2Line, v.vehicle->position, v.antenna2->position, multiAntenna.antenna2Valid);
        update(v.antennasLine, v.antenna1->position, v.antenna2->position, multiAntenna.separationValid);
        // An antenna at the origin keeps its marker and loses only its label.
        v.antenna1Label->visible = notAtOrigin(v.antenna1->position);
        v.antenna2Label->visible = notAtOrigin(v.antenna2->position);
        v.antennasText->visible  = v.antenna1->position != v.antenna2->position;
    }
    else if (known && commandSupported(device, filter::AntennaOffset::DESCRIPTOR))
    {
        v.antenna1->visible        = true;
        v.imuAntenna1Line->visible = true;
        v.imuAntenna1Text->visible = true;
        update(v.imuAntenna1Line, v.imu->position, v.antenna1->position, singleAntenna.offsetValid);
        v.antenna1Label->visible = notAtOrigin(v.antenna1->position);
    }

    const bool referencePointSupported = known && commandSupported(device, filter::RefPointLeverArm::DESCRIPTOR);
    if (referencePointSupported || (known && commandSupported(device, filter::SensorToVehicleOffset::DESCRIPTOR)))
    {
        v.vehicle->visible        = true;
        v.imuVehicleLine->visible = true;
        // The validity has to come from the widget the menu drew, and the menu prefers the
        // reference point.
        update(v.imuVehicleLine, v.imu->position, v.vehicle->position,
               referencePointSupported ? referencePoint.valid : sensor2VehicleOffset.valid);
        v.vehicleLabel->visible = v.vehicle->position != v.imu->position;
    }

    if (known && commandSupported(device, filter::SpeedLeverArm::DESCRIPTOR))
    {
        v.odometer->visible        = true;
        v.imuOdometerLine->visible = true;
        v.imuOdometerText->visible = true;
        update(v.imuOdometerLine, v.vehicle->position, v.odometer->position, speedLeverArm.valid);
        v.odometerLabel->visible = notAtOrigin(v.odometer->position);
    }

    // Runs only while cameraFitted is false, so later passes leave the camera alone. It has to
    // follow the blocks above because only visible markers count; the aiding frames are shown
    // further down and do not affect the fit.
    if (!cameraFitted)
    {
        std::vector<std::shared_ptr<Three::Object3D>> shown;
        for (const auto& marker : {v.imu, v.antenna1, v.antenna2, v.vehicle, v.odometer})
            if (marker->visible)
                shown.push_back(marker);
        v.view.zoom_extents(shown);
        cameraFitted = true;
    }

    if (known && commandSupported(device, Frame::DESCRIPTOR))
        for (size_t i = 0; i < v.frameMarkers.size(); ++i)
        {
            // A frame at the origin stays hidden completely, marker and line included, unlike the
            // antennas.
            if (!notAtOrigin(v.frameMarkers[i]->position))
                continue;
            v.frameMarkers[i]->visible    = true;
            v.frameLabels[i]->visible     = true;
            v.frameLines[i]->visible      = true;
            v.frameLineLabels[i]->visible = true;
            // No validity is tracked per frame on this page, hence the constant.
            update(v.frameLines[i], v.vehicle->position, v.frameMarkers[i]->position, true);
        }

    // Comes last because the code above only prepares the scene state that this call is given.
    InstallationVisualization(v);
    return true;
}

} // namespace Widget
