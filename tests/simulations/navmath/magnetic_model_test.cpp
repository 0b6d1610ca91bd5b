// WMM2025 against the published test values shipped with the npm package the
// coefficients come from, and against that package's own evaluator.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "peer.h"
#include "simulations/navmath/magnetic_declination.h"

namespace {

using namespace Navigation;

// Checks the magnetic field model against rows of a published CSV table, against numbers printed
// by a node script, and against its own rules for times, positions and the Legendre table. Rows
// read by published become Point values, whose kilometres are turned into metres on the way
// through position into update. A test then reads the result back from the model's field, time and
// position members, checking the validity flag before the components, which are ordered north,
// east, down.
struct Point
{
    double lat, lon, alt_km, north, east, down, decl;
};

// Rows of the package's test/values.csv for one decimal year.
std::vector<Point> published(const std::string& year)
{
    std::ifstream      in(std::string(TL_GEOMAGNETISM_DIR) + "/test/values.csv");
    std::vector<Point> points;
    std::string        line;
    // A file that cannot be opened ends this loop at once and yields no points, which is why the
    // callers assert the row count before using them.
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream        ss(line);
        std::string              cell;
        while (std::getline(ss, cell, ','))
            f.push_back(cell);
        // rfind at position 0 is a prefix test, so rows that start with another year are dropped.
        // The size test has to come first: a blank line has no f[0], and column 10 is read below.
        if (f.size() < 11 || f[0].rfind(year, 0) != 0)
            continue;
        // Altitude precedes latitude and longitude in the table but follows them in Point, hence
        // the column order 2, 3, 1.
        points.push_back({std::stod(f[2]), std::stod(f[3]), std::stod(f[1]), std::stod(f[4]), std::stod(f[5]),
                          std::stod(f[6]), std::stod(f[10])});
    }
    return points;
}

Time gps(int64_t ns)
{
    Time t;
    t.ns    = ns;
    t.valid = true;
    return t;
}

Llh position(double lat, double lon, double height_m)
{
    return Llh(lat, lon, height_m, 0, 0, 0, true);
}

TEST(MagneticModel, PublishedTestValuesAt2025)
{
    const std::vector<Point> points = published("2025.0");
    ASSERT_EQ(points.size(), 10u);
    MagneticDeclination model;
    model.init();
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon << " " << p.alt_km << " km");
        // At the epoch itself no yearly change has built up, so this compares the main
        // coefficients alone. The height goes in as metres: 100 km becomes 100000.
        model.update(model.epoch, position(p.lat, p.lon, p.alt_km * 1000));
        ASSERT_TRUE(model.field.valid);
        EXPECT_NEAR(model.field.value[0], p.north, 1.0);
        EXPECT_NEAR(model.field.value[1], p.east, 1.0);
        EXPECT_NEAR(model.field.value[2], p.down, 1.0);
        const double decl = std::atan2(model.field.value[1], model.field.value[0]) * 180 / M_PI;
        EXPECT_NEAR(decl, p.decl, 0.01);
    }
}

TEST(MagneticModel, AgreesWithThePackageEvaluatorTwoAndAHalfYearsOn)
{
    const std::vector<Point> points = published("2027.5");
    ASSERT_EQ(points.size(), 10u);
    // The package's model at exactly 2.5 years past its epoch (its year
    // fraction counts 365-day years from 1 January).
    const std::string script = std::string("const dir = '") + TL_GEOMAGNETISM_DIR + "';\n" + R"(
const Model = require(dir + '/lib/model.js');
const model = new Model(require(dir + '/data/wmm-2025.json'))
    .getTimedModel(new Date(Date.UTC(2027, 0, 1) + 0.5 * 365 * 86400000));
const lines = require('fs').readFileSync(0, 'utf8').trim().split('\n');
for (const line of lines) {
  const [lat, lon, alt] = line.split(' ').map(Number);
  const e = model.point([lat, lon, alt]);
  console.log(e.x.toPrecision(17), e.y.toPrecision(17), e.z.toPrecision(17));
}
)";
    std::string input;
    for (const Point& p : points)
        input += std::to_string(p.lat) + " " + std::to_string(p.lon) + " " + std::to_string(p.alt_km) + "\n";
    tltest::TempDir dir;
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the script before node opens it.
        std::ofstream(dir.file("peer.js")) << script;
    }
    bool                      ok  = false;
    const std::vector<double> ref = navmath_test::numbers(
        navmath_test::run_peer(std::string(TL_NODE_PATH) + " '" + dir.file("peer.js") + "'", input, ok));
    ASSERT_TRUE(ok);
    // Guards the indexing below, where point i owns ref[3 * i] to ref[3 * i + 2]; point 2 reads
    // entries 6, 7 and 8.
    ASSERT_EQ(ref.size(), 3 * points.size());

    MagneticDeclination model;
    // Multiplying by 5 before halving keeps the offset in integers; 5 / 2 on its own would give 2
    // years.
    const Time          t = gps(model.epoch.ns + 5 * MagneticDeclination::kModelYearNs / 2);
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon << " " << p.alt_km << " km");
        model.update(t, position(p.lat, p.lon, p.alt_km * 1000));
        ASSERT_TRUE(model.field.valid);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(model.field.value[k], ref[3 * i + k], 1.0);
        // The published values at 2027.5 use calendar years: within a few nT.
        EXPECT_NEAR(model.field.value[0], p.north, 30.0);
    }
}

TEST(MagneticModel, InvalidInputsClampingAndThePolarFlag)
{
    MagneticDeclination model;
    // Construction alone sets these, as init is not called here. The span reaches 31449600 s (364
    // days) back from the epoch and 188697600 s (2184 days) past it.
    EXPECT_EQ(model.epoch.ns, 1419724818000000000);
    EXPECT_EQ(model.valid_from.ns, 1388275218000000000);
    EXPECT_EQ(model.valid_until.ns, 1608422418000000000);
    EXPECT_FALSE(model.field.valid);

    const Llh here = position(48.0, 11.0, 500.0);
    // 1e15 ns is 1000000 s, about 11.6 days after the epoch. The stored time thus differs from the
    // epoch passed with the invalid position next, and a partial write would show.
    model.update(gps(model.epoch.ns + 1000000000000000), here);
    const VectorEstimate<double, 3> first = model.field;
    ASSERT_TRUE(first.valid);

    // An invalid position changes nothing.
    model.update(gps(model.epoch.ns), Llh(48.0, 11.0, 0, 0, 0, 0, false));
    EXPECT_EQ(model.field.value, first.value);
    EXPECT_EQ(model.position.height, 500.0);
    EXPECT_EQ(model.time.ns, model.epoch.ns + 1000000000000000);

    // An invalid time evaluates at the epoch; times outside the span are
    // clamped to its ends.
    MagneticDeclination at_epoch;
    at_epoch.update(at_epoch.epoch, here);
    model.update(Time(), here);
    EXPECT_EQ(model.field.value, at_epoch.field.value);
    EXPECT_EQ(model.time.ns, model.epoch.ns);
    EXPECT_TRUE(model.time.valid);

    const struct
    {
        // The one-nanosecond cases pin both ends exactly. With INT64_MIN, subtracting the epoch
        // before clamping would overflow.
        int64_t asked, used;
    } clamps[] = {{model.valid_until.ns + 1, model.valid_until.ns},
                  {INT64_MAX, model.valid_until.ns},
                  {model.valid_from.ns - 1, model.valid_from.ns},
                  {INT64_MIN, model.valid_from.ns}};
    for (const auto& c : clamps) {
        MagneticDeclination clamped, bound;
        clamped.update(gps(c.asked), here);
        bound.update(gps(c.used), here);
        EXPECT_EQ(clamped.time.ns, c.used);
        EXPECT_EQ(clamped.field.value, bound.field.value);
    }

    // Near the pole the field is computed but not valid.
    model.update(model.epoch, position(89.5, 30.0, 0.0));
    // The flag turns off somewhere between 89.0 and 89.5 degrees, while the components are still
    // written. The case at -89.5 shows that the southern side is covered too.
    EXPECT_FALSE(model.field.valid);
    EXPECT_TRUE(std::isfinite(model.field.value[2]));
    EXPECT_GT(model.field.value[2], 50000.0);
    model.update(model.epoch, position(89.0, 30.0, 0.0));
    EXPECT_TRUE(model.field.valid);
    model.update(model.epoch, position(-89.5, 30.0, 0.0));
    EXPECT_FALSE(model.field.valid);
}

TEST(MagneticModel, LegendreTableAtEquatorAndPole)
{
    MagneticDeclination model;
    // At the pole (cos = 0) every P(n, m) with m >= 1 is zero, P(n, 0) = 1.
    model.compute_legendre(1.0, 0.0);
    for (int n = 1; n <= 13; ++n) {
        EXPECT_NEAR(model.legendre[MagneticDeclination::index(n, 0)], 1.0, 1e-12) << n;
        // Compared exactly, because the cosine is a factor of these functions and a zero cosine
        // leaves no rounding error.
        for (int m = 1; m <= n; ++m)
            EXPECT_EQ(model.legendre[MagneticDeclination::index(n, m)], 0.0);
    }
    // Schmidt semi-normalised values at 30 deg against the closed forms.
    const double x = 0.5, y = std::sqrt(0.75);
    // x is the sine and y the cosine of the latitude; the four entries come to about 0.866, 0.75,
    // 0.650 and 0.513.
    model.compute_legendre(x, y);
    EXPECT_NEAR(model.legendre[MagneticDeclination::index(1, 1)], y, 1e-15);
    EXPECT_NEAR(model.legendre[MagneticDeclination::index(2, 1)], std::sqrt(3.0) * x * y, 1e-15);
    EXPECT_NEAR(model.legendre[MagneticDeclination::index(2, 2)], std::sqrt(3.0) / 2 * y * y, 1e-15);
    EXPECT_NEAR(model.legendre[MagneticDeclination::index(3, 3)], std::sqrt(10.0) / 4 * y * y * y, 1e-15);
    // At the equator the odd-parity functions vanish and the sectorals are
    // the normalisation constants.
    model.compute_legendre(0.0, 1.0);
    EXPECT_NEAR(model.legendre[MagneticDeclination::index(13, 12)], 0.0, 1e-15);
    EXPECT_GT(std::fabs(model.legendre[MagneticDeclination::index(13, 13)]), 0.1);
}

}  // namespace
