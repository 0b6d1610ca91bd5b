// Rotation conversions of the installation settings against scipy's
// Rotation (intrinsic Z-Y-X), and the whole-array rotation checks.
#include "widgets/calibration/aiding_frames.h"
#include "widgets/calibration/rotation_math.h"
#include "widgets/calibration/sensor_to_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Frame = norv::commands_aiding::FrameConfig;

// One orientation as scipy gives it: roll, pitch, yaw; w, x, y, z; the
// row-major matrix.
struct Orientation
{
    // Angles are in radians. The script prints 16 numbers per orientation in the order of these
    // fields, 3 + 4 + 9, so a change here needs the same change there.
    double rpy[3];
    double q[4];
    double m[9];
};

std::vector<Orientation> scipyOrientations()
{
    // Pitch stays within 1.5 rad, short of a quarter turn (about 1.571), where roll and yaw can no
    // longer be told apart. The quaternion is turned to a non-negative w and moved from scipy's x,
    // y, z, w order to w first.
    const char* script =
        "import numpy as np\n"
        "from scipy.spatial.transform import Rotation as R\n"
        "rng = np.random.default_rng(31)\n"
        "for _ in range(50):\n"
        "    ypr = [rng.uniform(-3.1, 3.1), rng.uniform(-1.5, 1.5), rng.uniform(-3.1, 3.1)]\n"
        "    r = R.from_euler('ZYX', ypr)\n"
        "    x, y, z, w = r.as_quat()\n"
        "    if w < 0: x, y, z, w = -x, -y, -z, -w\n"
        "    vals = [ypr[2], ypr[1], ypr[0], w, x, y, z] + list(r.as_matrix().reshape(9))\n"
        "    print(' '.join('%.12f' % v for v in vals))\n";
    // The script goes to the shell inside double quotes, so its own strings use single quotes. A
    // double quote, a dollar sign or a backtick in it would be taken by the shell.
    const std::string command = std::string(TL_PYTHON_PATH) + " -c \"" + script + "\"";
    std::vector<Orientation> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char line[1024];
    // A printed value takes at most 16 characters with its separator, so a line is about 256 long
    // and fits the buffer in one read.
    while (std::fgets(line, sizeof(line), pipe))
    {
        std::istringstream in(line);
        Orientation o{};
        for (double& v : o.rpy)
            in >> v;
        for (double& v : o.q)
            in >> v;
        for (double& v : o.m)
            in >> v;
        // The stream fails if any of the 16 numbers is missing, and that line is dropped. The
        // caller's check for 50 orientations then reports it, as it does when Python did not run
        // at all.
        if (in)
            out.push_back(o);
    }
    pclose(pipe);
    return out;
}

// The angles are compared directly, without allowing for a full turn. That works because the
// expected roll and yaw stay within 3.1, clear of the jump between pi and -pi.
void expectAngles(const Three::Euler& e, const double* rpy, double tol, const std::string& what)
{
    EXPECT_NEAR(e.x, rpy[0], tol) << what;
    EXPECT_NEAR(e.y, rpy[1], tol) << what;
    EXPECT_NEAR(e.z, rpy[2], tol) << what;
}

// q and -q are the same rotation.
void expectQuaternion(const float* q, const double* expected, double tol, const std::string& what)
{
    // One sign is chosen for all four elements from the dot product: (-1, 0, 0, 0) against (1, 0,
    // 0, 0) gives -1 and is flipped before comparing. Flipping elements one by one would hide a
    // wrong sign in a single element.
    const double sign = q[0] * expected[0] + q[1] * expected[1] + q[2] * expected[2] + q[3] * expected[3] < 0 ? -1 : 1;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sign * q[i], expected[i], tol) << what << " element " << i;
}

} // namespace

TEST(RotationMath, KnownOrientation)
{
    const float rpy[3] = {0.1f, 0.2f, 0.3f};
    float q[4];
    Widget::eulerToQuaternion(rpy, q);
    const double expected[4] = {0.983347, 0.034271, 0.106021, 0.143572};
    expectQuaternion(q, expected, 1e-6, "roll 0.1, pitch 0.2, yaw 0.3");
    const double back[3] = {0.1, 0.2, 0.3};
    expectAngles(Widget::quaternionToEuler(q), back, 1e-6, "and back");

    // The sensor-to-vehicle record holds the conjugate of the marker's turn.
    const float record[4] = {0.7071068f, 0, 0, 0.7071068f};
    // The record itself is a turn of +90 degrees about z. Its conjugate negates z, which makes the
    // expected yaw -90 degrees.
    const double yawMinus90[3] = {0, 0, -M_PI / 2};
    expectAngles(Widget::recordQuaternionToOrientation(record), yawMinus90, 1e-6, "record yaw 90");
}

TEST(RotationMath, AgreesWithScipy)
{
    const auto orientations = scipyOrientations();
    // An assertion and not an expectation, because an empty list would skip the loop and the test
    // would pass without comparing anything.
    ASSERT_EQ(orientations.size(), 50u) << "python3 with scipy is needed";
    for (size_t k = 0; k < orientations.size(); ++k)
    {
        const Orientation& o = orientations[k];
        const std::string what = "orientation " + std::to_string(k);

        // Aiding frame: quaternion to Euler angles and back.
        Frame frame{};
        frame.format = Frame::Format::QUATERNION;
        for (int i = 0; i < 4; ++i)
            frame.rotation.quaternion[i] = float(o.q[i]);
        Widget::convertFrameRotation(frame, Frame::Format::EULER);
        const Three::Euler fromFrame(frame.rotation.euler[0], frame.rotation.euler[1], frame.rotation.euler[2]);
        expectAngles(fromFrame, o.rpy, 1e-6, what + " frame to Euler");
        // The Euler angles are written afresh from scipy's values, so the conversion back is
        // tested on its own and does not inherit the error of the first one.
        for (int i = 0; i < 3; ++i)
            frame.rotation.euler[i] = float(o.rpy[i]);
        Widget::convertFrameRotation(frame, Frame::Format::QUATERNION);
        expectQuaternion(frame.rotation.quaternion.data(), o.q, 1e-6, what + " frame to quaternion");

        // Page: the record's quaternion is the conjugate of the marker's.
        const float record[4] = {float(o.q[0]), -float(o.q[1]), -float(o.q[2]), -float(o.q[3])};
        expectAngles(Widget::recordQuaternionToOrientation(record), o.rpy, 1e-6, what + " record quaternion");

        float m[9];
        for (int i = 0; i < 9; ++i)
            m[i] = float(o.m[i]);
        expectAngles(Widget::matrixToEuler(m), o.rpy, 1e-6, what + " matrix");
    }
}

TEST(RotationChecks, QuaternionAndMatrix)
{
    Widget::NumberInputState inputs[9];
    struct QuaternionCase
    {
        // In the second case the squares add up to 0.99998, so four digits are already too coarse.
        // In the fourth, comparisons with NaN are false, so the check has to be arranged so that a
        // NaN is refused and not let through.
        float q[4];
        bool valid;
    } quaternions[] = {
        {{1, 0, 0, 0}, true},
        {{0.7071f, 0.7071f, 0, 0}, false},
        {{0.983347f, 0.034271f, 0.106021f, 0.143572f}, false}, // six digits: off by more than 2^-23
        {{NAN, 0, 0, 0}, false},
    };
    for (const auto& c : quaternions)
    {
        inputs[0].invalidMessage.clear();
        EXPECT_EQ(Widget::checkUnitQuaternion(inputs, c.q), c.valid) << c.q[0] << " " << c.q[1];
        // The length belongs to all four numbers together, so each of their inputs has to carry
        // the message.
        if (!c.valid)
        {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(inputs[i].invalidMessage, "Must be a unit quaternion [length = 1.0]");
        }
    }

    const char* independent = "Matrix must be orthonormal, columns are not linearly independent [dot product = 0]";
    const char* unit        = "Matrix must be orthonormal, columns are not unit length [length = 1.0]";
    struct MatrixCase
    {
        const char* what;
        // Values are listed row by row, but the check is on columns. The first two invalid cases
        // have dot products of 0.1 and -0.5 with columns of length about 1, and the negative one
        // fails only if the sign is ignored. The last has perpendicular columns and one of length
        // 1.1.
        float m[9];
        const char* message; // null: valid
    } matrices[] = {
        {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, nullptr},
        {"columns (1,0,0) and (0.1,0.995,0)", {1, 0.1f, 0, 0, 0.995f, 0, 0, 0, 1}, independent},
        {"dot product -0.5", {1, -0.5f, 0, 0, 0.8660254f, 0, 0, 0, 1}, independent},
        {"diag(1.1, 1, 1)", {1.1f, 0, 0, 0, 1, 0, 0, 0, 1}, unit},
    };
    for (const auto& c : matrices)
    {
        for (auto& input : inputs)
            input.invalidMessage.clear();
        EXPECT_EQ(Widget::checkOrthonormal(inputs, c.m), c.message == nullptr) << c.what;
        if (c.message)
        {
            for (const auto& input : inputs)
                EXPECT_EQ(input.invalidMessage, c.message) << c.what;
        }
    }

    Widget::Sensor2VehicleTransformationState state;
    state.setupInputs();
    struct EulerCase
    {
        int input;
        double value;
        // Pitch (input 1) is limited to a quarter turn, about 1.571, so 2.0 is refused and 1.5
        // accepted. Yaw (input 2) is limited to half a turn, so 4.0 is refused and -3.1 accepted.
        // Roll at exactly pi shows that the limit itself is allowed.
        bool valid;
    } angles[] = {{1, 2.0, false}, {2, 4.0, false}, {1, 1.5, true}, {2, -3.1, true}, {0, M_PI, true}};
    for (const auto& c : angles)
        EXPECT_EQ(state.euler[c.input].validate(c.value), c.valid) << state.euler[c.input].label << " " << c.value;
}
