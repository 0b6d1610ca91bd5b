// Single-precision IMU calibration model exported by the ZK7 libraries: it
// inverts nonlinear forward models of the accelerometer, four gyro triads
// and the magnetometer (two Newton or Gauss-Newton steps from zero each) and
// applies linear output corrections. Stateless.
#pragma once

#include "simulations/zk7/kernels/zk7_kernels.h"

class ZK7_API Lumaris_ZK7_IMU_Calibration
{
public:
    Lumaris_ZK7_IMU_Calibration();
    ~Lumaris_ZK7_IMU_Calibration();
    void initialize();

    // Output matrices are row-major 3 x 3. Raw gyro channels are axis-major:
    // x of triads 0..3, then y, then z.
    void step(const float raw_force[3], const float raw_rates[12], const float raw_field[3],
              const float accel_model[30], const float gyro_model[156], const float mag_model[30],
              const float accel_matrix[9], const float accel_bias[3], const float gyro_matrix[9],
              const float gyro_bias[3], const float accel_offset[3], const float gyro_offset[3],
              const float mag_bias[3], const float mag_matrix[9], float force[3], float rate[3], float field[3]);

    // Value of a 10-basis model at x and, when jacobian is not null, its
    // Jacobian (column-major, element 3k + i = d value_i / d x_k).
    static void lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_m_ZK7_accel_model(const float x[3],
                                                                                 const float coefficients[30],
                                                                                 float value[3], float* jacobian);
    // A x = b for column-major 3 x 3 A, partial pivoting; b becomes x.
    static void lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_mldivide(const float A[9], float b[3]);
    // Pivoted Householder QR of a 12 x 3 matrix in place.
    static void lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xgeqp3(float A[36], float tau[3], int jpvt[3]);
    // Scaled norm of the 12 elements from position ix0 (from 1), and of n.
    static float lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2(const float* x, int ix0);
    static float lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2_n(int n, const float* x, int ix0);
    // Position (from 1) of the first element of largest magnitude.
    static int lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_ixamax(int n, const float* x, int ix0);
};
