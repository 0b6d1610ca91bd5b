// The magnetometer calibration page's scene and calibration choice, on a
// device without a link: point meshes, their removal, the calibration
// sphere through the raw readings, and which calibration updateCalibration
// evaluates.
#include "device/device_fixture.h"
#include "protocol/data_sensor.h"
#include "widgets/calibration/mag_cal_page.h"

#include "mag_cal_device.h"
#include "mag_cal_peer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace tnv = norv::commands_tnv;
using Widget::MagCalDataStore;
using Widget::MagCalSection;

// A fixture with a device that has no link, and a page whose store and scene the tests fill by
// hand. Points go in through `collectTruth`, `updateCalibration` fits or evaluates them, and the
// results are read back from the store and from `calSphere`. The tests call `updateCalibration`
// with neither the store's mutex nor the scene lock held.
class MagCalScene : public ::testing::Test
{
protected:
    MagCalScene() : device(magcal_test::noLink())
    {
        magcal_test::prepareOffline(device, true);
        store = page.getStore(device);
    }
    std::vector<std::string> sceneNames()
    {
        std::vector<std::string> names;
        for (const auto& child : page.scene3D.scene->children())
            if (!child->name.empty())
                names.push_back(child->name);
        return names;
    }
    // The raw readings of the known calibration, as collected points.
    void collectTruth()
    {
        // The store's mutex is taken before the scene lock. Keep that order wherever both are
        // held, since two threads taking them in opposite orders can block each other. Both are
        // released on return, before the tests call `updateCalibration`.
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        const Three::Matrix3 inverse =
            Three::Matrix3::fromRows(magcal_test::TRUE_M[0], magcal_test::TRUE_M[1], magcal_test::TRUE_M[2],
                                     magcal_test::TRUE_M[3], magcal_test::TRUE_M[4], magcal_test::TRUE_M[5],
                                     magcal_test::TRUE_M[6], magcal_test::TRUE_M[7], magcal_test::TRUE_M[8])
                .inverted();
        // z runs from 0.99 at i = 0 down to -0.99 at i = 99, so r never reaches zero and no two
        // points share a height. The turn of about 2.4 rad per step spreads them around the axis.
        for (int i = 0; i < 100; ++i)
        {
            const double z = 1 - (2 * i + 1) / 100.0, r = std::sqrt(1 - z * z), a = 2.399963229728653 * i;
            const Three::Vector3 u(float(r * std::cos(a)), float(r * std::sin(a)), float(z));
            // This inverts the calibration: p = b + M^-1 (0.5 u), so M (p - b) has length 0.5 for
            // each point. That is the reference field set below, and the reason a correct fit
            // leaves almost no residual.
            const Three::Vector3 p =
                (u * 0.5f).applyMatrix3(inverse) +
                Three::Vector3(magcal_test::TRUE_B[0], magcal_test::TRUE_B[1], magcal_test::TRUE_B[2]);
            store->points.push_back(page.add3DPoint(p, MagCalSection::MAG_POINT));
        }
        store->calculateStatistics();
        store->useReferenceField = true;
        store->referenceField    = 0.5;
    }
    // Largest | |T^-1 (p)| - 1 | over the points, T the sphere's transform.
    double sphereMiss()
    {
        // The transform takes the unit sphere to the drawn surface, so its inverse takes a point
        // on that surface back to length 1. A point that comes back with length 1.02 counts as a
        // miss of 0.02.
        const Three::Matrix4 inverse = page.calSphere->localMatrix().inverted();
        double worst = 0;
        for (const auto& p : store->points)
            worst = std::max(worst, std::abs(double(p->position.applyMatrix4(inverse).length()) - 1));
        return worst;
    }

    // Members are built in this order and destroyed in reverse, so the page is gone before the
    // device it was used with, and `app` outlives them all.
    devtest::AppState                app;
    Device::NorvDevice               device;
    MagCalSection                    page;
    std::shared_ptr<MagCalDataStore> store;
};

TEST_F(MagCalScene, PointMeshesAreAddedAndRemovedByName)
{
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Origin", "cal_sphere", "verify_sphere"}));
    EXPECT_FALSE(page.calSphere->visible || page.verifySphere->visible);
    EXPECT_EQ(page.calSphere->geometry, page.verifySphere->geometry);

    std::lock_guard<std::mutex> scene(page.sceneLock());
    struct Case
    {
        std::string                                  name;
        std::shared_ptr<Three::MeshStandardMaterial> material;
    };
    // The last case uses the name of a sphere, which is not a point name. `add3DPoint` must return
    // null for it, and the list of names at the end shows that no second "cal_sphere" was added.
    for (const Case& c : {Case{MagCalSection::MAG_POINT, page.pointMaterial},
                          Case{MagCalSection::VERIFY_POINT, page.verifyPointMaterial}, Case{"cal_sphere", nullptr}})
    {
        const auto object = page.add3DPoint(Three::Vector3(0.1f, 0.2f, 0.3f), c.name);
        if (!c.material)
        {
            EXPECT_FALSE(object) << c.name;
            continue;
        }
        auto* mesh = dynamic_cast<Three::Mesh*>(object.get());
        ASSERT_TRUE(mesh) << c.name;
        EXPECT_EQ(mesh->material, c.material);
        EXPECT_EQ(mesh->geometry, page.pointGeometry);
        EXPECT_EQ(mesh->position, Three::Vector3(0.1f, 0.2f, 0.3f));
        EXPECT_EQ(mesh->parent(), page.scene3D.scene.get());
    }
    // A second point of the same name, so the removal has to take out every match and not stop at
    // the first, while the verification point between the two stays.
    page.add3DPoint(Three::Vector3(), MagCalSection::MAG_POINT);
    page.removeAll3DPoints(MagCalSection::MAG_POINT);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Origin", "cal_sphere", "verify_sphere", "verify_point"}));
}

TEST_F(MagCalScene, TheCalibrationSphereGoesThroughTheRawReadings)
{
    collectTruth();
    MagCalSection::fetchCalibration(device, *store);
    store->selector = 2;
    // With false the calibration is fitted to the points. The later calls with true evaluate the
    // stored values as they are.
    page.updateCalibration(device, false);
    EXPECT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);
    EXPECT_TRUE(page.calSphere->visible);
    EXPECT_LT(sphereMiss(), 1e-4);
    EXPECT_LT(store->fitRmse, 1e-5);

    // Hidden points keep the sphere hidden when it moves.
    store->pointsHidden = true;
    page.updateCalibration(device, true);
    EXPECT_FALSE(page.calSphere->visible);
}

TEST_F(MagCalScene, TheChosenCalibrationIsTheOneEvaluated)
{
    collectTruth();
    MagCalSection::fetchCalibration(device, *store);
    store->selector = 2;
    page.updateCalibration(device, false);
    const double fitted = store->fitRmse;

    // "Current Calibration": the device copies (identity, zero), read-only;
    // the fit status stays that of the last fit.
    store->selector = 0;
    page.updateCalibration(device, false);
    MagCalDataStore::SoftIron identity;
    identity.offset = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    std::lock_guard<std::mutex> lock(store->mutex);
    // With the identity and no offset the residual is 0.25 - |p|^2, large because the points are
    // centred on (0.05, -0.1, 0.2) and stretched by M^-1.
    const double deviceRmse = store->fitRmse;
    EXPECT_GT(deviceRmse, 100 * fitted);
    EXPECT_EQ(deviceRmse, store->calculateFitRMSE(identity, MagCalDataStore::HardIron{}));
    EXPECT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);
    EXPECT_GT(sphereMiss(), 0.01);
    // `updateCalibration` is called without the mutex, so it is released by hand here. It must be
    // locked again before the scope ends, because the `lock_guard` unlocks it there.
    store->mutex.unlock();

    // An edit of the pending matrix is evaluated without a new fit.
    store->selector = 1;
    store->softIron.offset[0] += 0.01f;
    const float edited = store->softIron.offset[0];
    page.updateCalibration(device, true);
    store->mutex.lock();
    EXPECT_EQ(store->softIron.offset[0], edited);
    // Lying between the two earlier errors shows which matrix was used: worse than the fit because
    // of the added 0.01, yet far better than the device's identity.
    EXPECT_GT(store->fitRmse, fitted);
    EXPECT_LT(store->fitRmse, deviceRmse);
}

} // namespace
