// 3D layer math against textbook values, picking order, framing, and the
// OBJ reader's handling of good and bad files.

#include <gtest/gtest.h>

#include <cmath>

#include "widgets/three/obj_loader.h"
#include "widgets/three/orbit_controls.h"
#include "widgets/three/raycaster.h"

using namespace Three;

namespace {
// The tolerance is absolute and applies to each entry, which suits the rotations and unit matrices
// compared here. It is an EXPECT, so one call reports every entry that differs.
void expectMatrixNear(const Matrix3& a, const Matrix3& b, float tol = 1e-6f)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.at(i, j), b.at(i, j), tol) << "row " << i << " col " << j;
}
}  // namespace

TEST(ThreeMath, ZyxEulerToQuaternionAndBackMatchesTextbook)
{
    // Roll 0.1, pitch 0.2, yaw 0.3 (Z-Y-X): the half-angle product formula
    // w = cr cp cy + sr sp sy, x = sr cp cy - cr sp sy, y = cr sp cy + sr cp sy,
    // z = cr cp sy - sr sp cy gives these values.
    const Euler e(0.1f, 0.2f, 0.3f, EulerOrder::ZYX);
    const Quaternion q = e.toQuaternion();
    // With half angles 0.05, 0.1 and 0.15, the two terms of w are about 0.98260 and 0.00075,
    // together 0.98335. A flipped sign on the small second term would already fail the 1e-6
    // tolerance.
    EXPECT_NEAR(q.w, 0.98334744, 1e-6);
    EXPECT_NEAR(q.x, 0.03427080, 1e-6);
    EXPECT_NEAR(q.y, 0.10602051, 1e-6);
    EXPECT_NEAR(q.z, 0.14357218, 1e-6);

    // R = Rz(yaw) Ry(pitch) Rx(roll).
    const float r = 0.1f, p = 0.2f, y = 0.3f;
    const Matrix3 rx = Matrix3::fromRows(1, 0, 0, 0, std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r));
    const Matrix3 ry = Matrix3::fromRows(std::cos(p), 0, std::sin(p), 0, 1, 0, -std::sin(p), 0, std::cos(p));
    const Matrix3 rz = Matrix3::fromRows(std::cos(y), -std::sin(y), 0, std::sin(y), std::cos(y), 0, 0, 0, 1);
    // On column vectors the rightmost factor acts first: roll, then pitch, then yaw. The Euler
    // angles and the quaternion reach the matrix separately, so each is held against the same
    // product.
    expectMatrixNear(e.toMatrix3(), rz * ry * rx);
    expectMatrixNear(q.toMatrix3(), rz * ry * rx);

    for (const Euler& back : {Euler::fromQuaternion(q, EulerOrder::ZYX), Euler::fromRotationMatrix(rz * ry * rx, EulerOrder::ZYX)}) {
        EXPECT_NEAR(back.x, 0.1, 1e-6);
        EXPECT_NEAR(back.y, 0.2, 1e-6);
        EXPECT_NEAR(back.z, 0.3, 1e-6);
    }
    // Every order round-trips through its matrix.
    for (EulerOrder o : {EulerOrder::XYZ, EulerOrder::YXZ, EulerOrder::ZXY, EulerOrder::ZYX, EulerOrder::YZX, EulerOrder::XZY}) {
        // An order's middle angle is recovered only within a quarter turn either way. The largest
        // one here is 1.2 (z in YZX and XZY), below pi/2 = 1.57, so the same three angles must
        // come back and not an equivalent set.
        const Euler in(0.4f, -0.3f, 1.2f, o);
        const Euler out = Euler::fromRotationMatrix(in.toMatrix3(), o);
        EXPECT_NEAR(out.x, in.x, 1e-5);
        EXPECT_NEAR(out.y, in.y, 1e-5);
        EXPECT_NEAR(out.z, in.z, 1e-5);
        const Quaternion qq = Quaternion::fromRotationMatrix(in.toMatrix3());
        // Compared as matrices because q and -q are the same rotation, and the conversion may
        // return either.
        expectMatrixNear(qq.toMatrix3(), in.toMatrix3(), 1e-5f);
    }
}

TEST(ThreeMath, InversesAndSingularMatrices)
{
    // The determinant is 2 * 12 + 1 * 1 = 25, so this matrix is well away from singular.
    const Matrix3 m = Matrix3::fromRows(2, 0, 1, 1, 3, 0, 0, 1, 4);
    expectMatrixNear(m * m.inverted(), Matrix3::identity(), 1e-6f);
    // Singular: the inverse is the zero matrix, not garbage.
    const Matrix3 s = Matrix3::fromRows(1, 2, 3, 2, 4, 6, 0, 1, 1);
    // The second row of s is twice the first, so its determinant is 0. The comparison is exact:
    // callers get true zeros, not small leftovers or infinities.
    for (float v : s.inverted().e) EXPECT_EQ(v, 0.0f);
    Matrix4 m4 = Matrix4::compose(Vector3(1, -2, 3), Euler(0.3f, 0.2f, -0.1f).toQuaternion(), Vector3(2, 2, 0.5f));
    const Matrix4 id = m4 * m4.inverted();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(id.at(i, j), i == j ? 1 : 0, 1e-5);
    Matrix4 z;
    z.at(2, 2) = 0;
    for (float v : z.inverted().e) EXPECT_EQ(v, 0.0f);

    // Compose and decompose are inverse operations.
    Vector3 p, sc;
    Quaternion q;
    // All scales are positive, which makes the split unique; a negative scale could trade its sign
    // with the rotation. The uneven scale (2, 2, 0.5) shows that it is taken out before the
    // rotation is read.
    m4.decompose(&p, &q, &sc);
    EXPECT_NEAR(p.y, -2, 1e-6);
    EXPECT_NEAR(sc.z, 0.5, 1e-6);
    expectMatrixNear(q.toMatrix3(), Euler(0.3f, 0.2f, -0.1f).toMatrix3(), 1e-5f);
}

TEST(ThreeMath, ApplyMatrixPlacesAnEllipsoidAsCalibrationSpheresNeedIt)
{
    // b + M^-1 * (radius B sphere), with M = diag(2, 1, 0.5), B = 3, b = (1, 0, 0).
    Object3D sphere;
    sphere.rotation.order = EulerOrder::ZYX;
    const Matrix3 m = Matrix3::fromRows(2, 0, 0, 0, 1, 0, 0, 0, 0.5f);
    // The rightmost factor acts first: the unit sphere grows to radius 3, then M^-1 = diag(0.5, 1,
    // 2) stretches it to half axes 1.5, 3 and 6.
    const Matrix4 t = Matrix4().setFromMatrix3(m.inverted()) * Matrix4::makeScale(3, 3, 3);
    sphere.applyMatrix4(t);
    // Added after the matrix is applied, so the offset b stays 1 and is not stretched along with
    // the sphere.
    sphere.position += Vector3(1, 0, 0);
    EXPECT_NEAR(sphere.scale.x, 1.5, 1e-6);
    EXPECT_NEAR(sphere.scale.y, 3, 1e-6);
    EXPECT_NEAR(sphere.scale.z, 6, 1e-6);
    EXPECT_NEAR(sphere.position.x, 1, 1e-6);
}

TEST(ThreeMath, SphericalCoordinatesUseYAsThePole)
{
    struct Case {
        Vector3 v;
        float radius, phi, theta;
    };
    const float pi = 3.14159265f;
    // phi is measured down from +Y, from 0 to pi, and theta around Y from +Z towards +X. On the
    // poles any theta names the same point, and 0 is expected there.
    const Case cases[] = {
        {{0, 2, 0}, 2, 0, 0},
        {{0, 0, 1}, 1, pi / 2, 0},
        {{1, 0, 0}, 1, pi / 2, pi / 2},
        {{0, -3, 0}, 3, pi, 0},
    };
    for (const Case& c : cases) {
        const Spherical s = Spherical::fromVector3(c.v);
        EXPECT_NEAR(s.radius, c.radius, 1e-6);
        EXPECT_NEAR(s.phi, c.phi, 1e-6);
        EXPECT_NEAR(s.theta, c.theta, 1e-6);
        const Vector3 back = s.toVector3();
        EXPECT_NEAR((back - c.v).length(), 0, 1e-5);
    }
}

namespace {
// The ball is faceted, so distances to it need some tolerance. Its world matrix is not updated
// here; callers do that once the object is in its scene.
std::shared_ptr<Mesh> ball(const char* name, Vector3 at)
{
    auto m = std::make_shared<Mesh>(SphereGeometry(0.5f, 16, 12), std::make_shared<MeshStandardMaterial>());
    m->name = name;
    m->position = at;
    return m;
}
}  // namespace

TEST(ThreePicking, TopLevelObjectsNearestFirstHiddenSkipped)
{
    Scene scene;
    PerspectiveCamera cam(50, 1, 0.1f, 100);
    cam.position = Vector3(0, 0, 10);
    cam.lookAt(Vector3(0, 0, 0));
    // The camera is not part of the scene, so the scene's update further down does not reach it.
    cam.updateMatrixWorld();
    auto far_ball = ball("far", Vector3(0, 0, -2));
    auto near_ball = ball("near", Vector3(0, 0, 2));
    auto hidden = ball("hidden", Vector3(0, 0, 5));
    hidden->visible = false;
    auto child_host = ball("host", Vector3(3, 0, 0));
    child_host->add(ball("child", Vector3(-3, 0, 4)));  // world (0, 0, 4): in front, but a child
    for (auto& o : {far_ball, near_ball, hidden, child_host}) scene.add(o);
    scene.updateMatrixWorld();

    Raycaster rc;
    rc.setFromCamera(0, 0, cam);
    // The ray runs down the z axis from z = 10. The near ball's front is at z = 2.5, hence
    // distance 7.5. The host at x = 3 is missed, and its child does not count without recursion.
    // The hidden ball would otherwise come first.
    const auto hits = rc.intersectObjects(scene.children(), false);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name, "near");
    EXPECT_NEAR(hits[0].distance, 7.5, 0.05);
    EXPECT_EQ(hits[1].object->name, "far");
    const auto deep = rc.intersectObjects(scene.children(), true);
    ASSERT_EQ(deep.size(), 3u);
    EXPECT_EQ(deep[0].object->name, "child");
    // Off to the side: nothing.
    rc.setFromCamera(0.9f, 0.9f, cam);
    // At z = 0 this ray is near (4.2, 4.2), since 10 * tan(25 deg) * 0.9 = 4.2, well clear of the
    // host at (3, 0).
    EXPECT_TRUE(rc.intersectObjects(scene.children()).empty());
}

TEST(ThreeFraming, ZoomExtentsFitsTheObjectsInView)
{
    // A view narrower than it is high is limited by its width, a wide one by its height, so both
    // limits are exercised.
    for (float aspect : {0.5f, 1.0f, 2.0f}) {
        PerspectiveCamera cam(50, aspect, 0.1f, 1000);
        cam.position = Vector3(30, 5, 2);
        cam.updateMatrixWorld();
        auto a = ball("a", Vector3(-1, 0, 0)), b = ball("b", Vector3(4, 2, -1));
        Scene scene;
        scene.add(a);
        scene.add(b);
        scene.updateMatrixWorld();
        Vector3 target;
        ASSERT_TRUE(frameObjects(cam, {a, b}, &target));
        const Box3 box = [&] {
            Box3 bb = worldBounds(*a);
            bb.unite(worldBounds(*b));
            return bb;
        }();
        float extent = 0;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick min or max per axis: i = 5 gives max x, min y, max z.
            const Vector3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
            const Vector3 ndc = cam.project(corner);
            EXPECT_LE(std::fabs(ndc.x), 1.0f) << "aspect " << aspect;
            EXPECT_LE(std::fabs(ndc.y), 1.0f) << "aspect " << aspect;
            extent = std::max({extent, std::fabs(ndc.x), std::fabs(ndc.y)});
        }
        // Without this lower bound, a camera moved very far away would pass the checks above.
        EXPECT_GT(extent, 0.4f) << "objects fill a good part of the view";
        EXPECT_NEAR((target - box.center()).length(), 0, 1e-5);
    }
    PerspectiveCamera cam;
    // A bare Object3D has no geometry and so no bounds to frame.
    EXPECT_FALSE(frameObjects(cam, {std::make_shared<Object3D>()}));
}

TEST(ThreeControls, OrbitKeepsDistanceAndZoomApproaches)
{
    PerspectiveCamera cam;
    cam.up = Vector3(0, 0, -1);  // z down, as a north-east-down view
    cam.position = Vector3(5, 0, -2);
    OrbitControls oc(&cam);
    oc.update();
    // Taken after the first update. The target is still the origin, so the position's length is
    // the orbit distance, here sqrt(29) = 5.39.
    const float d0 = cam.position.length();
    oc.rotate(40, 25, 400);
    EXPECT_NEAR(cam.position.length(), d0, 1e-4);
    oc.zoom(2);
    // Two zoom steps of 0.9 each: 0.9 * 0.9 = 0.81.
    EXPECT_NEAR(cam.position.length(), d0 * 0.81f, 1e-3);
    oc.pan(10, 0, 400);
    // Panning moves the target off the origin, after which the position's length is no longer the
    // orbit distance; hence pan comes last.
    EXPECT_GT(oc.target.length(), 0);
}

TEST(ThreeObj, ReadsFacesAndRejectsBadFiles)
{
    // Negative indices count back from the latest vertex: with four read, -4 -3 -2 means vertices
    // 1, 2 and 3.
    const std::string quad = "# a square\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1 4//1\nf -4 -3 -2\n";
    ObjLoadResult ok = loadObjFromString(quad);
    ASSERT_TRUE(ok.geometry) << ok.error;
    EXPECT_EQ(ok.geometry->triangleCount(), 3u);  // quad as two triangles, plus one
    EXPECT_NEAR(ok.geometry->bounding_sphere.radius, std::sqrt(0.5f), 1e-6);

    struct Bad {
        const char* text;
        const char* expect;
    };
    // In order: an index past the last vertex, index 0 where counting starts at 1, a missing
    // coordinate, an undefined normal, a face with two corners, and vertices without any face.
    const Bad bad[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "line 4"},
        {"v 0 0\n", "line 1"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//9 2 3\n", "normal"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "three"},
        {"v 0 0 0\n", "no faces"},
    };
    for (const Bad& b : bad) {
        ObjLoadResult r = loadObjFromString(b.text);
        EXPECT_FALSE(r.geometry) << b.text;
        EXPECT_NE(r.error.find(b.expect), std::string::npos) << r.error;
    }
}
