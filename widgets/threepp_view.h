#pragma once
// The toolkit's 3D view: a scene, a camera with orbit controls and an
// off-screen framebuffer shown as an ImGui image, with text labels drawn by
// ImGui over it.

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/three/object.h"
#include "widgets/three/orbit_controls.h"
#include "widgets/three/renderer.h"

namespace Widget {

struct ThreeppState {
    ThreeppState();
    ~ThreeppState();

    std::shared_ptr<Three::Scene> scene;
    std::shared_ptr<Three::PerspectiveCamera> camera;
    std::unique_ptr<Three::OrbitControls> controls;
    std::unique_ptr<Three::Renderer> renderer;  // made on the first draw, on the GL thread
    ImVec2 mouse_pos{0, 0};                      // last mouse position inside the view, pixels

    // Moves the camera so that the objects fill the view.
    void zoom_extents(const std::vector<std::shared_ptr<Three::Object3D>>& objects) const;
};

// Default scene: two grids in the X-Y plane, three white point lights, and a
// camera looking at the origin with z down (north-east-down frame).
void create3DScene(ThreeppState& state);

// A marker: a white sphere with x (red), y (green) and z (blue) arrows as
// children (opacity 0.4 when translucent; hidden unless show_arrows) and a
// child text label with the name.
void createAxis(std::shared_ptr<Three::Mesh>& mesh, std::shared_ptr<Three::Text2D>& label, const std::string& name,
                float arrow_length, float sphere_radius, bool translucent, bool show_arrows);

// Resizes the framebuffer to the size, calls fn (may be empty), renders the
// scene and shows it; while hovered, records the mouse position and feeds the
// orbit controls (left drag rotates, right drag pans, wheel zooms).
void ThreePP(ThreeppState& state, const std::function<void()>& fn, int width, int height);

}  // namespace Widget
