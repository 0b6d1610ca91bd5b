// The magnetometer calibration page's 3D view rendered under Xvfb: the
// fitted sphere drawn through the collected points, and picking a collected
// point.
#include "device/device_fixture.h"
#include "widgets/calibration/mag_cal_page.h"
#include "widgets/gl_fixture.h"

#include "mag_cal_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using TestSupport::GlFixture;
using Widget::MagCalDataStore;
using Widget::MagCalSection;

// Starts inside out, so the first pixel found sets all four edges through min and max. If nothing
// is drawn, x1 and y1 stay at -1, which is how the tests recognise an empty picture.
struct Box
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// A fixture that renders the page into a 640 by 480 window. The tests put points into the store
// and the scene, let the page draw itself through `frame`, and then either measure the pixels with
// `drawn` or pick by view position.
class MagCalView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves `SetUp` at once and the test body does not run, but `TearDown` still
        // does. It therefore has to cope with a null `gl` and `store`.
        if (!GlFixture::available())
            GTEST_SKIP() << "no display";
        gl = std::make_unique<GlFixture>(640, 480);
        ASSERT_TRUE(gl->ok());
        magcal_test::prepareOffline(device, true);
        store = page.getStore(device);
        ASSERT_TRUE(store);
    }
    void TearDown() override
    {
        // The renderer's GL objects go while its context is current.
        page.scene3D.renderer.reset();
        gl.reset();
    }
    void frame()
    {
        gl->frame([&] { page.drawDetailPanel(device); });
    }
    // Shows only the objects of those names.
    void showOnly(std::initializer_list<std::string> names)
    {
        // Visibility is set on every direct child, named or not, so axes and spheres from earlier
        // steps cannot widen the measured box.
        for (const auto& child : page.scene3D.scene->children())
            child->visible = std::find(names.begin(), names.end(), child->name) != names.end();
    }
    // Extent of the pixels that differ from the view's corner.
    Box drawn()
    {
        frame();
        const auto pixels = gl->readPixels();
        // The pixel at (5, 5) stands for the background, so the scene must leave that corner
        // empty. A pixel counts when its three channel differences add up to more than 30: 10 + 10
        // + 10 does not, 11 + 10 + 10 does.
        const auto bg     = gl->pixel(pixels, 5, 5);
        Box        box;
        for (int y = 0; y < gl->height(); ++y)
            for (int x = 0; x < gl->width(); ++x)
            {
                const auto p = gl->pixel(pixels, x, y);
                if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 30)
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
            }
        return box;
    }

    devtest::AppState                app;
    Device::NorvDevice               device{magcal_test::noLink()};
    MagCalSection                    page;
    std::shared_ptr<MagCalDataStore> store;
    // Declared last, so it would be destroyed before the page. `TearDown` releases the page's
    // renderer first for that reason.
    std::unique_ptr<GlFixture>       gl;
};

TEST_F(MagCalView, TheSphereFitIsDrawnThroughThePoints)
{
    const Three::Vector3 centre(0.1f, 0.2f, 0.3f);
    {
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        for (int i = 0; i < 200; ++i)
        {
            const double z = 1 - (2 * i + 1) / 200.0, r = std::sqrt(1 - z * z), a = 2.399963229728653 * i;
            store->points.push_back(page.add3DPoint(
                centre + Three::Vector3(float(r * std::cos(a)), float(r * std::sin(a)), float(z)) * 0.5f,
                MagCalSection::MAG_POINT));
        }
        store->calculateStatistics();
        store->useReferenceField = true;
        // The points lie at radius 0.5 and the field is 2, so the fit has to scale by 2 / 0.5 = 4.
        // The drawn sphere is the inverse of that, with scale 2 / 4 = 0.5.
        store->referenceField    = 2;
        store->selector          = 1;
        EXPECT_EQ(page.add3DPoint(centre, "cal_sphere"), nullptr);
    }
    ASSERT_TRUE(MagCalSection::fetchCalibration(device, *store));
    page.updateCalibration(device, false);
    ASSERT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);
    EXPECT_NEAR(store->softIron.offset[0], 4, 1e-3);
    EXPECT_NEAR(page.calSphere->position.x, centre.x, 1e-4);
    EXPECT_NEAR(page.calSphere->position.y, centre.y, 1e-4);
    EXPECT_NEAR(page.calSphere->position.z, centre.z, 1e-4);
    EXPECT_NEAR(page.calSphere->scale.x, 0.5, 1e-4);
    EXPECT_TRUE(page.calSphere->visible);

    // The camera is placed once, before both pictures, so the two boxes are measured in the same
    // view and can be compared edge by edge.
    page.scene3D.zoom_extents(store->points);
    showOnly({MagCalSection::CAL_SPHERE_OBJECT_NAME});
    const Box sphere = drawn();
    showOnly({MagCalSection::MAG_POINT});
    const Box points = drawn();
    ASSERT_GE(sphere.x1, 0);
    ASSERT_GE(points.x1, 0);
    // The outline of the points is that of the sphere, within a point's size.
    EXPECT_NEAR(sphere.x0, points.x0, 6);
    EXPECT_NEAR(sphere.x1, points.x1, 6);
    EXPECT_NEAR(sphere.y0, points.y0, 6);
    EXPECT_NEAR(sphere.y1, points.y1, 6);
    // Two tiny blobs would also agree within 6 pixels. The width makes that tolerance a real test
    // of the shape.
    EXPECT_GT(sphere.x1 - sphere.x0, 100);
}

TEST_F(MagCalView, APickSelectsTheCollectedPointBehindAVerificationPoint)
{
    // A frame is drawn before the camera and target are read, so the points are placed along the
    // line of sight of the view the page has set up.
    frame();
    const Three::Vector3 target = page.scene3D.controls->target;
    const Three::Vector3 camera = page.scene3D.camera->position;
    std::shared_ptr<Three::Object3D> behind, front;
    {
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        behind = page.add3DPoint(target, MagCalSection::MAG_POINT);
        // At 30 percent of the way from the target to the camera, this point is on the same line
        // of sight and nearer. Taking simply the nearest hit would select it instead of the
        // collected one.
        front  = page.add3DPoint(target + (camera - target) * 0.3f, MagCalSection::VERIFY_POINT);
        store->points.push_back(behind);
        store->verifyPoints.push_back(front);
    }
    // The view's centre looks at the target. (The fixture's window takes its
    // mouse from the display, so the pick is given the view position.)
    const auto pick = [&](float x, float y) {
        // Each pick takes the locks itself, store first and then scene. `std::mutex` is not
        // recursive, so the block that added the points must have ended before the first pick.
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        page.selectPointAt(*store, x, y);
    };
    pick(0, 0);
    EXPECT_EQ(store->selectedPoint, behind.get());
    // The selection shows as a swapped material, so clearing it has to put `pointMaterial` back,
    // as the second pick checks.
    EXPECT_EQ(static_cast<Three::Mesh&>(*behind).material, page.selectedPointMaterial);
    EXPECT_EQ(static_cast<Three::Mesh&>(*front).material, page.verifyPointMaterial);

    // Empty space only clears the selection.
    pick(-0.9f, 0.9f);
    EXPECT_EQ(store->selectedPoint, nullptr);
    EXPECT_EQ(static_cast<Three::Mesh&>(*behind).material, page.pointMaterial);
}

} // namespace
