// The major cycle's outputs for the minor cycle and the driver: the
// auto-initialisation reference, the instrument compensation with its clock
// wrap, limits and near-limit warnings, and the reference position.
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

using namespace zk7::major;

namespace {

// The compensation is copied to an array of 37 doubles and back, so the element numbers in the
// tables below are offsets in doubles and depend on the record's field order.
static_assert(sizeof(instrumentCompensationBus) == 37 * sizeof(double), "one term per error state");

// Compensation terms fed by the error state, as element ranges of the record
// and the error state / limit element of their first term.
struct FedTerms {
    // States are counted from 0 here, unlike in the index tables: state 9 is error-state number
    // 10.
    int first, count, state;
};
// Elements 1 to 6 take states 9 to 14, and elements 15 to 36 take the states of the same number.
// Element 0 and elements 7 to 14 receive no feedback.
constexpr FedTerms FED_TERMS[] = {{1, 6, 9}, {15, 22, 15}};
static_assert(sizeof FED_TERMS / sizeof FED_TERMS[0] == 2, "biases, then clocks to odometer");

// Groups of the near-limit warnings: element ranges with the limit of each
// element at `state` + (element - first).
struct WarningGroup {
    int first, count, state;
};
constexpr WarningGroup IMU_GROUPS[] = {{1, 3, 9}, {4, 3, 12}, {27, 3, 27}, {30, 3, 30}};
static_assert(sizeof IMU_GROUPS / sizeof IMU_GROUPS[0] == 4, "accel, gyro, accel scale, gyro scale");
constexpr WarningGroup ANTENNA_GROUPS[] = {{21, 6, 21}};
static_assert(sizeof ANTENNA_GROUPS / sizeof ANTENNA_GROUPS[0] == 1, "both lever arms");
// The odometer term, and the two misalignment angles against their own
// limits (not the odometer's, which would never warn about a misalignment).
constexpr WarningGroup MOUNTING_GROUPS[] = {{36, 1, 36}, {33, 2, 33}};
static_assert(sizeof MOUNTING_GROUPS / sizeof MOUNTING_GROUPS[0] == 2, "odometer, misalignment");

// Tells whether some term exceeds three quarters of its limit in either direction: with a limit of
// 0.04, 0.031 warns and 0.029 does not. A NaN term or limit fails both comparisons and gives no
// warning.
template <size_t N>
bool nearLimit(const double* terms, const double* limits, const WarningGroup (&groups)[N])
{
    for (const WarningGroup& g : groups)
        for (int k = 0; k < g.count; ++k) {
            const double y = terms[g.first + k];
            const double L = limits[g.state + k];
            if (y > 0.75 * L || y < -0.75 * L)
                return true;
        }
    return false;
}

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

// Chooses one position and velocity source, then at most one heading reference, given as the same
// direction in north-east-down and in body axes. The result is built in a local record, so the
// output is overwritten even when nothing is valid.
void lumaris_major_cycle_class::lumaris_major_cycle_autoInitReference(const navigationSolutionBus* newest,
                                                                      const aidingMeasurementBus* aiding,
                                                                      const configurationBus* config,
                                                                      autoInitBus* autoInit)
{
    autoInitBus local;
    std::memset(&local, 0, sizeof local);

    // Position and velocity: receiver 1, receiver 2, then the external pair.
    const gnssPositionBus* position = nullptr;
    const gnssVelocityBus* velocity = nullptr;
    // Both fixes must be valid at the same source, so a position is not paired with the velocity
    // of another receiver.
    for (int r = 0; r < 2 && !position; ++r)
        if (aiding->gnssReceiver[r].position.fixType != 0 && aiding->gnssReceiver[r].velocity.fixType != 0) {
            position = &aiding->gnssReceiver[r].position;
            velocity = &aiding->gnssReceiver[r].velocity;
        }
    if (!position && aiding->externalPosition.fixType != 0 && aiding->externalVelocity.fixType != 0) {
        position = &aiding->externalPosition;
        velocity = &aiding->externalVelocity;
    }
    if (position) {
        std::memcpy(local.positionEcef, position->position, sizeof local.positionEcef);
        std::memcpy(local.velocityEcef, velocity->velocity, sizeof local.velocityEcef);
        local.positionValid = 1;
    }

    // A heading reference needs an active newest solution and a non-zero filter state; otherwise
    // just the position and velocity are passed on.
    if (newest->active != 0 && filterStatus.filterState != 0) {
        double lat, lon, height;
        ecef2llh_e3FUK1I2(local.positionEcef, &lat, &lon, &height);
        double C[9], M[9];
        zk7::m3::nedToEcef(lat * 180.0 / M_PI, lon * 180.0 / M_PI, M);
        // The transpose turns the matrix into Earth-fixed to north-east-down, for instance C[5] =
        // M[7]. Its third row, C[2], C[5] and C[8], is then the down axis in Earth-fixed
        // components, which the magnetometer branch uses.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                C[r + 3 * c] = M[c + 3 * r];
        // Bits 1, 2 and 4 enable the antenna baseline, the velocity and the magnetometer, tried in
        // that order. With a selector of 7 the magnetometer gets its turn only if the conditions
        // of the other two fail.
        const uint8_t sel = config->headingAlignmentSelector;
        const gnssPositionBus& baseline = aiding->gnssReceiver[2].position;
        const double speed = norm3(local.velocityEcef);
        if ((sel & 1) != 0 && baseline.fixType == 3) {
            double m[3], body[3];
            const double length = norm3(baseline.position);
            for (int k = 0; k < 3; ++k) {
                m[k]    = baseline.position[k] / length;
                // The body vector runs from antenna 2 to antenna 1, so the measured baseline has
                // to point the same way; swapping one of them would turn the heading by 180
                // degrees.
                body[k] = config->gnssAntenna1LeverArm[k] - config->gnssAntenna2LeverArm[k];
            }
            const double bodyLength = norm3(body);
            zk7::m3::apply(C, m, local.headingReferenceNed);
            for (int k = 0; k < 3; ++k)
                local.headingReferenceBody[k] = body[k] / bodyLength;
            local.headingReferenceValid = 1;
        } else if ((sel & 2) != 0 && speed >= 4.0) {
            // The direction of travel is paired with the body x axis, which assumes forward motion
            // without sideslip. Without a chosen source the velocity is zero and this branch is
            // not reached.
            double v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = local.velocityEcef[k] / speed;
            zk7::m3::apply(C, v, local.headingReferenceNed);
            local.headingReferenceBody[0] = 1.0;
            local.headingReferenceValid   = speed > 4.0 ? 1 : 0;
        } else if ((sel & 4) != 0 && (local.positionValid != 0 || config->userDeclinationEnabled != 0) &&
                   aiding->magnetometer.valid != 0) {
            const double down[3] = {C[2], C[5], C[8]};
            double       u[3], e[3];
            zk7::m3::applyTransposed(newest->bodyToEcef, down, u);
            // Down crossed with the field points to magnetic east, and the vertical part of the
            // field drops out. The body attitude supplies the down direction here.
            zk7::m3::cross(u, aiding->magnetometer.field, e);
            const double length = norm3(e);
            // The length is the horizontal part of the field. A field of length 1 tilted 1 degree
            // from the vertical gives about 0.017 and is rejected, because its direction would be
            // mostly noise.
            if (length > 0.02) {
                double s = worldModel.magneticDeclination, c = worldModel.magneticDeclination;
                sind_qM6CUUWM(&s);
                cosd_UVVlKP5g(&c);
                for (int k = 0; k < 3; ++k)
                    local.headingReferenceBody[k] = e[k] / length;
                // Magnetic east is true east turned by the declination: 10 degrees give about
                // (-0.174, 0.985, 0).
                local.headingReferenceNed[0] = -s;
                local.headingReferenceNed[1] = c;
                local.headingReferenceNed[2] = 0.0;
                local.headingReferenceValid  = 1;
            }
        }
    }
    *autoInit = local;
}

// The order matters: a reset clears old terms first, the clocks are then advanced, the error state
// is added and limited, and the warnings look at the limited values. The error state is not
// cleared here, so a second call for the same estimate would add it twice.
void lumaris_major_cycle_class::lumaris_major_cycle_updateCompensation(const configurationBus* config, double now,
                                                                       filterStatusBus* filterStatusOut)
{
    instrumentCompensationBus& c = instComp;
    // A reset keeps the inter-system clock biases and the scale factors. The remaining terms,
    // receiver clock bias and drift included, restart from zero.
    if (resetRequest != 0) {
        const instrumentCompensationBus kept = c;
        std::memset(&c, 0, sizeof c);
        std::memcpy(c.interSystemClockBias, kept.interSystemClockBias, sizeof c.interSystemClockBias);
        std::memcpy(c.accelScaleFactor, kept.accelScaleFactor, sizeof c.accelScaleFactor);
        std::memcpy(c.gyroScaleFactor, kept.gyroScaleFactor, sizeof c.gyroScaleFactor);
    }

    // Receiver clocks run on; a bias beyond a millisecond loses one (the
    // receivers steer their clocks in whole milliseconds).
    const double dt = now - lastCompensationTime;
    for (int k = 0; k < 2; ++k) {
        // A bias of 0.00098 s with a drift of 0.0001 over 0.5 s reaches 0.00103 s and is stored as
        // 0.00003 s. At most one millisecond is removed per call.
        double b = c.clockBias[k] + dt * c.clockDrift[k];
        if (b > 0.001)
            b = b - 0.001;
        else if (b < -0.001)
            b = b + 0.001;
        c.clockBias[k] = b;
    }

    // Feedback and limits; a NaN term becomes minus its limit, a NaN limit
    // leaves the term alone.
    double terms[37];
    std::memcpy(terms, &c, sizeof terms);
    const double* limits = config->stateLimit;
    for (const FedTerms& fed : FED_TERMS)
        for (int k = 0; k < fed.count; ++k) {
            const int    e = fed.first + k;
            const double L = limits[fed.state + k];
            // With a limit of 0.5, a sum of 0.6 is stored as 0.5 and a sum of -0.7 as -0.5.
            double       y = terms[e] + errorState[fed.state + k];
            y              = zk7::max_ignoring_nan(y, -L);
            // The NaN test on the limit is needed because y < L is false for a NaN limit, and the
            // NaN itself would then be stored.
            terms[e]       = (y < L || std::isnan(L)) ? y : L;
        }
    std::memcpy(&c, terms, sizeof terms);

    // A term held at a positive limit is above three quarters of it and so warns. The flags are
    // only raised here, so clearing them is left to the caller.
    if (nearLimit(terms, limits, IMU_GROUPS))
        filterStatusOut->imuBiasWarning = 1;
    if (nearLimit(terms, limits, ANTENNA_GROUPS))
        filterStatusOut->antennaLeverArmWarning = 1;
    if (nearLimit(terms, limits, MOUNTING_GROUPS))
        filterStatusOut->mountingTransformWarning = 1;
}

// Sets the reference position in Earth-fixed axes from the configured coordinates or from a
// receiver's base station.
void lumaris_major_cycle_class::lumaris_major_cycle_selectReferencePosition(const aidingMeasurementBus* aiding,
                                                                            const configurationBus* config)
{
    const double* coordinates = config->relativePositionCoordinates;
    switch (config->relativePositionFrame) {
    case 1:
        std::memcpy(referencePosition, coordinates, sizeof referencePosition);
        break;
    case 2: {
        // The sine and cosine helpers overwrite their argument, so each result needs its own copy
        // of the angle. The coordinates are latitude, longitude and height.
        double sl = coordinates[0], cl = coordinates[0], so = coordinates[1], co = coordinates[1];
        sind_qM6CUUWM(&sl);
        cosd_UVVlKP5g(&cl);
        sind_qM6CUUWM(&so);
        cosd_UVVlKP5g(&co);
        // N is the WGS84 prime vertical radius: 6378137 m at the equator, where sl is 0, and about
        // 6399594 m at the poles.
        const double N = 6378137.0 / std::sqrt(1.0 - 0.0066943799901413165 * sl * sl);
        const double h = coordinates[2];
        referencePosition[0] = (N + h) * cl * co;
        referencePosition[1] = (N + h) * cl * so;
        // The factor is one minus the squared eccentricity; at a pole with zero height it gives
        // about 6356752 m, the polar radius.
        referencePosition[2] = (0.9933056200098587 * N + h) * sl;
        break;
    }
    case 0:
        // The first receiver with a non-zero station code wins. If neither has one, the previous
        // reference position stays in force, whereas an unknown frame number sets it to zero.
        for (int r = 0; r < 2; ++r)
            if (aiding->gnssReceiver[r].baseStationCode != 0) {
                std::memcpy(referencePosition, aiding->gnssReceiver[r].baseStationPosition, sizeof referencePosition);
                break;
            }
        break;
    default:
        referencePosition[0] = referencePosition[1] = referencePosition[2] = 0.0;
        break;
    }
}
