// Aiding status bits and residual write-back as one table, the receiver
// coupling table, the collection order of one measurement update and the
// bad-input table.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace aiding_status_test {

using namespace zk7::aiding;
namespace m3 = zk7::m3;

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// The time of every update here. A record stamped kT has age zero, and the time window cases move
// their stamps away from it.
constexpr double kT = 100.0;

// The true state that both the simulated measurements and the code under test read. A case that
// changes it must put it back before the next case runs.
NavSample g_sample;
// The ring passed along with the sample source. setUpTruth marks every entry as navigating;
// CouplingTable lowers a single entry to show that one is enough to stop receiver processing.
navigationSolutionBus g_ring[30];

// Answers any requested time with g_sample, so an old record is compared with the same truth as a
// fresh one and its age alone changes no residual.
void fixedSample(void*, const navigationSolutionBus*, double, NavSample* out) { *out = g_sample; }
NavSource source() { return NavSource{g_ring, &fixedSample, nullptr}; }

// Three values per arm, and receiver r reads the three starting at 3 * (r - 1). Receivers are
// numbered from 1, so r = 0 would read before the table.
const double kLeverArms[9] = {0.5, -0.2, -1.1, -0.5, 0.3, -1.0, 0.0, 0.0, 0.0};
// Rotation from ECEF to NED with element (r, c) at r + 3 * c. setUpTruth fills it as the transpose
// of the NED to ECEF matrix.
double g_cen[9];

// A vehicle at 48 N 11 E heading north at 10 m/s, level.
void setUpTruth() {
  // Clears both globals completely, so calling this again undoes whatever a case did to the ring,
  // the attitude, the velocity or the rates.
  std::memset(g_ring, 0, sizeof g_ring);
  for (auto& e : g_ring)
    e.initState = 3;
  std::memset(&g_sample, 0, sizeof g_sample);
  llh2ecef_jSDPPtxT(48.0, 11.0, 500.0, g_sample.p);
  double Cne[9];
  m3::nedToEcef(48.0, 11.0, Cne);
  // Heading north and level makes the body axes coincide with north, east and down, so the body to
  // ECEF rotation is simply the NED to ECEF one.
  std::memcpy(g_sample.C, Cne, sizeof Cne);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      g_cen[r + 3 * c] = Cne[c + 3 * r];
  // 10 m/s along the body x axis, rotated into ECEF on the next line because g_sample.v and the
  // receiver velocities are ECEF vectors.
  const double vb[3] = {10.0, 0.0, 0.0};
  m3::apply(g_sample.C, vb, g_sample.v);
  g_sample.initState = 3;
}

// A non-zero n claims rows that stay zero, which lets a case test the room left on the stack
// without first stacking real measurements.
std::unique_ptr<MeasurementStack> newStack(uint32_t n = 0) {
  std::unique_ptr<MeasurementStack> s(new MeasurementStack);
  std::memset(s.get(), 0, sizeof *s);
  s->n = n;
  return s;
}

// Builds a noise-free record for receiver r (1 or 2 here) from the current truth, so its residuals
// are about zero until a case adds an offset. It copies g_sample by value: set the truth first,
// since later changes do not reach a record already built.
gnssReceiverMeasurementBus receiver(int r) {
  gnssReceiverMeasurementBus rx{};
  const double* L = kLeverArms + 3 * (r - 1);
  double rho[3];
  // Turns the lever arm from body axes into ECEF; the antenna then sits at p + rho, and both the
  // position and the ranges use that point.
  m3::apply(g_sample.C, L, rho);
  rx.position.time = kT, rx.position.fixType = 1;
  rx.velocity.time = kT, rx.velocity.fixType = 1;
  for (int i = 0; i < 3; ++i) {
    // The odd deviations such as 1.01 and 0.051 are labels as well as noise levels: kinds()
    // recognises a row by them, so two kinds must not share a value.
    rx.position.position[i] = g_sample.p[i] + rho[i], rx.position.positionStdDev[i] = 1.01;
    // The antenna velocity equals the body velocity because setUpTruth leaves omega at zero; a
    // turning body would need a lever arm term here.
    rx.velocity.velocity[i] = g_sample.v[i], rx.velocity.velocityStdDev[i] = 0.051;
  }
  rx.clock = {kT, 0.0, 1.1e-8, 0.0, 2.2e-10, 1, 0};
  rx.range.time = rx.rangeRate.time = kT;
  // Eight channels spread in azimuth by 0.8 rad, up to 5.6 rad, with the elevations cycling
  // through 0.3, 0.4, 0.5 and 0.6 rad.
  for (int k = 0; k < 8; ++k) {
    const double az = k * 0.8, el = 0.3 + 0.1 * (k % 4);
    // The down component is positive, so the vector points from the satellite down to the
    // receiver. That sign makes a range grow with the receiver's position along u.
    const double ned[3] = {-std::cos(el) * std::cos(az), -std::cos(el) * std::sin(az), std::sin(el)};
    double u[3];
    // The transpose of the ECEF to NED matrix takes the NED direction back to ECEF.
    m3::applyTransposed(g_cen, ned, u);
    rx.range.lineOfSightX[k] = rx.rangeRate.lineOfSightX[k] = u[0];
    rx.range.lineOfSightY[k] = rx.rangeRate.lineOfSightY[k] = u[1];
    rx.range.lineOfSightZ[k] = rx.rangeRate.lineOfSightZ[k] = u[2];
    // The range is the antenna position projected on the line of sight, with no satellite or clock
    // term, so it matches a prediction made with zero clock estimates.
    rx.range.range[k] = u[0] * (g_sample.p[0] + rho[0]) + u[1] * (g_sample.p[1] + rho[1]) +
                        u[2] * (g_sample.p[2] + rho[2]);
    rx.range.rangeStdDev[k] = 3.01;
    // The speed of light in m/s converts a clock bias in seconds to metres. One millisecond is
    // thus 299792.458 m, the step by which the wrapped range case below changes.
    rx.range.gpsClockCoefficient[k] = 299792458.0;
    rx.range.channelValid[k] = 1;
    rx.rangeRate.rangeRate[k] = u[0] * g_sample.v[0] + u[1] * g_sample.v[1] + u[2] * g_sample.v[2];
    rx.rangeRate.rangeRateStdDev[k] = 0.101;
    rx.rangeRate.clockDriftCoefficient[k] = 299792458.0;
    rx.rangeRate.channelValid[k] = 1;
  }
  return rx;
}

// The kind of each stacked row, told by the deviation each kind carries in
// these tests; consecutive rows of one kind are merged.
std::string kinds(const MeasurementStack& s) {
  // Maps a deviation to a kind. Changing a deviation in receiver() or in a CollectionOrder record
  // means changing it here too, otherwise its rows are reported as "?".
  struct Tag {
    double sigma;
    const char* name;
  } tags[] = {{1.01, "position"}, {0.051, "velocity"}, {1.1e-8, "bias"}, {2.2e-10, "drift"},
              {3.01, "range"},    {0.101, "rate"},     {0.011, "heading"}, {0.21, "speed"},
              {0.1, "zupt"},      {0.005, "angular"},  {0.0101, "mag"}, {0.5, "external"}};
  std::string out, last;
  for (uint32_t r = 0; r < s.n; ++r) {
    // The diagonal of Rs holds standard deviations, not variances, which is why it can be compared
    // directly with the sigmas given in the records.
    const double d = s.Rs[r + r * kMaxRows];
    std::string name = "?";
    // The tolerance is relative because the deviations run from 2.2e-10 to 3.01; a fixed one of
    // 1e-6 could not tell bias from drift.
    for (const Tag& t : tags)
      if (std::fabs(d - t.sigma) < 1e-6 * t.sigma)
        name = t.name;
    // Three velocity rows give one "velocity", but a kind that returns after another is named
    // again, so two receivers in turn stay visible in the result.
    if (name != last)
      out += (out.empty() ? "" : " ") + name;
    last = name;
  }
  return out;
}

}  // namespace

class AidingStatus : public ::testing::Test {
 protected:
  // Runs before each test, so the ring entry or the zeroed velocity left behind by one test does
  // not reach the next.
  void SetUp() override { setUpTruth(); }
};

// Status bits, rows and the value written back, one case per line.
TEST_F(AidingStatus, StatusBitsAndWriteBack) {
  const double zero6[6] = {};
  const AidingEstimates est{};
  struct Case {
    const char* name;
    // Rows already claimed when the case starts. The rows field counts only those added on top of
    // it.
    uint32_t n0;
    std::function<uint8_t(MeasurementStack&)> run;  // returns the flags byte
    uint8_t flags;
    uint32_t rows;
    std::function<void(const MeasurementStack&)> check;
  };
  const std::vector<Case> cases = {
      {"velocity absent; earlier bits dropped", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // The preset 0xF0 must come back as kConsidered alone, whereas in the position case
         // further down the preset 0x40 survives.
         rx.velocity.fixType = 0, rx.velocity.flags = 0xF0;
         computeVelocityResidual(s, nullptr, kT, rx.velocity, source(), kLeverArms, zero6, 1);
         return rx.velocity.flags;
       },
       kConsidered, 0, nullptr},
      {"velocity used, residual written back", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // The residual is measured minus predicted, so +0.02 comes back as +0.02. It is less than
         // half the deviation of 0.051 and does not count as large.
         rx.velocity.velocity[0] += 0.02;
         computeVelocityResidual(s, nullptr, kT, rx.velocity, source(), kLeverArms, zero6, 1);
         EXPECT_NEAR(rx.velocity.velocity[0], 0.02, 1e-9);
         EXPECT_NEAR(rx.velocity.velocity[1], 0.0, 1e-9);
         return rx.velocity.flags;
       },
       kConsidered | kUsed, 3, nullptr},
      {"velocity at n = 45 fits", 45,
       [&](MeasurementStack& s) {
         // 45 + 3 = 48 rows, which still fits; the heading case at the end shows that a 49th row
         // does not.
         auto rx = receiver(1);
         computeVelocityResidual(s, nullptr, kT, rx.velocity, source(), kLeverArms, zero6, 1);
         return rx.velocity.flags;
       },
       kConsidered | kUsed, 3, nullptr},
      {"position at n = 46: no room", 46,
       [&](MeasurementStack& s) {
         // 46 + 3 = 49 is one row too many. None of the three axes is stacked, so a position is
         // never left half used here.
         auto rx = receiver(1);
         computePositionResidual(s, nullptr, kT, rx.position, source(), kLeverArms, zero6, 1);
         return rx.position.flags;
       },
       kConsidered | kNoRoom, 0, nullptr},
      {"position keeps earlier bits, large residual", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         rx.position.flags = 0x40;
         // 40 m is about 40 times the deviation of 1.01, yet all three rows are stacked:
         // kLargeResidual marks a measurement and does not reject it.
         rx.position.position[2] += 40.0;
         computePositionResidual(s, nullptr, kT, rx.position, source(), kLeverArms, zero6, 1);
         EXPECT_NEAR(rx.position.position[2], 40.0, 1e-6);
         return rx.position.flags;
       },
       0x40 | kConsidered | kUsed | kLargeResidual, 3, nullptr},
      {"position exactly 4 s old", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // The limit is inclusive. 100 - 4 is exact in a double, so this case really tests
         // equality and not a rounded neighbour.
         rx.position.time = kT - 4.0;
         computePositionResidual(s, nullptr, kT, rx.position, source(), kLeverArms, zero6, 1);
         return rx.position.flags;
       },
       kConsidered | kUsed, 3, nullptr},
      {"position 5 s old", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         rx.position.time = kT - 5.0;
         computePositionResidual(s, nullptr, kT, rx.position, source(), kLeverArms, zero6, 1);
         return rx.position.flags;
       },
       kConsidered | kOutsideTimeWindow, 0, nullptr},
      {"position from the future", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // Even 10 ms ahead of the update is refused, so the window ends at kT itself.
         rx.position.time = kT + 0.01;
         computePositionResidual(s, nullptr, kT, rx.position, source(), kLeverArms, zero6, 1);
         return rx.position.flags;
       },
       kConsidered | kOutsideTimeWindow, 0, nullptr},
      {"clock bias 0.0007 s wraps to -0.0003 s", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // Whole milliseconds are removed from the residual: 0.0007 - 0.001 = -0.0003 s. That is
         // still far above the deviation of 1.1e-8 s, hence the large residual bit.
         rx.clock.bias = 0.0007;
         computeClockBiasResidual(s, kT, rx.clock, est.clockBias, 1, rx.clock.drift);
         EXPECT_NEAR(rx.clock.bias, -0.0003, 1e-15);
         return rx.clock.flags;
       },
       kConsidered | kUsed | kLargeResidual, 1, nullptr},
      {"a 1 ms clock jump is absorbed", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // After the whole millisecond is taken out 2e-9 s remains, well within the deviation, so
         // a receiver clock step passes as an ordinary measurement.
         rx.clock.bias = 0.001 + 2e-9;
         computeClockBiasResidual(s, kT, rx.clock, est.clockBias, 1, rx.clock.drift);
         EXPECT_NEAR(rx.clock.bias, 2e-9, 1e-15);
         return rx.clock.flags;
       },
       kConsidered | kUsed, 1, nullptr},
      {"eight ranges at n = 40: the eighth is dropped", 40,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // Seven channels go on, bringing the stack to 47 rows. The channel left out has its level
         // and range zeroed, so it cannot be mistaken for one that was used.
         computeRangeResidual(s, nullptr, kT, rx.range, source(), kLeverArms, est, 1);
         EXPECT_EQ(rx.range.channelValid[7], 0);
         EXPECT_EQ(rx.range.range[7], 0.0);
         EXPECT_EQ(rx.range.channelValid[6], 1);
         return rx.range.flags;
       },
       kConsidered | kUsed, 7, nullptr},
      {"range 200000 m off wraps", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         // The nearest whole millisecond of light travel is removed: 200000 - 299792.458 =
         // -99792.458 m. One such channel among eight does not raise kLargeResidual.
         rx.range.range[0] += 200000.0;
         computeRangeResidual(s, nullptr, kT, rx.range, source(), kLeverArms, est, 1);
         EXPECT_NEAR(rx.range.range[0], 200000.0 - 299792.458, 1e-6);
         return rx.range.flags;
       },
       kConsidered | kUsed, 8, nullptr},
      {"range rates: two good of three", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         for (int k = 3; k < 8; ++k)
           rx.rangeRate.channelValid[k] = 0;
         // 5 m/s is about 50 deviations. With one bad channel in three the record is marked large,
         // while the next case has one in four and is not; in both, every valid channel is
         // stacked.
         rx.rangeRate.rangeRate[0] += 5.0;
         computeRangeRateResidual(s, nullptr, kT, rx.rangeRate, source(), kLeverArms, est, 1);
         return rx.rangeRate.flags;
       },
       kConsidered | kUsed | kLargeResidual, 3, nullptr},
      {"range rates: three good of four", 0,
       [&](MeasurementStack& s) {
         auto rx = receiver(1);
         for (int k = 4; k < 8; ++k)
           rx.rangeRate.channelValid[k] = 0;
         rx.rangeRate.rangeRate[0] += 5.0;
         computeRangeRateResidual(s, nullptr, kT, rx.rangeRate, source(), kLeverArms, est, 1);
         return rx.rangeRate.flags;
       },
       kConsidered | kUsed, 4, nullptr},
      {"heading 3.1 against -3.1 wraps", 0,
       [&](MeasurementStack& s) {
         // The plain difference is 3.1 + 3.1 = 6.2 rad. Less a full turn it is about -0.083 rad,
         // some 7.6 deviations, so it is marked large.
         headingBus h{kT, 3.1, 0.011, 1, 0};
         const double yaw = -3.1;
         const double cne[9] = {0};
         (void)cne;
         // Rotate the body to heading -3.1 about down.
         double Rz[9] = {std::cos(yaw), std::sin(yaw), 0, -std::sin(yaw), std::cos(yaw), 0, 0, 0, 1}, Cne[9];
         m3::nedToEcef(48.0, 11.0, Cne);
         // The turn is applied in the level frame first and the result is then taken to ECEF,
         // which gives g_sample a yaw of -3.1 rad with no roll or pitch.
         m3::mul(Cne, Rz, g_sample.C);
         computeHeadingResidual(s, nullptr, kT, h, source(), g_cen);
         // The cases share g_sample, so the north-facing attitude has to be restored before the
         // next one runs.
         setUpTruth();
         EXPECT_NEAR(h.heading, 6.2 - 2 * M_PI, 1e-12);
         return h.flags;
       },
       kConsidered | kUsed | kLargeResidual, 1, nullptr},
      {"heading before the solution has one", 0,
       [&](MeasurementStack& s) {
         headingBus h{kT, 0.0, 0.011, 1, 0};
         // Only the sample is lowered; the ring still says 3. The record gets kUsed although no
         // row is stacked, so kUsed alone does not prove that the stack grew.
         g_sample.initState = 1;
         computeHeadingResidual(s, nullptr, kT, h, source(), g_cen);
         g_sample.initState = 3;
         return h.flags;
       },
       kConsidered | kUsed, 0, nullptr},
      {"pressure at 1013.25 hPa", 0,
       [&](MeasurementStack& s) {
         // 1013.25 hPa is the standard sea level pressure, altitude 0, and the truth is at 500 m:
         // 0 - 500 = -500 m. The 0.05 hPa deviation becomes about 0.42 m through the slope of 8.32
         // m per hPa.
         pressureBus p{kT, 1013.25, 0.05, 0.0, 0.0, 1, 0};
         computePressureAltResidual(s, nullptr, kT, source(), g_cen, p, 0.0);
         EXPECT_NEAR(p.altitudeStdDev, 8.320794707608822 * 0.05, 1e-12);
         EXPECT_NEAR(p.altitudeResidual, -500.0, 1e-6);
         return p.flags;
       },
       kConsidered | kUsed | kLargeResidual, 1, nullptr},
      {"forward speed while nearly at rest", 0,
       [&](MeasurementStack& s) {
         forwardSpeedBus f{kT, 0.0, 0.21, 1, 0};
         // 10 m/s becomes 5 mm/s. The speed record is then marked as used but adds no row.
         for (double& v : g_sample.v)
           v *= 0.0005;
         const double zero[3] = {};
         computeForwardSpeedResid(s, nullptr, kT, source(), f, zero, 0.0, zero);
         setUpTruth();
         return f.flags;
       },
       kConsidered | kUsed, 0, nullptr},
      {"forward speed written back", 0,
       [&](MeasurementStack& s) {
         // 10.1 measured against 10 along the body x axis leaves 0.1, which replaces the measured
         // speed in the record.
         forwardSpeedBus f{kT, 10.1, 0.21, 1, 0};
         const double zero[3] = {};
         computeForwardSpeedResid(s, nullptr, kT, source(), f, zero, 0.0, zero);
         EXPECT_NEAR(f.speed, 0.1, 1e-9);
         return f.flags;
       },
       kConsidered | kUsed, 1, nullptr},
      {"magnetometer leaves (residual, 0, 0)", 0,
       [&](MeasurementStack& s) {
         // With the body level and facing north the residual is the negated y component, -0.01. It
         // is a field value and not an angle, which would be about -0.05 rad.
         magnetometerBus m{kT, {0.2, 0.01, 0.4}, 0.0101, {0, 0}, 1, 0};
         computeMagneticFieldResidual(s, nullptr, kT, m, source(), g_cen, 0.0);
         EXPECT_NEAR(m.field[0], -0.01, 1e-12);
         EXPECT_EQ(m.field[1], 0.0);
         EXPECT_EQ(m.field[2], 0.0);
         return m.flags;
       },
       kConsidered | kUsed, 1, nullptr},
      {"heading with 48 rows stacked", 48,
       [&](MeasurementStack& s) {
         headingBus h{kT, 0.0, 0.011, 1, 0};
         computeHeadingResidual(s, nullptr, kT, h, source(), g_cen);
         return h.flags;
       },
       kConsidered | kNoRoom, 0, nullptr},
  };
  for (const Case& c : cases) {
    auto s = newStack(c.n0);
    // The run has to finish before s->n is read below, because it is what adds the rows.
    const uint8_t flags = c.run(*s);
    EXPECT_EQ(flags, c.flags) << c.name;
    EXPECT_EQ(s->n - c.n0, c.rows) << c.name;
  }
}

// Which kinds each receiver stacks, in order, per coupling mode.
TEST_F(AidingStatus, CouplingTable) {
  // Loose coupling stacks velocity and drift; tight and hybrid stack range rates instead. Position
  // rows need the primary receiver and a fix. A tightly coupled primary changes from position to
  // range rows once its counter exceeds 20, unless its fix type is 3 or it has no range channel.
  struct Case {
    const char* name;
    uint8_t tight, hybrid, positionEnabled;
    bool primary;
    // Cycles counted for this receiver before the call. At 20 the position is still used and the
    // counter goes to 21; from there the range rows take over and it stays at 21.
    double counter;
    // Goes into the position record only. The velocity keeps its own valid fix, so a case without
    // a position fix still stacks velocity rows.
    uint8_t fixType;
    uint8_t rangeLevel;  // level of every range channel
    const char* rows;
    double counterAfter;
  } cases[] = {
      {"loose primary", 0, 0, 1, true, 0, 1, 1, "velocity drift position bias", 1},
      {"loose secondary", 0, 0, 1, false, 0, 1, 1, "velocity drift bias", 1},
      {"hybrid primary", 0, 1, 1, true, 30, 1, 1, "rate position bias", 31},
      {"hybrid secondary", 0, 1, 1, false, 30, 1, 1, "rate bias", 31},
      {"tight, counter 20", 1, 0, 1, true, 20, 1, 1, "rate position bias", 21},
      {"tight, counter 21, standard fix", 1, 0, 1, true, 21, 1, 1, "rate range", 21},
      {"tight, counter 21, differenced ranges", 1, 0, 1, true, 21, 1, 3, "rate range bias", 21},
      {"tight, counter 21, fixed ambiguities", 1, 0, 1, true, 21, 3, 1, "rate position bias", 22},
      {"tight secondary", 1, 0, 1, false, 21, 1, 1, "rate bias", 22},
      // Without raw data a tightly coupled receiver keeps its position aiding.
      {"tight, counter 21, no range channel", 1, 0, 1, true, 21, 1, 0, "rate position bias", 22},
      {"position aiding off, loose", 0, 0, 0, true, 0, 1, 1, "", 0},
      {"position aiding off, tight, counter 21", 1, 0, 0, true, 21, 1, 1, "rate range", 21},
      // No fix: no position rows, so GNSS does not count as present.
      {"loose primary without a fix", 0, 0, 1, true, 0, 0, 1, "velocity drift bias", 1},
  };
  for (const Case& c : cases) {
    configurationBus config{};
    config.gnssCouplingTight = c.tight, config.gnssCouplingHybrid = c.hybrid;
    config.positionMeasurementsEnabled = c.positionEnabled;
    std::memcpy(config.gnssAntenna1LeverArm, kLeverArms, sizeof(double) * 3);
    measInfoBus info{};
    // Starting at 7 makes the two outcomes distinct: 0 means restarted, 7 means left alone. A
    // start of 0 would hide a missing restart.
    info.cyclesSinceGnss = 7;
    info.gnssReceiverCounter[0] = c.counter;
    auto rx = receiver(1);
    rx.position.fixType = c.fixType;
    // Only the range channels change level. The range rate channels stay valid, which is why
    // "rate" rows appear even in the case without ranges.
    for (auto& v : rx.range.channelValid)
      v = c.rangeLevel;
    auto s = newStack();
    processGnssRcv(*s, nullptr, kT, source(), rx, info, 1, AidingEstimates{}, config, c.primary);
    EXPECT_EQ(kinds(*s), c.rows) << c.name;
    EXPECT_EQ(info.gnssReceiverCounter[0], c.counterAfter) << c.name;
    // Only stacked position or range rows restart the count of cycles
    // without GNSS (the zero-acceleration aid waits for it).
    const bool present = std::strstr(c.rows, "position") != nullptr || std::strstr(c.rows, "range") != nullptr;
    EXPECT_EQ(info.cyclesSinceGnss, present ? 0u : 7u) << c.name;
  }
  // The bias is carried with the drift as measured, although the drift
  // residual stacked before it has overwritten the record's drift.
  {
    configurationBus config{};
    config.positionMeasurementsEnabled = 1;
    measInfoBus info{};
    AidingEstimates est{};
    est.clockDrift[0] = 1e-7;
    auto rx = receiver(1);
    // The bias is 0.2 s old, so 2e-8 + 0.2 * 1e-7 = 4e-8 s is expected. With the overwritten drift
    // of 0 it would stay at 2e-8, which is how the check tells the two apart.
    rx.clock.time = kT - 0.2, rx.clock.bias = 2e-8, rx.clock.drift = 1e-7;
    auto s = newStack();
    processGnssRcv(*s, nullptr, kT, source(), rx, info, 1, est, config, true);
    EXPECT_NEAR(rx.clock.drift, 0.0, 1e-20);
    EXPECT_NEAR(rx.clock.bias, 4e-8, 1e-20);
  }
  // A solution not yet navigating: nothing at all.
  g_ring[17].initState = 2;
  // One ring entry below 3 is enough, although the sample itself still says 3. The record is not
  // even marked as considered, and the receiver counter does not move.
  configurationBus config{};
  config.positionMeasurementsEnabled = 1;
  measInfoBus info{};
  auto rx = receiver(1);
  auto s = newStack();
  processGnssRcv(*s, nullptr, kT, source(), rx, info, 1, AidingEstimates{}, config, true);
  EXPECT_EQ(s->n, 0u);
  EXPECT_EQ(rx.position.flags, 0);
  EXPECT_EQ(info.gnssReceiverCounter[0], 0.0);
}

namespace {

// The inputs and outputs of one whole update, with the optional aids switched off so that a test
// enables just what it needs. Construct it after the truth is set, because the constructor builds
// both receiver records from g_sample.
struct Collection {
  std::unique_ptr<MeasurementStack> s = newStack();
  aidingMeasurementBus aiding{};
  configurationBus config{};
  worldModelBus world{};
  instrumentCompensationBus comp{};
  measInfoBus info{};
  InertialInterval interval{};
  // Number of the primary receiver, counted from 1. It is both input and output: collectResiduals
  // may move it to the other receiver.
  double primary = 1.0;

  Collection() {
    // Starts from the default configuration and then sets the switches by hand, so a change of
    // those defaults does not alter which kinds the tests expect.
    std::memcpy(&config, &lumaris_parameters.defaultConfiguration, sizeof config);
    config.positionMeasurementsEnabled = 1;
    config.gnssCouplingTight = 0, config.gnssCouplingHybrid = 0;
    config.wheeledVehicleEnable = 0, config.vertGyroEnabled = 0, config.zuptEnable = 0;
    config.angularZuptEnable = 0, config.dualAntennaMeasurementsEnabled = 0;
    config.headingMeasurementsEnabled = config.pressureMeasurementsEnabled = 0;
    config.speedMeasurementsEnabled = config.magnetometerMeasurementsEnabled = 0;
    std::memcpy(config.gnssAntenna1LeverArm, kLeverArms, sizeof(double) * 6);
    std::memcpy(world.ecefToNed, g_cen, sizeof g_cen);
    aiding.gnssReceiver[0] = receiver(1);
    aiding.gnssReceiver[1] = receiver(2);
    info.cyclesSinceGnss = 0;
  }
  // Use once per object. The run overwrites the measurements in aiding with their residuals, so a
  // second run would treat residuals as measurements.
  void run() {
    // The inputs are gathered here and not in the constructor, and hold pointers to the members,
    // so changes a test makes after construction take effect. The update covers the half second up
    // to kT.
    CollectionInputs in{nullptr, kT - 0.5, kT, source(), &world, &comp, &config, &interval};
    collectResiduals(*s, in, aiding, info, primary);
  }
};

}  // namespace

// Step B's order over every kind and constraint.
TEST_F(AidingStatus, CollectionOrder) {
  Collection c;
  // Receiver 2 loses its position, velocity and clock. Its range channels stay valid but add
  // nothing, because both receivers are loosely coupled here.
  c.aiding.gnssReceiver[1].position.fixType = 0;
  c.aiding.gnssReceiver[1].velocity.fixType = 0;
  c.aiding.gnssReceiver[1].clock.valid = 0;
  c.aiding.externalVelocity = {kT, {0, 0, 0}, {0.5, 0.5, 0.5}, 1, 0};
  c.aiding.heading = {kT, 0.0, 0.011, 1, 0};
  c.aiding.forwardSpeed = {kT, 10.0, 0.21, 1, 0};
  c.aiding.magnetometer = {kT, {0.2, 0.0, 0.4}, 0.0101, {0, 0}, 1, 0};
  c.config.headingMeasurementsEnabled = 1;
  c.config.speedMeasurementsEnabled = 1;
  c.config.magnetometerMeasurementsEnabled = 1;
  // The threshold is also the deviation of the stacked angular rows, so 0.005 has to match the
  // "angular" entry in kinds().
  c.config.angularZuptEnable = 1, c.config.angularZuptThreshold = 0.005;
  c.config.zuptEnable = 1, c.config.zuptThreshold = 0.5;
  // The external velocity is set to the truth, so its residual is zero and it adds rows without a
  // disturbance.
  c.aiding.externalVelocity.velocity[0] = g_sample.v[0];
  c.aiding.externalVelocity.velocity[1] = g_sample.v[1];
  c.aiding.externalVelocity.velocity[2] = g_sample.v[2];
  c.run();
  // Moving at 10 m/s: no zero-velocity rows although the stacked velocity
  // residual of receiver 1 is ~0.
  EXPECT_EQ(kinds(*c.s), "velocity drift position bias external heading speed mag angular");
  // The receiver without a fix adds no rows, but its position record still has the lowest flag bit
  // set.
  EXPECT_EQ(c.aiding.gnssReceiver[1].position.flags & 1, 1);
  // The position rows set the count to 0 and the collection adds this cycle afterwards, so an
  // update with GNSS ends at 1.
  EXPECT_EQ(c.info.cyclesSinceGnss, 1u);

  // At rest the zero-velocity rows come after the wheeled-vehicle check and
  // before the angular rate.
  setUpTruth();
  // Must come before the Collection below is built, otherwise its receivers would still report 10
  // m/s.
  for (double& v : g_sample.v)
    v = 0.0;
  Collection rest;
  // A residual of 0.01 m/s, far below the threshold of 0.5, does not keep the zero-velocity rows
  // away.
  rest.aiding.gnssReceiver[0].velocity.velocity[0] = 0.01;
  rest.aiding.gnssReceiver[0].velocity.velocity[1] = 0.0;
  rest.aiding.gnssReceiver[0].velocity.velocity[2] = 0.0;
  rest.config.zuptEnable = 1, rest.config.zuptThreshold = 0.5;
  rest.config.angularZuptEnable = 1, rest.config.angularZuptThreshold = 0.005;
  rest.run();
  // The second group, "velocity drift bias", is receiver 2: as secondary it gives no position, but
  // its velocity and clock still count.
  EXPECT_EQ(kinds(*rest.s), "velocity drift position bias velocity drift bias zupt angular");

  // An angular zero-rate update with the default threshold 0 would stack
  // rows of deviation 0; it is skipped.
  Collection zero;
  zero.config.angularZuptEnable = 1, zero.config.angularZuptThreshold = 0.0;
  for (double& w : g_sample.omega)
    w = 0.0;
  zero.run();
  for (uint32_t r = 0; r < zero.s->n; ++r)
    EXPECT_GT(zero.s->Rs[r + r * kMaxRows], 0.0) << r;

  // Receiver 2 with the better fix becomes primary.
  setUpTruth();
  Collection second;
  // Fix type 3 against 1 moves the primary role. The stacking order stays receiver 1, then
  // receiver 2; only the position rows change sides.
  second.aiding.gnssReceiver[1].position.fixType = 3;
  second.run();
  EXPECT_EQ(second.primary, 2.0);
  EXPECT_EQ(second.aiding.gnssReceiver[0].position.flags & 1, 1);
  EXPECT_EQ(kinds(*second.s), "velocity drift bias velocity drift position bias");
}

// Corrupt records: each gets no row and a status bit, and the stack stays
// finite.
TEST_F(AidingStatus, BadInputTable) {
  // Each case damages one record and names the flags byte to read back, since the records are of
  // different types.
  struct Case {
    const char* name;
    std::function<void(aidingMeasurementBus&)> corrupt;
    std::function<uint8_t(const aidingMeasurementBus&)> flags;
    // A NaN time is expected as outside the window and not as an invalid value. NaN fails every
    // ordered comparison, so the window check must accept on a comparison that holds, not reject
    // on one that fails.
    uint8_t expected;
  } cases[] = {
      {"NaN position", [](aidingMeasurementBus& a) { a.gnssReceiver[0].position.position[1] = kNan; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; }, kConsidered | kInvalidValue},
      {"infinite velocity", [](aidingMeasurementBus& a) { a.gnssReceiver[0].velocity.velocity[0] = INFINITY; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].velocity.flags; }, kConsidered | kInvalidValue},
      {"NaN position sigma", [](aidingMeasurementBus& a) { a.gnssReceiver[0].position.positionStdDev[2] = kNan; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; }, kConsidered | kInvalidValue},
      {"zero velocity sigma", [](aidingMeasurementBus& a) { a.gnssReceiver[0].velocity.velocityStdDev[1] = 0.0; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].velocity.flags; }, kConsidered | kInvalidValue},
      {"negative clock sigma", [](aidingMeasurementBus& a) { a.gnssReceiver[0].clock.biasStdDev = -1e-8; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].clock.flags; },
       kConsidered | kUsed | kInvalidValue},  // the drift row was used
      {"NaN position time", [](aidingMeasurementBus& a) { a.gnssReceiver[0].position.time = kNan; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; },
       kConsidered | kOutsideTimeWindow},
      {"position 5 s old", [](aidingMeasurementBus& a) { a.gnssReceiver[0].position.time = kT - 5.0; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; },
       kConsidered | kOutsideTimeWindow},
      {"pressure 0", [](aidingMeasurementBus& a) { a.pressure = {kT, 0.0, 0.05, 0, 0, 1, 0}; },
       [](const aidingMeasurementBus& a) { return a.pressure.flags; }, kConsidered | kInvalidValue},
      {"NaN pressure sigma", [](aidingMeasurementBus& a) { a.pressure = {kT, 950.0, kNan, 0, 0, 1, 0}; },
       [](const aidingMeasurementBus& a) { return a.pressure.flags; }, kConsidered | kInvalidValue},
      {"NaN heading", [](aidingMeasurementBus& a) { a.heading = {kT, kNan, 0.01, 1, 0}; },
       [](const aidingMeasurementBus& a) { return a.heading.flags; }, kConsidered | kInvalidValue},
      {"NaN speed", [](aidingMeasurementBus& a) { a.forwardSpeed = {kT, kNan, 0.2, 1, 0}; },
       [](const aidingMeasurementBus& a) { return a.forwardSpeed.flags; }, kConsidered | kInvalidValue},
      {"infinite field", [](aidingMeasurementBus& a) { a.magnetometer = {kT, {INFINITY, 0, 0}, 0.01, {0, 0}, 1, 0}; },
       [](const aidingMeasurementBus& a) { return a.magnetometer.flags; }, kConsidered | kInvalidValue},
  };
  for (const auto& c : cases) {
    // The undamaged twin. All optional aids that a case may corrupt are enabled here, so each of
    // them would normally add rows and a lost one shows as a smaller n.
    Collection base;
    base.aiding.pressure = {kT, 950.0, 0.05, 0, 0, 1, 0};
    base.aiding.heading = {kT, 0.0, 0.01, 1, 0};
    base.aiding.forwardSpeed = {kT, 10.0, 0.2, 1, 0};
    base.aiding.magnetometer = {kT, {0.2, 0.0, 0.4}, 0.01, {0, 0}, 1, 0};
    base.config.pressureMeasurementsEnabled = base.config.headingMeasurementsEnabled = 1;
    base.config.speedMeasurementsEnabled = base.config.magnetometerMeasurementsEnabled = 1;
    Collection bad;
    // Copied before either run, because base.run() replaces the measurements in base.aiding with
    // residuals.
    bad.aiding = base.aiding;
    bad.config = base.config;
    c.corrupt(bad.aiding);
    base.run();
    bad.run();
    EXPECT_EQ(c.flags(bad.aiding), c.expected) << c.name;
    EXPECT_LT(bad.s->n, base.s->n) << c.name;
    // Checks every remaining row, not only the place where the bad record would have been: one NaN
    // in y or H, or a deviation of 0, would spoil the whole update.
    for (uint32_t r = 0; r < bad.s->n; ++r) {
      EXPECT_TRUE(std::isfinite(bad.s->y[r])) << c.name << " row " << r;
      EXPECT_GT(bad.s->Rs[r + r * kMaxRows], 0.0) << c.name << " row " << r;
      for (int k = 0; k < kStates; ++k)
        EXPECT_TRUE(std::isfinite(bad.s->H[r * kStates + k])) << c.name;
    }
  }
  // A corrupt range channel is dropped alone; its record is flagged.
  auto rx = receiver(1);
  // One channel has a bad range and another a bad deviation. 8 - 2 = 6 rows remain, both channels
  // are marked as not valid, and the record carries kUsed together with kInvalidValue.
  rx.range.range[3] = kNan;
  rx.range.rangeStdDev[5] = 0.0;
  auto s = newStack();
  computeRangeResidual(*s, nullptr, kT, rx.range, source(), kLeverArms, AidingEstimates{}, 1);
  EXPECT_EQ(s->n, 6u);
  EXPECT_EQ(rx.range.channelValid[3], 0);
  EXPECT_EQ(rx.range.channelValid[5], 0);
  EXPECT_EQ(rx.range.flags, kConsidered | kUsed | kInvalidValue);
}

} // namespace aiding_status_test
