// Headless rules of the Monitor views: attitude from the complementary
// filter's records (against scipy), the choice among them, the data-stream
// check's decisions, the legacy GPS time flags and the filter plot initialisers.
#include "views/monitor/realtime_plot_init.h"
#include "views/monitor/sensor.h"
#include "views/monitor/sensor_data.h"
#include "widgets/data_stream_helper.h"

#include "protocol/device_features.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {

using View::Tab::EulerAngles;

// Random rotations from scipy: the stored quaternion (q0 scalar), the stored
// matrix (the transpose of the rotation, row by row) and scipy's Z-Y-X angles.
nlohmann::json scipyCases()
{
    // The seed is fixed, so each run compares the same 40 rotations. The four appended ones are
    // the identity, a plain yaw of 90 degrees, and pitches of 89.5 and -89.5 degrees, where roll
    // and yaw nearly share one axis. scipy's as_quat puts the scalar last, hence the reordering to
    // w first.
    const char* script =
        "import json\n"
        "import numpy as np\n"
        "from scipy.spatial.transform import Rotation as R\n"
        "rs = list(R.random(40, random_state=7))\n"
        "rs += [R.identity(), R.from_euler('ZYX', [90, 0, 0], degrees=True),\n"
        "       R.from_euler('ZYX', [-170, 89.5, 30], degrees=True), R.from_euler('ZYX', [10, -89.5, -150], degrees=True)]\n"
        "out = []\n"
        "for r in rs:\n"
        "    x, y, z, w = r.as_quat()\n"
        "    out.append({'q': [w, x, y, z], 'm': r.as_matrix().T.flatten().tolist(),\n"
        "                'zyx': r.as_euler('ZYX').tolist()})\n"
        "print(json.dumps(out))\n";
    // The script travels inside double quotes on a shell command line, so its own quotes and
    // backslashes are escaped. The shell still expands a dollar sign or a backtick there, so the
    // script must contain neither.
    const std::string command = std::string(TL_PYTHON_PATH) + " -c \"" + [&] {
        std::string escaped;
        for (const char* c = script; *c; ++c)
        {
            if (*c == '"' || *c == '\\')
                escaped += '\\';
            escaped += *c;
        }
        return escaped;
    }() + "\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    // A null JSON value is not an array, so the caller's is_array check reports this like any
    // other failure.
    if (!pipe)
        return nullptr;
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    ::pclose(pipe);
    // With exceptions off, text that does not parse gives a discarded value instead of throwing. A
    // Python that fails before printing leaves the text empty and ends up there too.
    return nlohmann::json::parse(text, nullptr, false);
}

// Wraps the difference into -pi to pi, so angles on either side of the half-turn compare as close:
// 3.14 and -3.14 differ by about 0.003, not 6.28.
double angleDiff(double a, double b) { return std::remainder(a - b, 2 * M_PI); }

TEST(SensorAttitude, QuaternionAndTransposedMatrixGiveScipysZyxAngles)
{
    const nlohmann::json cases = scipyCases();
    ASSERT_TRUE(cases.is_array()) << "python3-scipy did not answer";
    // 40 random rotations plus the 4 fixed ones; change this along with the script.
    ASSERT_EQ(cases.size(), 44u);
    for (const auto& c : cases)
    {
        std::array<float, 4> q{};
        std::array<float, 9> m{};
        for (size_t i = 0; i < 4; ++i)
            q[i] = c["q"][i].get<float>();
        for (size_t i = 0; i < 9; ++i)
            m[i] = c["m"][i].get<float>();
        // scipy returns the angles in the order of the axis letters: Z first, then Y, then X, in
        // radians.
        const double yaw = c["zyx"][0], pitch = c["zyx"][1], roll = c["zyx"][2];
        for (const EulerAngles& e : {View::Tab::eulerFromQuaternion(q), View::Tab::eulerFromTransposedMatrix(m)})
        {
            SCOPED_TRACE(c.dump());
            // Near +-90 degrees of pitch float inputs leave roll and yaw less exact.
            const double tol = std::abs(pitch) > 1.5 ? 2e-2 : 1e-5;
            EXPECT_NEAR(angleDiff(e.roll, roll), 0, tol);
            // Pitch keeps the tight tolerance even in the two steep cases, whose 89.5 degrees is
            // 1.562 rad and so over the 1.5 limit that loosens roll and yaw.
            EXPECT_NEAR(angleDiff(e.pitch, pitch), 0, 1e-5);
            EXPECT_NEAR(angleDiff(e.yaw, yaw), 0, tol);
        }
    }
}

TEST(SensorAttitude, NewestRecordDrivesTheModel)
{
    using View::Tab::Stamped;
    // Each source holds a different yaw (30, 90 or 180 degrees), so the resulting yaw alone tells
    // which record was chosen.
    const std::array<float, 3> eulerYaw30{0, 0, float(M_PI / 6)};
    // Scalar first, with half the angle: cos 45 and sin 45 degrees make a yaw of 90.
    const std::array<float, 4> quatYaw90{float(M_SQRT1_2), 0, 0, float(M_SQRT1_2)};
    // Stored matrix of yaw 180 (symmetric, so its own transpose).
    const std::array<float, 9> matYaw180{-1, 0, 0, 0, -1, 0, 0, 0, 1};
    // The tie rules form a circle: quaternion beats Euler, matrix beats quaternion, Euler beats
    // matrix. No fixed ranking of the three satisfies all the rows, so a rewrite of the choice
    // must keep the pairwise comparisons.
    struct Case
    {
        const char* name;
        double tE, tQ, tM; // 0: not stored
        double yawDeg;
    } cases[] = {
        {"nothing stored", 0, 0, 0, 0},
        {"euler newest", 30, 20, 10, 30},
        {"quaternion newest", 20, 30, 10, 90},
        {"matrix newest", 20, 10, 30, 180},
        {"euler and quaternion tied: quaternion", 30, 30, 10, 90},
        {"quaternion and matrix tied, euler older: matrix", 10, 30, 30, 180},
        {"euler and matrix tied: euler", 30, 10, 30, 30},
        {"only the matrix", 0, 0, 5, 180},
        {"only euler", 5, 0, 0, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stamped<std::array<float, 3>> e;
        Stamped<std::array<float, 4>> q;
        Stamped<std::array<float, 9>> m;
        // A record with time 0 stays default-constructed, which is how chooseAttitude sees one
        // that was never stored.
        if (c.tE > 0)
            e = {eulerYaw30, c.tE};
        if (c.tQ > 0)
            q = {quatYaw90, c.tQ};
        if (c.tM > 0)
            m = {matYaw180, c.tM};
        const EulerAngles a = View::Tab::chooseAttitude(e, q, m);
        // Half a turn may come out as 180 or -180 degrees, so the sign is dropped.
        EXPECT_NEAR(std::abs(a.yaw * 180 / M_PI), c.yawDeg, 1e-4);
        EXPECT_NEAR(a.roll, 0, 1e-6);
    }
}

TEST(DataStreamCheck, Decisions)
{
    using K = Widget::DataStreamDecision::Kind;
    norv::DeviceFeatures features;
    // The set 0 entry is listed as supported on purpose: the "set 0" row then shows that support
    // alone does not lead to an offer, and that the supported 0x07 after it is not offered either.
    features.supportedDescriptors = {{0x80, 0x04}, {0x80, 0x07}, {0x00, 0x05}};
    const std::set<std::pair<int, int>> streaming = {{0x80, 0x04}};
    auto inFormat = [&](norv::CompositeDescriptor d) {
        return streaming.count({d.descriptorSet, d.fieldDescriptor}) > 0;
    };
    struct Case
    {
        const char* name;
        bool formatsValid;
        bool haveFeatures;
        std::vector<norv::CompositeDescriptor> list;
        K kind;
        // For a Streaming result this is the descriptor found in the format, not one to add.
        norv::CompositeDescriptor offer;
    } cases[] = {
        {"formats not read", false, true, {{0x80, 0x04}}, K::Hidden, {0, 0}},
        {"one of several streaming", true, true, {{0x80, 0x0C}, {0x80, 0x04}}, K::Streaming, {0x80, 0x04}},
        {"none streaming, none supported", true, true, {{0x80, 0x0C}, {0x82, 0x05}}, K::Hidden, {0, 0}},
        {"first supported one is offered", true, true, {{0x80, 0x0C}, {0x80, 0x07}, {0x80, 0x08}}, K::Offer,
         {0x80, 0x07}},
        {"whole set counts as supported", true, true, {{0x80, 0x00}}, K::Offer, {0x80, 0x00}},
        {"set 0 is never offered", true, true, {{0x00, 0x05}, {0x80, 0x07}}, K::Hidden, {0, 0}},
        {"no features supports nothing", true, false, {{0x80, 0x07}}, K::Hidden, {0, 0}},
        {"empty list", true, true, {}, K::Hidden, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A null pointer stands for features that are not known; nothing then counts as supported.
        const auto d = Widget::decideDataStream(c.formatsValid, inFormat, c.haveFeatures ? &features : nullptr, c.list);
        EXPECT_EQ(d.kind, c.kind);
        // A hidden result has no meaningful descriptor, so the table's {0, 0} is not compared.
        if (c.kind != K::Hidden)
        {
            EXPECT_EQ(d.offer.descriptorSet, c.offer.descriptorSet);
            EXPECT_EQ(d.offer.fieldDescriptor, c.offer.fieldDescriptor);
        }
    }
}

TEST(SensorData, LegacyGpsTimeFlags)
{
    // Bits 0 and 2 together (0x0005) or bits 3 and 4 together (0x0018) are enough. One bit of each
    // pair, as in 0x0014, is not.
    const std::pair<uint16_t, bool> cases[] = {{0x0005, true}, {0x0018, true}, {0x001F, true}, {0x0008, false},
                                               {0x0001, false}, {0x0014, false}, {0x0000, false}};
    for (const auto& [flags, valid] : cases)
        EXPECT_EQ(Widget::Sensor::legacyGpsTimeValid(flags), valid) << std::hex << flags;
}

TEST(FilterPlotInitialisers, TitleSuffixTabAndSeries)
{
    Widget::PlottableGroupState group;
    std::shared_ptr<Widget::RealTimePlotState> plot, ned, rpy;
    View::Tab::initializeRealtimePlot<norv::data_filter::MultiAntennaOffsetCorrection>(group, plot, "m",
                                                                                        "GNSS " + std::to_string(1));
    View::Tab::initializeNedRealtimePlot<norv::data_filter::VelocityNed>(group, ned, "m/s");
    View::Tab::initializeRollPitchYawRealtimePlot<norv::data_filter::EulerAngles>(group, rpy, "rad");
    // Each initialiser appends one entry, so the indices below follow the order of the three
    // calls.
    ASSERT_EQ(group.entries.size(), 3u);
    // The optional last argument is joined to the field's name with a space; the two calls without
    // it give the bare name.
    EXPECT_EQ(plot->title(), "Multi Antenna Offset Correction GNSS 1");
    EXPECT_EQ(group.entries[0].name, plot->title());
    EXPECT_EQ(group.entries[0].plot, plot);
    ASSERT_EQ(plot->descriptors().size(), 1u);
    EXPECT_EQ(plot->descriptors()[0].descriptorSet, 0x82);
    EXPECT_EQ(plot->descriptors()[0].fieldDescriptor, 0x34);
    EXPECT_EQ(plot->axisLabelY(), "m");
    // Initialising sets up title, axes and descriptors only; the plot has no data buffers yet.
    EXPECT_FALSE(plot->hasBuffers());
    EXPECT_EQ(group.entries[1].name, "Velocity NED");
    EXPECT_EQ(ned->axisSettings()[2].label(), "Down");
    EXPECT_EQ(group.entries[2].name, "Euler Angles");
    EXPECT_EQ(rpy->axisSettings()[0].label(), "Roll");
    EXPECT_EQ(rpy->axisSettings()[1].label(), "Pitch");
}

} // namespace
