// The ZK7 earth model against outside peers: CartConvert for the geodetic
// conversion, GeographicLib for the local frame and normal gravity, the npm
// package geomagnetism (original WMM2015) for the declination.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/NormalGravity.hpp>

#include <cmath>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulations/zk7/filter/earth_model.h"
#include "simulations/zk7/filter/navigation_helpers.h"

#include <unistd.h>

// The folder's test files compile as one unit: this file's names stay its own.
namespace earth_model_peer_test {

namespace {

// Compares the earth model's geodetic conversion, local frame, normal gravity and declination with
// independent implementations over sets of positions. CartConvert and the declination script run
// as child processes through runPeer, while GeographicLib is called directly. Peer numbers are
// matched to queries by position in the output, so their count is asserted before any value is
// read. The closing test works from a table of solution states and also checks that a model
// recovers after a NaN position.
constexpr double kDeg = 0.017453292519943295;

// Runs a command with the given standard input, returns its numbers.
std::vector<double> runPeer(const std::string& command, const std::string& input) {
  char path[] = "/tmp/zk7-peer-XXXXXX";
  // mkstemp creates the file and writes its unique name into path, so the stream, the shell
  // command and the removal below all refer to the same file.
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  // The unnamed stream is closed at the end of this statement, which flushes the input before the
  // command starts.
  std::ofstream(path) << input;
  std::vector<double> out;
  if (FILE* p = popen((command + " < " + path).c_str(), "r")) {
    double x;
    // Reading stops at the first thing that is not a number, so an error message in the output
    // shortens the result and the callers' size checks catch it.
    while (std::fscanf(p, "%lf", &x) == 1)
      out.push_back(x);
    EXPECT_EQ(pclose(p), 0);
  }
  close(fd);
  std::remove(path);
  return out;
}

struct Place {
  double lat, lon, h;
};

// Nine latitudes, six longitudes and five heights give 270 places, among them a point just south
// of the equator, points near both poles and the 180 degree meridian.
std::vector<Place> grid() {
  std::vector<Place> places;
  for (double lat : {-89.9, -60.0, -30.0, -1e-7, 0.0, 20.0, 45.0, 75.0, 89.99})
    for (double lon : {-179.5, -90.0, 0.0, 10.0, 135.0, 180.0})
      for (double h : {-1000.0, 0.0, 250.0, 9000.0, 400000.0})
        places.push_back({lat, lon, h});
  return places;
}

TEST(Zk7EarthModelPeers, GeodeticConversionMatchesCartConvert) {
  std::ostringstream input;
  // Seventeen significant digits carry a double through text unchanged. With the default six,
  // 6378137 would be written as 6.37814e+06, which is 3 m off.
  input.precision(17);
  std::vector<std::array<double, 3>> points;
  for (const Place& p : grid()) {
    double e[3];
    llh2ecef_jSDPPtxT(p.lat, p.lon, p.h, e);
    points.push_back({e[0], e[1], e[2]});
    input << e[0] << ' ' << e[1] << ' ' << e[2] << '\n';
  }
  // The -r option asks for the reverse direction, geocentric to geodetic, giving latitude,
  // longitude and height for each point.
  const std::vector<double> peer = runPeer("CartConvert -r -p 12", input.str());
  ASSERT_EQ(peer.size(), 3 * points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    zk7::EarthModel fresh;  // seed 0: the slowest start
    double lat, lon, h;
    fresh.geodetic(points[i].data(), &lat, &lon, &h);
    SCOPED_TRACE(i);
    EXPECT_NEAR(lat, peer[3 * i], 1e-10);
    // The remainder folds full turns away, so 180 against -180 counts as a difference of 0 and not
    // 360.
    EXPECT_NEAR(std::remainder(lon - peer[3 * i + 1], 360.0), 0.0, 1e-10);
    EXPECT_NEAR(h, peer[3 * i + 2], 1e-6);
  }
}

TEST(Zk7EarthModelPeers, LocalFrameMatchesGeographicLib) {
  const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
  for (const Place& p : grid()) {
    navigationSolutionBus newest{};
    llh2ecef_jSDPPtxT(p.lat, p.lon, p.h, newest.positionEcef);
    newest.initState = 3;
    zk7::EarthModel model;
    configurationBus config{};
    worldModelBus world{};
    model.evaluate(newest, config, &world);
    double lat, lon, h;
    // The peer is asked at the coordinates recovered from ECEF, not at the grid values, so the
    // rounding of the round trip does not use up the 1e-15 tolerance.
    zk7::EarthModel().geodetic(newest.positionEcef, &lat, &lon, &h);
    std::vector<double> M(9);
    double x, y, z;
    earth.Forward(lat, lon, h, x, y, z, M);  // ENU -> ECEF, row-major
    SCOPED_TRACE(std::to_string(p.lat) + " " + std::to_string(p.lon));
    // M maps ENU to ECEF by rows, so its columns are east, north and up. The inverse of a rotation
    // is its transpose, so column 1 of M is the north row of ecefToNed, which is stored by
    // columns: north for ECEF axis c sits at 3 * c.
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(world.ecefToNed[3 * c + 0], M[3 * c + 1], 1e-15);   // north
      EXPECT_NEAR(world.ecefToNed[3 * c + 1], M[3 * c + 0], 1e-15);   // east
      EXPECT_NEAR(world.ecefToNed[3 * c + 2], -M[3 * c + 2], 1e-15);  // down
    }
  }
}

TEST(Zk7EarthModelPeers, NormalGravityMatchesPublishedValuesAndGeographicLib) {
  EXPECT_NEAR(zk7::normalGravity(0.0, 0.0), 9.7803253359, 1e-9);
  EXPECT_NEAR(zk7::normalGravity(M_PI / 2, 0.0), 9.8321849378, 1e-9);
  EXPECT_NEAR(zk7::normalGravity(-M_PI / 2, 0.0), 9.8321849378, 1e-9);
  const GeographicLib::NormalGravity& g = GeographicLib::NormalGravity::WGS84();
  // The step of 7.5 is exact in binary, so the loop really ends on 90. GeographicLib takes degrees
  // here while normalGravity takes radians, and hypot turns the peer's two components into a
  // magnitude.
  for (double lat = -90.0; lat <= 90.0; lat += 7.5)
    for (double h : {-10000.0, -500.0, 0.0, 1000.0, 5000.0, 10000.0}) {
      double gy, gz;
      g.Gravity(lat, h, gy, gz);
      // The second-order height series departs from the closed form by up
      // to 1.75e-6 m/s^2 at 10 km below the ellipsoid.
      EXPECT_NEAR(zk7::normalGravity(lat * kDeg, h), std::hypot(gy, gz), h < -5000.0 ? 2e-6 : 1e-6)
          << lat << " " << h;
    }
}

TEST(Zk7EarthModelPeers, DeclinationMatchesWmm2015At2018) {
  struct Query {
    double lat, lon, height, peerAltKm;
  };
  // The model takes height in metres and the peer in kilometres, so each query carries both. The
  // loops give 196 queries and the clamp cases add three.
  std::vector<Query> queries;
  for (double lat : {-89.0, -55.0, -20.0, 0.0, 33.0, 60.0, 85.0})
    for (double lon : {-180.0, -100.0, -30.0, 0.0, 45.0, 120.0, 179.0})
      for (double h : {0.0, 3000.0, 80000.0, 600000.0})
        queries.push_back({lat, lon, h, h / 1000.0});
  // The altitude clamp: below the ellipsoid as 0 km, above 1000 km as 1000 km.
  queries.push_back({40.0, -75.0, -300.0, 0.0});
  queries.push_back({40.0, -75.0, 1500000.0, 1000.0});
  // This one lies exactly on the upper limit, where clamped and unclamped heights agree.
  queries.push_back({-70.0, 150.0, 1000000.0, 1000.0});
  std::ostringstream input;
  input.precision(17);
  for (const Query& q : queries)
    input << q.lat << ' ' << q.lon << ' ' << q.peerAltKm << '\n';
  const std::vector<double> peer =
      runPeer(std::string(TL_NODE) + " " + TL_DECLINATION_PEER + " " + TL_GEOMAGNETISM_DIR, input.str());
  ASSERT_EQ(peer.size(), queries.size());
  zk7::EarthModel model;  // one model for all: the caches must not change results
  for (size_t i = 0; i < queries.size(); ++i) {
    const Query& q = queries[i];
    const double d = model.declination(q.lat, q.lon, std::sin(q.lat * kDeg), std::cos(q.lat * kDeg),
                                       std::sin(q.lon * kDeg), std::cos(q.lon * kDeg), q.height);
    EXPECT_NEAR(d, peer[i], 1e-4) << q.lat << " " << q.lon << " " << q.height;
  }

  // The exact pole from ECEF: latitude 90, longitude atan2(0, 0) = 0, the
  // field's east component from the pole recursion.
  const std::vector<double> pole = runPeer(std::string(TL_NODE) + " " + TL_DECLINATION_PEER + " " +
                                               TL_GEOMAGNETISM_DIR, "90 0 0\n");
  ASSERT_EQ(pole.size(), 1u);
  zk7::EarthModel fresh;
  navigationSolutionBus newest{};
  // Only z is set, to the WGS84 semi-minor axis, which puts the point on the polar axis at a
  // height of about zero.
  newest.positionEcef[2] = 6356752.3142;
  configurationBus config{};
  worldModelBus world{};
  fresh.evaluate(newest, config, &world);
  double lat, lon, h;
  zk7::EarthModel().geodetic(newest.positionEcef, &lat, &lon, &h);
  EXPECT_EQ(lat, 90.0);
  EXPECT_EQ(fresh.st, 0.0);
  EXPECT_NEAR(world.magneticDeclination, pole[0], 1e-4);
}

TEST(Zk7EarthModel, WorldModelRecord) {
  const struct {
    const char* what;
    uint8_t initState, active, userEnabled;
    // NAN in an expected column is a marker: no exact declination is checked, or gravity is
    // compared with the equatorial value. The user declination is given in radians and reported in
    // degrees: 0.1 becomes 5.7296.
    double userDeclination, expectedDeclination, earthRate, gravityZ;
  } cases[] = {
      {"navigating", 3, 1, 0, 0.0, NAN, 7.292115e-5, NAN},
      {"levelled", 1, 0, 0, 0.0, NAN, 0.0, NAN},
      {"user declination", 2, 1, 1, 0.1, 5.729577951308233, 0.0, NAN},
      {"flat-earth code", 255, 1, 1, 0.1, 0.0, 0.0, 9.80665},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    navigationSolutionBus newest{};
    newest.positionEcef[0] = 6378137.0;  // latitude 0, height 0
    newest.initState = c.initState;
    newest.active = c.active;
    configurationBus config{};
    config.userDeclinationEnabled = c.userEnabled;
    config.userDeclination = c.userDeclination;
    worldModelBus world{};
    zk7::EarthModel().evaluate(newest, config, &world);
    // Only the row with state 3 expects a rotating earth; states 1, 2 and 255 expect a rate of
    // exactly zero.
    EXPECT_EQ(world.earthRateEcef[2], c.earthRate);
    EXPECT_EQ(world.navigationActive, c.active);
    if (!std::isnan(c.expectedDeclination)) {
      EXPECT_EQ(world.magneticDeclination, c.expectedDeclination);
    }
    if (std::isnan(c.gravityZ)) {
      EXPECT_NEAR(world.gravityEcef[0], -9.7803253359, 1e-12);  // down at (a, 0, 0) is -x
    } else {
      EXPECT_EQ(world.gravityEcef[2], c.gravityZ);
      // At latitude and longitude zero the true north axis has no x component, so a 1 here shows
      // that the ordinary local frame was not used.
      EXPECT_EQ(world.ecefToNed[0], 1.0);
    }
  }
  // A NaN position gives a NaN record once and leaves the model usable.
  zk7::EarthModel model;
  navigationSolutionBus bad{};
  bad.positionEcef[0] = NAN;
  configurationBus config{};
  worldModelBus world{};
  model.evaluate(bad, config, &world);
  EXPECT_TRUE(std::isnan(world.gravityEcef[0]));
  navigationSolutionBus good{};
  llh2ecef_jSDPPtxT(45, 10, 0, good.positionEcef);
  // The same model object is used again on purpose, since a NaN kept from the previous call would
  // reach these results.
  model.evaluate(good, config, &world);
  for (double g : world.gravityEcef)
    EXPECT_TRUE(std::isfinite(g));
  EXPECT_TRUE(std::isfinite(world.magneticDeclination));
}

}  // namespace

} // namespace earth_model_peer_test
