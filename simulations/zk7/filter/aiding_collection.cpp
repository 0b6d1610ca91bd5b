// Which residual kinds each GNSS receiver contributes, and the order in
// which the measurement update collects every aiding kind and constraint.
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/aiding_rows.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

namespace zk7::aiding {

using namespace rows;

namespace {

// Runs one collection cycle: it clears the stack, lets the GNSS receivers and then the other
// aiding sources append their rows, and adds the motion constraints last. The row count s.n is the
// shared state, and comparing it before and after a call shows whether that call stacked anything.
// The GNSS residual routines overwrite their records with residuals, so values needed as measured,
// such as the speeds and the clock drift, are read beforehand. The cyclesSinceGnss counter links
// the two halves: position or range rows reset it, and the zero-acceleration constraint waits for
// it to grow.
void configuredLeverArms(const configurationBus& config, double leverArms[9])
{
    for (int i = 0; i < 3; ++i) {
        leverArms[i] = config.gnssAntenna1LeverArm[i];
        leverArms[3 + i] = config.gnssAntenna2LeverArm[i];
        leverArms[6 + i] = config.externalAntennaLeverArm[i];
    }
}

// Level 0 accepts a channel with any nonzero mark, level 1 needs a mark of at least 2.
bool anyAbove(const uint8_t* valid, uint8_t level)
{
    for (int k = 0; k < 8; ++k)
        if (valid[k] > level)
            return true;
    return false;
}

// Speed of a receiver's velocity as delivered, or NaN when it has none.
double measuredSpeed(const gnssVelocityBus& v)
{
    // NaN fails every less-than test, so a receiver without velocity cannot report standstill.
    return v.fixType != 0 ? norm_PSKgm69o(v.velocity) : std::nan("");
}

}  // namespace

// Chooses for receiver r, which is 1 or 2, one source of velocity rows and, if it is the primary,
// one source of position rows. The secondary receiver gives only velocity and clock rows, so two
// position solutions are not stacked in one cycle.
void processGnssRcv(MeasurementStack& s, const double* F, double t, const NavSource& nav,
                    gnssReceiverMeasurementBus& receiver, measInfoBus& measInfo, int r, const AidingEstimates& est,
                    const configurationBus& config, bool primary)
{
    // An early return here leaves the receiver's counter and record untouched as well.
    if (anyInitStateAtMost(nav.buffer, 2))
        return;
    double leverArms[9];
    configuredLeverArms(config, leverArms);
    const bool tight = config.gnssCouplingTight != 0, hybrid = config.gnssCouplingHybrid != 0;
    const bool positionEnabled = config.positionMeasurementsEnabled != 0;
    double& counter = measInfo.gnssReceiverCounter[r - 1];
    // Saved now because computeClockDriftResidual replaces the record's drift with its residual,
    // while the clock bias must be carried forward with the measured drift.
    const double drift = receiver.clock.drift;

    // Range rates take precedence over the velocity solution when coupling is on. Their rows
    // already contain the clock drift state, so the separate drift row belongs to the velocity
    // branch alone.
    if (anyAbove(receiver.rangeRate.channelValid, 0) && (tight || hybrid)) {
        computeRangeRateResidual(s, F, t, receiver.rangeRate, nav, leverArms, est, r);
    } else if (receiver.velocity.fixType != 0 && positionEnabled) {
        computeVelocityResidual(s, F, t, receiver.velocity, nav, leverArms, est.leverArm, r);
        if (receiver.clock.valid != 0)
            computeClockDriftResidual(s, t, receiver.clock, est.clockDrift, r);
    }
    // The secondary receiver still advances its counter, so it has a history when it becomes
    // primary.
    if (!primary) {
        if (!positionEnabled)
            return;
        if (receiver.clock.valid != 0)
            computeClockBiasResidual(s, t, receiver.clock, est.clockBias, r, drift);
        counter += 1.0;
        return;
    }
    // GNSS counts as present only when it stacked position or range rows: a
    // receiver without data must not hold off the zero-acceleration aid.
    auto markGnss = [&](uint32_t before) {
        if (s.n > before)
            measInfo.cyclesSinceGnss = 0;
    };
    auto positionPath = [&] {
        const uint32_t before = s.n;
        computePositionResidual(s, F, t, receiver.position, nav, leverArms, est.leverArm, r);
        markGnss(before);
        if (receiver.clock.valid != 0)
            computeClockBiasResidual(s, t, receiver.clock, est.clockBias, r, drift);
        counter += 1.0;
    };
    // The counter has to reach 21 before ranges replace positions, and it advances only on paths
    // that use or skip a position, not on the range path.
    const bool rangesDue = counter > 20.0 && tight && !hybrid;
    // A fix type above 1 wins even when ranges are due, so ranges step in only for a weaker or
    // missing fix, or when positions are disabled.
    if (positionEnabled && (receiver.position.fixType > 1 || !rangesDue)) {
        positionPath();
        return;
    }
    if (!positionEnabled && !rangesDue)
        return;
    const uint32_t before = s.n;
    // With a channel marked above 1, a clock bias row is added after the ranges. With marks of 1
    // only, the branch below stacks the ranges alone.
    if (anyAbove(receiver.range.channelValid, 1)) {
        computeRangeResidual(s, F, t, receiver.range, nav, leverArms, est, r);
        markGnss(before);
        if (receiver.clock.valid != 0)
            computeClockBiasResidual(s, t, receiver.clock, est.clockBias, r, drift);
    } else if (anyAbove(receiver.range.channelValid, 0)) {
        computeRangeResidual(s, F, t, receiver.range, nav, leverArms, est, r);
        markGnss(before);
    } else if (positionEnabled && receiver.position.fixType != 0) {
        // A receiver without raw data keeps its position aiding.
        positionPath();
    }
}

void collectResiduals(MeasurementStack& s, const CollectionInputs& in, aidingMeasurementBus& aiding,
                      measInfoBus& measInfo, double& primaryReceiver)
{
    // Empties all rows and sets s.n to 0, so nothing from the previous cycle remains.
    std::memset(&s, 0, sizeof s);
    const configurationBus& config = *in.config;
    const double* N = in.world->ecefToNed;
    const double t = in.t1;
    const AidingEstimates est = estimatesFrom(*in.comp);
    double leverArms[9];
    configuredLeverArms(config, leverArms);

    // The zero-velocity decision reads the speeds as measured, before the
    // velocity residuals overwrite them.
    const double speed1 = measuredSpeed(aiding.gnssReceiver[0].velocity);
    const double speed2 = measuredSpeed(aiding.gnssReceiver[1].velocity);

    // Any other value of primaryReceiver skips both receivers.
    if (primaryReceiver == 1.0 || primaryReceiver == 2.0) {
        const int current = primaryReceiver == 1.0 ? 0 : 1;
        // Only a strictly higher fix type moves the primary role, so equal receivers do not swap
        // back and forth. With fix types 1 and 2 and receiver 1 as primary, the role goes to
        // receiver 2 before either is processed.
        if (aiding.gnssReceiver[1 - current].position.fixType > aiding.gnssReceiver[current].position.fixType)
            primaryReceiver = current == 0 ? 2.0 : 1.0;
        const int primary = primaryReceiver == 1.0 ? 0 : 1;
        for (int r = 1; r <= 2; ++r)
            processGnssRcv(s, in.F, t, in.nav, aiding.gnssReceiver[r - 1], measInfo, r, est, config,
                           r - 1 == primary);
        aiding.gnssReceiver[1 - primary].position.flags |= 1;
    }
    processGnssDA(s, in.F, t, in.nav, N, aiding.gnssReceiver[2], est.leverArm, leverArms,
                  config.dualAntennaMeasurementsEnabled);

    gnssPositionBus& xp = aiding.externalPosition;
    if (xp.fixType != 0) {
        // Type 2 holds latitude, longitude and height and is rewritten in place as ECEF. The
        // deviations do not carry over axis by axis, so their root mean square goes to all three:
        // (1, 1, 2) becomes 1.414 each.
        if (xp.fixType == 2) {
            double ecef[3];
            llh2ecef_jSDPPtxT(xp.position[0], xp.position[1], xp.position[2], ecef);
            const double sigma = norm_PSKgm69o(xp.positionStdDev) / 1.7320508075688772;
            for (int i = 0; i < 3; ++i) {
                xp.position[i] = ecef[i];
                xp.positionStdDev[i] = sigma;
            }
        }
        if (config.positionMeasurementsEnabled != 0)
            computePositionResidual(s, in.F, t, xp, in.nav, leverArms, est.leverArm, 3);
    }
    gnssVelocityBus& xv = aiding.externalVelocity;
    if (xv.fixType != 0) {
        // Type 2 velocity is in local north-east-down axes; the transposed ecefToNed turns it to
        // ECEF, with the deviations averaged as for the position.
        if (xv.fixType == 2) {
            double ecef[3];
            m3::applyTransposed(N, xv.velocity, ecef);
            const double sigma = norm_PSKgm69o(xv.velocityStdDev) / 1.7320508075688772;
            for (int i = 0; i < 3; ++i) {
                xv.velocity[i] = ecef[i];
                xv.velocityStdDev[i] = sigma;
            }
        }
        if (config.positionMeasurementsEnabled != 0)
            computeVelocityResidual(s, in.F, t, xv, in.nav, leverArms, est.leverArm, 3);
    }
    if (config.headingMeasurementsEnabled != 0)
        computeHeadingResidual(s, in.F, t, aiding.heading, in.nav, N);
    if (config.pressureMeasurementsEnabled != 0)
        computePressureAltResidual(s, in.F, t, in.nav, N, aiding.pressure, est.pressureBias);
    if (config.speedMeasurementsEnabled != 0)
        computeForwardSpeedResid(s, in.F, t, in.nav, aiding.forwardSpeed, est.misalignment, est.odometerScale,
                                 config.odometerLeverArm);
    if (config.magnetometerMeasurementsEnabled != 0)
        computeMagneticFieldResidual(s, in.F, t, aiding.magnetometer, in.nav, N, in.world->magneticDeclination);

    bool zeroVelocity = false;
    // One slow receiver is enough, and a missing speed is NaN and does not count.
    if (config.zuptEnable != 0)
        zeroVelocity = speed1 < config.zuptThreshold || speed2 < config.zuptThreshold;

    // The counter is raised at the end of each cycle, so this first runs in the eleventh cycle
    // after the last one with GNSS rows. Both rows must fit, as the routine itself does not check
    // for room.
    if (measInfo.cyclesSinceGnss > 10 && config.vertGyroEnabled != 0 && roomFor(s.n, 2) && in.interval != nullptr)
        computeZeroAccelResidual(s, in.F, t, *in.interval, in.world->gravityEcef, N);
    if (config.wheeledVehicleEnable != 0 && roomFor(s.n, 2))
        computeWheeledVehicleVelocityConstraint(s, t, in.nav, est.misalignment, config.vehicleReferencePoint);
    if (zeroVelocity && roomFor(s.n, 3))
        computeZeroVelocityConstraint(s, t, in.nav);
    if (config.angularZuptEnable != 0 && roomFor(s.n, 3))
        computeAngularRateZuptConstraint(s, t, in.nav, config.angularZuptThreshold);
    // Stops at the maximum: wrapping to 0 would look like fresh GNSS data.
    if (measInfo.cyclesSinceGnss != UINT32_MAX)
        measInfo.cyclesSinceGnss += 1;
}

}  // namespace zk7::aiding
