// Attitude and geodesy helpers and the integer ambiguity search of the ZK7
// filter, exported by the ZK7 simulation libraries under these names (C
// linkage). 3 x 3 and 8 x 8 matrices are column-major; quaternions scalar
// first; latitude and longitude in radians out of ecef2llh, degrees into
// llh2ecef.
#pragma once

#include "simulations/zk7/kernels/zk7_kernels.h"

extern "C" {

// Rotation vector <-> body-to-navigation matrix; the second re-orthonormalises
// R in place first.
ZK7_API void axis_angle_to_matrix_LWMKlBbk(const double v[3], double R[9]);
ZK7_API void matrix_to_axis_angle_ZeUsuXe2(double R[9], double v[3]);
ZK7_API void matrix_to_quaternion_inv_n8OEbxgf(const double R[9], double q[4]);
ZK7_API void matrix_to_rpy_L2Y4fjxT(const double R[9], double rpy[3]);

// WGS-84 ECEF <-> geodetic.
ZK7_API void ecef2llh_e3FUK1I2(const double ecef[3], double* lat, double* lon, double* height);
ZK7_API void ecef2llh_ZlVsTQzp(const double ecef[3], double* lat, double* lon, double* height);
ZK7_API void ecef2llh_rQ3M1gTq(const double ecef[3], double* lat, double* lon, double* height);
ZK7_API void llh2ecef_jSDPPtxT(double lat_deg, double lon_deg, double height, double ecef[3]);

// Plane rotation: c a + s b = r, c b - s a = 0, c >= 0.
ZK7_API void rotate_NfkehzUq(double a, double b, double* c, double* s, double* r);

// Quadratic through (0, y0), (t1, y1), (t2, y2) evaluated at t.
ZK7_API double quadratic_extrap_5I1DUM1S(double t, double t1, double t2, double y0, double y1, double y2);
ZK7_API double quadratic_extrap_qMhHf1jh(double t, double t1, double t2, double y0, double y1, double y2);

// Integer lattice reduction of an 8 x 8 factor A: A Z = Q D L with Z
// unimodular, D diagonal, L unit upper triangular.
ZK7_API void reduceMatrix_cRiv6lZm(const double A[64], double D[64], double L[64], double Z[64], double* passes);
ZK7_API void reduceMatrix_9fQ3NHE1(const double A[64], double D[64], double L[64], double Z[64], double* passes);
ZK7_API void reduceMatrix_YzVQ917h(const double A[64], double D[64], double L[64], double Z[64], double* passes);

// The three integer vectors closest to a in the metric ||W (z - Z^T a)||^2,
// transformed back; false when the search could not run or finish.
ZK7_API bool integerSearch4_0gP3jIKI(const double D[64], const double Z[64], const double W[64], const double a[8],
                                     double candidates[24], double chi2[3]);
ZK7_API bool integerSearch4_PTl0eBYv(const double D[64], const double Z[64], const double W[64], const double a[8],
                                     double candidates[24], double chi2[3]);

// Leave-one-out rejection of one outlying measurement of an eight-row fit.
ZK7_API void partitionRow_mhvkR8sE(double y[8], double A[64], double B[64], double k, double rotations[16]);
ZK7_API void partitionRow_Ytg1ix73(double y[8], double A[64], double B[64], double k, double rotations[16]);
ZK7_API double singleOutlierRejection_QEJmUQXz(double y[8], double Q[64], double R[64]);
ZK7_API double singleOutlierRejection_tW4q2NOy(double y[8], double Q[64], double R[64]);

}  // extern "C"
