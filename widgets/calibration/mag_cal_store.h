// What the magnetometer calibration page keeps for one device: the raw
// points collected while the user turns it, the verification points, their
// statistics, the field strength, the inputs' state and the last fit.
//
// Model: calibrated = M * (raw - b), raw = M^-1 * calibrated + b (gauss).
// The fits look for M, b with |M (p - b)| = B over the collected points and
// write them into the pending soft-iron and hard-iron settings of the
// device's cache.
//
// Threads: the device thread adds points from its data callback, the frame
// thread fits, edits and draws; both take `mutex` for the lists, the
// selection, the mode, the calibration choice (`selector`, which the
// callback reads), the sample time and the statistics. The pending values
// are the frame thread's copy, fetched from the cache under its lock and
// stored back under it by the page: no pointer into the cache is kept,
// since a Read or a Write replaces its entries on the device thread.
#pragma once

#include "device/data_buffer.h"
#include "protocol/generated/commands_tnv.h"
#include "widgets/three/object.h"
#include "widgets/toolkit/number_input.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Widget {

class MagCalDataStore
{
public:
    using SoftIron  = norv::commands_tnv::MagSoftIronMatrix;
    using HardIron  = norv::commands_tnv::MagHardIronOffset;
    using PointList = std::vector<std::shared_ptr<Three::Object3D>>;
    using Clock     = std::chrono::steady_clock;

    enum Mode : uint8_t { IDLE = 0, COLLECTING = 1, VERIFYING = 2 };
    enum FitStatus : uint8_t { FIT_NONE = 0, FIT_VALID = 1, FIT_INVALID = 2 };

    // Directions closer than this to a stored point are the same reading.
    static constexpr double UNIQUE_ANGLE_DEG = 2.5;

    // Residuals B^2 - d^T A d, d = p - c, one per point (defined with the fits).
    struct SphericalFitFunctor;   // x0 * I, centre x1..x3
    struct EllipsoidalFitFunctor; // symmetric A from x0..x5, centre x6..x8

    MagCalDataStore();

    // --- under `mutex` ---
    void calculateStatistics();
    // True when `point` is at least 2.5 degrees (seen from the origin) from
    // every point of the list. A zero-length vector rejects nothing.
    static bool isUniquePoint(Three::Vector3 point, const PointList& list);
    // Fit over `points` into softIron/hardIron, marking them for the cache;
    // false (nothing done) while either is missing from the cache.
    bool calculateSphericalFit();
    bool calculateEllipsoidalFit();
    // RMS of B^2 - |M (p - b)|^2 over `points` (NaN without points); kept in fitRmse.
    double calculateFitRMSE(const SoftIron& softIron, const HardIron& hardIron);
    // B: the specified field strength when asked for, else the mean radius.
    double fieldStrength() const { return useReferenceField ? referenceField : meanRadius; }

    // --- no lock needed ---
    static Three::Matrix3 matrixOf(const SoftIron& softIron);
    static Three::Vector3 offsetOf(const HardIron& hardIron);
    static Three::Vector3 addCalibrationToPoint(const Three::Vector3& raw, const SoftIron& softIron,
                                                const HardIron& hardIron);
    static Three::Vector3 removeCalibrationFromPoint(const Three::Vector3& calibrated, const SoftIron& softIron,
                                                     const HardIron& hardIron);

    std::mutex        mutex;
    PointList         points;
    PointList         verifyPoints;
    Clock::time_point lastSampleTime{};
    Three::Vector3    mean;
    double            meanRadius = 0;
    double            coverage   = 0;
    double            fitRmse    = 0;

    bool   useReferenceField = false;
    double referenceField    = 0;
    double latitude          = 0;
    double longitude         = 0;

    NumberInputState fieldStrengthInput{"Field Strength##Gauss"};
    NumberInputState latitudeInput{"Latitude##Degrees"};
    NumberInputState longitudeInput{"Longitude##Degrees"};
    NumberInputState matrixInputs[9];
    NumberInputState offsetInputs[3];

    // The cache's pending values (entry index 0), copied at the frame's
    // start; `have...` false while the cache has no such entry or another
    // type in it.
    SoftIron softIron{};
    HardIron hardIron{};
    bool     haveSoftIron = false;
    bool     haveHardIron = false;
    // What the page stores back into the cache with the values: set by a
    // fit, an edit or a reset, cleared once stored.
    bool                softIronEdited = false;
    bool                hardIronEdited = false;
    std::optional<bool> fitValid; // a fit's verdict for the entries' validity

    uint8_t                             fitStatus = FIT_NONE;
    Three::Object3D*                    selectedPoint = nullptr;
    std::vector<Device::DataBuffer::CallBackId> callbackIds;
    uint8_t                             mode = IDLE;
    bool                                pointsHidden       = false;
    bool                                verifyPointsHidden = false;
    int32_t                             selector           = 0;

private:
    // Writes a fit's result; `converged` decides status and validity.
    void storeFit(bool converged, const float matrix[9], const Three::Vector3& offset);
};

} // namespace Widget
