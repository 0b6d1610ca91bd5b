// Navigation arithmetic of the calibration engine: 3x3 matrices stored
// column by column (row r, column c at 3c + r), attitude re-orthonormalisation,
// ECEF to geodetic, the earth-constant record and the operations on one
// minor-cycle record. Pure computations on caller storage; nothing allocates.
#pragma once

#include <cstdint>

#include "antcal/ant_lever_cal_buffers.h"

namespace AntCal {

// Earth constants of the current area, refreshed after the position moved.
struct ekf_estimate_const_t
{
    double values[55];
};

// Offsets into the records' value arrays.
namespace nav {
enum Interval : int
{
    I_DV_RAW = 0, I_DTH_RAW = 3, I_DV = 6, I_DTH = 9, I_CDV = 12, I_CDTH = 15, I_FORCE = 18, I_RATE = 21,
    I_C = 24, I_CDT = 33, I_VDT = 42
};
enum State : int
{
    S_POS = 0, S_VEL = 3, S_C = 6, S_BA = 15, S_BG = 18, S_ARM1 = 21, S_ARM2 = 30
};
enum Arm : int
{
    A_ARM = 0, A_POS = 3, A_VEL = 6
};
enum Body : int
{
    B_DV = 0, B_DTH = 3, B_CDV = 6, B_CDTH = 9, B_VDT = 12, B_CDT = 15, B_CTH = 24, B_CTHW = 33
};
enum Const : int
{
    K_GRAVITY = 0, K_GRAVITY_NED = 3, K_EARTH_ANGLE = 6, K_EARTH_RATE = 9, K_EARTH_ANGLE_NED = 12,
    K_TRANSPORT = 15, K_GAMMA = 18, K_WE_DT = 19, K_WE = 20, K_GROUND = 24, K_ECEF2NED = 27, K_NED2ECEF = 36,
    K_LAT = 45, K_COSLAT = 46, K_SINLAT = 47, K_LON_RATE = 48, K_N = 49, K_LON = 50, K_COSLON = 51,
    K_SINLON = 52, K_LAT_RATE = 53, K_M = 54
};
constexpr double EPS_SQ = 1.4210854715202004e-14; // 2^-46
constexpr double PI     = 3.141592653589793;
} // namespace nav

void matAdd3d(double* out, const double* a, const double* b);
void matMul3d(double* out, const double* a, const double* b);
void matMulTrans3d(double* out, const double* a, const double* b);
void matMulV3d(double* out, const double* a, const double* v);
void vecLerp3d(double* out, const double* a, const double* b, double t);

// [w x] in the column layout.
void matCross3d(double* out, const double* w);
void cross3d(double* out, const double* a, const double* b);
// Rotation matrix of a rotation vector; the identity for |phi|^2 <= 2^-46.
void matRot3d(double* out, const double* phi);

// One first-order step and/or iteration to convergence. The iteration stops
// after a bounded number of steps, keeping the last matrix (a matrix with a
// non-finite element never converges). Returns whether it converged.
bool ekf_mat_normalize(double* c, bool single_step, bool iterate);
constexpr int EKF_NORMALIZE_MAX_STEPS = 64;

// Latitude and longitude in degrees, ellipsoidal height in metres (WGS-84).
void ekf_ecef2llh(double* llh, const double* ecef);

// Refreshes the record when the ground point moved by at least sqrt(threshold).
// Returns whether it refreshed.
bool ekf_estimate_const_update_ecef_ground(ekf_estimate_const_t& k, double threshold, const double* pos,
                                           const double* vel, double dt, bool gravity, bool earth_rotation);

// WGS-84 normal gravity at a latitude (radians).
double ekf_normal_gravity(double latitude);
// ECEF-to-NED rotation (rows north, east, down), column layout.
void ekf_ecef2ned_matrix(double* out, double latitude, double longitude);

void AntCalSampleMinorCycleUpdateInterval(AntCalSampleMinorCycle::AntCalInterval& interval,
                                          const AntCalSampleTime& time,
                                          const AntCalSampleMinorCycle::AntCalState& state,
                                          const AntCalSampleSensor* sensor, bool acc_bias, bool gyr_bias,
                                          bool derived);
void AntCalSampleMinorCycleUpdateAntennaStates(AntCalSampleMinorCycle::AntCalState& state, const double* rate);
void AntCalSampleMinorCycleIntegrateBody(AntCalSampleMinorCycle::AntCalIntegral::Body& body,
                                         const AntCalSampleMinorCycle& record);
void AntCalSampleMinorCycleIntegrateArm(AntCalSampleMinorCycle::AntCalIntegral::Arm& arm,
                                        const AntCalSampleMinorCycle& record, const double* lever);
void AntCalSampleMinorCycleInterpolateArm(AntCalSampleMinorCycle::AntCalIntegral::Arm& out,
                                          const AntCalSampleMinorCycle::AntCalIntegral::Arm& a,
                                          const AntCalSampleMinorCycle::AntCalIntegral::Arm& b, double t);
void AntCalSampleMinorCycleInterpolate(AntCalSampleMinorCycle& out, AntCalSampleTime& out_time,
                                       const AntCalSampleMinorCycle* samples, const AntCalSampleTimeBuffer& ring,
                                       const AntCalSampleTimeBufferInterpolateInfo& info, bool arm1, bool arm2);

} // namespace AntCal
