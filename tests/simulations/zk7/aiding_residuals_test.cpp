// Aiding residuals of the ZK7 major cycle: every H row against a
// finite-difference Jacobian of its prediction, predictions against the
// truth they describe, the dual-antenna noise factor against numpy, status
// bits and write-back, the receiver coupling table, the collection order and
// the bad-input table.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "matrix_check.h"
#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

using namespace zk7::aiding;
namespace m3 = zk7::m3;

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Records stamped kT have zero age, so their rows need no time transport; the clock and carry
// tests subtract 0.2 s and 0.3 s from it to get old measurements.
constexpr double kT = 100.0;  // cycle time

// The navigation state that residual functions see through source(). Tests overwrite it directly,
// and expectJacobian swaps in perturbed copies, so it must hold the intended state before a
// residual call.
NavSample g_sample;
navigationSolutionBus g_ring[30];

// Ignores the ring and the requested time and hands out g_sample as it is at the call. An old
// measurement therefore sees the same state as a current one, which isolates the effect of F in
// the carry test.
void fixedSample(void*, const navigationSolutionBus*, double, NavSample* out) { *out = g_sample; }

NavSource source() { return NavSource{g_ring, &fixedSample, nullptr}; }

// The truth every test starts from: a vehicle at 48 N 11 E, 500 m, heading
// 30 deg with a little roll and pitch, driving at 10 m/s and turning.
struct Truth {
  NavSample x{};
  // Column-major like the other 3x3 matrices here: elements 0, 3, 6 are the north axis in ECEF and
  // 2, 5, 8 the down axis.
  double Cen[9];  // ECEF to NED
  double lat = 48.0, lon = 11.0;
  Truth() {
    llh2ecef_jSDPPtxT(lat, lon, 500.0, x.p);
    double Cne[9], Cbn[9];
    m3::nedToEcef(lat, lon, Cne);
    // Cen is the transpose of Cne; the inverse of a rotation is its transpose, so no matrix
    // inversion is needed.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        Cen[r + 3 * c] = Cne[c + 3 * r];
    const double rpy[3] = {0.02, -0.03, 30.0 * M_PI / 180.0};
    rpyToMatrix(rpy, Cbn);
    m3::mul(Cne, Cbn, x.C);
    // Velocity and rate are given in body axes and rotated to ECEF, the frame of the sample. omega
    // and meanRate get the same value, so a test must change one of them to tell which a
    // prediction reads.
    const double vb[3] = {10.0, 0.1, -0.05}, wb[3] = {0.001, -0.002, 0.05};
    m3::apply(x.C, vb, x.v);
    m3::apply(x.C, wb, x.omega);
    m3::apply(x.C, wb, x.meanRate);
    x.initState = 3;
  }
  // Body-to-NED rotation Rz Ry Rx, with the initialisers listed column by column. At zero roll and
  // pitch and 30 deg yaw the first column is (0.866, 0.5, 0): forward points 0.866 north and 0.5
  // east.
  static void rpyToMatrix(const double rpy[3], double R[9]) {
    const double cr = std::cos(rpy[0]), sr = std::sin(rpy[0]), cp = std::cos(rpy[1]), sp = std::sin(rpy[1]),
                 cy = std::cos(rpy[2]), sy = std::sin(rpy[2]);
    const double Rz[9] = {cy, sy, 0, -sy, cy, 0, 0, 0, 1}, Ry[9] = {cp, 0, -sp, 0, 1, 0, sp, 0, cp},
                 Rx[9] = {1, 0, 0, 0, cr, sr, 0, -sr, cr};
    double t[9];
    m3::mul(Rz, Ry, t);
    m3::mul(t, Rx, R);
  }
};

// Applies an error state to the truth under the feedback convention:
// p + dp, v + dv, (I + [e x]) C; a gyro-bias error turns the rate into
// w - C db (the prediction's attitude dynamics); compensation states add to
// the estimates.
void perturb(const double* dx, const NavSample& base, const AidingEstimates& est0, NavSample& x,
             AidingEstimates& est) {
  // Starting from fresh copies keeps perturbations from adding up over repeated calls. States 9 to
  // 11 and 27 to 32 are not applied, so their finite difference is zero and the H columns must be
  // zero too.
  x = base;
  est = est0;
  double E[9], EC[9];
  // The attitude error acts from the left, in ECEF axes, and only to first order. The departure
  // from a true rotation is of order e squared and equal for both signs, so it cancels in the
  // central difference.
  m3::skew(dx, 1.0, E);
  m3::mul(E, base.C, EC);
  double Cdb[3];
  m3::apply(base.C, dx + 12, Cdb);
  for (int i = 0; i < 9; ++i)
    x.C[i] = base.C[i] + EC[i];
  for (int i = 0; i < 3; ++i) {
    // Only omega takes the gyro-bias error; meanRate stays at the base value. A prediction built
    // on meanRate must therefore show zero gyro-bias coefficients.
    x.p[i] += dx[3 + i];
    x.v[i] += dx[6 + i];
    x.omega[i] -= Cdb[i];
  }
  for (int i = 0; i < 2; ++i) {
    est.clockBias[i] += dx[15 + i];
    est.clockDrift[i] += dx[17 + i];
    est.interSystemBias[i] += dx[19 + i];
    est.misalignment[i] += dx[33 + i];
  }
  // Six states for two antennas: elements 0 to 2 correct the first lever arm and 3 to 5 the
  // second.
  for (int i = 0; i < 6; ++i)
    est.leverArm[i] += dx[21 + i];
  est.pressureBias += dx[35];
  est.odometerScale += dx[36];
}

// One residual call on a fresh copy of its record under the estimates.
using Call = std::function<void(MeasurementStack&, const AidingEstimates&)>;

// The caller owns the result. Zeroed storage means coefficients a residual function leaves alone
// compare as zero, and the noise-factor test can detect stray writes.
MeasurementStack* newStack() {
  auto* s = new MeasurementStack;
  std::memset(s, 0, sizeof *s);
  return s;
}

// Central-difference step for a zero-based state, in that state's own unit. It must stand well
// above rounding: ranges near 6e6 m resolve to about 1e-9 m, so a 1e-2 m position step leaves a
// derivative error near 1e-7, below the 1e-5 tolerance.
double stepFor(int k) {
  if (k < 3) return 1e-3;
  if (k < 6) return 1e-2;
  if (k < 9) return 1e-3;
  if (k < 15) return 1e-5;
  // Clock states are in seconds and get multiplied by the speed of light: 1e-9 s moves a range by
  // about 0.3 m.
  if (k < 21) return 1e-9;
  if (k < 27) return 1e-3;
  if (k < 35) return 1e-4;
  if (k == 35) return 1.0;
  return 1e-3;
}

// H rows of one call against the central difference of -y over every
// error state, except the columns listed in skip.
void expectJacobian(const char* what, const Call& call, const AidingEstimates& est0,
                    const std::vector<int>& skip = {}) {
  const Truth truth;
  std::unique_ptr<MeasurementStack> s(newStack());
  // The unperturbed call gives the analytic H and the expected row count; the perturbed calls
  // below are used only for their y.
  g_sample = truth.x;
  call(*s, est0);
  ASSERT_GT(s->n, 0u) << what;
  std::vector<double> fd(s->n * kStates, 0.0);
  for (int k = 0; k < kStates; ++k) {
    // Cleared for each state, so one column is disturbed at a time.
    double dx[kStates] = {};
    const double h = stepFor(k);
    double yPlus[kMaxRows], yMinus[kMaxRows];
    for (int sign : {1, -1}) {
      dx[k] = sign * h;
      AidingEstimates est;
      perturb(dx, truth.x, est0, g_sample, est);
      std::unique_ptr<MeasurementStack> p(newStack());
      call(*p, est);
      // A perturbation must not make a row appear or vanish, otherwise yPlus[r] and yMinus[r]
      // would belong to different measurements.
      ASSERT_EQ(p->n, s->n) << what;
      std::memcpy(sign > 0 ? yPlus : yMinus, p->y, sizeof yPlus);
    }
    // The residual is measurement minus prediction, hence the minus sign. For a direct position
    // row and h = 0.01, y changes by -0.01 and +0.01, giving -(-0.01 - 0.01) / 0.02 = 1.
    for (uint32_t r = 0; r < s->n; ++r)
      fd[r * kStates + k] = -(yPlus[r] - yMinus[r]) / (2.0 * h);
  }
  for (uint32_t r = 0; r < s->n; ++r)
    for (int k = 0; k < kStates; ++k) {
      // skip holds zero-based indices while the failure message counts from one: 12, 13, 14 are
      // reported as states 13 to 15.
      if (std::find(skip.begin(), skip.end(), k) != skip.end())
        continue;
      const double H = s->H[r * kStates + k];
      // Absolute tolerance up to |H| = 1, relative above. A clock coefficient of 299792458 is thus
      // checked to about 3000, which still means five digits.
      EXPECT_NEAR(H, fd[r * kStates + k], 1e-5 * std::max(1.0, std::fabs(H)))
          << what << " row " << r << " state " << k + 1;
    }
  // The last perturbed sample must not leak into the direct residual calls that follow in the same
  // test.
  g_sample = truth.x;
}

// Values differ between paired entries, so a swapped index shows up as a nonzero residual.
// misalignment stays zero, as the forward-speed and wheeled-vehicle checks require.
AidingEstimates someEstimates() {
  AidingEstimates e{};
  e.clockBias[0] = 1e-7, e.clockBias[1] = -2e-7;
  e.clockDrift[0] = 1e-9, e.clockDrift[1] = 2e-9;
  e.interSystemBias[0] = 3e-9, e.interSystemBias[1] = -4e-9;
  for (int i = 0; i < 6; ++i)
    e.leverArm[i] = 0.01 * (i + 1);
  e.pressureBias = 3.0;
  e.odometerScale = 0.01;
  return e;
}

// Three lever arms of three components; the one-based source number r selects elements 3 * (r - 1)
// onwards.
const double kLeverArms[9] = {0.5, -0.2, -1.1, -0.5, 0.3, -1.0, 1.5, 0.4, -0.7};

// Line-of-sight unit vectors from eight satellites spread over the sky.
void sightLines(double u[8][3]) {
  // Azimuth and elevation are in radians. The vector points down from the satellite, so its NED
  // down part is positive: k = 0 gives (-0.980, 0, 0.199). Cen transposed turns it into ECEF.
  const Truth truth;
  for (int k = 0; k < 8; ++k) {
    const double az = k * 0.8, el = 0.2 + 0.15 * (k % 4);
    const double ned[3] = {-std::cos(el) * std::cos(az), -std::cos(el) * std::sin(az), std::sin(el)};
    m3::applyTransposed(truth.Cen, ned, u[k]);
  }
}

// Eight channels at time kT with a common validity level and deviation; the range values stay zero
// for the caller to fill. One channel each carries a GLONASS and a Galileo coefficient, so the two
// inter-system columns have a single nonzero row in different places.
gnssRangeBus rangeRecord(uint8_t level, double sigma) {
  gnssRangeBus rec{};
  rec.time = kT;
  double u[8][3];
  sightLines(u);
  for (int k = 0; k < 8; ++k) {
    rec.lineOfSightX[k] = u[k][0], rec.lineOfSightY[k] = u[k][1], rec.lineOfSightZ[k] = u[k][2];
    rec.rangeStdDev[k] = sigma;
    rec.channelValid[k] = level;
    rec.gpsClockCoefficient[k] = 299792458.0;
  }
  rec.glonassClockCoefficient[2] = 299792458.0;
  rec.galileoClockCoefficient[5] = 299792458.0;
  return rec;
}

void initRing() {
  std::memset(g_ring, 0, sizeof g_ring);
  for (auto& e : g_ring)
    e.initState = 3;
}

}  // namespace

class AidingResiduals : public ::testing::Test {
 protected:
  // Tests overwrite the globals, so both are rebuilt here to keep the result independent of test
  // order.
  void SetUp() override {
    initRing();
    g_sample = Truth().x;
  }
};

// Every aiding kind's H row is the derivative of its prediction; the
// measurements are the truth's own values, so the residuals are ~0 too.
TEST_F(AidingResiduals, HRowsMatchFiniteDifferenceJacobians) {
  const Truth truth;
  const AidingEstimates est0 = someEstimates();
  const NavSource nav = source();

  // Source 3 pairs the third lever arm with the first antenna's estimated correction, a = 0. Its x
  // component is 1.5 + 0.01 = 1.51.
  for (int r : {1, 3}) {
    gnssVelocityBus vel{};
    vel.time = kT, vel.fixType = 1;
    double L[3], rho[3], wxr[3];
    const int a = r == 3 ? 0 : r - 1;
    for (int i = 0; i < 3; ++i)
      L[i] = kLeverArms[3 * (r - 1) + i] + est0.leverArm[3 * a + i];
    // The antenna moves with v + w x (C L). The measurement includes the estimated lever-arm
    // correction, so the residual vanishes at est0 and not at zero estimates.
    m3::apply(truth.x.C, L, rho);
    m3::cross(truth.x.omega, rho, wxr);
    for (int i = 0; i < 3; ++i)
      vel.velocity[i] = truth.x.v[i] + wxr[i], vel.velocityStdDev[i] = 0.05;
    expectJacobian(r == 1 ? "velocity" : "external velocity", [&](MeasurementStack& s, const AidingEstimates& e) {
      // The residual functions take the record by non-const reference, so each evaluation works on
      // its own copy.
      gnssVelocityBus copy = vel;
      computeVelocityResidual(s, nullptr, kT, copy, nav, kLeverArms, e.leverArm, r);
    }, est0);
    std::unique_ptr<MeasurementStack> s(newStack());
    gnssVelocityBus copy = vel;
    computeVelocityResidual(*s, nullptr, kT, copy, nav, kLeverArms, est0.leverArm, r);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(s->y[i], 0.0, 1e-12);
  }

  gnssPositionBus pos{};
  pos.time = kT, pos.fixType = 1;
  {
    double L[3], rho[3];
    for (int i = 0; i < 3; ++i)
      L[i] = kLeverArms[3 + i] + est0.leverArm[3 + i];
    m3::apply(truth.x.C, L, rho);
    for (int i = 0; i < 3; ++i)
      pos.position[i] = truth.x.p[i] + rho[i], pos.positionStdDev[i] = 1.0;
  }
  expectJacobian("position", [&](MeasurementStack& s, const AidingEstimates& e) {
    gnssPositionBus copy = pos;
    computePositionResidual(s, nullptr, kT, copy, nav, kLeverArms, e.leverArm, 2);
  }, est0);

  // The bias call receives the measured drift as a constant, not the estimate. Its row must
  // therefore have zero drift coefficients although the sample is 0.2 s old.
  gnssClockBus clock{};
  clock.time = kT - 0.2, clock.valid = 1, clock.bias = 1e-7, clock.biasStdDev = 1e-8, clock.drift = 1e-9,
  clock.driftStdDev = 1e-10;
  expectJacobian("clock bias and drift", [&](MeasurementStack& s, const AidingEstimates& e) {
    gnssClockBus copy = clock;
    computeClockDriftResidual(s, kT, copy, e.clockDrift, 2);
    computeClockBiasResidual(s, kT, copy, e.clockBias, 2, clock.drift);
  }, est0);

  gnssRangeBus range = rangeRecord(1, 3.0);
  gnssRangeRateBus rate{};
  rate.time = kT;
  {
    double L[3], rho[3], ant[3], wxr[3], vant[3];
    for (int i = 0; i < 3; ++i)
      L[i] = kLeverArms[i] + est0.leverArm[i];
    m3::apply(truth.x.C, L, rho);
    m3::cross(truth.x.omega, rho, wxr);
    for (int i = 0; i < 3; ++i)
      ant[i] = truth.x.p[i] + rho[i], vant[i] = truth.x.v[i] + wxr[i];
    for (int k = 0; k < 8; ++k) {
      const double u[3] = {range.lineOfSightX[k], range.lineOfSightY[k], range.lineOfSightZ[k]};
      // The range is modelled as the antenna's ECEF position projected on the line of sight plus
      // clock terms, with no satellite position. A clock bias of 1e-7 s adds about 30 m, and 3e-9
      // s of inter-system bias about 0.9 m on channel 2 alone.
      range.range[k] = u[0] * ant[0] + u[1] * ant[1] + u[2] * ant[2] + 299792458.0 * est0.clockBias[0] +
                       range.glonassClockCoefficient[k] * est0.interSystemBias[0] +
                       range.galileoClockCoefficient[k] * est0.interSystemBias[1];
      rate.lineOfSightX[k] = u[0], rate.lineOfSightY[k] = u[1], rate.lineOfSightZ[k] = u[2];
      rate.clockDriftCoefficient[k] = 299792458.0;
      rate.rangeRate[k] = u[0] * vant[0] + u[1] * vant[1] + u[2] * vant[2] + 299792458.0 * est0.clockDrift[0];
      rate.rangeRateStdDev[k] = 0.1;
      rate.channelValid[k] = 1;
    }
  }
  expectJacobian("ranges", [&](MeasurementStack& s, const AidingEstimates& e) {
    gnssRangeBus copy = range;
    computeRangeResidual(s, nullptr, kT, copy, nav, kLeverArms, e, 1);
  }, est0);
  // The range rate leaves out the gyro-bias coupling (states 13-15).
  expectJacobian("range rates", [&](MeasurementStack& s, const AidingEstimates& e) {
    gnssRangeRateBus copy = rate;
    computeRangeRateResidual(s, nullptr, kT, copy, nav, kLeverArms, e, 1);
  }, est0, {12, 13, 14});
  {
    std::unique_ptr<MeasurementStack> s(newStack());
    gnssRangeBus r1 = range;
    gnssRangeRateBus r2 = rate;
    computeRangeResidual(*s, nullptr, kT, r1, nav, kLeverArms, est0, 1);
    computeRangeRateResidual(*s, nullptr, kT, r2, nav, kLeverArms, est0, 1);
    ASSERT_EQ(s->n, 16u);
    // The tolerance is wider than for velocities because the ranges are projections of ECEF
    // positions of some 6e6 m, where rounding alone reaches about 1e-9 m.
    for (uint32_t i = 0; i < 16; ++i)
      EXPECT_NEAR(s->y[i], 0.0, 1e-7) << i;
  }

  gnssReceiverMeasurementBus da{};
  da.range = rangeRecord(5, 0.005);
  {
    double b[3], Cb[3];
    // Baseline from the second antenna to the first, here (0.97, -0.53, -0.13) m. The position and
    // clock terms drop out of the antenna difference, and the two lever-arm corrections enter with
    // opposite signs.
    for (int i = 0; i < 3; ++i)
      b[i] = kLeverArms[i] - kLeverArms[3 + i] + est0.leverArm[i] - est0.leverArm[3 + i];
    m3::apply(truth.x.C, b, Cb);
    for (int k = 0; k < 8; ++k)
      da.range.range[k] =
          da.range.lineOfSightX[k] * Cb[0] + da.range.lineOfSightY[k] * Cb[1] + da.range.lineOfSightZ[k] * Cb[2];
  }
  expectJacobian("dual-antenna ranges", [&](MeasurementStack& s, const AidingEstimates& e) {
    gnssReceiverMeasurementBus copy = da;
    processGnssDA(s, nullptr, kT, nav, truth.Cen, copy, e.leverArm, kLeverArms, 1);
  }, est0);

  headingBus heading{};
  heading.time = kT, heading.valid = 1, heading.heading = 30.0 * M_PI / 180.0, heading.headingStdDev = 0.01;
  expectJacobian("heading", [&](MeasurementStack& s, const AidingEstimates&) {
    headingBus copy = heading;
    computeHeadingResidual(s, nullptr, kT, copy, nav, truth.Cen);
  }, est0);

  pressureBus pressure{};
  pressure.time = kT, pressure.valid = 1, pressure.pressure = 950.0, pressure.pressureStdDev = 0.1;
  expectJacobian("pressure altitude", [&](MeasurementStack& s, const AidingEstimates& e) {
    pressureBus copy = pressure;
    computePressureAltResidual(s, nullptr, kT, nav, truth.Cen, copy, e.pressureBias);
  }, est0);

  // Forward speed and the wheeled-vehicle rows at zero misalignment, where
  // their misalignment coefficients are exact; the speed leaves out the
  // gyro-bias coupling.
  const double odoArm[3] = {-1.2, 0.6, 0.4};
  forwardSpeedBus speed{};
  // The measured speed need not equal the prediction, since a constant cancels in the central
  // difference.
  speed.time = kT, speed.valid = 1, speed.speed = 10.0, speed.speedStdDev = 0.2;
  expectJacobian("forward speed", [&](MeasurementStack& s, const AidingEstimates& e) {
    forwardSpeedBus copy = speed;
    computeForwardSpeedResid(s, nullptr, kT, nav, copy, e.misalignment, e.odometerScale, odoArm);
  }, est0, {12, 13, 14});
  // Gyro-bias columns are not skipped here: the prediction uses meanRate, which perturb leaves
  // alone, so those coefficients must be zero.
  expectJacobian("wheeled vehicle", [&](MeasurementStack& s, const AidingEstimates& e) {
    computeWheeledVehicleVelocityConstraint(s, kT, nav, e.misalignment, odoArm);
  }, est0);

  magnetometerBus mag{};
  mag.time = kT, mag.valid = 1, mag.fieldStdDev = 0.01;
  {
    // The horizontal field points 0.05 rad east of true north, matching the declination passed
    // below in degrees. Two transposed rotations bring it from NED through ECEF to body axes.
    const double nedField[3] = {0.2 * std::cos(0.05), 0.2 * std::sin(0.05), 0.43};
    double ecef[3];
    m3::applyTransposed(truth.Cen, nedField, ecef);
    m3::applyTransposed(truth.x.C, ecef, mag.field);
  }
  expectJacobian("magnetic field", [&](MeasurementStack& s, const AidingEstimates&) {
    magnetometerBus copy = mag;
    computeMagneticFieldResidual(s, nullptr, kT, copy, nav, truth.Cen, 0.05 * 180.0 / M_PI);
  }, est0);
  {
    std::unique_ptr<MeasurementStack> s(newStack());
    magnetometerBus copy = mag;
    computeMagneticFieldResidual(*s, nullptr, kT, copy, nav, truth.Cen, 0.05 * 180.0 / M_PI);
    EXPECT_NEAR(s->y[0], 0.0, 1e-12) << "a field along magnetic north has no east component";
  }

  expectJacobian("zero velocity and angular rate", [&](MeasurementStack& s, const AidingEstimates&) {
    computeZeroVelocityConstraint(s, kT, nav);
    computeAngularRateZuptConstraint(s, kT, nav, 1.0);
  }, est0);
}

// A row formed before the cycle time is carried to it through F.
TEST_F(AidingResiduals, RowsAreCarriedToTheCycleTime) {
  // A dense F without symmetry makes a transposed index or a missed column change the result.
  std::vector<double> F(kStates * kStates);
  for (size_t i = 0; i < F.size(); ++i)
    F[i] = std::sin(0.7 * i);
  gnssPositionBus pos{};
  pos.time = kT - 0.3, pos.fixType = 1;
  for (int i = 0; i < 3; ++i)
    pos.position[i] = g_sample.p[i], pos.positionStdDev[i] = 1.0;
  const double zero[6] = {};
  std::unique_ptr<MeasurementStack> at(newStack()), carried(newStack());
  gnssPositionBus a = pos, b = pos;
  // With a null F the row stays as formed at the measurement time. Both calls see the same sample,
  // so the two H differ only by the transport.
  computePositionResidual(*at, nullptr, kT, a, source(), kLeverArms, zero, 1);
  computePositionResidual(*carried, F.data(), kT, b, source(), kLeverArms, zero, 1);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < kStates; ++k) {
      // First-order transport H (I + F dt) with dt = -0.3 s, from the cycle time back to the
      // measurement. H is stored by rows and F by columns, hence the different indexing.
      double expected = at->H[r * kStates + k];
      for (int j = 0; j < kStates; ++j)
        expected += -0.3 * at->H[r * kStates + j] * F[j + kStates * k];
      EXPECT_NEAR(carried->H[r * kStates + k], expected, 1e-12);
    }
}

// The wheeled-vehicle rows predict the reference point's velocity v + w x l:
// a vehicle turning about a point l ahead of the IMU with that point moving
// straight ahead has zero residuals.
TEST_F(AidingResiduals, WheeledVehicleUsesTheReferencePointVelocity) {
  const Truth truth;
  const double l[3] = {2.0, 0.0, 0.0}, wb[3] = {0.0, 0.0, 0.3};
  double vb[3], wxl[3];
  m3::cross(wb, l, wxl);  // (0, 0.6, 0)
  const double vRef[3] = {8.0, 0.0, 0.0};
  // The IMU itself moves at (8, -0.6, 0) m/s in body axes. Leaving out the lever arm would give a
  // lateral residual of 0.6 m/s in magnitude.
  for (int i = 0; i < 3; ++i)
    vb[i] = vRef[i] - wxl[i];
  m3::apply(truth.x.C, vb, g_sample.v);
  // omega keeps the truth's 0.05 rad/s about z, so a prediction built on omega instead of meanRate
  // would fail here.
  m3::apply(truth.x.C, wb, g_sample.meanRate);
  std::unique_ptr<MeasurementStack> s(newStack());
  const double zero[2] = {};
  computeWheeledVehicleVelocityConstraint(*s, kT, source(), zero, l);
  ASSERT_EQ(s->n, 2u);
  EXPECT_NEAR(s->y[0], 0.0, 1e-12);
  EXPECT_NEAR(s->y[1], 0.0, 1e-12);
  // The lateral deviation grows with the turn rate: 1.5 * 0.3 + 0.1 = 0.55 m/s.
  EXPECT_NEAR(s->Rs[0], 1.5 * 0.3 + 0.1, 1e-12);
}

TEST_F(AidingResiduals, ZeroAccelerationRows) {
  const Truth truth;
  // The interval has constant attitude over 1 s, so the attitude integral is C itself, and zero
  // gravity leaves the velocity change as the whole signal.
  InertialInterval in{};
  in.span = 1.0, in.midTime = kT;
  const double g[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < 9; ++i)
    in.attitudeIntegral[i] = truth.x.C[i];
  const double dvNed[3] = {0.3, -0.2, 0.1};
  m3::applyTransposed(truth.Cen, dvNed, in.deltaVelocity);
  std::unique_ptr<MeasurementStack> s(newStack());
  computeZeroAccelResidual(*s, nullptr, kT, in, g, truth.Cen);
  // Only the north and east parts are constrained; the 0.1 m/s down produces no row. The expected
  // value is zero, so y is the negated velocity change.
  ASSERT_EQ(s->n, 2u);
  EXPECT_NEAR(s->y[0], -0.3, 1e-12);
  EXPECT_NEAR(s->y[1], 0.2, 1e-12);
  EXPECT_NEAR(s->Rs[0], 0.08, 1e-15);
  EXPECT_NEAR(s->Rs[1 + kMaxRows], 0.08, 1e-15);
  // Accelerometer-bias coefficients are -d^T B: the body axes' north parts.
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(s->H[9 + k], -(truth.Cen[0] * truth.x.C[3 * k] + truth.Cen[3] * truth.x.C[3 * k + 1] +
                               truth.Cen[6] * truth.x.C[3 * k + 2]), 1e-12);
  // The velocity change is still nonzero here, so the span alone must suppress the rows.
  std::unique_ptr<MeasurementStack> none(newStack());
  in.span = 0.0;
  computeZeroAccelResidual(*none, nullptr, kT, in, g, truth.Cen);
  EXPECT_EQ(none->n, 0u);
}

// R^T R of the admitted channels equals numpy's covariance of exactly those
// channels, also with channels left out between admitted ones and with the
// stack nearly full.
TEST_F(AidingResiduals, DualAntennaNoiseFactorMatchesNumpyCovariance) {
  const Truth truth;
  // levels are the validity values per channel on input, and n0 is the number of rows already on
  // the stack. A nonzero n0 checks that the factor is written at the right offset.
  struct Case {
    const char* name;
    uint8_t levels[8];
    uint32_t n0;
  } cases[] = {
      {"all admitted", {5, 5, 5, 5, 5, 5, 5, 5}, 0},
      {"gaps", {5, 4, 0, 6, 5, 1, 5, 7}, 0},
      {"near full", {5, 5, 5, 5, 0, 5, 5, 5}, 45},
  };
  const double zero[6] = {};
  for (const Case& c : cases) {
    gnssReceiverMeasurementBus rx{};
    rx.range = rangeRecord(5, 0.0);
    for (int k = 0; k < 8; ++k)
      rx.range.rangeStdDev[k] = 0.005 * (k + 1), rx.range.channelValid[k] = c.levels[k];
    std::unique_ptr<MeasurementStack> s(newStack());
    s->n = c.n0;
    processGnssDA(*s, nullptr, kT, source(), truth.Cen, rx, zero, kLeverArms, 1);
    const uint32_t count = s->n - c.n0;
    std::string input;
    std::vector<int> used;
    // The call clears the validity of channels it does not admit, so the record is read after it.
    // The count is checked against the rows added.
    for (int k = 0; k < 8; ++k)
      if (rx.range.channelValid[k] != 0)
        used.push_back(k);
    ASSERT_EQ(used.size(), count) << c.name;
    double b[3], e[3];
    for (int i = 0; i < 3; ++i)
      b[i] = kLeverArms[i] - kLeverArms[3 + i];
    m3::apply(truth.x.C, b, e);
    char line[512];
    // 17 significant digits carry doubles through text without loss, so the comparison sees no
    // formatting error. The sent Cen elements are the down axis.
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %.17g %.17g %u\n", e[0], e[1], e[2], truth.Cen[2],
                  truth.Cen[5], truth.Cen[8], count);
    input += line;
    for (int k : used) {
      std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g\n", 0.005 * (k + 1), rx.range.lineOfSightX[k],
                    rx.range.lineOfSightY[k], rx.range.lineOfSightZ[k]);
      input += line;
    }
    bool ok = false;
    // Independent covariance: a diagonal of sigma^2 + 0.0625, for example 0.062525 on channel 0,
    // plus errors along the down and baseline directions shared by the channels. The shared part
    // fills the off-diagonal elements, so the factor cannot be diagonal.
    const std::string out = navmath_test::run_python(
        "import sys, numpy as np\n"
        "v = [float(w) for w in sys.stdin.read().split()]\n"
        "b = np.array(v[0:3]); d = np.array(v[3:6]); n = int(v[6])\n"
        "rows = np.array(v[7:]).reshape(n, 4)\n"
        "e = b / np.linalg.norm(b)\n"
        "common = 1e-24 * np.eye(3) + 625.0 * (np.outer(d, d) + np.outer(e, e))\n"
        "U = rows[:, 1:4]\n"
        "sig2 = rows[:, 0] ** 2 + 0.0625\n"
        "P = np.diag(sig2) + U @ common @ U.T\n"
        "print(' '.join(repr(x) for x in P.flatten(order='F')))\n",
        input, ok);
    ASSERT_TRUE(ok) << out;
    const std::vector<double> P = navmath_test::numbers(out);
    ASSERT_EQ(P.size(), count * count);
    for (uint32_t i = 0; i < count; ++i)
      for (uint32_t j = 0; j < count; ++j) {
        // Element (i, j) of R^T R for an upper-triangular R: entries below the diagonal are zero,
        // so the sum stops at min(i, j). Both indices are shifted by n0 to the new block.
        double sum = 0.0;
        for (uint32_t k = 0; k <= std::min(i, j); ++k)
          sum += s->Rs[(c.n0 + k) + (c.n0 + i) * kMaxRows] * s->Rs[(c.n0 + k) + (c.n0 + j) * kMaxRows];
        EXPECT_NEAR(sum, P[i + count * j], 1e-12 * std::max(1.0, std::fabs(P[i + count * j])))
            << c.name << " " << i << "," << j;
      }
    // Nothing is written below the diagonal or outside the stack's rows.
    for (uint32_t i = 0; i < kMaxRows; ++i)
      for (uint32_t j = 0; j < kMaxRows; ++j)
        if (i > j || i < c.n0 || j >= s->n) {
          // Exact comparison is right because newStack cleared the storage and these elements must
          // never have been written.
          EXPECT_EQ(s->Rs[i + j * kMaxRows], 0.0) << c.name << " " << i << "," << j;
        }
  }
}
