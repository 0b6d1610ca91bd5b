// The measurement stack of one ZK7 major cycle: every aiding source appends
// its scalar residuals here, and the batch measurement update consumes the
// whole stack at once (major_cycle_update.cpp).
//
// Contract between the residual routines and the update:
//  - The update clears y, H, Rs and n before the residual collection runs.
//  - Row r (0-based) is one scalar measurement: y[r] = measured minus
//    predicted; H row r = the derivative of the prediction with respect to
//    the 37 error states (p + dp, v + dv, (I + [e x]) C); Rs(r, r) = its
//    one-sigma noise, > 0. Off-diagonal Rs elements above the diagonal carry
//    correlations between rows of one source (upper-triangular factor,
//    Rs^T Rs = R); everything below the diagonal stays zero.
//  - A row formed at a measurement time t_m < t is carried to t by the
//    source itself (h <- h (I + F (t_m - t))); the update sees only rows at t.
//  - A source appends at row n and then increments n; it must check that its
//    rows fit (n + rows <= kStackCapacity) and otherwise set kFlagNoRoom in
//    its record's flags instead of writing.
//  - Rows the update cannot use are tolerated: non-finite values make the
//    update discard the cycle (bit 0 of solutionErrorFlags, reset next
//    cycle), and a row whose whitened noise comes out zero is dropped.
#pragma once

#include <cstdint>

namespace zk7 {

constexpr int kErrorStateCount = 37;
constexpr int kStackCapacity   = 48;

// Bits of the `flags` byte of every aiding record, written by the residual
// routines and read by the status logic.
enum AidingFlag : uint8_t {
  kFlagConsidered       = 1,
  kFlagUsed             = 2,
  kFlagLargeResidual    = 4,
  kFlagOutsideTimeWindow = 8,
  kFlagNoRoom           = 32,
};

struct MeasurementStack {
  // Residuals, measured minus predicted, one per row.
  double y[kStackCapacity];
  // Measurement matrix stored row by row: element (r, k) at H[37 r + k], k the
  // 0-based error state. Read column-major this is H^T (37 x 48), whose
  // column r is row r; the update works on that view.
  double H[kStackCapacity * kErrorStateCount];
  // Upper-triangular measurement-noise factor, column-major 48 x 48: element
  // (i, j) at Rs[i + 48 j]; sigma of row r at Rs[r + 48 r].
  double Rs[kStackCapacity * kStackCapacity];
  // Rows in use, 0..48.
  uint32_t n;
};

inline double& stackH(MeasurementStack& s, int row, int state) { return s.H[kErrorStateCount * row + state]; }
inline double& stackRs(MeasurementStack& s, int i, int j) { return s.Rs[i + kStackCapacity * j]; }

// Appends one uncorrelated row (h: 37 coefficients); false, with nothing
// written, when the stack is full.
inline bool appendRow(MeasurementStack& s, const double* h, double residual, double sigma)
{
  if (s.n >= static_cast<uint32_t>(kStackCapacity))
    return false;
  const int r = static_cast<int>(s.n);
  s.y[r]      = residual;
  for (int k = 0; k < kErrorStateCount; ++k)
    stackH(s, r, k) = h[k];
  stackRs(s, r, r) = sigma;
  s.n              = s.n + 1;
  return true;
}

}  // namespace zk7
