/*
 * Shows a 3D scene inside an ImGui window and lets the mouse steer its camera. ThreePP drives each
 * frame: it sizes the renderer, lets the caller change the scene, renders, shows the texture,
 * passes hovered mouse input to the controls and draws the labels last, over the image. The state
 * struct keeps scene, camera, controls and renderer between those calls, while create3DScene and
 * createAxis only build objects.
 */
#include "widgets/threepp_view.h"

#include <cmath>

#include "widgets/three/raycaster.h"

namespace Widget {

using namespace Three;

ThreeppState::ThreeppState()
    : scene(std::make_shared<Scene>()), camera(std::make_shared<PerspectiveCamera>(50, 1, 0.01f, 1000))
{
    // The controls work on this camera through a raw pointer, so they would not follow another
    // camera put in its place later.
    controls = std::make_unique<OrbitControls>(camera.get());
}

ThreeppState::~ThreeppState() = default;

// Const covers only the pointers: the camera and the orbit target do change. World matrices are
// refreshed first because objects may have moved since the last render. The target stays as it was
// when frameObjects returns false.
void ThreeppState::zoom_extents(const std::vector<std::shared_ptr<Object3D>>& objects) const
{
    scene->updateMatrixWorld();
    Vector3 target;
    if (frameObjects(*camera, objects, &target)) controls->target = target;
}

void create3DScene(ThreeppState& state)
{
    Scene& scene = *state.scene;
    // GridHelper lies in X-Z; a quarter turn about x puts it in X-Y.
    auto coarse = GridHelper(10, 10, Color(0.5f, 0.5f, 0.5f), Color(0.45f, 0.45f, 0.45f));
    // Cells are 1 unit wide in the coarse grid (10 / 10) and 0.1 in this one (2 / 20).
    auto fine = GridHelper(2, 20, Color(0.35f, 0.35f, 0.35f), Color(0.3f, 0.3f, 0.3f));
    for (auto& g : {coarse, fine}) {
        g->rotation = Euler(3.14159265f / 2, 0, 0);
        scene.add(g);
    }
    const Vector3 light_at[3] = {{5, 5, -5}, {-5, -5, -5}, {0, 0, 5}};
    for (const Vector3& p : light_at) {
        auto light = std::make_shared<PointLight>(Color(1, 1, 1), 1.0f);
        light->position = p;
        scene.add(light);
    }
    state.camera->up = Vector3(0, 0, -1);
    state.camera->position = Vector3(-1.5f, 1.0f, -1.0f);
    state.controls->target = Vector3(0, 0, 0);
    state.controls->update();
}

// Both pointers are overwritten with new objects, and the caller still has to add the mesh to a
// scene. Hidden arrows are created all the same, so setting visible later is enough to show them.
void createAxis(std::shared_ptr<Mesh>& mesh, std::shared_ptr<Text2D>& label, const std::string& name,
                float arrow_length, float sphere_radius, bool translucent, bool show_arrows)
{
    auto mat = std::make_shared<MeshStandardMaterial>();
    mat->color = Color(1, 1, 1);
    mesh = std::make_shared<Mesh>(SphereGeometry(sphere_radius, 16, 12), mat);
    mesh->name = name;
    const float opacity = translucent ? 0.4f : 1.0f;
    const Vector3 dirs[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Color cols[3] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        auto arrow = ArrowHelper(dirs[i], arrow_length, cols[i], opacity);
        arrow->visible = show_arrows;
        mesh->add(arrow);
    }
    label = std::make_shared<Text2D>(name);
    mesh->add(label);
}

static void drawLabels(Object3D& o, const PerspectiveCamera& cam, ImVec2 origin, ImVec2 size, ImDrawList* dl)
{
    // Returning here skips the children too, so hiding a marker also hides its label.
    if (!o.visible) return;
    if (o.type == Object3D::Type::Text) {
        const Text2D& t = static_cast<Text2D&>(o);
        const Vector3 ndc = cam.project(o.worldPosition());
        // Only depth is tested here; labels off to the side are cut by the clip rectangle that
        // ThreePP pushes.
        if (!t.text.empty() && ndc.z >= -1 && ndc.z <= 1) {
            const ImVec2 ts = ImGui::CalcTextSize(t.text.c_str());
            const ImVec2 p(origin.x + (ndc.x + 1) * 0.5f * size.x - ts.x * 0.5f,
                           origin.y + (1 - ndc.y) * 0.5f * size.y - ts.y - 4);
            // The scene under a label is any colour: it is read on a backing of
            // black or white, whichever stands further from its own colour.
            const ImVec4 colour(t.color[0], t.color[1], t.color[2], t.color[3]);
            const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
            const float l = 0.2126f * lin(colour.x) + 0.7152f * lin(colour.y) + 0.0722f * lin(colour.z);
            // Compares the contrast ratios against black and white, which are equal at a luminance
            // of about 0.18. Grey 0.5 has about 0.21 and gets black; grey 0.4 has about 0.13 and
            // gets white.
            const bool dark = (l + 0.05f) / 0.05f >= 1.05f / (l + 0.05f);
            dl->AddRectFilled(ImVec2(p.x - 3, p.y - 1), ImVec2(p.x + ts.x + 3, p.y + ts.y + 1),
                              dark ? IM_COL32_BLACK : IM_COL32_WHITE, 3.0f);
            dl->AddText(p, ImGui::ColorConvertFloat4ToU32(colour), t.text.c_str());
        }
    }
    for (auto& c : o.children()) drawLabels(*c, cam, origin, size, dl);
}

void ThreePP(ThreeppState& state, const std::function<void()>& fn, int width, int height)
{
    // This also keeps the aspect ratio below from dividing by zero.
    if (width <= 0 || height <= 0) return;
    if (!state.renderer) state.renderer = std::make_unique<Renderer>();
    if (state.renderer->width() != width || state.renderer->height() != height) {
        state.renderer->setSize(width, height);
        state.camera->aspect = (float)width / (float)height;
    }
    if (fn) fn();
    state.renderer->render(*state.scene, *state.camera);

    // Read before the image is placed, since ImGui then moves the cursor on; mouse and label
    // positions are relative to this corner.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 size((float)width, (float)height);
    // GL textures start at the bottom row.
    ImGui::Image((ImTextureID)(intptr_t)state.renderer->texture(), size, ImVec2(0, 1), ImVec2(1, 0));
    // Refers to the last item submitted, so it has to follow the image directly.
    if (ImGui::IsItemHovered()) {
        const ImGuiIO& io = ImGui::GetIO();
        state.mouse_pos = ImVec2(io.MousePos.x - origin.x, io.MousePos.y - origin.y);
        if (ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0))
            state.controls->rotate(io.MouseDelta.x, io.MouseDelta.y, size.y);
        if (ImGui::IsMouseDragging(ImGuiMouseButton_Right, 0))
            state.controls->pan(io.MouseDelta.x, io.MouseDelta.y, size.y);
        if (io.MouseWheel != 0) state.controls->zoom(io.MouseWheel);
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->PushClipRect(origin, ImVec2(origin.x + size.x, origin.y + size.y), true);
    drawLabels(*state.scene, *state.camera, origin, size, dl);
    dl->PopClipRect();
}

}  // namespace Widget
