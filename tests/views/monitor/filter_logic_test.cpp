// The Filter section and its panels without a display: plot titles and
// readers, status words of both families, position/velocity/attitude rows,
// aiding and dual-antenna lamps, the attitude choice (against scipy) and
// what Filter Control offers.
#include "views/monitor/filter.h"
#include "views/monitor/filter_control.h"
#include "views/monitor/filter_panels.h"

#include "device/data_buffer.h"
#include "protocol/device_features.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace df = norv::data_filter;
namespace F = Widget::Filter;
using View::Tab::FilterState;

// The position of a tab is its identity here: the group entries, plots() and the bare indices used
// below and in ValueReaders all count in this one order. A tab inserted in the middle shifts every
// later index, for example 7 for Accel Bias or 17 for the odometer error.
TEST(FilterSection, EighteenTabsInOrderWithTheirSeries)
{
    FilterState filter;
    const std::vector<std::string> tabs = {"NED Relative Position",
                                           "LLH Position Uncertainty",
                                           "Velocity NED",
                                           "NED Velocity Uncertainty",
                                           "Euler Angles",
                                           "Euler Angles Uncertainty",
                                           "Gyro Bias",
                                           "Accel Bias",
                                           "Compensated Acceleration",
                                           "Comp Angular Rate",
                                           "Antenna Offset Correction",
                                           "Multi Antenna Offset Correction GNSS 1",
                                           "Multi Antenna Offset Correction GNSS 2",
                                           "Clock Correction Bias GNSS 1",
                                           "Clock Correction Bias GNSS 2",
                                           "Clock Correction Bias Drift GNSS 1",
                                           "Clock Correction Bias Drift GNSS 2",
                                           "Odometer Scale Factor Error"};
    const auto& entries = filter.plotGroup().entries;
    ASSERT_EQ(entries.size(), tabs.size());
    for (size_t k = 0; k < tabs.size(); ++k)
    {
        EXPECT_EQ(entries[k].name, tabs[k]);
        // Compares pointers, not contents: the menu entry must refer to the very plot held in
        // plots(), otherwise choosing a tab would show a different object from the one being
        // filled.
        EXPECT_EQ(entries[k].plot, filter.plots()[k]);
        EXPECT_EQ(filter.plots()[k]->title(), tabs[k]);
    }
    EXPECT_TRUE(filter.plotGroup().check);
    auto series = [&](size_t k) {
        std::vector<std::string> out;
        for (const auto& s : filter.plots()[k]->axisSettings())
            out.push_back(s.label());
        return out;
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(series(0), (L{"North", "East", "Down"}));
    EXPECT_EQ(series(4), (L{"Roll", "Pitch", "Yaw"}));
    EXPECT_EQ(series(6), (L{"X", "Y", "Z"}));
    EXPECT_EQ(series(13), (L{"Bias"}));
    EXPECT_EQ(series(16), (L{"Bias Drift"}));
    EXPECT_EQ(series(17), (L{"Odometer Scale Factor Error"}));
    // Both colours are converted to the packed ImU32 form, so the comparison is of whole pixels
    // including alpha.
    const ImColor red = filter.plots()[17]->axisSettings()[0].color();
    EXPECT_EQ(ImU32(red), ImU32(Widget::RealTimePlotState::RED));
    EXPECT_EQ(filter.plots()[7]->axisLabelY(), "Gs");
    EXPECT_EQ(filter.plots()[15]->axisLabelY(), "Sec/Sec");
    EXPECT_EQ(filter.plots()[14]->descriptors()[0].fieldDescriptor, 0x32);
    // No device is set up in this test, so a freshly built section has titles, axes and
    // descriptors but no data bound to its plots.
    EXPECT_FALSE(filter.plots()[2]->hasBuffers());
}

TEST(FilterSection, ValueReaders)
{
    // Wraps a record of any type with the time 1500, which must come back as x. The result is
    // already an optional, so the row without a point goes through the same call as the others.
    auto entry = [](auto record) { return std::optional<Widget::DataPoint>(Widget::DataPoint{record, 1500.0}); };
    df::EulerAngles euler{0.5f, -0.25f, 1.0f, 1};
    df::GyroBias gyro;
    gyro.bias = {0.1f, 0.2f, 0.3f};
    df::AccelBias accel;
    accel.bias = {9.8f, 1.0f, -4.9f};
    df::RelPosNed rel;
    rel.relative_position = {1.5, -2.5, 3.25};
    df::ClockCorrection clock{1, 1e-6f, 2e-9f, 1};
    df::VelocityNed velocity{1.f, 2.f, 3.f, 1};
    // The rows separate two kinds of nothing. An axis past the third, or a record of the wrong
    // type, gives y = 0 but keeps x = 1500; a missing point gives 0 for both. Angles are widened
    // to double before scaling, so 0.5 rad becomes about 28.648 degrees. Acceleration is divided
    // in float first: 9.8f / 9.8f is exactly 1, while dividing by the double 9.8 would give about
    // 1.00000002 and fail the comparison.
    struct Case
    {
        const char* name;
        size_t plot;
        std::optional<Widget::DataPoint> entry;
        uint16_t axis;
        double x;
        double y;
    } cases[] = {
        {"euler roll in degrees", 4, entry(euler), 0, 1500, double(0.5f) * 57.29577951308232},
        {"euler yaw in degrees", 4, entry(euler), 2, 1500, double(1.0f) * 57.29577951308232},
        {"euler past the third", 4, entry(euler), 3, 1500, 0},
        {"gyro bias deg/s", 6, entry(gyro), 1, 1500, double(0.2f) * 180.0 / M_PI},
        {"accel bias in g (single precision)", 7, entry(accel), 0, 1500, double(9.8f / 9.8f)},
        {"accel bias z", 7, entry(accel), 2, 1500, double(-4.9f / 9.8f)},
        {"accel past the third", 7, entry(accel), 5, 1500, 0},
        {"relative position", 0, entry(rel), 1, 1500, -2.5},
        {"relative position past the third", 0, entry(rel), 3, 1500, 0},
        {"velocity down", 2, entry(velocity), 2, 1500, 3.0},
        {"clock bias", 13, entry(clock), 0, 1500, double(1e-6f)},
        {"clock drift", 16, entry(clock), 0, 1500, double(2e-9f)},
        {"another record type", 4, entry(gyro), 0, 1500, 0},
        {"no point", 4, std::nullopt, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Plot::Point p = FilterState::readPoint(c.plot, c.entry, c.axis);
        EXPECT_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, c.y);
    }
    // 9.8, not 9.80665, per g.
    EXPECT_NE(FilterState::readPoint(7, entry(accel), 0).y, 9.8 / 9.80665);
}

TEST(FilterPanels, StatusWordsOfBothFamilies)
{
    using V = std::vector<std::string>;
    // The flag current selects the family. In the current one the low two bits read as a number, 1
    // Stable, 2 Converging, 3 Unstable, and higher bits add warnings: 0x0006 is 2 plus 0x0004,
    // hence Converging and the Roll/Pitch Warning. In the other family the words also depend on
    // the state: the bits 0x3000 appear in both state 1 and state 2 but produce different texts. A
    // state without a name gives an empty text and still reports its flags.
    struct Case
    {
        uint16_t state, flags;
        bool current;
        std::string text;
        V words;
    } cases[] = {
        {4, 0x0006, true, "Full Nav", {"Condition - Converging", "Roll/Pitch Warning"}},
        {0, 0x0203, true, "Startup", {"Condition - Unstable", "Mounting Transform Warning"}},
        {7, 0x0081, true, "", {"Condition - Stable", "GNSS Clock Warning"}},
        {1, 0x3001, false, "Init", {"No Attitude", "No Position/Velocty"}},
        {2, 0x3005, false, "Running (Valid)",
         {"IMU Unavailable", "Mag Bias High Warning", "Antenna Offset Correction High Warning"}},
        {7, 0x8002, false, "", {"GPS Unavailable", "Mag Soft Iron High Warning"}},
        {0, 0, false, "Startup", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text + " " + std::to_string(c.flags));
        const F::StatusText t = F::statusText(c.state, c.flags, c.current);
        EXPECT_EQ(t.state, c.text);
        EXPECT_EQ(t.flags, c.words);
    }
}

TEST(FilterPanels, PvaRowsByFrameAndReads)
{
    auto labels = [](int frame) {
        std::vector<std::string> out;
        for (const F::PvaRow& r : F::pvaRows(frame))
            out.push_back(r.label);
        return out;
    };
    const std::vector<std::string> always = {"Euler Angles (wrt NED): ", "Uncert: ", "Relative Pos (NED): "};
    // Puts the rows that depend on the frame in front of the three that do not, which fixes the
    // order as well as the content.
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), always.begin(), always.end());
        return head;
    };
    EXPECT_EQ(labels(0), with({"Pos (LLH):", "Uncert (NED):", "Vel (NED):", "Uncert (NED):"}));
    EXPECT_EQ(labels(1), with({"Pos (ECEF):", "Uncert (ECEF):", "Vel (ECEF):", "Uncert (ECEF):"}));
    // A frame number outside 0 and 1, negative included, drops the position and velocity rows and
    // keeps the rest.
    EXPECT_EQ(labels(2), always);
    EXPECT_EQ(labels(-1), always);

    Device::DataBuffer buffer;
    // NaN together with a zero valid flag shows that the reader passes values on unchanged: stored
    // says that a record exists, valid says what the record claims about itself, and neither hides
    // the numbers.
    buffer.storeRecord(0x82, 0x05, df::EulerAngles{0.1f, 0.2f, NAN, 0}, 1000);
    buffer.storeRecord(0x82, 0x40, df::EcefPos{{1.0, 2.0, 3.0}, 1}, 1000);
    // A value of another type under the position key reads as never stored.
    buffer.storeData(0x82, 0x01, std::any(df::VelocityNed{1, 2, 3, 1}), 1000);
    const F::PvaValues e = F::readPvaRow(buffer, 0x05);
    EXPECT_TRUE(e.stored);
    EXPECT_FALSE(e.valid);
    EXPECT_DOUBLE_EQ(e.values[0], double(0.1f));
    EXPECT_TRUE(std::isnan(e.values[2]));
    const F::PvaValues ecef = F::readPvaRow(buffer, 0x40);
    EXPECT_TRUE(ecef.valid);
    EXPECT_EQ(ecef.values[2], 3.0);
    const F::PvaValues llh = F::readPvaRow(buffer, 0x01);
    EXPECT_FALSE(llh.stored);
    EXPECT_EQ(llh.values[0], 0.0);
    EXPECT_FALSE(F::readPvaRow(buffer, 0x02).stored);
}

TEST(FilterPanels, AidingRows)
{
    // Times are in milliseconds. With the limit of 2 s, the ages 100 and 500 used below are fresh
    // and 3000 is stale.
    const double now = 100000;
    // In the indicator 0x01 means enabled and 0x02 used, so 0x03 lights both lamps without a
    // warning; the four bits above them, all set in 0x3F, each add a warning.
    auto summary = [](uint8_t type, uint8_t source, uint8_t indicator, double t) {
        F::Latest<df::AidingMeasurementSummary> l;
        df::AidingMeasurementSummary s;
        s.time_of_week = 1234.5f;
        s.source = source;
        s.type = df::FilterAidingMeasurementType(type);
        s.indicator = indicator;
        l.value = s;
        l.timestamp = t;
        return l;
    };
    auto aid = [](uint16_t status, double t) {
        F::Latest<df::GnssPosAidStatus> l;
        df::GnssPosAidStatus a;
        a.receiver_id = 2;
        a.status = status;
        l.value = a;
        l.timestamp = t;
        return l;
    };
    // Each type covers one case: 1 has a summary and a receiver, 2 has all warnings, 3 is stale, 5
    // has no summary at all and 7 has no name. The rows come out in the order of types, so rows[k]
    // belongs to types[k].
    F::AidingInputs in;
    in.types = {1, 2, 3, 5, 7};
    in.summaries[1] = summary(1, 2, 0x03, now - 100);
    in.summaries[2] = summary(2, 0, 0x3F, now - 100);
    in.summaries[3] = summary(3, 0, 0x03, now - 3000); // stale
    // Listed but empty: the key alone says that the device has this receiver. That differs from a
    // missing key, and the two cases are told apart further down.
    in.receivers[1] = F::Latest<df::GnssPosAidStatus>{};
    in.receivers[2] = aid(0x0005, now - 500);
    // A non-empty receiver list adds three columns to the basic four, one for each of the tight
    // coupling, differential and integer fix lamps.
    EXPECT_EQ(F::aidingColumnCount(in), 7);
    std::vector<F::AidingRow> rows = F::aidingRows(in, now);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].label, "GNSS");
    EXPECT_TRUE(rows[0].warnings.empty());
    EXPECT_FLOAT_EQ(rows[0].timeOfWeek, 1234.5f);
    EXPECT_TRUE(rows[0].enabled.on && rows[0].used.on && !rows[0].used.stale);
    // The source of the summary, 2, picks receivers[2]. Its status 0x0005 has two bits set, which
    // light tight coupling and integer fix and leave differential off.
    ASSERT_TRUE(rows[0].gnssCells);
    EXPECT_TRUE(rows[0].tightCoupling.on);
    EXPECT_FALSE(rows[0].differential.on);
    EXPECT_TRUE(rows[0].integerFix.on);
    EXPECT_EQ(rows[1].label, "Dual Antenna");
    using S = std::vector<std::string>;
    auto texts = [](const std::vector<const char*>& v) { return S(v.begin(), v.end()); };
    EXPECT_EQ(texts(rows[1].warnings), (S{"SAMPLE TIME WARNING", "CONFIGURATION WARNING", "RESIDUALS HIGH WARNING",
                                          "MAX MEASUREMENTS WARNING"}));
    EXPECT_FALSE(rows[1].gnssCells);
    // Older than 2 s: question marks in grey whatever the bits say.
    EXPECT_TRUE(rows[2].enabled.stale && !rows[2].enabled.on && !rows[2].used.on);
    // No record: nothing received, which its lamps do not read as off.
    EXPECT_FALSE(rows[3].received);
    EXPECT_TRUE(!rows[3].enabled.received && rows[3].enabled.stale && !rows[3].enabled.on);
    EXPECT_TRUE(rows[0].received && rows[2].received && rows[2].stale && !rows[0].stale);
    EXPECT_EQ(rows[4].label, ""); // a type without a name

    // The summary names a receiver with nothing received yet: stale grey cells.
    in.summaries[1] = summary(1, 1, 0x03, now);
    rows = F::aidingRows(in, now);
    EXPECT_TRUE(rows[0].gnssCells && rows[0].tightCoupling.stale && !rows[0].tightCoupling.on);
    // ... or one the device does not list: no cells.
    in.summaries[1] = summary(1, 3, 0x03, now);
    EXPECT_FALSE(F::aidingRows(in, now)[0].gnssCells);
    in.receivers.clear();
    EXPECT_EQ(F::aidingColumnCount(in), 4);
    EXPECT_FALSE(F::aidingRows(in, now)[0].gnssCells);
    // The words follow a fixed display order, not the bit order: 0x04 and 0x08 give the first and
    // the third text of the full list above, so the configuration warning between them comes from
    // a higher bit.
    EXPECT_EQ(texts(F::aidingWarnings(0x0C)), (S{"SAMPLE TIME WARNING", "RESIDUALS HIGH WARNING"}));
}

TEST(FilterPanels, DualAntenna)
{
    F::Latest<df::GnssDualAntennaStatus> r;
    df::GnssDualAntennaStatus s;
    s.heading = 1.25f;
    s.heading_unc = 0.01f;
    s.fix_type = df::GnssDualAntennaStatus::FixType(2);
    s.status_flags = 0x0007;
    s.valid_flags = 1;
    r.value = s;
    r.timestamp = 10000;
    F::DualAntennaView v = F::dualAntennaView(r, 10000);
    EXPECT_STREQ(v.fix, "Fixed");
    EXPECT_TRUE(v.valid && !v.stale);
    EXPECT_EQ(v.heading, double(1.25f));
    for (const F::Lamp& l : {v.receiver1, v.receiver2, v.offsets})
        EXPECT_TRUE(l.on && !l.stale);

    // The record is now 2500 ms old, over the 2 s limit, so the lamps go out although their bits
    // are still set.
    v = F::dualAntennaView(r, 12500);
    EXPECT_TRUE(v.stale);
    for (const F::Lamp& l : {v.receiver1, v.receiver2, v.offsets})
        EXPECT_TRUE(!l.on && l.stale);

    r.value->valid_flags = 0;
    r.value->status_flags = 0x0002;
    r.value->fix_type = df::GnssDualAntennaStatus::FixType(3);
    // Reading at 10000 again makes the record fresh, so lamps that are off here are off because of
    // their bits: 0x0002 belongs to receiver 2 alone.
    v = F::dualAntennaView(r, 10000);
    EXPECT_FALSE(v.valid);
    EXPECT_STREQ(v.fix, ""); // past the name table
    EXPECT_TRUE(!v.receiver1.on && v.receiver2.on && !v.offsets.on);

    // Without a record the fix reads None, unlike the blank text of an unknown type, and the view
    // counts as stale.
    v = F::dualAntennaView(F::Latest<df::GnssDualAntennaStatus>{}, 10000);
    EXPECT_STREQ(v.fix, "None");
    EXPECT_TRUE(v.stale && v.receiver1.stale && !v.receiver1.on);
    EXPECT_STREQ(F::dualAntennaFixText(1), "Float");
    EXPECT_STREQ(F::dualAntennaFixText(255), "");
}

// The attitude by timestamps, and the conversions against scipy's Rotation.
TEST(FilterAttitude, ChoiceByTimestamp)
{
    using View::Tab::Stamped;
    // The three sources describe deliberately different headings, about 28.65, 90 and 180 degrees,
    // so the resulting yaw tells which one was chosen.
    const std::array<float, 3> euler{0.f, 0.f, 0.5f};
    const float h = float(M_PI / 4); // quaternion of yaw 90
    const std::array<float, 4> quat{std::cos(h), 0.f, 0.f, std::sin(h)};
    const std::array<float, 9> dcm{-1, 0, 0, 0, -1, 0, 0, 0, 1}; // yaw 180
    // The newest source wins. On equal times the matrix goes before the quaternion and the
    // quaternion before the Euler angles: times 2, 2, 1 give 90 and 2, 2, 2 give 180. With nothing
    // present the yaw is 0.
    struct Case
    {
        double tE, tQ, tM; // < 0: absent
        double yawDeg;
    } cases[] = {
        {3, 2, 1, 0.5 * 180 / M_PI}, {2, 2, 1, 90}, {2, 2, 2, 180}, {1, 3, 2, 90}, {1, 2, 3, 180},
        {-1, -1, -1, 0},           {5, -1, -1, 0.5 * 180 / M_PI}, {-1, 4, -1, 90}, {3, -1, 3, 180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tE) + " " + std::to_string(c.tQ) + " " + std::to_string(c.tM));
        // Left as constructed, these stand for a source that never arrived; only a time of zero or
        // more fills one in.
        Stamped<std::array<float, 3>> e;
        Stamped<std::array<float, 4>> q;
        Stamped<std::array<float, 9>> m;
        if (c.tE >= 0)
            e = {euler, c.tE};
        if (c.tQ >= 0)
            q = {quat, c.tQ};
        if (c.tM >= 0)
            m = {dcm, c.tM};
        const View::Tab::EulerAngles a = View::Tab::chooseFilterAttitude(e, q, m);
        // The absolute value is taken because a half turn may come out as +180 or -180 degrees.
        EXPECT_NEAR(std::abs(a.yaw * 180 / M_PI), c.yawDeg, 1e-4);
    }
}

// Each set of angles is turned into a quaternion and a matrix, converted back by our code, and
// compared with what scipy makes of the same numbers. It needs /usr/bin/python3 with numpy and
// scipy; without them the test fails rather than being skipped.
TEST(FilterAttitude, ConversionsAgreeWithScipy)
{
    using View::Tab::Stamped;
    // Z-Y-X angles (roll, pitch, yaw) away from gimbal lock.
    const double angles[][3] = {{0.1, 0.2, 0.3}, {-1.2, 0.7, 2.9}, {2.5, -1.1, -2.0}, {0, 0, -3.0}, {0.4, 1.4, 1.0}};
    // Per process: another user's run may have left files of its own there.
    const std::string stem = ::testing::TempDir() + "/filter_attitude_" + std::to_string(getpid());
    const std::string input = stem + ".txt";
    std::vector<View::Tab::EulerAngles> ours;
    {
        // The stream lives in this inner block so that the file is flushed and closed before the
        // script opens it.
        std::ofstream out(input);
        for (const auto& a : angles)
        {
            const double cr = std::cos(a[0] / 2), sr = std::sin(a[0] / 2), cp = std::cos(a[1] / 2),
                         sp = std::sin(a[1] / 2), cy = std::cos(a[2] / 2), sy = std::sin(a[2] / 2);
            // Scalar part first: w, x, y, z.
            const std::array<float, 4> q{float(cr * cp * cy + sr * sp * sy), float(sr * cp * cy - cr * sp * sy),
                                         float(cr * sp * cy + sr * cp * sy), float(cr * cp * sy - sr * sp * cy)};
            // Results are appended in the order the lines are written, quaternion then matrix for
            // each set, so ours[i] matches line i of the script's output: five sets make ten
            // entries.
            ours.push_back(View::Tab::chooseFilterAttitude({}, {q, 1}, {}));
            // The stream writes six significant digits by default, so scipy sees slightly rounded
            // input. The tolerance of 2e-5 at the end has to cover this as well as the float
            // arithmetic.
            out << "q " << q[0] << " " << q[1] << " " << q[2] << " " << q[3] << "\n";
            // The rotation of these angles, stored transposed (row by row).
            const double Cr = std::cos(a[0]), Sr = std::sin(a[0]), Cp = std::cos(a[1]), Sp = std::sin(a[1]),
                         Cy = std::cos(a[2]), Sy = std::sin(a[2]);
            // The product Rz(yaw) * Ry(pitch) * Rx(roll), written out.
            const double R[3][3] = {{Cy * Cp, Cy * Sp * Sr - Sy * Cr, Cy * Sp * Cr + Sy * Sr},
                                    {Sy * Cp, Sy * Sp * Sr + Cy * Cr, Sy * Sp * Cr - Cy * Sr},
                                    {-Sp, Cp * Sr, Cp * Cr}};
            std::array<float, 9> stored{};
            // For example stored[1] is R[1][0], that is Sy * Cp. The script undoes this with .T
            // after its reshape; changing one side alone would compare a rotation with its
            // inverse.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    stored[size_t(i * 3 + j)] = float(R[j][i]);
            ours.push_back(View::Tab::chooseFilterAttitude({}, {}, {stored, 1}));
            out << "m";
            for (float v : stored)
                out << " " << v;
            out << "\n";
        }
    }
    // scipy takes the scalar part last, hence the reordering of v. Upper-case ZYX means rotations
    // about the moving axes and returns yaw first, so the print turns the order round to roll,
    // pitch, yaw.
    const std::string script =
        "import sys, numpy as np\n"
        "from scipy.spatial.transform import Rotation as R\n"
        "for line in open(sys.argv[1]):\n"
        "    k, *v = line.split(); v = [float(x) for x in v]\n"
        "    r = R.from_quat([v[1], v[2], v[3], v[0]]) if k == 'q' else R.from_matrix(np.array(v).reshape(3, 3).T)\n"
        "    y, p, x = r.as_euler('ZYX')\n"
        "    print(x, p, y)\n";
    const std::string scriptFile = stem + ".py";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Python reads it.
    std::ofstream(scriptFile) << script;
    FILE* pipe = popen(("/usr/bin/python3 " + scriptFile + " " + input).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char chunk[256];
    // Reads until the script closes its output, so that it can finish printing before pclose waits
    // for its exit status.
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe))
        text.append(chunk, n);
    const int status = pclose(pipe);
    // Both files are removed before the status is asserted, because a failed ASSERT leaves the
    // test at once and would leave them behind.
    std::remove(input.c_str());
    std::remove(scriptFile.c_str());
    ASSERT_EQ(status, 0) << text;
    std::istringstream lines(text);
    for (size_t i = 0; i < ours.size(); ++i)
    {
        double roll = 0, pitch = 0, yaw = 0;
        ASSERT_TRUE(lines >> roll >> pitch >> yaw) << i;
        SCOPED_TRACE(i);
        // Roll and yaw are compared modulo a full turn: 3.1415 against -3.1415 differs by 6.283,
        // which the remainder reduces to about -0.0002. Pitch stays within a quarter turn either
        // way and needs no wrapping.
        EXPECT_NEAR(std::remainder(ours[i].roll - roll, 2 * M_PI), 0, 2e-5);
        EXPECT_NEAR(ours[i].pitch, pitch, 2e-5);
        EXPECT_NEAR(std::remainder(ours[i].yaw - yaw, 2 * M_PI), 0, 2e-5);
    }
}

TEST(FilterControl, OffersByFeatures)
{
    norv::DeviceFeatures features;
    // A null pointer, as when there is no device, is accepted and offers nothing; neither does a
    // device with an empty descriptor list.
    EXPECT_FALSE(Widget::filterControlView(nullptr).resetButton);
    EXPECT_FALSE(Widget::filterControlView(&features).frameSelector);
    // Near misses: the right descriptor sets with other fields. The reset needs exactly 0x0D/0x01
    // and the frame choice 0x82/0x40, the ECEF position, so support for the set alone is not
    // enough.
    features.supportedDescriptors = {{0x0D, 0x02}, {0x82, 0x01}};
    Widget::FilterControlView v = Widget::filterControlView(&features);
    EXPECT_FALSE(v.resetButton || v.frameSelector);
    features.supportedDescriptors = {{0x0D, 0x01}, {0x82, 0x40}};
    v = Widget::filterControlView(&features);
    EXPECT_TRUE(v.resetButton && v.frameSelector);

    Widget::FilterControl control;
    EXPECT_STREQ(control.name, "Filter Control");
    EXPECT_TRUE(control.hasMenuPanel && !control.hasDetailTab);
    EXPECT_EQ(control.descriptors.size(), 1u);
    EXPECT_EQ(control.descriptors[0].descriptorSet, 0x0D);
    Widget::NTRIPClient ntrip;
    EXPECT_EQ(ntrip.descriptors[0].fieldDescriptor, 0x10);
}

} // namespace
