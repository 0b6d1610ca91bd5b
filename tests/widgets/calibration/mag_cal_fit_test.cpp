// The magnetometer point store and fits: every fitted number against
// python3-scipy and a linear quadric fit on the same synthetic points with
// a known calibration; statistics, the uniqueness rule, the calibration
// maps, and fits that must not reach the pending settings.
#include "widgets/calibration/mag_cal_store.h"

#include "mag_cal_peer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Widget::MagCalDataStore;
using magcal_test::Calibration;

// The fixture tests put points into a store by hand, take its statistics, run a fit and then read
// the pending soft and hard iron values, the edit flags and the fit status back from that same
// store. Pending values start as sevens, so a value that a fit left alone can be told from a
// fitted one. A fit needs both cache flags set, and its start values use the mean, so the
// statistics have to be taken before it. Expected numbers come from closed forms or from the
// peer's reference(). The uniqueness and map tests call static functions and need no store.
constexpr double PI = 3.14159265358979323846;

// A store holding pending values, as the page copies them from the
// device's cache.
class Store : public ::testing::Test
{
protected:
    void SetUp() override
    {
        soft.offset = {{7, 7, 7, 7, 7, 7, 7, 7, 7}};
        hard.offset = {{7, 7, 7}};
        store.haveSoftIron = store.haveHardIron = true;
        // These names are references, so this clears the store's own edit flags. A test may call
        // SetUp again to start a new case, but the points stay and must be cleared separately.
        softChanged = hardChanged = false;
        store.fitValid.reset();
    }
    // Leaves the statistics as they were: a test that calls this directly must call
    // calculateStatistics before it fits.
    void add(float x, float y, float z)
    {
        auto object      = std::make_shared<Three::Object3D>();
        object->position = Three::Vector3(x, y, z);
        store.points.push_back(object);
    }
    void addAll(const std::vector<std::array<float, 3>>& points)
    {
        for (const auto& p : points)
            add(p[0], p[1], p[2]);
        store.calculateStatistics();
    }
    // A tolerance of 0 demands exact equality, which the start values are held to.
    void expectPending(const Calibration& c, double tolerance) const
    {
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(soft.offset[i], c.m[i], tolerance) << "M[" << i << "]";
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(hard.offset[i], c.b[i], tolerance) << "b[" << i << "]";
    }
    static Calibration truth()
    {
        Calibration c;
        for (int i = 0; i < 9; ++i)
            c.m[i] = magcal_test::TRUE_M[i];
        for (int i = 0; i < 3; ++i)
            c.b[i] = magcal_test::TRUE_B[i];
        return c;
    }

    MagCalDataStore            store;
    // References into the store, so the tests see what a fit writes without copying it back. The
    // store stands first because members are initialised in declaration order.
    MagCalDataStore::SoftIron& soft = store.softIron;
    MagCalDataStore::HardIron& hard = store.hardIron;
    bool&                      softChanged = store.softIronEdited;
    bool&                      hardChanged = store.hardIronEdited;
};

TEST_F(Store, SphereOnAKnownSphereGivesScaleAndCentre)
{
    // Radius 0.5 around (0.1, 0.2, 0.3), reference 2: M = 4 I.
    for (int i = 0; i < 60; ++i)
    {
        // Spreads the points evenly: z falls in equal steps from 59/60 to -59/60 while the azimuth
        // turns by the golden angle. For i = 0, z = 0.9833 and r = 0.1818.
        const double z = 1 - (2 * i + 1) / 60.0, r = std::sqrt(1 - z * z), a = 2.399963229728653 * i;
        add(float(0.1 + 0.5 * r * std::cos(a)), float(0.2 + 0.5 * r * std::sin(a)), float(0.3 + 0.5 * z));
    }
    store.calculateStatistics();
    store.useReferenceField = true;
    store.referenceField    = 2;
    // The solver meets both tolerances in its last step here: converged.
    ASSERT_TRUE(store.calculateSphericalFit());
    EXPECT_EQ(store.fitStatus, MagCalDataStore::FIT_VALID);
    Calibration want;
    // The diagonal is reference over radius, 2 / 0.5 = 4; one common scale leaves the other
    // entries 0.
    want.m = {4, 0, 0, 0, 4, 0, 0, 0, 4};
    want.b = {0.1, 0.2, 0.3};
    expectPending(want, 1e-5);
    EXPECT_TRUE(softChanged && hardChanged);
    EXPECT_EQ(store.fitValid, std::optional<bool>(true));
    EXPECT_NEAR(store.calculateFitRMSE(soft, hard), 0, 1e-5);
}

TEST_F(Store, EllipsoidMatchesTruthScipyAndTheQuadricFit)
{
    const auto ref = magcal_test::reference();
    // The expected values below all come from this answer, so the test stops without it.
    ASSERT_TRUE(ref.ok) << "python3-scipy did not answer";
    store.useReferenceField = true;
    store.referenceField    = magcal_test::FIELD;

    // Clean points: the truth, which the linear quadric fit finds as well.
    addAll(ref.clean);
    ASSERT_TRUE(store.calculateEllipsoidalFit());
    EXPECT_EQ(store.fitStatus, MagCalDataStore::FIT_VALID);
    expectPending(truth(), 1e-5);
    expectPending(ref.quadricClean, 1e-5);

    // Noisy points: scipy's least squares on the same residual.
    store.points.clear();
    addAll(ref.noisy);
    ASSERT_TRUE(store.calculateEllipsoidalFit());
    EXPECT_EQ(store.fitStatus, MagCalDataStore::FIT_VALID);
    // Looser than for the clean points: with noise no calibration fits exactly, and two separate
    // solvers may stop slightly apart.
    expectPending(ref.scipyNoisy, 2e-4);

    // The fit error of one calibration is numpy's.
    MagCalDataStore::SoftIron s;
    // Scipy's calibration is used here in place of the pending one, so the error formula is
    // compared without the difference between the two solvers.
    MagCalDataStore::HardIron h;
    for (int i = 0; i < 9; ++i)
        s.offset[i] = float(ref.scipyNoisy.m[i]);
    for (int i = 0; i < 3; ++i)
        h.offset[i] = float(ref.scipyNoisy.b[i]);
    EXPECT_NEAR(store.calculateFitRMSE(s, h), ref.rmseScipyNoisy, ref.rmseScipyNoisy * 1e-3);
    // s and h are not the pending values, so equality shows that calculateFitRMSE itself leaves
    // its result in fitRmse.
    EXPECT_EQ(store.fitRmse, store.calculateFitRMSE(s, h));
}

TEST_F(Store, TooFewPointsWriteTheStartValuesMarkedInvalid)
{
    // A sphere has four unknowns, radius and centre: 3 points are too few and 8 are enough. An
    // ellipsoid has nine, six in a symmetric matrix and three in the offset, so 8 points are one
    // short.
    struct Case
    {
        int  points;
        bool ellipsoid;
        bool valid;
    };
    // Below the parameter count the solver refuses to start.
    for (const Case c : {Case{0, false, false}, Case{3, false, false}, Case{3, true, false}, Case{8, true, false},
                         Case{8, false, true}})
    {
        SCOPED_TRACE(testing::Message() << c.points << " points, ellipsoid " << c.ellipsoid);
        // All cases share one fixture object; the sevens must be back, or a case could pass on
        // values left by the one before.
        SetUp();
        store.points.clear();
        for (int i = 0; i < c.points; ++i)
        {
            // The points lie on a cylinder of radius 0.4 about x = 0.1 and not on a sphere, so the
            // valid case asks for a converged fit, not an exact one.
            const double a = i * 0.9, z = std::cos(i * 1.7);
            add(float(0.4 * std::cos(a) + 0.1), float(0.4 * std::sin(a)), float(0.4 * z));
        }
        store.calculateStatistics();
        softChanged = hardChanged = false;
        ASSERT_TRUE(c.ellipsoid ? store.calculateEllipsoidalFit() : store.calculateSphericalFit());
        EXPECT_EQ(store.fitStatus, c.valid ? MagCalDataStore::FIT_VALID : MagCalDataStore::FIT_INVALID);
        // Holds for the invalid cases too: the start values do become pending edits, and fitValid
        // = false is what marks them.
        EXPECT_TRUE(softChanged && hardChanged);
        EXPECT_EQ(store.fitValid, std::optional<bool>(c.valid));
        if (!c.valid)
        {
            Calibration start;
            start.m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            // The start is the identity with the mean as offset; with no points the mean is zero.
            start.b = {store.mean.x, store.mean.y, store.mean.z};
            expectPending(start, 0);
        }
    }
}

TEST_F(Store, AFitWithoutARealRootLeavesThePendingValues)
{
    // Points on x^2 + y^2 - z^2 = 0.25: the best quadric has a negative
    // eigenvalue, so its square root is no number.
    store.useReferenceField = true;
    store.referenceField    = 0.5;
    for (int i = 0; i < 40; ++i)
    {
        // r follows from the surface equation: z = -0.6 gives r = sqrt(0.25 + 0.36) = 0.781.
        const double z = -0.6 + 1.2 * i / 39, r = std::sqrt(0.25 + z * z), a = 2.399963229728653 * i;
        add(float(r * std::cos(a)), float(r * std::sin(a)), float(z));
    }
    store.calculateStatistics();
    // True says that the fit ran, not that it succeeded; fitStatus tells that.
    ASSERT_TRUE(store.calculateEllipsoidalFit());
    EXPECT_EQ(store.fitStatus, MagCalDataStore::FIT_INVALID);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(soft.offset[i], 7);
    // Unlike a fit with too few points, this one writes nothing, so no NaN can become a pending
    // setting.
    EXPECT_FALSE(softChanged || hardChanged);
}

TEST_F(Store, WithoutCacheEntriesFitsDoNothing)
{
    // Five points are enough for a sphere, so the refusal below comes from the missing entry and
    // not from the number of points.
    addAll({{0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}, {-0.1f, 0, 0}, {0, -0.1f, 0}});
    store.haveSoftIron = false;
    EXPECT_FALSE(store.calculateSphericalFit());
    store.haveSoftIron = true;
    store.haveHardIron = false;
    EXPECT_FALSE(store.calculateEllipsoidalFit());
    // A refused fit returns false and leaves the status alone, whereas a failed one returns true
    // with FIT_INVALID.
    EXPECT_EQ(store.fitStatus, MagCalDataStore::FIT_NONE);
    EXPECT_EQ(soft.offset[0], 7);
}

TEST_F(Store, StatisticsAndCoverageCells)
{
    store.calculateStatistics();
    EXPECT_EQ(store.mean, Three::Vector3());
    EXPECT_EQ(store.meanRadius, 0);
    EXPECT_EQ(store.coverage, 0);
    // Without points the error is NaN, since 0 would read as a perfect fit.
    EXPECT_TRUE(std::isnan(store.calculateFitRMSE(soft, hard)));

    // The centres of the 64 cells of the four middle polar bands: a set
    // symmetric about the origin, so the mean stays there.
    const double step = PI / 8;
    std::vector<std::array<float, 3>> middle;
    for (int k = 2; k < 6; ++k)
        for (int j = 0; j < 16; ++j)
        {
            // The polar angle is taken from +y and the azimuth is atan2(x, z). The halves keep
            // each direction away from the cell borders: k = 2, j = 0 gives phi = 0.982 and theta
            // = -2.945.
            const double phi = (k + 0.5) * step, theta = -PI + (j + 0.5) * step;
            middle.push_back({float(std::sin(phi) * std::sin(theta)), float(std::cos(phi)),
                              float(std::sin(phi) * std::cos(theta))});
        }
    struct Case
    {
        const char*                       what;
        std::vector<std::array<float, 3>> points;
        double                            coverage;
    };
    const Case cases[] = {
        {"64 cells", middle, 50},
        // Polar angle pi is in no band; the other pole is band 0, azimuth 0.
        {"poles", {{0, 1, 0}, {0, -1, 0}}, 100.0 / 128},
        // atan2(+0, -1) = +pi and atan2(-0, -1) = -pi are in no sector.
        {"azimuth +pi", {{0, 0, -1}, {0, 0, 1}}, 100.0 / 128},
        {"azimuth -pi", {{-0.0f, 0, -1}, {0, 0, 1}}, 100.0 / 128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        store.points.clear();
        addAll(c.points);
        EXPECT_DOUBLE_EQ(store.coverage, c.coverage);
        EXPECT_NEAR(store.meanRadius, 1, 1e-6);
        EXPECT_NEAR(store.mean.length(), 0, 1e-6);
    }
}

TEST(MagCalUniqueness, TwoAndAHalfDegreesFromEveryPoint)
{
    auto at = [](float x, float y, float z) {
        auto o      = std::make_shared<Three::Object3D>();
        o->position = Three::Vector3(x, y, z);
        return o;
    };
    // The point at the origin has no direction. It must neither reject a candidate nor end the
    // search before the third point, which the second axis case needs.
    const MagCalDataStore::PointList list = {at(0.3f, 0, 0), at(0, 0, 0), at(0, -0.2f, 0)};
    // Turns from +x towards +y. The lengths passed below differ from the 0.3 in the list, as the
    // angle alone should decide.
    auto turned = [](double deg, float length) {
        const double a = deg * PI / 180;
        return Three::Vector3(float(length * std::cos(a)), float(length * std::sin(a)), 0);
    };
    struct Case
    {
        const char*    what;
        Three::Vector3 point;
        bool           unique;
    };
    const Case cases[] = {
        {"same reading", Three::Vector3(0.3f, 0, 0), false},
        {"same direction, longer", Three::Vector3(0.6f, 0, 0), false},
        {"2.49 degrees", turned(2.49, 0.31f), false},
        {"2.51 degrees", turned(2.51, 0.29f), true},
        {"opposite", Three::Vector3(-0.3f, 0, 0), true},
        {"2.49 degrees from the second axis", Three::Vector3(float(std::sin(2.49 * PI / 180)),
                                                             -float(std::cos(2.49 * PI / 180)), 0), false},
        {"zero length", Three::Vector3(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MagCalDataStore::isUniquePoint(c.point, list), c.unique) << c.what;
    EXPECT_TRUE(MagCalDataStore::isUniquePoint(Three::Vector3(1, 0, 0), {}));
}

TEST(MagCalMaps, AddAndRemoveAreInverseAndAZeroMatrixGivesTheOffset)
{
    MagCalDataStore::SoftIron soft;
    MagCalDataStore::HardIron hard;
    for (int i = 0; i < 9; ++i)
        soft.offset[i] = magcal_test::TRUE_M[i];
    hard.offset = {{0.05f, -0.1f, 0.2f}};
    const Three::Vector3 raw(0.3f, -0.25f, 0.4f);
    const Three::Vector3 cal = MagCalDataStore::addCalibrationToPoint(raw, soft, hard);
    // M (raw - b), by hand.
    const float d[3] = {0.25f, -0.15f, 0.2f};
    // With these numbers the result is (0.285, -0.1, 0.2125); x, for example, is 0.3 - 0.015.
    EXPECT_NEAR(cal.x, 1.2f * d[0] + 0.1f * d[1], 1e-6);
    EXPECT_NEAR(cal.y, 0.1f * d[0] + 0.9f * d[1] + 0.05f * d[2], 1e-6);
    EXPECT_NEAR(cal.z, 0.05f * d[1] + 1.1f * d[2], 1e-6);
    const Three::Vector3 back = MagCalDataStore::removeCalibrationFromPoint(cal, soft, hard);
    EXPECT_NEAR(back.distanceTo(raw), 0, 1e-6);

    // An all-zero matrix has no inverse; two different points must then both map to the offset,
    // with no NaN.
    soft.offset = {};
    for (const Three::Vector3& p : {Three::Vector3(1, 2, 3), Three::Vector3(-0.5f, 0, 7)})
        EXPECT_EQ(MagCalDataStore::removeCalibrationFromPoint(p, soft, hard), Three::Vector3(0.05f, -0.1f, 0.2f));
}

} // namespace
