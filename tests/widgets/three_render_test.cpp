// 3D view under Xvfb: the scene renders into its framebuffer and shows as an
// ImGui image; the device model turns with yaw; labels and markers appear.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "widgets/gl_fixture.h"
#include "widgets/local_map_3d.h"
#include "widgets/orientation_3d.h"
#include "widgets/plottable.h"
#include "widgets/threepp_view.h"

using TestSupport::GlFixture;

namespace {

// Bounds of the pixels in the model's orange.
struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
};
Bounds modelBounds(const std::vector<uint8_t>& px, int w, int h)
{
    Bounds b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &px[((size_t)y * w + x) * 4];
            if (p[0] > 120 && p[1] > 40 && p[1] < p[0] * 0.8 && p[2] < 60) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.n;
            }
        }
    return b;
}

}  // namespace

TEST(ThreeRender, DeviceModelTurnsWithYaw)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(400, 400);
    ASSERT_TRUE(gl.ok());
    Widget::plotDeviceHooks().has_current_device = [] { return true; };
    Widget::Orientation3DState state;
    std::string err;
    ASSERT_TRUE(state.loadModel(std::string(TL_SOURCE_DIR) + "/data/models/device.obj", &err)) << err;
    // Look straight down (along +z, NED) with north up the screen.
    state.view.camera->up = Three::Vector3(1, 0, 0);
    state.view.camera->position = Three::Vector3(0, 0, -3);
    state.view.controls->target = Three::Vector3(0, 0, 0);
    state.view.controls->update();

    state.setOrientationEuler(0, 0, 0);
    gl.frame([&] { Widget::Orientation3D(state); });
    gl.frame([&] { Widget::Orientation3D(state); });
    auto px = gl.readPixels();
    if (std::getenv("TL_SAVE_FRAMES")) gl.savePng(std::string(TL_BINARY_DIR) + "/orientation_yaw0.png");
    const Bounds north = modelBounds(px, gl.width(), gl.height());

    state.setOrientationEuler(0, 0, 3.14159265f / 2);  // nose to the east
    gl.frame([&] { Widget::Orientation3D(state); });
    px = gl.readPixels();
    if (std::getenv("TL_SAVE_FRAMES")) gl.savePng(std::string(TL_BINARY_DIR) + "/orientation_yaw90.png");
    const Bounds east = modelBounds(px, gl.width(), gl.height());
    Widget::plotDeviceHooks().has_current_device = nullptr;

    // The model is 1.1 m long (nose 0.6 m ahead of the origin, tail 0.5 m
    // behind) and 0.6 m wide: long and nose-up at yaw 0 with north up the
    // screen, long and nose-right at yaw 90 degrees.
    ASSERT_GT(north.n, 100);
    ASSERT_GT(east.n, 100);
    const int mid = gl.width() / 2;
    EXPECT_GT(north.y1 - north.y0, north.x1 - north.x0);
    EXPECT_GT(mid - north.y0, north.y1 - mid) << "nose up";
    EXPECT_GT(east.x1 - east.x0, east.y1 - east.y0);
    EXPECT_GT(east.x1 - mid, mid - east.x0) << "nose right";
    if (HasFailure()) gl.savePng(std::string(TL_BINARY_DIR) + "/orientation_failure.png");
}

TEST(ThreeRender, ViewShowsMarkersLinesAndLabels)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(500, 400);
    ASSERT_TRUE(gl.ok());
    Widget::ThreeppState view;
    Widget::create3DScene(view);
    std::shared_ptr<Three::Mesh> imu;
    std::shared_ptr<Three::Text2D> label;
    Widget::createAxis(imu, label, "IMU", 0.2f, 0.03f, false, true);
    view.scene->add(imu);
    ASSERT_EQ(imu->children().size(), 4u);  // three arrows and the label
    EXPECT_EQ(label->text, "IMU");
    view.zoom_extents({imu});
    int clicked_frames = 0;
    gl.frame([&] { Widget::ThreePP(view, [&] { ++clicked_frames; }, 400, 300); });
    gl.frame([&] { Widget::ThreePP(view, [&] { ++clicked_frames; }, 400, 300); });
    const auto px = gl.readPixels();
    if (std::getenv("TL_SAVE_FRAMES")) gl.savePng(std::string(TL_BINARY_DIR) + "/markers.png");
    EXPECT_EQ(clicked_frames, 2);
    // The red x arrow and the white sphere are drawn.
    EXPECT_GT(TestSupport::countColor(px, gl.width(), 0, 0, 400, 300, {200, 0, 0, 255}, 60), 20);
    EXPECT_GT(TestSupport::countColor(px, gl.width(), 0, 0, 400, 300, {230, 230, 230, 255}, 25), 20);
}

TEST(ThreeLocalMap, TrackGrowsAndClears)
{
    Widget::LocalMap3DState map;
    map.addPosition({0, 0, 0});
    map.addPosition({1, 2, 0});
    map.addPosition({NAN, 0, 0});  // ignored
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.track->geometry->vertexCount(), 2u);
    EXPECT_TRUE(map.marker->visible);
    map.clear();
    EXPECT_EQ(map.track->geometry->vertexCount(), 0u);
    EXPECT_FALSE(map.marker->visible);
}

// Meshes sharing geometry and material are drawn together; the picture must
// match drawing them one by one, including a translucent wireframe sphere
// the points sit on (blending stays back to front), hidden points and a
// point with its own (selection) material.
TEST(ThreeRender, SharedGeometryDrawsTogetherAndLooksTheSame)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(400, 300);
    ASSERT_TRUE(gl.ok());
    Widget::ThreeppState view;
    Widget::create3DScene(view);
    auto geometry = Three::SphereGeometry(0.03f, 8, 6);
    auto red = std::make_shared<Three::MeshStandardMaterial>(), yellow = std::make_shared<Three::MeshStandardMaterial>();
    red->color = Three::Color(1, 0, 0), yellow->color = Three::Color(1, 1, 0);
    for (auto& m : {red, yellow}) m->opacity = 0.6f, m->transparent = true;
    std::vector<std::shared_ptr<Three::Mesh>> points;
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        const float z = 1 - (2.0f * i + 1) / n, r = std::sqrt(1 - z * z), a = 2.4f * i;
        auto p = std::make_shared<Three::Mesh>(geometry, i == 7 ? yellow : red);
        p->position = Three::Vector3(0.5f * r * std::cos(a), 0.5f * r * std::sin(a), 0.5f * z);
        p->visible = i % 10 != 3;
        view.scene->add(p);
        points.push_back(p);
    }
    auto grey = std::make_shared<Three::MeshStandardMaterial>();
    grey->color = Three::Color(0.5f, 0.5f, 0.5f), grey->transparent = true, grey->wireframe = true;
    auto sphere = std::make_shared<Three::Mesh>(Three::SphereGeometry(1, 25, 25), grey);
    sphere->scale = Three::Vector3(0.5f, 0.5f, 0.5f);
    view.scene->add(sphere);
    view.zoom_extents({sphere});

    auto draw = [&](bool together) {
        gl.frame([&] {
            Widget::ThreePP(view, [&] { view.renderer->batching = together; }, 400, 300);
        });
        return std::make_pair(gl.readPixels(), view.renderer->drawCalls());
    };
    const auto [alone, alone_calls] = draw(false);
    const auto [together, together_calls] = draw(true);
    EXPECT_GT(alone_calls, size_t(n - n / 10));
    EXPECT_LT(together_calls, alone_calls / 4);
    size_t differing = 0;
    for (size_t i = 0; i < alone.size(); ++i) differing += std::abs(int(alone[i]) - int(together[i])) > 2;
    EXPECT_EQ(differing, 0u);
    int yellowish = 0;
    for (size_t i = 0; i + 3 < together.size(); i += 4)
        yellowish += together[i + 1] > 60 && together[i + 1] > together[i] * 0.8 && together[i + 2] < together[i + 1] / 2;
    EXPECT_GT(yellowish, 3) << "the point with its own material";
    if (HasFailure()) gl.savePng(std::string(TL_BINARY_DIR) + "/shared_geometry_failure.png");
}

// A closed translucent ball drawn front faces only must look as when both
// faces are drawn (flat colour, so front and back layers are alike): same
// pixels, so the winding is right and the opacity is that of two layers.
TEST(ThreeRender, ClosedBallLooksLikeBothFacesDrawn)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(300, 200);
    ASSERT_TRUE(gl.ok());
    Widget::ThreeppState view;
    auto red = std::make_shared<Three::MeshBasicMaterial>();
    red->color = Three::Color(1, 0, 0), red->opacity = 0.55f, red->transparent = true;
    auto ball = std::make_shared<Three::Mesh>(Three::SphereGeometry(0.5f, 8, 6), red);
    view.scene->add(ball);
    view.zoom_extents({ball});
    auto draw = [&](bool closed) {
        red->closed = closed;
        gl.frame([&] { Widget::ThreePP(view, {}, 300, 200); });
        return gl.readPixels();
    };
    const auto both = draw(false), front = draw(true);
    size_t differing = 0, reddish = 0;
    for (size_t i = 0; i < both.size(); ++i) differing += std::abs(int(both[i]) - int(front[i])) > 2;
    for (size_t i = 0; i + 3 < front.size(); i += 4) reddish += front[i] > 150 && front[i] > front[i + 1] + 80;
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(reddish, 1000u);
}

// A ball drawn on a quad must look like the real ball: outline, lighting
// (with two, three and four lights, each count having its own shaders),
// the opacity of a closed surface, and its depth where an opaque slab cuts
// through it (the slab hides the part behind it). Compared with a finely
// tessellated closed ball of the same material (a ball whose depth were
// that of its quad would show or hide the wrong parts against the slab).
TEST(ThreeRender, BallOnAQuadLooksLikeTheBall)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(300, 240);
    ASSERT_TRUE(gl.ok());
    Widget::ThreeppState view;
    Widget::create3DScene(view);
    auto red = std::make_shared<Three::MeshStandardMaterial>();
    red->color = Three::Color(1, 0, 0), red->opacity = 0.55f, red->transparent = true, red->closed = true;
    auto ball = std::make_shared<Three::Mesh>(Three::SphereGeometry(0.5f, 96, 64), red);
    ball->position = Three::Vector3(0.1f, -0.05f, 0);
    auto blue = std::make_shared<Three::MeshStandardMaterial>();
    blue->color = Three::Color(0.2f, 0.3f, 1);
    auto slab = std::make_shared<Three::Mesh>(Three::BoxGeometry(1.4f, 1.4f, 0.1f), blue);
    slab->rotation = Three::Euler(0, 0.8f, 0);
    view.scene->add(slab);
    view.scene->add(ball);
    view.camera->position = Three::Vector3(0.4f, 0.5f, 2.5f);
    view.controls->target = Three::Vector3(0, 0, 0);
    view.controls->update();
    std::vector<std::shared_ptr<Three::Object3D>> lights;
    for (const auto& child : view.scene->children())
        if (child->type == Three::Object3D::Type::PointLight) lights.push_back(child);
    auto fourth = std::make_shared<Three::PointLight>(Three::Color(1, 0.8f, 0.6f), 0.7f);
    fourth->position = Three::Vector3(3, -4, 2);
    view.scene->add(fourth);
    lights.push_back(fourth);
    ASSERT_EQ(lights.size(), 4u);
    auto draw = [&](bool on_quad) {
        red->ball = on_quad;
        gl.frame([&] { Widget::ThreePP(view, {}, 300, 240); });
        return gl.readPixels();
    };
    for (const size_t shown : {2u, 3u, 4u}) {
        SCOPED_TRACE(std::to_string(shown) + " lights");
        for (size_t i = 0; i < lights.size(); ++i) lights[i]->visible = i < shown;
        const auto mesh = draw(false), quad = draw(true);
        size_t differing = 0, reddish = 0, slab_only = 0;
        for (size_t i = 0; i + 3 < quad.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(mesh[i + c]) - int(quad[i + c])));
            differing += d > 8;
            reddish += quad[i] > 100 && quad[i] > quad[i + 1] + 60;
            slab_only += quad[i + 2] > 120 && quad[i] < 60;
        }
        EXPECT_GT(reddish, 3000u);
        EXPECT_GT(slab_only, 1000u);
        EXPECT_LT(differing, reddish / 50) << "outline pixels only";
    }
    if (HasFailure() || std::getenv("TL_SAVE_FRAMES")) {
        gl.savePng(std::string(TL_BINARY_DIR) + "/ball_on_quad.png");
        red->ball = false;
        draw(false);
        gl.savePng(std::string(TL_BINARY_DIR) + "/ball_as_mesh.png");
    }
}
