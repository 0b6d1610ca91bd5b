// The ZK7 filter in a closed GNSS/INS loop: minor cycle, major cycle and
// loosely coupled GNSS fixes from the trajectory generator, with seeded IMU
// errors; the navigation errors against the truth stay bounded.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aiding_loop.h"

using namespace zk7test;

namespace {

Drive generate(const std::string& kase, const std::string& extra) {
  return generateDrive(TL_TRAJECTORY_PATH, kase, extra);
}

// Navigation errors of the minor cycle's solution against the truth row, in
// local north, east, down: position, velocity and attitude (rad).
struct Sample {
  // Position error is kept twice: pos in north, east, down for the error limits, ecef along the
  // Earth-fixed axes because sigma3 is given per Earth-fixed axis. sigma3 counts as three
  // deviations already and is compared without a factor, while sigmaVel and sigmaAtt are
  // multiplied by 3 where they are used.
  double t, pos[3], vel[3], att[3], sigma3[3], ecef[3];
  double sigmaVel[3], sigmaAtt[3];  // one deviation, north, east, down
};

// Takes the loop's state as it stands and does not check that the filter has initialised. A caller
// that needs a settled solution has to test initState or the time itself.
Sample errorsAt(const Loop& loop, const TrajectoryRow& r) {
  const navigationSolutionBus& s = loop.h.solution;
  Sample out{};
  out.t = r.t;
  double R[9];
  // Each row of R is one local axis, north, east, then down, written in Earth-fixed coordinates.
  // Multiplying by R takes a vector into the local frame.
  localFrame(r.p, R);
  double dp[3], dv[3], e[3];
  // C_est C_true^T = I + [e x].
  double M[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The matrices are stored by column, element (i, j) at i + 3 * j. Summing over the shared
      // column index k therefore gives the estimate times the transpose of the truth without
      // forming a transpose.
      double sum = 0;
      for (int k = 0; k < 3; ++k)
        sum += s.bodyToEcef[i + 3 * k] * r.C[j + 3 * k];
      M[i + 3 * j] = sum;
    }
  // Half the difference of mirrored elements takes out the antisymmetric part and cancels the
  // symmetric one. For 0.01 rad about x, M(2,1) is 0.01 and M(1,2) is -0.01, so e[0] = 0.5 * 0.02
  // = 0.01. The result is the sine of the error angle: 2 deg reads as 1.9996 deg, but an error
  // near 180 deg would read as almost none.
  e[0] = 0.5 * (M[2 + 3 * 1] - M[1 + 3 * 2]);
  e[1] = 0.5 * (M[0 + 3 * 2] - M[2 + 3 * 0]);
  e[2] = 0.5 * (M[1 + 3 * 0] - M[0 + 3 * 1]);
  for (int i = 0; i < 3; ++i)
    dp[i] = s.positionEcef[i] - r.p[i], dv[i] = s.velocityEcef[i] - r.v[i];
  for (int i = 0; i < 3; ++i) {
    out.pos[i] = R[3 * i] * dp[0] + R[3 * i + 1] * dp[1] + R[3 * i + 2] * dp[2];
    out.vel[i] = R[3 * i] * dv[0] + R[3 * i + 1] * dv[1] + R[3 * i + 2] * dv[2];
    out.att[i] = R[3 * i] * e[0] + R[3 * i + 1] * e[1] + R[3 * i + 2] * e[2];
    out.ecef[i] = dp[i];
    out.sigma3[i] = loop.uncertainty.positionEcef[i];
    out.sigmaVel[i] = loop.uncertainty.velocityNed[i];
    out.sigmaAtt[i] = loop.uncertainty.eulerAngles[i];
  }
  return out;
}

// Sums squares and counts over the scored rows; rms() turns a sum into a root mean square. Limits
// are checked against these totals after the flight, so a short excursion can hide in an rms but
// still lowers the inside counts.
struct Stats {
  double horizontal2 = 0, vertical2 = 0, velocity2 = 0, tilt2 = 0, heading2 = 0;
  // Epochs with every component inside three deviations: position,
  // velocity, attitude.
  int count = 0, inside = 0, insideVel = 0, insideAtt = 0;
  // Once false it stays false, so a single bad row is remembered to the end of the flight.
  bool finite = true;
  void add(const Sample& e) {
    for (int i = 0; i < 3; ++i)
      finite = finite && std::isfinite(e.pos[i]) && std::isfinite(e.vel[i]);
    horizontal2 += e.pos[0] * e.pos[0] + e.pos[1] * e.pos[1];
    vertical2 += e.pos[2] * e.pos[2];
    velocity2 += e.vel[0] * e.vel[0] + e.vel[1] * e.vel[1] + e.vel[2] * e.vel[2];
    // Halved to give the rms of one tilt axis, unlike the horizontal and velocity sums, which keep
    // the full vector length. Tilts of 0.03 and 0.04 deg count as 0.035 deg, not 0.05.
    tilt2 += 0.5 * (e.att[0] * e.att[0] + e.att[1] * e.att[1]);
    heading2 += e.att[2] * e.att[2];
    bool in = true, inVel = true, inAtt = true;
    for (int i = 0; i < 3; ++i) {
      in = in && std::fabs(e.ecef[i]) <= e.sigma3[i];
      // A NaN error or deviation makes the comparison false, so such a row counts as outside.
      inVel = inVel && std::fabs(e.vel[i]) <= 3.0 * e.sigmaVel[i];
      inAtt = inAtt && std::fabs(e.att[i]) <= 3.0 * e.sigmaAtt[i];
    }
    inside += in ? 1 : 0;
    insideVel += inVel ? 1 : 0;
    insideAtt += inAtt ? 1 : 0;
    count += 1;
  }
  // Needs at least one row. With none it is 0 / 0, a NaN, which fails the upper-limit checks made
  // on it.
  double rms(double sum) const { return std::sqrt(sum / count); }
};

// Radians in a degree: limits stated in degrees are multiplied by it, and printed angles are
// divided by it.
constexpr double kDeg = M_PI / 180.0;

}  // namespace

// Twenty minutes of turning at 10 m/s.
TEST(AidingClosedLoop, LooseTurningDriveStaysBounded) {
  const Drive d = generate("turn", "--duration 1210");
  ASSERT_GT(d.rows.size(), 1000u);
  ASSERT_GT(d.fixes.size(), 100u);
  auto loop = std::make_unique<Loop>();
  Stats st;
  // The callback sees the loop as it stands at each truth row. Rows before 120 s are left out so
  // that the initial convergence does not enter the rms values.
  loop->fly(d, [&](const TrajectoryRow& r) {
    if (r.t >= 120.0 && loop->h.solution.initState == 3)
      st.add(errorsAt(*loop, r));
  });
  ASSERT_TRUE(st.finite);
  ASSERT_GT(st.count, 100);
  std::printf("turning drive: horizontal %.3f m, vertical %.3f m, velocity %.4f m/s, tilt %.4f deg, heading %.4f deg, "
              "inside 3 sigma %.1f %% (velocity %.1f %%, attitude %.1f %%), rows %u\n",
              st.rms(st.horizontal2), st.rms(st.vertical2), st.rms(st.velocity2), st.rms(st.tilt2) / kDeg, st.rms(st.heading2) / kDeg,
              100.0 * st.inside / st.count, 100.0 * st.insideVel / st.count, 100.0 * st.insideAtt / st.count,
              loop->measInfo.measurementCount);
  // Three position rows and three velocity rows. The count is read after the flight, so it is that
  // of the last update reported.
  EXPECT_EQ(loop->measInfo.measurementCount, 6u);
  EXPECT_LE(st.rms(st.horizontal2), 0.7);
  EXPECT_LE(st.rms(st.vertical2), 1.5);
  EXPECT_LE(st.rms(st.velocity2), 0.05);
  EXPECT_LE(st.rms(st.tilt2), 0.05 * kDeg);
  EXPECT_LE(st.rms(st.heading2), 0.2 * kDeg);
  // For independent normal errors, all three axes lie inside three deviations about 0.9973^3 =
  // 99.2 % of the time. The 97 % limit leaves room for errors that are correlated in time, yet
  // fails a filter that reports deviations much too small.
  EXPECT_GE(st.inside, 0.97 * st.count);
  EXPECT_GE(st.insideVel, 0.97 * st.count);
  EXPECT_GE(st.insideAtt, 0.97 * st.count);
  EXPECT_EQ(loop->status.solutionErrorFlags, 0);
  // The seeded biases against the estimates and their deviations.
  for (int i = 0; i < 3; ++i) {
    std::printf("axis %d: accel bias %.6f est %.6f +- %.6f, gyro bias %.3e est %.3e +- %.3e\n", i, d.accelBias[i],
                loop->h.compensation.accelBias[i], loop->uncertainty.accelBias[i], d.gyroBias[i],
                loop->h.compensation.gyroBias[i], loop->uncertainty.gyroBias[i]);
    // The limit scales with the reported deviation, so this checks that the filter's stated
    // confidence in its bias is honest, not that the bias is known to a fixed accuracy.
    EXPECT_LE(std::fabs(loop->h.compensation.accelBias[i] - d.accelBias[i]), 3.0 * loop->uncertainty.accelBias[i]) << i;
    EXPECT_LE(std::fabs(loop->h.compensation.gyroBias[i] - d.gyroBias[i]), 3.0 * loop->uncertainty.gyroBias[i]) << i;
  }
}

// 30 s without GNSS in the middle of the turn.
TEST(AidingClosedLoop, OutageDuringATurn) {
  // These must match the numbers in the --outage flag below: the windows of the callback are
  // computed from them, and the generator reads the flag.
  const double start = 300.0, length = 30.0;
  const Drive d = generate("turn", "--outage 300 30");
  ASSERT_GT(d.fixes.size(), 100u);
  auto loop = std::make_unique<Loop>();
  Sample atEnd{};
  double worstAfter = 0.0;
  loop->fly(d, [&](const TrajectoryRow& r) {
    // The last cycle before the fixes return (the cycle that sees the first
    // fix already shrinks the deviations).
    if (r.t > start + length - 0.5 && r.t < start + length)
      atEnd = errorsAt(*loop, r);
    // Ten seconds are allowed for the returning fixes to pull the solution back, so scoring
    // resumes after 340 s.
    if (r.t > start + length + 10.0) {
      const Sample e = errorsAt(*loop, r);
      worstAfter = std::max(worstAfter, std::hypot(e.pos[0], e.pos[1]));
    }
  });
  const double horizontal = std::hypot(atEnd.pos[0], atEnd.pos[1]);
  std::printf("outage: horizontal error at its end %.3f m (3 sigma %.2f %.2f %.2f), worst from 10 s after on %.3f m\n",
              horizontal, atEnd.sigma3[0], atEnd.sigma3[1], atEnd.sigma3[2], worstAfter);
  // atEnd starts as all zeros, and zero errors would pass the error checks that follow. A time
  // above zero proves that a row inside the last half second of the outage was taken.
  EXPECT_GT(atEnd.t, 0.0);
  EXPECT_LE(horizontal, 10.0);
  for (int i = 0; i < 3; ++i)
    EXPECT_LE(std::fabs(atEnd.ecef[i]), atEnd.sigma3[i]) << i;
  EXPECT_LT(worstAfter, 1.0);
}

// Standing still for thirty minutes with position and velocity fixes,
// levelled and the heading taken from the settings: GNSS cannot see the
// heading, so its deviation grows until the warning rises.
TEST(AidingClosedLoop, StaticPositionHolds) {
  const Drive d = generate("static", "--duration 1805");
  auto loop = std::make_unique<Loop>();
  loop->alignment = 1;
  // The heading set is known to about 1 deg, below the warning's 4.9 deg.
  for (int i = 0; i < 3; ++i)
    loop->h.config.initialStateStdDev[i] = 0.02;
  Stats st;
  // Zero marks that no deviation has been taken yet; the first scored row replaces it.
  double headingSigma0 = 0.0;
  // Starts at the value that fails the check below, so a flight that never reaches a scored row
  // cannot pass as one without a warning.
  uint8_t warning0 = 1;
  loop->fly(d, [&](const TrajectoryRow& r) {
    if (r.t >= 120.0 && loop->h.solution.initState == 3) {
      st.add(errorsAt(*loop, r));
      if (headingSigma0 == 0.0)
        headingSigma0 = loop->uncertainty.eulerAngles[2], warning0 = loop->status.headingWarning;
    }
  });
  ASSERT_GT(st.count, 100);
  // Both sums share the same count, so they can be added under one root to give the rms of the
  // three-dimensional position error.
  const double position = std::sqrt((st.horizontal2 + st.vertical2) / st.count);
  std::printf("static: position %.3f m, velocity %.4f m/s, tilt %.4f deg\n", position, st.rms(st.velocity2),
              st.rms(st.tilt2) / kDeg);
  EXPECT_LE(position, 0.5);
  // Tilt is bounded by the seeded horizontal accelerometer bias over g plus
  // 0.01 deg (the drive stands level, body x and y horizontal).
  EXPECT_LE(st.rms(st.tilt2), std::hypot(d.accelBias[0], d.accelBias[1]) / 9.81 + 0.01 * kDeg);
  std::printf("static: heading sigma %.3f deg at 120 s, %.3f deg at the end, warning %d then %d\n",
              headingSigma0 / kDeg, loop->uncertainty.eulerAngles[2] / kDeg, warning0, loop->status.headingWarning);
  EXPECT_EQ(warning0, 0);
  // The growth is required as well as the warning: a filter that kept its heading deviation
  // constant would be claiming heading knowledge that the fixes do not give at rest.
  EXPECT_GT(loop->uncertainty.eulerAngles[2], 2.0 * headingSigma0);
  EXPECT_EQ(loop->status.headingWarning, 1);
}

namespace {

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Height above the WGS-84 ellipsoid from an Earth-fixed position, by alternating between height
// and latitude. It makes eight passes with no convergence test and divides by cos(lat), so it does
// not suit positions at the poles. On the equator at 6378237 m from the centre, lat stays 0, n is
// 6378137 and the height is 100 m.
double heightOf(const double* p) {
  const double rho = std::hypot(p[0], p[1]);
  // This first latitude is exact for a point on the ellipsoid, so near the ground the passes below
  // have little left to correct.
  double lat = std::atan2(p[2], rho * (1 - 0.0066943799901413165)), h = 0;
  for (int i = 0; i < 8; ++i) {
    const double n = 6378137.0 / std::sqrt(1 - 0.0066943799901413165 * std::sin(lat) * std::sin(lat));
    h = rho / std::cos(lat) - n;
    lat = std::atan2(p[2], rho * (1 - 0.0066943799901413165 * n / (n + h)));
  }
  return h;
}

}  // namespace

// Default tight coupling: ranges (3 m) and range rates (0.1 m/s) of eight
// satellites replace the fixes after 20 epochs; a 1 ms receiver clock jump
// wraps away.
TEST(AidingClosedLoop, TightCouplingWithAClockJump) {
  const Drive d = generate("turn", "");
  auto loop = std::make_unique<Loop>();
  loop->h.config.gnssCouplingTight = 1;
  // The lines of sight are set up once from the first position and stay fixed for the whole drive.
  const Sky sky(d.rows.front().p);
  // A fixed seed repeats the same noise on each run with the same standard library. Adding or
  // removing a draw shifts all the noise after it, and so the measured errors.
  std::mt19937 rng(11);
  std::normal_distribution<double> unit(0.0, 1.0);
  const double c = 299792458.0;
  // The hook captures the sky, the generator and the constants by reference, so these locals have
  // to outlive the call of fly.
  loop->extra = [&](aidingMeasurementBus& a, const TrajectoryRow& r) {
    gnssReceiverMeasurementBus& rx = a.gnssReceiver[0];
    // The bias grows by 2e-8 s per second, the same value as drift, which keeps ranges and range
    // rates consistent. In metres the drift is about 6 m/s, and the jump at 250 s is about 299,792
    // m.
    const double bias = 1e-4 + 2e-8 * r.t + (r.t > 250.0 ? 1e-3 : 0.0), drift = 2e-8;
    rx.range.time = rx.rangeRate.time = r.t;
    for (int k = 0; k < 8; ++k) {
      const double* u = sky.u[k];
      rx.range.lineOfSightX[k] = rx.rangeRate.lineOfSightX[k] = u[0];
      rx.range.lineOfSightY[k] = rx.rangeRate.lineOfSightY[k] = u[1];
      rx.range.lineOfSightZ[k] = rx.rangeRate.lineOfSightZ[k] = u[2];
      // The range is the position projected on the line of sight plus the clock term, not a
      // distance to a satellite. A movement along u raises it by the same amount, and the rate
      // below has the same sign.
      rx.range.range[k] = dot(u, r.p) + c * bias + 3.0 * unit(rng);
      rx.range.rangeStdDev[k] = 3.0;
      rx.range.gpsClockCoefficient[k] = c;
      rx.range.channelValid[k] = 1;
      rx.rangeRate.rangeRate[k] = dot(u, r.v) + c * drift + 0.1 * unit(rng);
      rx.rangeRate.rangeRateStdDev[k] = 0.1;
      rx.rangeRate.clockDriftCoefficient[k] = c;
      rx.rangeRate.channelValid[k] = 1;
    }
  };
  Stats st;
  int rangeCycles = 0;
  loop->fly(d, [&](const TrajectoryRow& r) {
    // Counts the rows whose range record comes back with this bit set. The limit below then shows
    // that the ranges took part for most of the drive, which a good position alone would not
    // prove.
    if (loop->aidingOut.gnssReceiver[0].range.flags & 2)
      ++rangeCycles;
    if (r.t >= 120.0 && loop->h.solution.initState == 3)
      st.add(errorsAt(*loop, r));
  });
  const double position = std::sqrt((st.horizontal2 + st.vertical2) / st.count);
  std::printf("tight: position %.3f m, velocity %.4f m/s, cycles with ranges %d, rows %u\n", position,
              st.rms(st.velocity2), rangeCycles, loop->measInfo.measurementCount);
  EXPECT_GT(rangeCycles, 1000);
  // Eight ranges and eight range rates. With the six rows of the loose fixes still in use it would
  // be 22.
  EXPECT_EQ(loop->measInfo.measurementCount, 16u);
  EXPECT_LE(position, 1.5);
  EXPECT_TRUE(st.finite);
  EXPECT_EQ(loop->status.solutionErrorFlags, 0);
}

// A 20 m pressure-altitude bias and a 2 % odometer scale error are
// estimated within three deviations.
TEST(AidingClosedLoop, PressureBiasAndOdometerScale) {
  const Drive d = generate("turn", "");
  auto loop = std::make_unique<Loop>();
  loop->h.config.pressureMeasurementsEnabled = 1;
  loop->h.config.speedMeasurementsEnabled = 1;
  std::mt19937 rng(5);
  std::normal_distribution<double> unit(0.0, 1.0);
  loop->extra = [&](aidingMeasurementBus& a, const TrajectoryRow& r) {
    const double altitude = heightOf(r.p) + 20.0 + 0.5 * unit(rng);
    // Inverts the standard-atmosphere altitude formula, so the 20 m added above appears as a
    // pressure slightly too low. An altitude of 0 gives 1013.25 hPa and 100 m about 1001.3 hPa.
    // The record is filled by position, so the values must follow the order of the struct's
    // fields.
    a.pressure = {r.t, 1013.25 * std::pow(1.0 - altitude / 44307.69396, 1.0 / 0.190284), 0.05, 0, 0, 1, 0};
    // The first column of C is the body's x axis in Earth-fixed coordinates; its product with the
    // velocity is the speed along the vehicle.
    const double forward = r.C[0] * r.v[0] + r.C[1] * r.v[1] + r.C[2] * r.v[2];
    // Dividing makes the true speed 1.02 times the reading, which is the sense in which the
    // filter's scale error is expected to reach +0.02. At 10 m/s the odometer reads 9.804 m/s.
    a.forwardSpeed = {r.t, forward / 1.02 + 0.05 * unit(rng), 0.2, 1, 0};
  };
  loop->fly(d, [](const TrajectoryRow&) {});
  const double bias = loop->h.compensation.pressureAltitudeBias, biasSigma = loop->uncertainty.pressureAltitudeBias;
  const double scale = loop->h.compensation.odometerScaleFactorError,
               scaleSigma = loop->uncertainty.odometerScaleFactorError;
  std::printf("pressure bias %.3f +- %.3f m, odometer scale %.5f +- %.5f\n", bias, biasSigma, scale, scaleSigma);
  EXPECT_LE(std::fabs(bias - 20.0), 3.0 * biasSigma);
  // Without a ceiling on the deviation, a filter that learned nothing would pass the
  // three-deviation check simply by reporting a large one.
  EXPECT_LT(biasSigma, 2.0);
  EXPECT_LE(std::fabs(scale - 0.02), 3.0 * scaleSigma);
  EXPECT_LT(scaleSigma, 0.005);
}

namespace {

// Magnetic field of the start point in NED: 0.2 horizontal at declination D
// (degrees), 0.43 down.
void fieldInBody(const TrajectoryRow& r, double declinationDeg, double* body) {
  // Goes from local axes to Earth-fixed and then to body axes. Both steps use a transpose: R is
  // read by column here, although errorsAt reads it by row. A declination of 10 deg turns the
  // horizontal 0.2 into 0.197 north and 0.035 east.
  const double D = declinationDeg * kDeg;
  const double ned[3] = {0.2 * std::cos(D), 0.2 * std::sin(D), 0.43};
  double R[9], ecef[3];
  localFrame(r.p, R);
  for (int i = 0; i < 3; ++i)
    ecef[i] = R[i] * ned[0] + R[3 + i] * ned[1] + R[6 + i] * ned[2];
  for (int i = 0; i < 3; ++i)
    body[i] = r.C[3 * i] * ecef[0] + r.C[3 * i + 1] * ecef[1] + r.C[3 * i + 2] * ecef[2];
}

}  // namespace

// Standing still with the heading started 2 deg off: GNSS alone cannot see
// heading, a 1 m dual-antenna baseline (5 mm) and a magnetometer with the
// model's declination can.
TEST(AidingClosedLoop, HeadingFromDualAntennaAndMagnetometer) {
  const Drive d = generate("static", "");
  const Sky sky(d.rows.front().p);
  // The limit is used for the aided cases. The first case is the control: its error has to stay
  // above 1 deg, which shows that an improvement in the others comes from the added sensor.
  struct Case {
    const char* name;
    bool dual, magnetometer;
    double limitDeg;
  } cases[] = {{"GNSS only", false, false, 0.0}, {"dual antenna", true, false, 0.3}, {"magnetometer", false, true, 1.0}};
  for (const Case& c : cases) {
    auto loop = std::make_unique<Loop>();
    std::mt19937 rng(3);
    std::normal_distribution<double> unit(0.0, 1.0);
    // The antennas lie 1 m apart along the body's x axis, so a heading change swings the baseline
    // sideways, where the level lines of sight can measure it.
    const double a1[3] = {0.5, 0.0, 0.0}, a2[3] = {-0.5, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
      // The filter's lever arm and the loop's own antenna position are set from one value so that
      // they agree; a mismatch would enter as a position error.
      loop->h.config.gnssAntenna1LeverArm[i] = loop->antenna[i] = a1[i];
      loop->h.config.gnssAntenna2LeverArm[i] = a2[i];
    }
    loop->h.config.dualAntennaMeasurementsEnabled = c.dual ? 1 : 0;
    loop->h.config.magnetometerMeasurementsEnabled = c.magnetometer ? 1 : 0;
    loop->extra = [&](aidingMeasurementBus& a, const TrajectoryRow& r) {
      if (c.dual) {
        gnssRangeBus& da = a.gnssReceiver[2].range;
        // Cleared first, so that fields not set below are zero and nothing is left from an earlier
        // epoch.
        std::memset(&da, 0, sizeof da);
        da.time = r.t;
        double Cb[3];
        for (int i = 0; i < 3; ++i)
          Cb[i] = r.C[i] * (a1[0] - a2[0]) + r.C[i + 3] * (a1[1] - a2[1]) + r.C[i + 6] * (a1[2] - a2[2]);
        for (int k = 0; k < 8; ++k) {
          da.lineOfSightX[k] = sky.u[k][0], da.lineOfSightY[k] = sky.u[k][1], da.lineOfSightZ[k] = sky.u[k][2];
          // The range is the baseline projected on the line of sight and carries no clock term,
          // unlike the ranges of the tight test. Noise of 5 mm over 1 m is about 0.29 deg for a
          // single range, so the 0.3 deg limit is reached comfortably only by combining satellites
          // and epochs.
          da.range[k] = dot(sky.u[k], Cb) + 0.005 * unit(rng);
          da.rangeStdDev[k] = 0.005;
          da.channelValid[k] = 5;
        }
      }
      if (c.magnetometer) {
        a.magnetometer = {r.t, {0, 0, 0}, 0.002, {0, 0}, 1, 0};
        // The field is built with the declination the loop itself reports. The test therefore
        // checks that the filter applies the declination, not that the model's value is right.
        fieldInBody(r, loop->worldOut.magneticDeclination, a.magnetometer.field);
        for (double& f : a.magnetometer.field)
          f += 0.002 * unit(rng);
      }
    };
    loop->headingOffsetDeg = 2.0;
    Sample last{};
    loop->fly(d, [&](const TrajectoryRow& r) { last = errorsAt(*loop, r); });
    std::printf("%s: heading error %.4f deg\n", c.name, last.att[2] / kDeg);
    if (c.dual || c.magnetometer)
      EXPECT_LE(std::fabs(last.att[2]), c.limitDeg * kDeg) << c.name;
    else
      EXPECT_GT(std::fabs(last.att[2]), 1.0 * kDeg) << c.name;
    // With a declination of zero, a filter that ignored it would pass the magnetometer case too.
    EXPECT_NE(loop->worldOut.magneticDeclination, 0.0);
  }
}

// Zero-velocity updates at rest: their rows carry 0.1 m/s, so beside the
// receiver's 5 cm/s velocity and the driver's velocity process noise
// (0.003 m/s/sqrt(s)) they only trim the velocity error, to about 1.4 cm/s
// per horizontal axis.
TEST(AidingClosedLoop, ZeroVelocityAtRest) {
  const Drive d = generate("static", "");
  double rms[2], sigma[2];
  // Both flights use the same drive, so the difference between the two results comes from the
  // zero-velocity setting alone.
  for (int zupt = 0; zupt < 2; ++zupt) {
    auto loop = std::make_unique<Loop>();
    loop->h.config.zuptEnable = static_cast<uint8_t>(zupt);
    loop->h.config.zuptThreshold = 0.5;
    Stats st;
    double variance = 0.0;
    loop->fly(d, [&](const TrajectoryRow& r) {
      if (r.t >= 120.0 && loop->h.solution.initState == 3) {
        const Sample e = errorsAt(*loop, r);
        st.add(e);
        // Summed over three axes to match velocity2, so that sigma and rms are both lengths of the
        // whole velocity vector and can be compared directly.
        for (int i = 0; i < 3; ++i)
          variance += e.sigmaVel[i] * e.sigmaVel[i];
      }
    });
    rms[zupt] = st.rms(st.velocity2);
    sigma[zupt] = std::sqrt(variance / st.count);
    // The zero-velocity update adds three rows to the six of the fix.
    EXPECT_EQ(loop->measInfo.measurementCount, zupt ? 9u : 6u);
  }
  std::printf("velocity at rest: %.4f m/s without, %.4f m/s with zero-velocity rows (reported %.4f, %.4f)\n", rms[0],
              rms[1], sigma[0], sigma[1]);
  EXPECT_LT(rms[1], 0.9 * rms[0]);
  // The error is what the filter reports: the rows' 0.1 m/s, not the
  // decision or the update, is what keeps it above 1 cm/s.
  EXPECT_LT(sigma[1], sigma[0]);
  EXPECT_LE(rms[1], 1.2 * sigma[1]);
  // Two horizontal axes at 1.4 cm/s make 1.98 cm/s together, which leaves a small margin below
  // this limit.
  EXPECT_LE(rms[1], 0.022);
}

// One corrupt record in the turn: the filter stays finite, flags the record
// and is back within its bounds 10 s later.
TEST(AidingClosedLoop, CorruptRecords) {
  const Drive d = generate("turn", "");
  const double nan = std::nan("");
  // A case damages one record on the way in, and flags reads the same record from the output bus.
  // The expected bit is 16 for an unusable value or deviation, 8 for a bad or old time, and 2 for
  // the clock record.
  struct Case {
    const char* name;
    std::function<void(aidingMeasurementBus&, const TrajectoryRow&)> corrupt;
    std::function<uint8_t(const aidingMeasurementBus&)> flags;
    uint8_t bit;
  } cases[] = {
      {"NaN position", [&](aidingMeasurementBus& a, const TrajectoryRow&) { a.gnssReceiver[0].position.position[0] = nan; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; }, 16},
      {"infinite velocity",
       [&](aidingMeasurementBus& a, const TrajectoryRow&) { a.gnssReceiver[0].velocity.velocity[2] = INFINITY; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].velocity.flags; }, 16},
      {"NaN sigma",
       [&](aidingMeasurementBus& a, const TrajectoryRow&) { a.gnssReceiver[0].position.positionStdDev[1] = nan; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; }, 16},
      {"zero sigma",
       [&](aidingMeasurementBus& a, const TrajectoryRow&) { a.gnssReceiver[0].velocity.velocityStdDev[0] = 0.0; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].velocity.flags; }, 16},
      {"NaN time", [&](aidingMeasurementBus& a, const TrajectoryRow&) { a.gnssReceiver[0].position.time = nan; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; }, 8},
      {"5 s old", [&](aidingMeasurementBus& a, const TrajectoryRow& r) { a.gnssReceiver[0].position.time = r.t - 5.0; },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].position.flags; }, 8},
      {"pressure 0", [&](aidingMeasurementBus& a, const TrajectoryRow& r) { a.pressure = {r.t, 0.0, 0.05, 0, 0, 1, 0}; },
       [](const aidingMeasurementBus& a) { return a.pressure.flags; }, 16},
      {"clock 1 ms jump",
       [&](aidingMeasurementBus& a, const TrajectoryRow& r) {
         a.gnssReceiver[0].clock = {r.t, 1e-3, 1e-8, 0.0, 1e-9, 1, 0};
       },
       [](const aidingMeasurementBus& a) { return a.gnssReceiver[0].clock.flags; }, 2},
  };
  for (const Case& c : cases) {
    auto loop = std::make_unique<Loop>();
    loop->h.config.pressureMeasurementsEnabled = 1;
    uint8_t flags = 0;
    bool finite = true;
    double after = 0.0;
    loop->extra = [&](aidingMeasurementBus& a, const TrajectoryRow& r) {
      // Has to come before the corruption: the pressure case replaces the whole record, and
      // clearing valid afterwards would withdraw the very record under test. In the other cases
      // pressure stays out although it is enabled.
      a.pressure.valid = 0;
      if (r.t >= 200.0 && r.t < 200.5)
        c.corrupt(a, r);
    };
    loop->fly(d, [&](const TrajectoryRow& r) {
      // Overwritten on each row of the half second, so the flags checked are those of its last
      // row; a flag raised and dropped earlier does not count.
      if (r.t >= 200.0 && r.t < 200.5)
        flags = c.flags(loop->aidingOut);
      // Runs from the first row on, before the filter has settled, because here the errors need
      // only be finite.
      const Sample e = errorsAt(*loop, r);
      for (int i = 0; i < 3; ++i)
        finite = finite && std::isfinite(e.pos[i]) && std::isfinite(e.vel[i]) && std::isfinite(e.att[i]);
      if (r.t >= 210.0)
        after = std::max(after, std::hypot(e.pos[0], e.pos[1]));
    }, 215.0);
    // Needed beside the limit on after: std::max keeps its first argument when the second is NaN,
    // so a NaN position error would leave after unchanged.
    EXPECT_TRUE(finite) << c.name;
    EXPECT_TRUE(flags & c.bit) << c.name << " flags " << int(flags);
    EXPECT_LT(after, 1.0) << c.name;
    EXPECT_EQ(loop->status.solutionErrorFlags, 0) << c.name;
  }
}
