// Earth model of the ZK7 major cycle.
#include "simulations/zk7/filter/earth_model.h"

#include <cmath>

#include "simulations/zk7/kernels/numeric_conventions.h"

namespace zk7 {

namespace {

// Turns an ECEF position into the world-model record: geodetic coordinates first, then normal
// gravity, the north-east-down frame and magnetic declination. evaluate runs geodetic, limits the
// angles, and hands declination the degrees together with their sines and cosines. The iteration
// seed and the field-model caches live in the object, so each call changes state that the next one
// reads, and concurrent calls on one instance would need a lock. declination works in degrees and
// normalGravity in radians.
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;
constexpr int kOrder = 12;

struct WmmRow {
  double g, h, gDot, hDot;
};

// WMM2015 rows, n = 1..12 and m = 0..n, compiled in from the npm package.
constexpr WmmRow kWmm2015[] = {
#include "simulations/zk7/filter/wmm2015_coefficients.inc"
};
// Degrees 1 to 12 with n + 1 orders each give 2 + 3 + ... + 13 = 90 rows, which is how far the
// running row index in declination goes.
static_assert(sizeof kWmm2015 / sizeof kWmm2015[0] == 90, "WMM2015 degree 12");

inline int ix(int m, int n) { return m + 13 * n; }

// Scales the unnormalised recursion in declination to Schmidt semi-normalised form. The first loop
// gives the order-zero factor; the second raises the order, with the extra 2 entering once at j =
// 1. schmidt(2, 0) = 3/2 and schmidt(2, 1) = 1.5 * sqrt(2 * 2 / 3), about 1.732.
double schmidt(int n, int m)
{
  double s = 1.0;
  for (int k = 1; k <= n; ++k)
    s = s * (2.0 * k - 1.0) / k;
  for (int j = 1; j <= m; ++j)
    s = s * std::sqrt((n - j + 1.0) * (j == 1 ? 2.0 : 1.0) / (n + j));
  return s;
}

// Weight of the degree n - 2 term in the Legendre recursion. For m = 0, n = 2 it is 1/3, so P = ct
// * ct - 1/3, which schmidt's 1.5 turns into (3 * ct * ct - 1) / 2.
double recursionConstant(int m, int n)
{
  return n >= 2 ? ((n - 1.0) * (n - 1.0) - m * m) / ((2.0 * n - 1.0) * (2.0 * n - 3.0)) : 0.0;
}

}  // namespace

double normalGravity(double latitude, double height)
{
  // Wrap into [-pi, pi] and fold into [-pi/2, pi/2].
  double L = std::remainder(latitude, 2.0 * M_PI);
  if (L > M_PI / 2)
    L = M_PI - L;
  else if (L < -M_PI / 2)
    L = -M_PI - L;
  const double s  = std::sin(L);
  const double s2 = s * s;
  // Closed-form gravity on the ellipsoid times a second-order height correction. At the equator,
  // height 0 gives 9.7803253359 and 1000 m gives about 9.77724.
  return 9.7803253359 * (1.0 + 0.00193185265241 * s2) / std::sqrt(1.0 - 0.00669437999014 * s2) *
         (1.0 - 2.0 * (1.006802597171564 - 2.0 * s2 / 298.257223563) * height / 6378137.0 +
          3.0 * height * height / 40680631590769.0);
}

void EarthModel::geodetic(const double* ecef, double* latDeg, double* lonDeg, double* height)
{
  const double x = ecef[0], y = ecef[1], z = ecef[2];
  const double rho = std::sqrt(x * x + y * y);
  // Starting from the previous call's parametric latitude lets a slowly moving position settle in
  // few passes. After five passes the last phi is used even if u still changes.
  double u = parametricLatitudeSeed, phi = 0.0;
  for (int i = 0; i < 5; ++i) {
    const double s = std::sin(u), c = std::cos(u);
    phi = zk7::atan2(z + 42841.31151331366 * s * s * s, rho - 0.00669437999014133 * 6378137.0 * c * c * c);
    const double next = zk7::atan2(0.9966471893352525 * std::sin(phi), std::cos(phi));
    // A NaN seed would make every later position NaN: keep the last finite one.
    if (std::isfinite(next))
      parametricLatitudeSeed = next;
    // The same u would reproduce the same phi, so further passes add nothing.
    if (next == u)
      break;
    u = next;
  }
  *lonDeg = zk7::atan2(y, x) * kRadToDeg;
  *latDeg = phi * kRadToDeg;
  // This height form never divides by cos(phi), so it holds at the poles: there N * (1 - e^2)
  // equals the polar radius and the result is z minus that radius.
  const double sp = std::sin(phi);
  const double N  = 6378137.0 / std::sqrt(1.0 - 0.00669437999014133 * sp * sp);
  *height = rho * std::cos(phi) + (z + 0.00669437999014133 * N * sp) * sp - N;
}

double EarthModel::declination(double latDeg, double lonDeg, double sinLat, double cosLat, double sinLon,
                               double cosLon, double height)
{
  const double decimalYear = 2018.0;
  double alt = height * 3.280839895013123 * 0.3048;
  // The model works in kilometres: 2500 m becomes 2.5, heights below zero become 0 and those above
  // 1000 km are held at 1000.
  if (alt > 1000000.0)
    alt = 1000.0;
  else if (alt < 0.0)
    alt = 0.0;
  else
    alt = alt * 0.001;

  // The year is constant and the cache starts at -1000, so the coefficients are built on the first
  // call and then kept.
  if (decimalYear != cachedDecimalYear) {
    const double years = decimalYear - 2015.0;
    for (double& c : coefficients)
      c = 0.0;
    int row = 0;
    for (int n = 1; n <= kOrder; ++n)
      for (int m = 0; m <= n; ++m, ++row) {
        const double S = schmidt(n, m);
        coefficients[ix(m, n)] = S * (kWmm2015[row].g + years * kWmm2015[row].gDot);
        // h shares the array with g: g sits where the first index is at most the second, h where
        // it is greater. For n = 2, m = 1, g is at 27 and h at 2.
        if (m >= 1)
          coefficients[ix(n, m - 1)] = S * (kWmm2015[row].h + years * kWmm2015[row].hDot);
      }
  }

  // The keys are degrees and altitude alone, so the sines and cosines passed in must belong to
  // those same degrees.
  const bool newPlace = latDeg != cachedLatitude || alt != cachedAltitude;
  if (newPlace) {
    const double a2 = 40680631.59076899, b2 = 40408299.98408706, c2 = 272331.6066819355;
    const double a4 = 1654913786623872.2, c4 = 22083079019902.25;
    const double s2 = sinLat * sinLat, cl2 = cosLat * cosLat;
    const double q  = std::sqrt(a2 - c2 * s2);
    const double q1 = alt * q;
    const double q2 = ((q1 + a2) / (q1 + b2)) * ((q1 + a2) / (q1 + b2));
    ct = sinLat / std::sqrt(q2 * cl2 + s2);
    // Exactly zero at a pole, which selects the separate east-component sum below.
    st = std::sqrt(1.0 - ct * ct);
    r  = std::sqrt(alt * alt + 2.0 * q1 + (a4 - c4 * s2) / (q * q));
    const double d = std::sqrt(a2 * cl2 + b2 * s2);
    ca = (alt + d) / r;
    sa = c2 * cosLat * sinLat / (r * d);
  }
  if (lonDeg != cachedLongitude) {
    sinMLon[0] = 0.0, cosMLon[0] = 1.0;
    sinMLon[1] = sinLon, cosMLon[1] = cosLon;
    for (int m = 2; m <= kOrder; ++m) {
      sinMLon[m] = sinMLon[m - 1] * cosLon + cosMLon[m - 1] * sinLon;
      cosMLon[m] = cosMLon[m - 1] * cosLon - sinMLon[m - 1] * sinLon;
    }
  }

  double br = 0.0, bt = 0.0, bp = 0.0, bpp = 0.0;
  // Starts at the square and gains one factor before each degree is used, giving (6371.2 / r)^(n +
  // 2).
  double ar = (6371.2 / r) * (6371.2 / r);
  double pp[13] = {1.0};
  if (newPlace) {
    legendre[0] = 1.0;
    legendreDerivative[0] = 0.0;
  }
  for (int n = 1; n <= kOrder; ++n) {
    ar = ar * (6371.2 / r);
    for (int m = 0; m <= n; ++m) {
      if (newPlace) {
        double& P  = legendre[ix(m, n)];
        double& dP = legendreDerivative[ix(m, n)];
        if (m == n) {
          P  = st * legendre[ix(n - 1, n - 1)];
          dP = st * legendreDerivative[ix(n - 1, n - 1)] + ct * legendre[ix(n - 1, n - 1)];
        } else if (n == 1 && m == 0) {
          P  = ct * legendre[ix(0, 0)];
          dP = ct * legendreDerivative[ix(0, 0)] - st * legendre[ix(0, 0)];
        } else {
          const double k    = recursionConstant(m, n);
          // Order n - 1 has no degree n - 2 term.
          const double P2   = m > n - 2 ? 0.0 : legendre[ix(m, n - 2)];
          const double dP2  = m > n - 2 ? 0.0 : legendreDerivative[ix(m, n - 2)];
          P  = ct * legendre[ix(m, n - 1)] - k * P2;
          dP = ct * legendreDerivative[ix(m, n - 1)] - st * legendre[ix(m, n - 1)] - k * dP2;
        }
      }
      double temp1, temp2;
      if (m >= 1) {
        temp1 = coefficients[ix(m, n)] * cosMLon[m] + coefficients[ix(n, m - 1)] * sinMLon[m];
        temp2 = coefficients[ix(m, n)] * sinMLon[m] - coefficients[ix(n, m - 1)] * cosMLon[m];
      } else {
        temp1 = coefficients[ix(0, n)] * cosMLon[0];
        temp2 = coefficients[ix(0, n)] * sinMLon[0];
      }
      const double par = ar * legendre[ix(m, n)];
      br = br + (n + 1.0) * temp1 * par;
      bt = bt - ar * temp1 * legendreDerivative[ix(m, n)];
      bp = bp + m * temp2 * par;
      // At a pole P for m = 1 vanishes along with st, so pp carries the ratio P / st through the
      // same recursion, starting from 1.
      if (st == 0.0 && m == 1) {
        pp[n] = n == 1 ? pp[0] : ct * pp[n - 1] - recursionConstant(1, n) * pp[n - 2];
        bpp   = bpp + temp2 * ar * pp[n];
      }
    }
  }
  bp = st != 0.0 ? bp / st : bpp;

  // Stored after the comparisons above. A NaN key compares unequal next time, so the following
  // call recomputes instead of reusing NaN results.
  cachedLongitude   = lonDeg;
  cachedLatitude    = latDeg;
  cachedAltitude    = alt;
  cachedDecimalYear = decimalYear;
  // Rotates the geocentric field components to geodetic north.
  const double X = -bt * ca - br * sa;
  return zk7::atan2(bp, X) * kRadToDeg;
}

void EarthModel::evaluate(const navigationSolutionBus& newest, const configurationBus& config, worldModelBus* world)
{
  double lat, lon, h;
  geodetic(newest.positionEcef, &lat, &lon, &h);
  double sl, cl, sp, cp;
  if (lon > 180.0)
    lon = 180.0, sl = 1.2246467991473532e-16, cl = -1.0;
  else if (lon < -180.0)
    lon = -180.0, sl = -1.2246467991473532e-16, cl = -1.0;
  else
    sl = std::sin(lon * kDegToRad), cl = std::cos(lon * kDegToRad);
  if (lat > 90.0)
    lat = 90.0, sp = 1.0, cp = 6.123233995736766e-17;
  else if (lat < -90.0)
    lat = -90.0, sp = -1.0, cp = 6.123233995736766e-17;
  else
    sp = std::sin(lat * kDegToRad), cp = std::cos(lat * kDegToRad);

  // Column-major: row i, column j is at i + 3 * j. Row 2 is down, so gravity below is g times that
  // row; at latitude 0, longitude 0 it points along -x.
  const double R[9] = {-sp * cl, -sl, -cp * cl, -sp * sl, cl, -cp * sl, cp, 0.0, -sp};
  const double decl = declination(lat, lon, sp, cp, sl, cl, h);
  const double g    = normalGravity(lat * kDegToRad, h);

  // State 255 gets a fixed identity frame, standard gravity on z and zero declination, even when a
  // user declination is enabled.
  if (newest.initState == 255) {
    world->gravityEcef[0] = world->gravityEcef[1] = 0.0;
    world->gravityEcef[2] = 9.80665;
    for (int i = 0; i < 9; ++i)
      world->ecefToNed[i] = (i % 4 == 0) ? 1.0 : 0.0;
    world->magneticDeclination = 0.0;
  } else {
    for (int i = 0; i < 3; ++i)
      world->gravityEcef[i] = g * R[2 + 3 * i];
    for (int i = 0; i < 9; ++i)
      world->ecefToNed[i] = R[i];
    // The user value is converted from radians, so both sources deliver degrees.
    world->magneticDeclination =
        config.userDeclinationEnabled != 0 ? config.userDeclination * kRadToDeg : decl;
  }
  world->earthRateEcef[0] = world->earthRateEcef[1] = 0.0;
  // Earth rotation is reported in state 3 and is zero in the other states.
  world->earthRateEcef[2] = newest.initState == 3 ? 7.292115e-5 : 0.0;
  world->navigationActive = newest.active;
}

}  // namespace zk7
