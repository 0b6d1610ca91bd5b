// Between-antenna ranges of the dual-antenna entry, with a noise square root
// that couples the channels through the common errors along the local
// vertical and the baseline.
#include <cmath>

#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/aiding_rows.h"
#include "simulations/zk7/filter/mat3.h"

namespace zk7::aiding {

using namespace rows;

// Turns the ranges between two antennas into rows that tie down attitude and both lever arms. The
// entry function widens the deviations in the record itself, so a second call on the same record
// would widen them again, and then hands it on. The residual function samples the state, builds a
// 3x3 square root of the shared error, picks the channels, factors their joint noise and stacks
// one row per channel. Ranges are replaced by residuals, and rejected channels are cleared.
void processGnssDA(MeasurementStack& s, const double* F, double t, const NavSource& nav, const double ecefToNed[9],
                   gnssReceiverMeasurementBus& receiver, const double leverArmCorrection[6],
                   const double leverArms[9], uint8_t enable)
{
    // No heading yet: the baseline direction is unknown.
    if (anyInitStateAtMost(nav.buffer, 1) || enable == 0)
        return;
    for (int k = 0; k < 8; ++k) {
        const double sigma = receiver.range.rangeStdDev[k];
        // Adds 0.25 in the root-sum-square sense: a deviation of 0.1 becomes 0.269.
        receiver.range.rangeStdDev[k] = std::sqrt(sigma * sigma + 0.0625);
    }
    computeDARangeResidual(s, F, t, receiver.range, nav, ecefToNed, leverArms, leverArmCorrection);
}

void computeDARangeResidual(MeasurementStack& s, const double* F, double t, gnssRangeBus& rec, const NavSource& nav,
                            const double ecefToNed[9], const double leverArms[9], const double leverArmCorrection[6])
{
    rec.flags |= kConsidered;
    bool any = false;
    for (int k = 0; k < 8; ++k)
        any = any || rec.channelValid[k] != 0;
    if (!admit(s, t, rec.time, any, 1, true, rec.flags))
        return;
    rec.flags |= kConsidered | kUsed;
    NavSample x;
    sample(nav, rec.time, x);

    double b[3], Cb[3];
    // Vector from antenna 2 to antenna 1 in body axes, with the estimated corrections included.
    for (int i = 0; i < 3; ++i)
        b[i] = (leverArms[i] - leverArms[3 + i]) + (leverArmCorrection[i] - leverArmCorrection[3 + i]);
    m3::apply(x.C, b, Cb);
    const double length = norm_PSKgm69o(b);
    double e[3] = {0.0, 0.0, 0.0}, d[3] = {0.0, 0.0, 0.0};
    // Without a baseline there is no direction to normalise, so both shared errors stay zero.
    if (length > 0.0)
        for (int i = 0; i < 3; ++i) {
            e[i] = 25.0 * Cb[i] / length;
            d[i] = 25.0 * ecefToNed[2 + 3 * i];
        }
    // A tiny diagonal gives the two rank-one updates a nonsingular factor to start from.
    const double c[9] = {1e-12, 0.0, 0.0, 0.0, 1e-12, 0.0, 0.0, 0.0, 1e-12};
    double S1[9], S[9];
    cholupdate_XwLOo2m3(c, d, S1);
    cholupdate_XwLOo2m3(S1, e, S);

    // Admit channels first and factor only those, so the correlations land
    // between the rows the admitted channels actually take.
    int admitted[8];
    int count = 0;
    for (int k = 0; k < 8; ++k) {
        double u[3] = {rec.lineOfSightX[k], rec.lineOfSightY[k], rec.lineOfSightZ[k]};
        const bool sound = std::isfinite(rec.range[k]) && goodSigma(rec.rangeStdDev[k]) && finite(u, 3);
        if (rec.channelValid[k] != 0 && !sound)
            rec.flags |= kInvalidValue;
        // The mark must exceed 4, and the rows promised to earlier channels count against the
        // limit even though s.n has not moved yet.
        if (rec.channelValid[k] <= 4 || !sound || !(s.n + count < kMaxRows)) {
            rec.range[k] = 0.0;
            rec.channelValid[k] = 0;
            continue;
        }
        admitted[count++] = k;
    }
    // An 11 x 8 column-major array: deviations on the upper diagonal, S u in the last three rows.
    // A^T A is then the joint covariance, with Su_i . Su_j between channels i and j, and the
    // triangular factor X is its square root.
    double A[88] = {}, X[88];
    for (int i = 0; i < count; ++i) {
        const int k = admitted[i];
        const double u[3] = {rec.lineOfSightX[k], rec.lineOfSightY[k], rec.lineOfSightZ[k]};
        double Su[3];
        m3::apply(S, u, Su);
        A[i + 11 * i] = rec.rangeStdDev[k];
        for (int j = 0; j < 3; ++j)
            A[8 + j + 11 * i] = Su[j];
    }
    qr_5IqpJ0DQ(A, X);

    const double delta = rec.time - t;
    const uint32_t first = s.n;
    for (int i = 0; i < count; ++i) {
        const int k = admitted[i];
        const double u[3] = {rec.lineOfSightX[k], rec.lineOfSightY[k], rec.lineOfSightZ[k]};
        // The predicted range is the baseline projected on the line of sight.
        const double y = rec.range[k] - (u[0] * Cb[0] + u[1] * Cb[1] + u[2] * Cb[2]);
        double* h = row(s, s.n);
        double att[3], lever[3];
        m3::cross(Cb, u, att);
        m3::applyTransposed(x.C, u, lever);
        for (int j = 0; j < 3; ++j) {
            h[kAtt + j] = att[j];
            h[kLever + j] = lever[j];
            // Moving antenna 2 shortens the baseline where moving antenna 1 lengthens it, so the
            // signs are opposite.
            h[kLever + 3 + j] = -lever[j];
        }
        propagate(h, F, delta);
        s.y[s.n] = y;
        // Copies the upper triangle, shifted by first. This is valid because each admitted channel
        // takes exactly one row, in order.
        for (int j = i; j < count; ++j)
            rs(s, first + i, first + j) = X[i + 11 * j];
        // The row stays in the stack; the flag only reports the misfit.
        if (std::fabs(y) > 30.0 * rec.rangeStdDev[k])
            rec.flags |= kLargeResidual;
        rec.range[k] = y;
        rec.flags |= kUsed;
        s.n += 1;
    }
}

}  // namespace zk7::aiding
