#include "widgets/calibration/mag_cal_store.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include <cmath>

namespace Widget {

namespace {

constexpr double PI         = 3.14159265358979323846;
constexpr double CELL_ANGLE = 0.39269908169872414; // pi / 8
constexpr int    POLAR_BANDS = 8;
constexpr int    AZIMUTH_SECTORS = 16;

// Index of the half-open interval [low + i * step, low + (i + 1) * step)
// holding v, or -1 outside all `count` of them.
int cellIndex(double v, double low, int count)
{
    for (int i = 0; i < count; ++i)
        if (v >= low + i * CELL_ANGLE && v < low + (i + 1) * CELL_ANGLE)
            return i;
    return -1;
}

using Eigen::VectorXd;

// What both fits share: the residual B^2 - q(x, d) per point, d = p - c
// with the centre c in the last three parameters; Fit supplies q.
template<class Fit, int N>
struct FitFunctorBase
{
    using Scalar       = double;
    using InputType    = VectorXd;
    using ValueType    = VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    const MagCalDataStore::PointList* points;
    double                            fieldStrength;

    int inputs() const { return N; }
    int values() const { return int(points->size()); }

    int operator()(const VectorXd& x, VectorXd& f) const
    {
        const double b2 = fieldStrength * fieldStrength;
        for (size_t i = 0; i < points->size(); ++i)
        {
            const Three::Vector3& p = (*points)[i]->position;
            const double dx = double(p.x) - x[N - 3], dy = double(p.y) - x[N - 2], dz = double(p.z) - x[N - 1];
            f[Eigen::Index(i)] = b2 - Fit::form(x, dx, dy, dz);
        }
        return 0;
    }
};

} // namespace

// A = x0 * I.
struct MagCalDataStore::SphericalFitFunctor : FitFunctorBase<SphericalFitFunctor, 4>
{
    static double form(const VectorXd& x, double dx, double dy, double dz)
    {
        return x[0] * (dx * dx + dy * dy + dz * dz);
    }
};

// A symmetric, rows (x0, x1, x2), (x1, x3, x4), (x2, x4, x5).
struct MagCalDataStore::EllipsoidalFitFunctor : FitFunctorBase<EllipsoidalFitFunctor, 9>
{
    static double form(const VectorXd& x, double dx, double dy, double dz)
    {
        return x[0] * dx * dx + x[3] * dy * dy + x[5] * dz * dz + 2 * (x[1] * dx * dy + x[2] * dx * dz + x[4] * dy * dz);
    }
};

namespace {

// Levenberg-Marquardt over forward differences; x holds the start values
// and receives the final ones. True when it converged: the sum of squares
// or the parameters stopped changing (either test, or both in one step).
template<class Functor>
bool solve(const Functor& functor, VectorXd& x)
{
    using Diff = Eigen::NumericalDiff<Functor, Eigen::Forward>;
    namespace LM = Eigen::LevenbergMarquardtSpace;
    Diff                                    diff(functor, 0.0);
    Eigen::LevenbergMarquardt<Diff, double> solver(diff);
    solver.parameters.factor = 100;
    solver.parameters.maxfev = 1000;
    solver.parameters.ftol   = 1.4901161193847656e-08;
    solver.parameters.xtol   = 1e-10;
    solver.parameters.gtol   = 0;
    solver.parameters.epsfcn = 0;
    LM::Status status = solver.minimizeInit(x);
    if (status == LM::ImproperInputParameters)
        return false;
    do
        status = solver.minimizeOneStep(x);
    while (status == LM::Running);
    return status == LM::RelativeReductionTooSmall || status == LM::RelativeErrorTooSmall ||
           status == LM::RelativeErrorAndReductionTooSmall;
}

} // namespace

MagCalDataStore::MagCalDataStore()
{
    latitudeInput.setInclusiveLimits(-90, 90, 3, "", "");
    latitudeInput.setSignificantDigits(3);
    longitudeInput.setInclusiveLimits(-180, 180, 3, "", "");
    longitudeInput.setSignificantDigits(3);
    for (NumberInputState& input : matrixInputs)
        input.setSignificantDigits(5);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
    {
        offsetInputs[i].label = axes[i];
        offsetInputs[i].setSignificantDigits(5);
    }
}

void MagCalDataStore::calculateStatistics()
{
    mean       = Three::Vector3();
    meanRadius = 0;
    coverage   = 0;
    if (points.empty())
        return;
    const float count = float(points.size());
    Three::Vector3 sum;
    for (const auto& p : points)
        sum += p->position;
    mean = Three::Vector3(sum.x / count, sum.y / count, sum.z / count);

    double radiusSum = 0;
    bool   cells[POLAR_BANDS][AZIMUTH_SECTORS] = {};
    int    counted = 0;
    for (const auto& p : points)
    {
        const Three::Vector3 d = p->position - mean;
        radiusSum += double(d.length());
        const Three::Spherical s = Three::Spherical::fromVector3(d);
        const int band   = cellIndex(double(s.phi), 0.0, POLAR_BANDS);
        const int sector = cellIndex(double(s.theta), -PI, AZIMUTH_SECTORS);
        if (band >= 0 && sector >= 0 && !cells[band][sector])
        {
            cells[band][sector] = true;
            ++counted;
        }
    }
    meanRadius = radiusSum / double(points.size());
    coverage   = counted * 0.0078125 * 100;
}

bool MagCalDataStore::isUniquePoint(Three::Vector3 point, const PointList& list)
{
    // angle < 2.5 deg  <=>  cos(angle) > cos(2.5 deg): compared squared, so
    // no square root or arc cosine per stored point. A zero-length vector
    // makes both sides 0 and rejects nothing.
    static const double COS_LIMIT = std::cos(UNIQUE_ANGLE_DEG * PI / 180.0);
    static const double LIMIT_SQ  = COS_LIMIT * COS_LIMIT;
    const double px = point.x, py = point.y, pz = point.z;
    const double pp = px * px + py * py + pz * pz;
    for (const auto& object : list)
    {
        const Three::Vector3& q = object->position;
        const double dot = px * q.x + py * q.y + pz * q.z;
        if (dot > 0 && dot * dot > LIMIT_SQ * pp * (double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z))
            return false;
    }
    return true;
}

void MagCalDataStore::storeFit(bool converged, const float matrix[9], const Three::Vector3& offset)
{
    bool finite = std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
    for (int i = 0; i < 9; ++i)
        finite = finite && std::isfinite(matrix[i]);
    fitStatus = converged && finite ? FIT_VALID : FIT_INVALID;
    // A result with no number in it never reaches the pending values, where
    // a Write would send it: they keep what they held.
    if (!finite)
        return;
    for (int i = 0; i < 9; ++i)
        softIron.offset[i] = matrix[i];
    hardIron.offset[0] = offset.x;
    hardIron.offset[1] = offset.y;
    hardIron.offset[2] = offset.z;
    softIronEdited = hardIronEdited = true;
    // Shown for inspection, but not writable until it converged (or is edited).
    fitValid = converged;
}

bool MagCalDataStore::calculateSphericalFit()
{
    if (!haveSoftIron || !haveHardIron)
        return false;
    VectorXd x(4);
    x << 1, mean.x, mean.y, mean.z;
    const bool converged = solve(SphericalFitFunctor{{&points, fieldStrength()}}, x);
    const float s = float(std::sqrt(x[0]));
    const float matrix[9] = {s, 0, 0, 0, s, 0, 0, 0, s};
    storeFit(converged, matrix, Three::Vector3(float(x[1]), float(x[2]), float(x[3])));
    return true;
}

bool MagCalDataStore::calculateEllipsoidalFit()
{
    if (!haveSoftIron || !haveHardIron)
        return false;
    VectorXd x(9);
    x << 1, 0, 0, 1, 0, 1, mean.x, mean.y, mean.z;
    const bool converged = solve(EllipsoidalFitFunctor{{&points, fieldStrength()}}, x);
    Eigen::Matrix3d a;
    a << x[0], x[1], x[2], x[1], x[3], x[4], x[2], x[4], x[5];
    // The symmetric square root: M^T M = A. A non-positive eigenvalue gives
    // no real root (NaN), which storeFit refuses.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(a);
    Eigen::Vector3d d;
    for (int i = 0; i < 3; ++i)
        d[i] = 1.0 / std::sqrt(1.0 / eigen.eigenvalues()[i]);
    const Eigen::Matrix3d m = eigen.eigenvectors() * d.asDiagonal() * eigen.eigenvectors().transpose();
    float matrix[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            matrix[3 * r + c] = float(m(r, c));
    storeFit(converged, matrix, Three::Vector3(float(x[6]), float(x[7]), float(x[8])));
    return true;
}

double MagCalDataStore::calculateFitRMSE(const SoftIron& soft, const HardIron& hard)
{
    const double         b  = fieldStrength();
    const double         b2 = b * b;
    const Three::Matrix3 m  = matrixOf(soft);
    const Three::Matrix3 w  = m.transposed() * m;
    const Three::Vector3 offset = offsetOf(hard);
    float sum = 0;
    for (const auto& p : points)
    {
        const Three::Vector3 d = p->position - offset;
        const float          q = d.applyMatrix3(w).dot(d);
        const double         e = b2 - double(q);
        sum += float(e * e);
    }
    fitRmse = double(std::sqrt(sum / float(points.size())));
    return fitRmse;
}

Three::Matrix3 MagCalDataStore::matrixOf(const SoftIron& s)
{
    const auto& v = s.offset;
    return Three::Matrix3::fromRows(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

Three::Vector3 MagCalDataStore::offsetOf(const HardIron& h)
{
    return Three::Vector3(h.offset[0], h.offset[1], h.offset[2]);
}

Three::Vector3 MagCalDataStore::addCalibrationToPoint(const Three::Vector3& raw, const SoftIron& softIron,
                                                      const HardIron& hardIron)
{
    return (raw - offsetOf(hardIron)).applyMatrix3(matrixOf(softIron));
}

Three::Vector3 MagCalDataStore::removeCalibrationFromPoint(const Three::Vector3& calibrated, const SoftIron& softIron,
                                                           const HardIron& hardIron)
{
    return calibrated.applyMatrix3(matrixOf(softIron).inverted()) + offsetOf(hardIron);
}

} // namespace Widget
