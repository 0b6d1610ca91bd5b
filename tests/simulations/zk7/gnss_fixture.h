// Shared pieces of the ZK7 GNSS tests: the numpy peer of the published
// models and a few broadcast ephemerides.
#pragma once

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "simulations/navmath/peer.h"
#include "simulations/zk7/gnss/gnss_buses.h"

namespace zk7gnss_test {

using namespace zk7gnss;

// Result lines of gnss_peer.py for one model, one vector per input line.
inline std::vector<std::vector<double>> peer(const std::string& model, const std::vector<std::vector<double>>& cases,
                                             bool& ok)
{
    std::ostringstream in;
    // Seventeen significant digits bring each double back unchanged from text, so the peer
    // computes on the same inputs as the code under test.
    in.precision(17);
    for (const auto& c : cases) {
        for (double v : c)
            in << v << ' ';
        in << '\n';
    }
    std::string path = TL_ZK7_PEER_PATH;
    // The peer script is looked up beside the configured file, so TL_ZK7_PEER_PATH must contain a
    // slash; only its directory part is used.
    path             = path.substr(0, path.rfind('/')) + "/gnss_peer.py";
    const std::string out = navmath_test::run_peer(std::string(TL_PYTHON_PATH) + " '" + path + "' " + model,
                                                   in.str(), ok);
    std::vector<std::vector<double>> rows;
    std::istringstream               lines(out);
    std::string                      line;
    while (std::getline(lines, line))
        rows.push_back(navmath_test::numbers(line));
    // Callers index the rows by case number, so a short or long answer clears ok and their
    // ASSERT_TRUE stops them first. With no cases a single line is expected. The number of values
    // within a row is not checked.
    ok = ok && rows.size() == (cases.empty() ? 1 : cases.size());
    return rows;
}

// Keplerian terms in the order the peer takes them after t:
// toc af0 af1 af2 toe A Adot M0 dn dndot e omega Omega0 Omegadot i0 idot
// cic cis cuc cus crc crs.
using Kepler = std::vector<double>;

// Satellite numbers start at 1 and land at index satellite - 1, so number 5 fills index 4. The
// vector must hold all 22 terms. The group delays tgd, iscL1ca and iscL2c are not among them and
// keep their earlier values.
inline void setSlot(gpsEphemerisArrayBus& eph, int satellite, const Kepler& k)
{
    const int s = satellite - 1;
    eph.satellite[s]           = static_cast<uint8_t>(satellite);
    eph.toc[s]                 = k[0];
    eph.af0[s]                 = k[1];
    eph.af1[s]                 = k[2];
    eph.af2[s]                 = k[3];
    eph.toe[s]                 = k[4];
    // This is the axis itself in metres, not the square root that the GPS message broadcasts.
    eph.semiMajorAxis[s]       = k[5];
    eph.semiMajorAxisRate[s]   = k[6];
    eph.meanAnomaly[s]         = k[7];
    eph.deltaMeanMotion[s]     = k[8];
    eph.deltaMeanMotionRate[s] = k[9];
    eph.eccentricity[s]        = k[10];
    eph.argumentOfPerigee[s]   = k[11];
    eph.rightAscension[s]      = k[12];
    eph.rightAscensionRate[s]  = k[13];
    eph.inclination[s]         = k[14];
    eph.inclinationRate[s]     = k[15];
    eph.cic[s]                 = k[16];
    eph.cis[s]                 = k[17];
    eph.cuc[s]                 = k[18];
    eph.cus[s]                 = k[19];
    eph.crc[s]                 = k[20];
    eph.crs[s]                 = k[21];
    eph.healthy[s]             = 1;
}

// A GPS-like and a Galileo-like orbit with every term non-zero.
inline Kepler gpsOrbit(double toe, double m0, double omega0)
{
    // The one toe argument serves as both clock and orbit reference time. The axis rate and mean
    // motion rate are zero here but set in galileoOrbit, whose af2 is zero in turn, so the tests
    // need both orbits to exercise those terms.
    return {toe, 1.2e-4, -3e-12, 1e-20, toe, 26561750.0, 0.0, m0, 4.3e-9, 0.0, 0.012, 0.9, omega0,
            -8.1e-9, 0.955, 2e-10, 1.1e-7, -8e-8, 2.3e-6, 6.1e-6, 230.0, -45.0};
}

inline Kepler galileoOrbit(double toe, double m0, double omega0)
{
    return {toe, -4e-4, 2e-12, 0.0, toe, 29600000.0, 0.3, m0, 3.1e-9, 1e-14, 0.0003, -1.7, omega0,
            -5.5e-9, 0.977, -1e-10, -2e-8, 3e-8, -1.5e-6, 8e-6, 160.0, 20.0};
}

// One epoch of tests/simulations/trajectory/constellation.py at 48.1 N
// 11.6 E, 520 m, receiver clock 1.5e-4 s and 2e-8 s/s, time of week 345600
// in week 2400; with a baseline azimuth, antenna 2 sits 1 m from antenna 1
// (antenna 1 minus antenna 2 points that way).
struct GeneratedEpoch {
    // The same three values stand as literals in the command line that generateEpoch builds, and
    // the two places must change together. As a range, the bias of 1.5e-4 s is about 44969 m.
    static constexpr double kBias = 1.5e-4, kDrift = 2e-8, kTow = 345600.0;
    static constexpr int    kWeekNumber = 2400;
    gpsEphemerisArrayBus gps{}, gal{};
    gloEphemerisArrayBus glo{};
    gpsIonoCorrectionBus iono{};
    gnssRawBus           raw[2]{};
    gnssStatusList       status[2]{};
    double               truth[2][3]{};
    int                  signals[2] = {0, 0};
};

inline void addStatus(gnssStatusList& status, uint8_t cons, uint8_t sat, double el, double az)
{
    // The list fills from the front without gaps and constellation 0 marks the first free entry,
    // so a known satellite is met before the free one. A satellite with several signals therefore
    // gets one entry, holding the angles of its first signal. When no entry is free, nothing is
    // added.
    for (int j = 0; j < kStatus; ++j) {
        if (status.constellation[j] == cons && status.satellite[j] == sat)
            return;
        if (status.constellation[j] == 0) {
            status.constellation[j] = cons;
            status.satellite[j]     = sat;
            status.elevation[j]     = el;
            status.azimuth[j]       = az;
            return;
        }
    }
}

// Raw sigmas: L2 pseudoranges get the lowest sigma (only the band keeps them
// out of the ranges); phases 0.01 cycles rising with the index.
inline bool generateEpoch(GeneratedEpoch& g, bool dualAntenna = false, double azimuthDeg = 0.0)
{
    std::string path = TL_TRAJECTORY_PATH;
    path             = path.substr(0, path.rfind('/')) + "/constellation.py";
    std::ostringstream cmd;
    cmd.precision(17);
    cmd << TL_PYTHON_PATH << " '" << path << "' 48.1 11.6 520 1.5e-4 2e-8 345600";
    // The baseline goes out as a unit vector, east part first: 40 degrees gives about 0.643 and
    // 0.766. For a single antenna both arguments are left out.
    if (dualAntenna)
        cmd << ' ' << std::sin(azimuthDeg * 0.017453292519943295) << ' ' << std::cos(azimuthDeg * 0.017453292519943295);
    bool              ok  = false;
    const std::string out = navmath_test::run_peer(cmd.str(), "", ok);
    if (!ok)
        return false;
    std::istringstream lines(out);
    std::string        line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string        tag;
        words >> tag;
        // Cutting the tag off by its length works only if it starts the line. Lines with a tag not
        // handled below are skipped.
        const std::vector<double> v = navmath_test::numbers(line.substr(tag.size()));
        if (tag == "gps" || tag == "gal") {
            gpsEphemerisArrayBus& eph = tag == "gps" ? g.gps : g.gal;
            const int             sat = static_cast<int>(v[0]);
            // Value 0 is the satellite number, 1 to 22 are the orbit terms in Kepler order, and 23
            // to 25 are the group delays that setSlot leaves alone.
            setSlot(eph, sat, Kepler(v.begin() + 1, v.begin() + 23));
            eph.tgd[sat - 1]     = v[23];
            eph.iscL1ca[sat - 1] = v[24];
            eph.iscL2c[sat - 1]  = v[25];
        } else if (tag == "glo") {
            const int s               = static_cast<int>(v[0]) - 1;
            g.glo.satellite[s]        = static_cast<uint8_t>(s + 1);
            g.glo.frequencyChannel[s] = static_cast<int8_t>(v[1]);
            double* cols[] = {g.glo.referenceTime, g.glo.x,  g.glo.y,  g.glo.z,  g.glo.vx,   g.glo.vy,
                              g.glo.vz,            g.glo.ax, g.glo.ay, g.glo.az, g.glo.tauN, g.glo.gammaN};
            for (int c = 0; c < 12; ++c)
                cols[c][s] = v[2 + c];
            g.glo.valid[s] = 1.0;
        } else if (tag == "iono") {
            std::memcpy(g.iono.alpha, v.data(), sizeof g.iono.alpha);
            std::memcpy(g.iono.beta, v.data() + 4, sizeof g.iono.beta);
        } else if (tag == "truth") {
            std::memcpy(g.truth[static_cast<int>(v[0]) - 1], v.data() + 1, sizeof g.truth[0]);
        } else if (tag == "sig") {
            const int   a = static_cast<int>(v[0]) - 1;
            gnssRawBus& r = g.raw[a];
            // The counter is also the next free index, so each antenna's signals stay packed from
            // 0 in output order.
            const int   i = g.signals[a]++;
            r.timeOfWeek           = GeneratedEpoch::kTow;
            r.week                 = GeneratedEpoch::kWeekNumber;
            r.receiverId           = static_cast<uint16_t>(a + 1);
            r.constellation[i]     = static_cast<uint8_t>(v[1]);
            r.satellite[i]         = static_cast<uint8_t>(v[2]);
            r.frequency[i]         = v[3];
            r.pseudorange[i]       = v[4];
            r.negDoppler[i]        = v[5];
            r.carrierPhase[i]      = v[6];
            // Above 1.5 GHz the sigma rises by 0.01 per index, for example 0.30 at index 0 and
            // 0.37 at index 7. No two such signals tie, which makes the expected selection unique.
            r.pseudorangeSigma[i]  = v[3] < 1.5e9 ? 0.05 : 0.3 + 0.01 * i;
            r.dopplerSigma[i]      = 0.05;
            r.carrierPhaseSigma[i] = 0.01 + 0.001 * i;
            r.lockTime[i]          = 60.0f;
            r.signalValid[i]       = 3;
            addStatus(g.status[a], r.constellation[i], r.satellite[i], v[7], v[8]);
        }
    }
    // Unused entries would otherwise keep elevation 0, lower than the 0.16 rad that masks a
    // satellite in the coordinate test.
    for (auto& status : g.status)
        for (int j = 0; j < kStatus; ++j)
            if (status.constellation[j] == 0)
                status.elevation[j] = 1.0;
    return g.signals[0] > 20 && (!dualAntenna || g.signals[1] == g.signals[0]);
}

}  // namespace zk7gnss_test
