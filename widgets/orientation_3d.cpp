/*
 * Shows an OBJ model in a 3D scene with axes and turns it by Euler angles. loadModel reads and
 * parses the file before it touches the scene, then swaps the new mesh in for the old one.
 * setOrientationEuler turns whichever mesh is loaded, and Orientation3D draws the scene into the
 * free region of the window.
 */
#include "widgets/orientation_3d.h"

#include "app/file_system.h"
#include "widgets/plottable.h"
#include "widgets/three/obj_loader.h"

namespace Widget {

using namespace Three;

Orientation3DState::Orientation3DState()
{
    create3DScene(view);
    std::shared_ptr<Mesh> axis;
    std::shared_ptr<Text2D> label;
    createAxis(axis, label, "", 0.8f, 0.01f, true, true);
    view.scene->add(axis);
}

bool Orientation3DState::loadModel(const std::string& path, std::string* error)
{
    // The shipped model is a few hundred bytes; 16 MiB leaves room for a finer one.
    constexpr uint64_t MAX_MODEL_BYTES = uint64_t(16) << 20;
    std::string text, why;
    if (!Utility::FileSystem::readDataFile(path, text, MAX_MODEL_BYTES, &why)) {
        if (error) *error = why;
        return false;
    }
    ObjLoadResult r = loadObjFromString(text);
    if (!r.geometry) {
        if (error) *error = path + ": " + r.error;
        return false;
    }
    auto mat = std::make_shared<MeshStandardMaterial>();
    mat->color = Color(0.95f, 0.55f, 0.15f);
    auto mesh = std::make_shared<Mesh>(r.geometry, mat);
    mesh->name = "device_model";
    mesh->rotation.order = EulerOrder::ZYX;
    // The new mesh takes over the old one's attitude, so a reload does not show it unturned until
    // the next angles arrive.
    if (model) {
        mesh->rotation = model->rotation;
        view.scene->remove(model);
    }
    model = mesh;
    view.scene->add(model);
    return true;
}

void Orientation3DState::setOrientationEuler(float roll, float pitch, float yaw)
{
    if (!model) return;
    // The order is passed with the angles because the whole rotation is replaced, including the
    // order loadModel set.
    model->rotation = Euler(roll, pitch, yaw, EulerOrder::ZYX);
}

std::string defaultDeviceModelPath()
{
    // The program's data folder, as every other asset: never the working directory.
    const auto data = Utility::FileSystem::applicationDataDirectory();
    return data.empty() ? std::string() : (data / "models" / "device.obj").string();
}

void Orientation3D(Orientation3DState& state)
{
    const PlotDeviceHooks& hooks = plotDeviceHooks();
    // An unset hook counts as no current device, and nothing is drawn.
    if (!hooks.has_current_device || !hooks.has_current_device()) return;
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    ThreePP(state.view, {}, (int)avail.x, (int)avail.y);
}

}  // namespace Widget
