// State limits after the measurement update and the Kalman filter reset.
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"

using namespace zk7::major;

// The three index arrays hold 1-based state numbers, three to a block. Each pass clamps the
// estimates of its block to [-L, L] and then bounds their columns of S, so x and S are both
// changed in place.
void lumaris_major_cycle_class::lumaris_major_cycle_limitStates(double* x, double* S, double attitudeLimit,
                                                                double positionLimit, double velocityLimit,
                                                                const uint32_t* epsIndex, const uint32_t* posIndex,
                                                                const uint32_t* velIndex)
{
    const struct {
        const uint32_t* index;
        double          limit;
    } passes[3] = {{epsIndex, attitudeLimit}, {posIndex, positionLimit}, {velIndex, velocityLimit}};
    for (const auto& pass : passes) {
        const double L = pass.limit;
        for (int i = 0; i < 3; ++i) {
            // State numbers count from 1 while x and the columns of S count from 0; an entry of 0
            // would address memory before both arrays.
            const int k = static_cast<int>(pass.index[i]) - 1;
            // NaN takes the lower bound.
            double v = x[k] > -L ? x[k] : -L;
            x[k]     = v < L ? v : L;
            // The standard deviation is bounded too, keeping correlations.
            double*      column = S + k * kStates;
            // With P = S^T S the variance of state k is the squared norm of column k, so P never
            // has to be formed.
            const double sigma  = xnrm2_r46etKaW(column);
            if (sigma > L) {
                // Scaling the column multiplies row and column k of P: with L = 100 and sigma =
                // 200 the factor is 0.5, the variance falls from 40000 to 10000 and each
                // covariance with another state halves. Zeros below the diagonal stay zero, so S
                // remains triangular.
                const double scale = L / sigma;
                for (int r = 0; r < kStates; ++r)
                    column[r] = column[r] * scale;
            }
        }
    }
}

void lumaris_major_cycle_class::lumaris_major_cycle_resetKalmanFilter(double* S, stateInfoBus* stateInfoIo,
                                                                      measInfoBus* measInfoIo,
                                                                      filterStatusBus* filterStatusIo,
                                                                      const worldModelBus* world,
                                                                      const configurationBus* config,
                                                                      const uint32_t* epsIndex)
{
    // Only the diagonal and the attitude block are written below, so old correlations would
    // survive without this clear.
    std::memset(S, 0, sizeof(double) * kStates * kStates);
    for (int i = 0; i < kStates; ++i) {
        stateInfoIo->convergenceWarning[i] = 0;
        stateInfoIo->inflationStdDev[i]    = 0.0;
    }

    // Floor: 74 times the spacing of doubles at the norm of the sigmas.
    const double* sigma = config->initialStateStdDev;
    const double  nu    = xnrm2_r46etKaW(sigma);
    double        minimum;
    // A NaN floor disables the limit: the isnan test in the diagonal loop then passes each sigma
    // through unchanged.
    if (!std::isfinite(nu)) {
        minimum = std::nan("");
    } else if (nu <= 2.2250738585072014e-308) {
        // Below the smallest normal double the spacing is constant at about 4.94e-324, and 74
        // times that is this value.
        minimum = 3.66e-322;
    } else {
        int exponent;
        std::frexp(nu, &exponent);
        // frexp gives nu = m * 2^exponent with m in [0.5, 1). For nu = 100 the exponent is 7, the
        // spacing 2^-46 and the floor about 1.05e-12.
        minimum = 74.0 * std::ldexp(1.0, exponent - 53);
    }
    for (int i = 0; i < kStates; ++i)
        S[i * (kStates + 1)] = (sigma[i] > minimum || std::isnan(minimum)) ? sigma[i] : minimum;

    // The attitude sigmas are given about north, east and down: R^T R =
    // C_en^T M^T M C_en.
    double T[9];
    // Reads the attitude diagonal just stored in S, so it has to follow the loop above.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s = s + at(S, kStates, static_cast<int>(epsIndex[r]) - 1, static_cast<int>(epsIndex[k]) - 1) *
                            world->ecefToNed[k + 3 * c];
            T[r + 3 * c] = s;
        }
    double X[9];
    // T is generally full. Its triangular QR factor has the same R^T R as T^T T, which keeps the
    // covariance while S stays upper triangular.
    qr_Dg3TNkjm(T, X);
    triu_tcG9k6Xk(X);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            at(S, kStates, static_cast<int>(epsIndex[r]) - 1, static_cast<int>(epsIndex[c]) - 1) = X[r + 3 * c];

    measInfoIo->cyclesSinceGnss        = 999;
    measInfoIo->gnssReceiverCounter[0] = 0.0;
    measInfoIo->gnssReceiverCounter[1] = 0.0;
    // A ratio of 1 lies outside both bands tested in setFilterStatus, so these values alone cannot
    // yield condition 1.
    for (double& ratio : measInfoIo->uncertaintyReductionRatio)
        ratio = 1.0;
    filterStatusIo->solutionErrorFlags = 0;
    filterStatusIo->resetIndicator     = 1.0;
}
