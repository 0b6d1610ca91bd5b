/*
 * Turns raw sensor increments into bias-corrected, rotated quantities, sums them into body and
 * lever-arm integrals, and blends two neighbouring records at a fraction. The interval step has to
 * run with its derived part on before either integration step, because both read the attitude copy
 * and the products it leaves in the record. The matrix helpers, the orthonormalisation and the
 * earth model, which turns an ECEF position into radii, gravity and rotation rates, serve this
 * work. State lives in caller arrays addressed through the nav offsets.
 */
#include "antcal/ant_lever_cal_nav.h"

#include <cmath>
#include <cstring>

namespace AntCal {

using namespace nav;

// Works element by element, so out may be the same array as a or b; the integration steps rely on
// this to add in place.
void matAdd3d(double* out, const double* a, const double* b)
{
    for(int i = 0; i < 9; ++i)
        out[i] = a[i] + b[i];
}

// Computes A B. Each output element is stored while later ones still read a and b, so out must not
// overlap either input.
void matMul3d(double* out, const double* a, const double* b)
{
    for(int c = 0; c < 3; ++c)
        for(int r = 0; r < 3; ++r)
            out[3 * c + r] = a[r] * b[3 * c] + a[3 + r] * b[3 * c + 1] + a[6 + r] * b[3 * c + 2];
}

// Computes A B^T without forming the transpose: b is read at 3k + c instead of 3c + k. With a and
// b the same matrix this gives C C^T, the form normalizeStep needs. As in matMul3d, out must be a
// separate array.
void matMulTrans3d(double* out, const double* a, const double* b)
{
    for(int c = 0; c < 3; ++c)
        for(int r = 0; r < 3; ++r)
            out[3 * c + r] = a[r] * b[c] + a[3 + r] * b[3 + c] + a[6 + r] * b[6 + c];
}

// out must not be v, since v is read again for each row after the first result has been stored.
void matMulV3d(double* out, const double* a, const double* v)
{
    for(int r = 0; r < 3; ++r)
        out[r] = a[r] * v[0] + a[3 + r] * v[1] + a[6 + r] * v[2];
}

// t = 0 returns a exactly. The fused multiply-add rounds the product and the sum once instead of
// twice.
void vecLerp3d(double* out, const double* a, const double* b, double t)
{
    for(int i = 0; i < 3; ++i)
        out[i] = std::fma(b[i] - a[i], t, a[i]);
}

void matCross3d(double* out, const double* w)
{
    // Each source line here is one column, not one row: the first three values are column 0, (0,
    // w2, -w1).
    out[0] = 0.0, out[1] = w[2], out[2] = -w[1];
    out[3] = -w[2], out[4] = 0.0, out[5] = w[0];
    out[6] = w[1], out[7] = -w[0], out[8] = 0.0;
}

void cross3d(double* out, const double* a, const double* b)
{
    // The products go to locals first, so out may be a or b.
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x, out[1] = y, out[2] = z;
}

// Rodrigues' formula: R = I + sin(t) K + (1 - cos(t)) K^2, with K the cross matrix of the unit
// axis. For phi = (0, 0, pi/2), K^2 is diag(-1, -1, 0) and the first column becomes (0, 1, 0), so
// x turns onto y. out is cleared before phi is read again, so the two must not overlap.
void matRot3d(double* out, const double* phi)
{
    const double t2 = phi[0] * phi[0] + phi[1] * phi[1] + phi[2] * phi[2];
    std::memset(out, 0, 9 * sizeof(double));
    out[0] = out[4] = out[8] = 1.0;
    // Returning here also keeps a zero vector from being divided by its own length below.
    if(t2 <= EPS_SQ)
        return;
    const double t    = std::sqrt(t2);
    const double u[3] = {phi[0] / t, phi[1] / t, phi[2] / t};
    double       k[9], k2[9];
    matCross3d(k, u);
    matMul3d(k2, k, k);
    const double s = std::sin(t), c = 1.0 - std::cos(t);
    for(int i = 0; i < 9; ++i)
        out[i] += s * k[i] + c * k2[i];
}

namespace {

// One step towards the nearest orthonormal matrix, without a square root or an inverse. The
// remaining error shrinks roughly with the square of the old one: for C = 1.01 I, S is 1.5 - 0.5 *
// 1.0201 = 0.98995 and the new scale is 0.99985. It needs a matrix that is already close to
// orthonormal.
void normalizeStep(double* c)
{
    // S = 1.5 I - 0.5 C C^T, then C <- S C.
    double ct[9];
    matMulTrans3d(ct, c, c);
    double s[9];
    for(int i = 0; i < 9; ++i)
        s[i] = -0.5 * ct[i];
    s[0] += 1.5, s[4] += 1.5, s[8] += 1.5;
    double out[9];
    matMul3d(out, s, c);
    std::memcpy(c, out, sizeof out);
}

double dot3(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Accepts a matrix whose columns have unit length, of which at least one pair is perpendicular,
// and whose remaining column matches the cross product of that pair. Together these make a
// right-handed rotation; a reflection has a triple product near -1 and fails.
bool converged(const double* c)
{
    const double* col[3] = {c, c + 3, c + 6};
    for(int k = 0; k < 3; ++k)
    {
        const double e = dot3(col[k], col[k]) - 1.0;
        // Compares squares, so the tolerance on the squared length is 2^-23, about 1.2e-7. The
        // negated form makes a NaN fail, where a plain greater-than test would let it pass.
        if(!(e * e <= EPS_SQ))
            return false;
    }
    static const int pairs[3][3] = {{1, 2, 0}, {0, 2, 1}, {0, 1, 2}};
    // Triple products and crosses in the order col1 x col2 / col0, col2 x col0 / col1, col0 x col1 / col2.
    static const int cross[3][3] = {{1, 2, 0}, {2, 0, 1}, {0, 1, 2}};
    for(int p = 0; p < 3; ++p)
    {
        const double d = dot3(col[pairs[p][0]], col[pairs[p][1]]);
        // A pair that is not perpendicular only rules out this choice of pair; the next one is
        // still tried.
        if(!(d * d <= EPS_SQ))
            continue;
        double x[3];
        cross3d(x, col[cross[p][0]], col[cross[p][1]]);
        const double det = dot3(col[cross[p][2]], x);
        if((det - 1.0) * (det - 1.0) <= EPS_SQ)
            return true;
        const double diff[3] = {x[0] - col[cross[p][2]][0], x[1] - col[cross[p][2]][1], x[2] - col[cross[p][2]][2]};
        const double n2      = dot3(diff, diff);
        // n2 is already a squared distance, so this admits a gap of up to about 3.5e-4 between the
        // cross product and the column.
        if(n2 * n2 <= EPS_SQ)
            return true;
    }
    return false;
}

} // namespace

// With iterate off the result is true without any test, so only an iterating call tells something
// about the matrix.
bool ekf_mat_normalize(double* c, bool single_step, bool iterate)
{
    if(single_step)
        normalizeStep(c);
    if(!iterate)
        return true;
    // The test comes before the step, so a matrix that already passes is left bit for bit as it
    // was. A reflection stays a reflection under the step and uses up all rounds.
    for(int n = 0; n < EKF_NORMALIZE_MAX_STEPS; ++n)
    {
        if(converged(c))
            return true;
        normalizeStep(c);
    }
    return converged(c);
}

// Closed-form solution, so there is no iteration count or start value to choose. On the equator at
// p = (6378137, 0, 0), z = 0 makes F and P zero and Q one; r0 is then the equatorial radius, b2 /
// (a * V) is one and the height is zero up to rounding. The angles leave in degrees, while the
// other earth functions here take radians.
void ekf_ecef2llh(double* llh, const double* p)
{
    const double a = 6378137.0, b2 = 40408299984087.055, e2 = 0.00669437999014, ome2 = 0.99330562000986,
                 ep2 = 0.00673949674228;
    const double x = p[0], y = p[1], z = p[2];
    const double r  = std::sqrt(x * x + y * y);
    const double F  = 2182048199140700.8 * z * z;
    const double G  = r * r + ome2 * z * z - 1823091258.4542913;
    const double c  = 4.4814723452386825e-05 * F * r * r / (G * G * G);
    const double s  = std::cbrt(1.0 + c + std::sqrt(c * c + 2.0 * c));
    const double k  = s + 1.0 / s + 1.0;
    const double P  = F / (3.0 * k * k * G * G);
    const double Q  = std::sqrt(1.0 + 8.962944690477365e-05 * P);
    const double r0 = -P * e2 * r / (1.0 + Q) +
                      std::sqrt(20340315795384.5 * (1.0 + 1.0 / Q) - ome2 * P * z * z / (Q * (1.0 + Q)) -
                                0.5 * P * r * r);
    const double t  = r - e2 * r0;
    const double U  = std::sqrt(t * t + z * z);
    const double V  = std::sqrt(t * t + ome2 * z * z);
    const double z0 = b2 * z / (a * V);
    // r is never negative, so a plain arctangent covers -90 to 90 degrees; longitude needs atan2
    // to tell the quadrants apart.
    llh[0]          = std::atan((z + ep2 * z0) / r) * 180.0 / PI;
    llh[1]          = std::atan2(y, x) * 180.0 / PI;
    llh[2]          = U * (1.0 - b2 / (a * V));
}

double ekf_normal_gravity(double lat)
{
    const double s2 = std::sin(lat) * std::sin(lat);
    return 9.7803253359 * (1.0 + 0.00193185265241 * s2) / std::sqrt(1.0 - 0.00669437999013 * s2);
}

// At latitude and longitude zero, north is (0, 0, 1), east (0, 1, 0) and down (-1, 0, 0), which is
// a quick check for the signs.
void ekf_ecef2ned_matrix(double* m, double lat, double lon)
{
    const double sf = std::sin(lat), cf = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
    // Rows north, east, down, stored column by column.
    const double rows[3][3] = {{-sf * cl, -sf * sl, cf}, {-sl, cl, 0.0}, {-cf * cl, -cf * sl, -sf}};
    for(int r = 0; r < 3; ++r)
        for(int c = 0; c < 3; ++c)
            m[3 * c + r] = rows[r][c];
}

// Compares surface points, so a purely vertical move does not trigger a refresh. When it returns
// false nothing has been written: the entries that depend on velocity, dt and the two flags also
// keep the values of the last refresh.
bool ekf_estimate_const_update_ecef_ground(ekf_estimate_const_t& kr, double threshold, const double* pos,
                                           const double* vel, double dt, bool gravity, bool earth_rotation)
{
    double* k = kr.values;
    double  llh[3];
    ekf_ecef2llh(llh, pos);
    const double lat = llh[0] * PI / 180.0, lon = llh[1] * PI / 180.0, h = llh[2];
    const double sf = std::sin(lat), cf = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
    const double n0 = 6378137.0 / std::sqrt(1.0 - 0.00669437999014 * sf * sf);
    const double g0[3] = {n0 * cf * cl, n0 * cf * sl, n0 * 0.99330562000986 * sf};
    const double d[3]  = {g0[0] - k[K_GROUND], g0[1] - k[K_GROUND + 1], g0[2] - k[K_GROUND + 2]};
    // The threshold is a squared distance: with 100, a move of 9 m gives 81 and keeps the record,
    // while 10 m refreshes it.
    if(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] < threshold)
        return false;
    std::memcpy(k + K_GROUND, g0, sizeof g0);
    k[K_LAT] = lat, k[K_COSLAT] = cf, k[K_SINLAT] = sf;
    k[K_LON] = lon, k[K_COSLON] = cl, k[K_SINLON] = sl;
    const double w  = 1.0 - 0.006694379990141317 * sf * sf;
    const double N  = 6378137.0 / std::sqrt(w);
    // N is the radius of curvature across the meridian and M the one along it, so east speed is
    // divided by N + h and north speed by M + h below.
    const double M  = 0.9933056200098587 * N / w;
    k[K_N]          = N;
    k[K_M]          = M;
    const double gm = ekf_normal_gravity(lat);
    k[K_GAMMA]      = gm;
    const double we = 7.292115e-5;
    k[K_WE]         = we;
    k[K_WE_DT]      = we * dt;
    // The flag clears only the rate and angle vectors; K_WE and K_WE_DT keep the real rate.
    // Gravity is treated alike: K_GAMMA holds the value even when the gravity vectors are zero.
    const double e  = earth_rotation ? 1.0 : 0.0;
    k[K_EARTH_RATE] = k[K_EARTH_RATE + 1] = 0.0;
    k[K_EARTH_RATE + 2]                   = e * we;
    k[K_EARTH_ANGLE] = k[K_EARTH_ANGLE + 1] = 0.0;
    k[K_EARTH_ANGLE + 2]                    = e * we * dt;
    k[K_EARTH_ANGLE_NED]                    = e * we * dt * cf;
    k[K_EARTH_ANGLE_NED + 1]                = 0.0;
    k[K_EARTH_ANGLE_NED + 2]                = -e * we * dt * sf;
    // Has to come before the transpose, the gravity vector and the north speed, which all read
    // this matrix back from the record.
    ekf_ecef2ned_matrix(k + K_ECEF2NED, lat, lon);
    for(int r = 0; r < 3; ++r)
        for(int c = 0; c < 3; ++c)
            k[K_NED2ECEF + 3 * c + r] = k[K_ECEF2NED + 3 * r + c];
    const double g = gravity ? gm : 0.0;
    // Down is the third row of the ECEF-to-NED matrix.
    for(int i = 0; i < 3; ++i)
        k[K_GRAVITY + i] = g * k[K_ECEF2NED + 3 * i + 2];
    k[K_GRAVITY_NED] = k[K_GRAVITY_NED + 1] = 0.0;
    k[K_GRAVITY_NED + 2]                    = g;
    const double vE = -sl * vel[0] + cl * vel[1];
    const double vN = k[K_ECEF2NED] * vel[0] + k[K_ECEF2NED + 3] * vel[1] + k[K_ECEF2NED + 6] * vel[2];
    k[K_TRANSPORT]     = vE / (N + h);
    k[K_TRANSPORT + 1] = -vN / (M + h);
    // The tangent here and the division by the cosine in K_LON_RATE grow without bound towards the
    // poles.
    k[K_TRANSPORT + 2] = -vE * std::tan(lat) / (N + h);
    k[K_LON_RATE]      = vE / ((N + h) * cf);
    k[K_LAT_RATE]      = vN / (M + h);
    return true;
}

// The raw increments are only read, so the step can be repeated on one record after the biases
// change. With derived off, the attitude copy and the rotated products keep their old contents.
// The interval must have a length other than zero, since dt is a divisor.
void AntCalSampleMinorCycleUpdateInterval(AntCalSampleMinorCycle::AntCalInterval& iv, const AntCalSampleTime& time,
                                          const AntCalSampleMinorCycle::AntCalState& st, const AntCalSampleSensor*,
                                          bool acc_bias, bool gyr_bias, bool derived)
{
    double*       v  = iv.values;
    const double* s  = st.values;
    const double  dt = time.time_end - time.time_begin;
    for(int i = 0; i < 3; ++i)
    {
        // Standard gravity scales the raw increment to m/s. A raw 0.01 becomes 0.0980665; a bias
        // of 0.02 over dt = 0.01 takes off 0.0002, leaving 0.0978665 and a mean force of 9.78665.
        v[I_DV + i]  = 9.80665 * v[I_DV_RAW + i];
        v[I_DTH + i] = v[I_DTH_RAW + i];
        if(acc_bias)
            v[I_DV + i] = std::fma(-s[S_BA + i], dt, v[I_DV + i]);
        if(gyr_bias)
            v[I_DTH + i] = std::fma(-s[S_BG + i], dt, v[I_DTH + i]);
        v[I_FORCE + i] = v[I_DV + i] / dt;
        v[I_RATE + i]  = v[I_DTH + i] / dt;
    }
    if(!derived)
        return;
    for(int i = 0; i < 3; ++i)
        v[I_VDT + i] = s[S_VEL + i] * dt;
    // The integration steps get the attitude from this copy, not from the state, so it belongs to
    // the same interval as the increments.
    std::memcpy(v + I_C, s + S_C, 9 * sizeof(double));
    for(int i = 0; i < 9; ++i)
        v[I_CDT + i] = s[S_C + i] * dt;
    // The velocity increment is sensed while the body turns through the
    // angle increment: turned with the attitude at the start of the interval
    // it would lag the force by half an interval (a lever-arm bias of the
    // speed times that half interval in turns). Half the rotation brings it
    // to the interval's middle.
    double dv_mid[3];
    cross3d(dv_mid, v + I_DTH, v + I_DV);
    // For an angle of 0.02 about z and an increment of (0.1, 0, 0), the cross product is (0,
    // 0.002, 0) and the result (0.1, 0.001, 0), which is a turn by 0.01.
    for(int i = 0; i < 3; ++i)
        dv_mid[i] = std::fma(0.5, dv_mid[i], v[I_DV + i]);
    matMulV3d(v + I_CDV, s + S_C, dv_mid);
    matMulV3d(v + I_CDTH, s + S_C, v + I_DTH);
}

// Position is the body position plus C a, velocity the body velocity plus C (w x a), with w in
// body axes. Body position, velocity and attitude must be up to date first; the lever itself is
// input and stays unchanged.
void AntCalSampleMinorCycleUpdateAntennaStates(AntCalSampleMinorCycle::AntCalState& st, const double* w)
{
    double* s = st.values;
    for(int arm : {S_ARM1, S_ARM2})
    {
        double ca[3], wa[3], cwa[3];
        matMulV3d(ca, s + S_C, s + arm + A_ARM);
        cross3d(wa, w, s + arm + A_ARM);
        matMulV3d(cwa, s + S_C, wa);
        for(int i = 0; i < 3; ++i)
        {
            s[arm + A_POS + i] = s[S_POS + i] + ca[i];
            s[arm + A_VEL + i] = s[S_VEL + i] + cwa[i];
        }
    }
}

// Adds one interval to running totals and never clears them, so each record may be added only
// once.
void AntCalSampleMinorCycleIntegrateBody(AntCalSampleMinorCycle::AntCalIntegral::Body& body,
                                         const AntCalSampleMinorCycle& rec)
{
    double*       b = body.values;
    const double* v = rec.interval.values;
    for(int i = 0; i < 3; ++i)
    {
        b[B_DV + i] += v[I_DV + i];
        b[B_DTH + i] += v[I_DTH + i];
        b[B_CDV + i] += v[I_CDV + i];
        b[B_CDTH + i] += v[I_CDTH + i];
        b[B_VDT + i] += v[I_VDT + i];
    }
    for(int i = 0; i < 9; ++i)
        b[B_CDT + i] += v[I_CDT + i];
    double th[9], w[9], cth[9], cthw[9];
    matCross3d(th, v + I_DTH);
    matCross3d(w, v + I_RATE);
    matMul3d(cth, v + I_C, th);
    matMul3d(cthw, cth, w);
    // These two sums keep C [th x] and C [th x][w x] as whole matrices, with no lever in them.
    matAdd3d(b + B_CTH, b + B_CTH, cth);
    matAdd3d(b + B_CTHW, b + B_CTHW, cthw);
}

// Adds the lever-dependent terms of one interval: C (th x a), C (w x (th x a)), then the matrices
// C dt [a x], C [th x][a x] and C [(th x a) x] at offsets 6, 15 and 24. The lever is built into
// each sum, so totals gathered with one lever do not describe another.
void AntCalSampleMinorCycleIntegrateArm(AntCalSampleMinorCycle::AntCalIntegral::Arm& arm,
                                        const AntCalSampleMinorCycle& rec, const double* a)
{
    double*       s = arm.values;
    const double* v = rec.interval.values;
    double        ta[3], wta[3], x[3], m[9], ax[9], thx[9], tax[9], out[9];
    cross3d(ta, v + I_DTH, a);
    matMulV3d(x, v + I_C, ta);
    for(int i = 0; i < 3; ++i)
        s[i] += x[i];
    cross3d(wta, v + I_RATE, ta);
    matMulV3d(x, v + I_C, wta);
    for(int i = 0; i < 3; ++i)
        s[3 + i] += x[i];
    matCross3d(ax, a);
    matMul3d(out, v + I_CDT, ax);
    matAdd3d(s + 6, s + 6, out);
    matCross3d(thx, v + I_DTH);
    matMul3d(m, v + I_C, thx);
    matMul3d(out, m, ax);
    matAdd3d(s + 15, s + 15, out);
    matCross3d(tax, ta);
    matMul3d(out, v + I_C, tax);
    matAdd3d(s + 24, s + 24, out);
}

void AntCalSampleMinorCycleInterpolateArm(AntCalSampleMinorCycle::AntCalIntegral::Arm& out,
                                          const AntCalSampleMinorCycle::AntCalIntegral::Arm& a,
                                          const AntCalSampleMinorCycle::AntCalIntegral::Arm& b, double t)
{
    for(int i = 0; i < 33; ++i)
        out.values[i] = std::fma(b.values[i] - a.values[i], t, a.values[i]);
}

// Builds the record for a moment inside slot i, at fraction t between the end of the previous slot
// and its own end. Totals and state are blended between both records; an arm whose flag is off is
// left as it was in out.
void AntCalSampleMinorCycleInterpolate(AntCalSampleMinorCycle& out, AntCalSampleTime& out_time,
                                       const AntCalSampleMinorCycle* samples, const AntCalSampleTimeBuffer& ring,
                                       const AntCalSampleTimeBufferInterpolateInfo& info, bool arm1, bool arm2)
{
    const uint64_t i = info.slot;
    // Adding the capacity first keeps the unsigned index from wrapping below zero: slot 0 of 8
    // gives 7.
    const uint64_t k = (i + ring.capacity - 1) % ring.capacity;
    const double   t = info.fraction;
    out_time.time_begin = ring.times[i].time_begin;
    out_time.time_end   = AntCalLerp(ring.times[k].time_end, ring.times[i].time_end, t);
    out_time.time_host  = ring.times[i].time_host;
    const AntCalSampleMinorCycle& a = samples[k];
    const AntCalSampleMinorCycle& b = samples[i];
    // Increments grow from zero within the interval, so they are scaled, not blended: 0.4 at t =
    // 0.25 gives 0.1. Mean force and rate are copied whole, since they do not depend on how much
    // of the interval is used.
    for(int off : {I_DV, I_DTH, I_CDV, I_CDTH})
        for(int j = 0; j < 3; ++j)
            out.interval.values[off + j] = b.interval.values[off + j] * t;
    for(int j = 0; j < 6; ++j)
        out.interval.values[I_FORCE + j] = b.interval.values[I_FORCE + j];
    for(int j = 0; j < 39; ++j)
        out.state.values[j] = std::fma(b.state.values[j] - a.state.values[j], t, a.state.values[j]);
    for(int j = 0; j < 42; ++j)
        out.integral.body.values[j] =
            std::fma(b.integral.body.values[j] - a.integral.body.values[j], t, a.integral.body.values[j]);
    // Blending two rotations element by element shortens the columns. Halfway across a turn of
    // 0.02 rad they shrink to about 0.99995, and one step brings that back to one within about
    // 4e-9, so no iteration is needed.
    ekf_mat_normalize(out.state.values + S_C, true, false);
    if(arm1)
        AntCalSampleMinorCycleInterpolateArm(out.integral.arm[0], a.integral.arm[0], b.integral.arm[0], t);
    if(arm2)
        AntCalSampleMinorCycleInterpolateArm(out.integral.arm[1], a.integral.arm[1], b.integral.arm[1], t);
}

} // namespace AntCal
