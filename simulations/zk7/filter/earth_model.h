// Earth model of the ZK7 major cycle: geodetic position of the newest
// solution, the local frame, WGS 84 normal gravity and the WMM2015
// declination at 2018.0. The major cycle holds one and evaluates it once per
// major period; the caches make repeated calls cheap and give the same
// results as full evaluations.
#pragma once

#include "simulations/zk7/filter/filter_buses.h"

namespace zk7 {

struct EarthModel {
  double parametricLatitudeSeed = 0.0;
  double cachedLongitude = -1000.0;
  double cachedDecimalYear = -1000.0;
  double cachedLatitude = -1000.0;
  double cachedAltitude = -1000.0;
  // Magnetic-model work arrays, (m, n) at m + 13 n.
  double coefficients[169] = {};
  double legendre[169] = {};
  double legendreDerivative[169] = {};
  double sinMLon[13] = {};
  double cosMLon[13] = {};
  double ct = 0.0, st = 0.0, r = 0.0, ca = 0.0, sa = 0.0;

  // Latitude and longitude in degrees, height in m, by the seeded iteration.
  void geodetic(const double* ecef, double* latDeg, double* lonDeg, double* height);
  // Declination in degrees at the limited latitude and longitude (degrees,
  // with their sines and cosines) and the height (m).
  double declination(double latDeg, double lonDeg, double sinLat, double cosLat, double sinLon, double cosLon,
                     double height);
  // The record's gravity, frame, earth rate, declination and active flag.
  void evaluate(const navigationSolutionBus& newest, const configurationBus& config, worldModelBus* world);
};

// Normal gravity magnitude at latitude (rad) and height (m).
double normalGravity(double latitude, double height);

}  // namespace zk7
