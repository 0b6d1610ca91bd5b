// Error-state model and Kalman prediction of the ZK7 major cycle: dynamics F
// from the ring's inertial data, Gauss-Markov decay, square-root covariance
// propagation, re-triangularisation and process noise by plane rotations.
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

using namespace zk7::major;

namespace {

constexpr double kMaxPredictionInterval = 5.0;  // s

// The compensation element each decaying state is tied to, or none.
const double* compensationOf(const instrumentCompensationBus& comp, int state)
{
    if (state >= 9 && state < 12)
        return &comp.accelBias[state - 9];
    if (state >= 12 && state < 15)
        return &comp.gyroBias[state - 12];
    if (state >= 21 && state < 24)
        return &comp.antenna1OffsetCorrection[state - 21];
    if (state >= 24 && state < 27)
        return &comp.antenna2OffsetCorrection[state - 24];
    if (state >= 33 && state < 35)
        return &comp.vehicleMisalignment[state - 33];
    return nullptr;
}

// Rows 7-9 and 1-3 of F from the mean attitude C, specific force f and rate w.
void buildDynamics(const double* C, const double* f, const double* w, double* F)
{
    auto F_ = [F](int r, int c) -> double& { return at(F, kStates, r, c); };
    double fx[9];
    zk7::m3::skew(f, 1.0, fx);
    double Ctf[3], Ctw[3];
    zk7::m3::applyTransposed(C, f, Ctf);
    zk7::m3::applyTransposed(C, w, Ctw);
    for (int r = 0; r < 3; ++r) {
        F_(3 + r, 6 + r) = 1.0;
        for (int c = 0; c < 3; ++c) {
            const double Crc = C[r + 3 * c];
            F_(6 + r, c)      = -fx[r + 3 * c];
            F_(6 + r, 9 + c)  = -Crc;
            F_(r, 12 + c)     = -Crc;
            F_(6 + r, 27 + c) = Crc * Ctf[c];
            F_(r, 30 + c)     = Crc * Ctw[c];
        }
    }
    F_(15, 17) = 1.0;
    F_(16, 18) = 1.0;
}

// Householder reflections from the left make S upper triangular again with a
// non-negative diagonal; P = S^T S is unchanged.
void retriangularise(double* S)
{
    for (int k = 0; k < kStates; ++k) {
        double* col = S + k * kStates;
        double  e   = 0.0;
        for (int i = k + 1; i < kStates; ++i)
            e = e + col[i] * col[i];
        const double a = col[k];
        const double g = a * a + e;
        const double h = std::sqrt(g);
        // a - h, without the cancellation of the direct difference when the
        // column is already nearly triangular.
        const double ah = a > 0.0 ? -e / (a + h) : a - h;
        const double n  = (e + ah * ah) / g;
        if (!(g > 0.0 && n > 0.0))
            continue;
        const double scale = 2.0 / (n * g);
        for (int l = k + 1; l < kStates; ++l) {
            double* other = S + l * kStates;
            double  dot   = ah * other[k];
            for (int i = k + 1; i < kStates; ++i)
                dot = dot + col[i] * other[i];
            const double factor = scale * dot;
            other[k]            = other[k] - ah * factor;
            for (int i = k + 1; i < kStates; ++i)
                other[i] = other[i] - col[i] * factor;
        }
        col[k] = h;
        for (int i = k + 1; i < kStates; ++i)
            col[i] = 0.0;
    }
}

// S^T S += w w^T for w = sigma e_i, by plane rotations against the diagonal.
void addNoise(double* S, int i, double sigma)
{
    double w[kStates] = {};
    w[i]              = sigma;
    // Rows above i meet w = 0 and a non-negative diagonal: a zero rotation.
    for (int l = i; l < kStates; ++l) {
        const double angle = zk7::atan2(w[l], at(S, kStates, l, l));
        const double s     = std::sin(angle);
        const double c     = std::cos(angle);
        for (int m = l; m < kStates; ++m) {
            const double t      = at(S, kStates, l, m);
            at(S, kStates, l, m) = c * t + s * w[m];
            w[m]                = c * w[m] - s * t;
        }
        for (int r = l + 1; r < kStates; ++r)
            at(S, kStates, r, l) = 0.0;
    }
}

}  // namespace

void lumaris_major_cycle_class::lumaris_major_cycle_kalmanPredictionStep(
    double* x, double* S, double t0, double t1, const navigationSolutionBus* ring, const worldModelBus* world,
    const instrumentCompensationBus* comp, const double* q, const double* L, const uint8_t* enabled, double* F)
{
    static constexpr double f_deltaTheta[3]    = {0.0, 0.0, 0.0};
    static constexpr double f_deltaVelocity[3] = {0.0, 0.0, 0.0};

    for (int i = 0; i < kStates; ++i)
        x[i] = 0.0;
    double midTime, dTheta[3], dV[3], u, A[9];
    lumaris_major_cycle_computeInertialDataFromBuffer(t0, t1, ring, kRingLength, 0.0, f_deltaTheta, f_deltaVelocity,
                                                      0.0, &midTime, dTheta, dV, &u, A);
    std::memset(F, 0, sizeof(double) * kStates * kStates);
    if (u > 0.0) {
        double C[9], f[3], w[3];
        for (int k = 0; k < 9; ++k)
            C[k] = A[k] / u;
        for (int c = 0; c < 3; ++c) {
            f[c] = dV[c] / u - world->gravityEcef[c];
            w[c] = dTheta[c] / u;
        }
        buildDynamics(C, f, w, F);
    }

    double dt = t1 - t0;
    if (dt > kMaxPredictionInterval)
        dt = kMaxPredictionInterval;
    if (dt < 0.0) {
        std::memset(F, 0, sizeof(double) * kStates * kStates);
        return;
    }

    // Disabled states are decoupled; every state decays towards zero.
    double beta[kStates];
    const double rootDt = std::sqrt(dt);
    for (int i = 0; i < kStates; ++i) {
        if (enabled[i] == 0)
            for (int k = 0; k < kStates; ++k)
                at(F, kStates, i, k) = at(F, kStates, k, i) = 0.0;
        beta[i] = L[i] * rootDt > 0.0 ? 0.5 * q[i] / (L[i] * rootDt) : 0.0;
    }

    // The estimate was fed back, so only the decay of the accumulated
    // compensation remains; a non-finite row of F still shows in x.
    for (int i = 0; i < kStates; ++i) {
        double Fx = 0.0;
        for (int k = 0; k < kStates; ++k)
            Fx = Fx + at(F, kStates, i, k) * 0.0;
        const double* c = compensationOf(*comp, i);
        const double  d = c ? *c * beta[i] * dt : 0.0;
        x[i]            = x[i] + dt * 0.0 * Fx - d;
    }

    // S := S Phi^T with Phi = I + dt (F - diag(beta)), row by row.
    for (int j = 0; j < kStates; ++j) {
        double row[kStates];
        for (int c = 0; c < kStates; ++c) {
            double sum = 0.0;
            for (int l = 0; l < kStates; ++l)
                sum = sum + at(S, kStates, j, l) * at(F, kStates, c, l);
            row[c] = at(S, kStates, j, c) + dt * sum - dt * beta[c] * at(S, kStates, j, c);
        }
        for (int c = 0; c < kStates; ++c)
            at(S, kStates, j, c) = row[c];
    }
    retriangularise(S);
    for (int i = 0; i < kStates; ++i)
        if (enabled[i] != 0)
            addNoise(S, i, q[i] * rootDt);
}
