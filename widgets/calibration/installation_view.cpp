/*
 * Builds the installation's 3D scene once, then moves its parts as the offsets change. The
 * constructor creates the markers first and then the lines that join them, each line owning a text
 * label as its first child. The setters place markers and leave the lines alone, so a line keeps
 * its old ends until updateLeverArm is called with the new points. InstallationVisualization
 * renders the same view into the space left in the window.
 */
#include "widgets/calibration/installation_view.h"

#include <cstdio>

namespace Widget {

using namespace Three;

namespace {

// updateLeverArm repeats these colours for the label as fractions of 255: 0xE0 is 224 and 0xF0 is
// 240. Change both places together, or line and text will differ.
constexpr unsigned LINE_VALID   = 0xE0E0E0;
constexpr unsigned LINE_INVALID = 0xF00000;
// Shorter lines carry no length text: it would sit on the markers.
constexpr float LABELLED_LENGTH = 0.25f;

Vector3 vec(const float* v)
{
    return Vector3(v[0], v[1], v[2]);
}

} // namespace

bool notAtOrigin(const Vector3& v)
{
    // Minus zero compares equal to zero, so a negated zero offset still counts as the origin.
    return !(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f);
}

InstallationVisualizationState::InstallationVisualizationState()
{
    // The scene must exist before it is dereferenced below, and the markers before createLeverArm
    // reads their positions.
    create3DScene(view);
    Scene& scene = *view.scene;

    createAxis(imu, imuLabel, "IMU", 0.2f, 0.03f, false, true);
    createAxis(vehicle, vehicleLabel, "VEH", 0.35f, 0.03f, true, true);
    createAxis(antenna1, antenna1Label, "ANT1", 0.2f, 0.03f, false, false);
    createAxis(antenna2, antenna2Label, "ANT2", 0.2f, 0.03f, false, false);
    createAxis(odometer, odometerLabel, "ODOM", 0.2f, 0.03f, false, false);
    for (const auto& marker : {imu, vehicle, antenna1, antenna2, odometer})
        scene.add(marker);

    createLeverArm(imuAntenna1Line, imuAntenna1Text, imu, antenna1);
    createLeverArm(imuAntenna2Line, imuAntenna2Text, imu, antenna2);
    createLeverArm(antennasLine, antennasText, antenna1, antenna2);
    createLeverArm(imuVehicleLine, imuVehicleText, imu, vehicle);
    createLeverArm(imuOdometerLine, imuOdometerText, imu, odometer);
    for (const auto& line : {imuAntenna1Line, imuAntenna2Line, antennasLine, imuVehicleLine, imuOdometerLine})
        scene.add(line);

    // Names count from 1 but the vectors from 0, so setAidingFrame index 0 moves "Aiding Frame 1".
    // The four vectors grow together: one index finds a frame's marker, label, line and line
    // label.
    for (int k = 1; k <= 4; ++k)
    {
        std::shared_ptr<Mesh>   marker;
        std::shared_ptr<Text2D> label;
        createAxis(marker, label, "Aiding Frame " + std::to_string(k), 0.2f, 0.03f, false, true);
        scene.add(marker);
        std::shared_ptr<Line>   line;
        std::shared_ptr<Text2D> lineLabel;
        createLeverArm(line, lineLabel, vehicle, marker);
        scene.add(line);
        frameMarkers.push_back(marker);
        frameLabels.push_back(label);
        frameLines.push_back(line);
        frameLineLabels.push_back(lineLabel);
    }
}

void InstallationVisualizationState::setImuOrientationEuler(const Euler& euler)
{
    imu->rotation = Euler(euler.x, euler.y, euler.z, euler.order);
}

void InstallationVisualizationState::setGnssPosition(const float* position, int antenna)
{
    if (antenna != 0 && antenna != 1)
        return;
    const auto& marker = antenna == 0 ? antenna1 : antenna2;
    const auto& label  = antenna == 0 ? antenna1Label : antenna2Label;
    marker->position   = vec(position);
    label->visible     = notAtOrigin(marker->position);
}

void InstallationVisualizationState::setAidingFrame(const float* translation, const Euler& rotation, int index)
{
    if (index < 0 || size_t(index) >= frameMarkers.size() || size_t(index) >= frameLabels.size())
        return;
    frameMarkers[index]->position = vec(translation);
    frameMarkers[index]->rotation = rotation;
    frameLabels[index]->visible   = notAtOrigin(frameMarkers[index]->position);
}

void InstallationVisualizationState::setVehiclePosition(const float* position, AxisSelector selector)
{
    // With MOVE_IMU an offset of (1, 0, -0.5) puts the IMU at (-1, 0, 0.5). The marker that is not
    // selected keeps its last place, so a caller that changes selector has to reset it; other
    // selector values do nothing.
    if (selector == MOVE_IMU)
        imu->position = -vec(position);
    else if (selector == MOVE_VEHICLE)
        vehicle->position = vec(position);
}

void InstallationVisualizationState::setSpeedPosition(const float* position)
{
    odometer->position     = vec(position);
    odometerLabel->visible = notAtOrigin(odometer->position);
}

void InstallationVisualizationState::createLeverArm(std::shared_ptr<Line>& line, std::shared_ptr<Text2D>& label,
                                                    const std::shared_ptr<Mesh>& from,
                                                    const std::shared_ptr<Mesh>& to)
{
    auto material   = std::make_shared<LineBasicMaterial>();
    material->color = Color::fromHex(LINE_VALID);
    auto geometry   = std::make_shared<BufferGeometry>();
    geometry->setFromPoints({from->position, to->position});
    line  = std::make_shared<Line>(geometry, material);
    label = std::make_shared<Text2D>();
    // updateLeverArm looks for the label as the line's first child, so nothing may be added to the
    // line before it.
    line->add(label);
}

void InstallationVisualizationState::updateLeverArm(const std::shared_ptr<Line>& line, Vector3 from, Vector3 to,
                                                    bool valid)
{
    if (!line || !line->geometry)
        return;
    if (BufferAttribute* position = line->geometry->getAttribute("position"); position && position->count() >= 2)
    {
        // The two points are rewritten in place. The raised version marks the data as changed, and
        // the bounds are recomputed only after both ends are in.
        position->setXYZ(0, from);
        position->setXYZ(1, to);
        ++position->version;
        line->geometry->computeBoundingBox();
        line->geometry->computeBoundingSphere();
    }
    if (!line->children().empty() && line->children().front()->type == Object3D::Type::Text)
    {
        auto& label     = static_cast<Text2D&>(*line->children().front());
        // From (0, 0, 0) to (1, 2, 2) the label reads "3.000" and sits at (0.5, 1, 1). For a short
        // line or a NaN distance the comparison below fails and the text becomes empty, so an old
        // length does not linger.
        const float d   = to.distanceTo(from);
        char text[32]   = "";
        if (d >= LABELLED_LENGTH)
            std::snprintf(text, sizeof(text), "%0.3f", d);
        label.text     = text;
        label.position = (from + to) * 0.5f;
        if (valid)
            label.setColor(224 / 255.0f, 224 / 255.0f, 224 / 255.0f, 1.0f);
        else
            label.setColor(240 / 255.0f, 0.0f, 0.0f, 1.0f);
    }
    line->material->color = Color::fromHex(valid ? LINE_VALID : LINE_INVALID);
}

void InstallationVisualization(InstallationVisualizationState& state)
{
    const ImVec2 size = ImGui::GetContentRegionAvail();
    ThreePP(state.view, {}, int(size.x), int(size.y));
}

} // namespace Widget
