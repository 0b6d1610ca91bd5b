// Heading from the carrier phases of two antennas: a circular grid of 720
// log-probabilities of 0.5 degrees, propagated with the attitude change of
// each epoch and scored by double-differenced phases of each signal type.
#pragma once

#include <cstdint>

#include "simulations/navmath/navigation_types.h"
#include "simulations/navmath/ring_buffer.h"
#include "simulations/zr7/sampled.h"

class DualAntenna
{
public:
    static constexpr int    kBins     = 720;
    static constexpr int    kMaxDd    = 10;
    static constexpr double kFloor    = -14;
    using Vec3  = vec<double, 3u>;
    using Range = Navigation::DirectedRange;
    using Group = RingBuffer<Range, kMaxDd>;
    using Matrix = double[kMaxDd][kMaxDd];

    double           baseline_sigma_m = 0.005;
    Vec3             baseline;
    double           epoch_baseline_sigma_m = 0.005;
    SO3<double>      rotation_since_epoch;
    Navigation::Time epoch_time;
    Navigation::Attitude epoch_attitude;
    SO3<double>      epoch_rotation;
    double           heading       = 0;
    double           heading_sigma = 0;
    bool             heading_valid = false;
    Navigation::Time last_measurement_time;
    double           log_prob[kBins] = {};
    bool             epoch_pending = false;
    bool             busy          = false;
    int64_t          step_count    = 0;
    int64_t          epoch_count   = 0;
    int64_t          epoch_index   = 0;
    double           ambiguities[kMaxDd] = {};
    // Peak margin of the last estimate; 0 after reset.
    double ratio = 0;

    void step(int64_t time_ns, const Navigation::Attitude& attitude, Vec3 baseline_vehicle, const Vec3& rotation,
              int64_t interval_ns);
    bool execute_major_cycle();
    void compute_heading_estimate();
    Navigation::Sampled<Navigation::Heading> heading_estimate() const;
    // ranges: single differences of one raw epoch, highest satellite first.
    Group compute_double_difference_measurement(Range* const* ranges, uint64_t count, uint8_t signal_id);
    void  reset();

    Vec3        baseline_ned_from_heading(double psi) const;
    static void normalize_log_prob(double (&lp)[kBins]);
    void        quadratic_fit_of_log_prob_at_n(int n, double& h, double& peak, double& sigma) const;
    static void compute_sigma_inv_dd(int m, double x, Range* dd, Range** list, Matrix& W);
    static void qr_with_sort_in_place(double** rows, Range** list, int m);
    static double compute_phase_measurement_error(const Vec3& b, const Matrix& W, const double* D, Range* const* list,
                                                  int m, double* N, double bound);
};
