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
    in.precision(17);
    for (const auto& c : cases) {
        for (double v : c)
            in << v << ' ';
        in << '\n';
    }
    std::string path = TL_ZK7_PEER_PATH;
    path             = path.substr(0, path.rfind('/')) + "/gnss_peer.py";
    const std::string out = navmath_test::run_peer(std::string(TL_PYTHON_PATH) + " '" + path + "' " + model,
                                                   in.str(), ok);
    std::vector<std::vector<double>> rows;
    std::istringstream               lines(out);
    std::string                      line;
    while (std::getline(lines, line))
        rows.push_back(navmath_test::numbers(line));
    ok = ok && rows.size() == (cases.empty() ? 1 : cases.size());
    return rows;
}

// Keplerian terms in the order the peer takes them after t:
// toc af0 af1 af2 toe A Adot M0 dn dndot e omega Omega0 Omegadot i0 idot
// cic cis cuc cus crc crs.
using Kepler = std::vector<double>;

inline void setSlot(gpsEphemerisArrayBus& eph, int satellite, const Kepler& k)
{
    const int s = satellite - 1;
    eph.satellite[s]           = static_cast<uint8_t>(satellite);
    eph.toc[s]                 = k[0];
    eph.af0[s]                 = k[1];
    eph.af1[s]                 = k[2];
    eph.af2[s]                 = k[3];
    eph.toe[s]                 = k[4];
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
    return {toe, 1.2e-4, -3e-12, 1e-20, toe, 26561750.0, 0.0, m0, 4.3e-9, 0.0, 0.012, 0.9, omega0,
            -8.1e-9, 0.955, 2e-10, 1.1e-7, -8e-8, 2.3e-6, 6.1e-6, 230.0, -45.0};
}

inline Kepler galileoOrbit(double toe, double m0, double omega0)
{
    return {toe, -4e-4, 2e-12, 0.0, toe, 29600000.0, 0.3, m0, 3.1e-9, 1e-14, 0.0003, -1.7, omega0,
            -5.5e-9, 0.977, -1e-10, -2e-8, 3e-8, -1.5e-6, 8e-6, 160.0, 20.0};
}

}  // namespace zk7gnss_test
