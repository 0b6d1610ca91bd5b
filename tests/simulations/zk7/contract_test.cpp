// The simulation contract as the Analysis plug-in meets it: a library loaded
// with RTLD_LOCAL whose class derives from InertialSimulation and overrides
// nothing, plus the base unit's rotation-matrix helpers.
#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "recording/norv_data.h"
#include "simulations/zk7/inertial_simulation.h"

namespace {

// Loads the probe library at run time and drives its objects through the NorvSimulation interface
// and four C entry points, then checks euler2dcm and transpose_dcm by themselves. Each contract
// test opens its own ProbeLibrary and asserts ok() before using a pointer from it. Simulation
// objects must be destroyed before that ProbeLibrary leaves scope, because their destructor lives
// in the library that dlclose releases. The settings an object holds come back as JSON text, which
// the tests parse and compare.
struct ProbeLibrary
{
    void*              handle  = nullptr;
    CreateSimFunction  create  = nullptr;
    DestroySimFunction destroy = nullptr;
    bool (*settings)(NorvSimulation*, char*, unsigned long) = nullptr;
    int (*destroyed)()                                      = nullptr;

    ProbeLibrary()
    {
        // RTLD_NOW resolves the library's undefined functions during loading, so a missing one
        // fails here and not in the middle of a test.
        handle = dlopen(TL_ZK7_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        create    = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
        destroy   = reinterpret_cast<DestroySimFunction>(dlsym(handle, "DestroySim"));
        settings  = reinterpret_cast<decltype(settings)>(dlsym(handle, "settings_probe"));
        destroyed = reinterpret_cast<decltype(destroyed)>(dlsym(handle, "destroyed_probe_count"));
    }
    ~ProbeLibrary()
    {
        if (handle)
            dlclose(handle);
    }
    // The handle needs no check of its own: when loading fails, the constructor returns early and
    // all four pointers stay null.
    bool ok() const { return create && destroy && settings && destroyed; }

    std::string document(NorvSimulation* sim) const
    {
        char text[256];
        return settings(sim, text, sizeof text) ? std::string(text) : std::string("<none>");
    }
};

TEST(SimulationContract, BaseDefaultsAnswerAndRunTouchesNeitherRecording)
{
    ProbeLibrary lib;
    ASSERT_TRUE(lib.ok()) << dlerror();
    NorvSimulation* sim = lib.create();
    ASSERT_NE(sim, nullptr);

    NORV_Data input, output;
    norv::data_sensor::DeltaTheta sample{};
    // One entry at a known time lets the later checks notice an input that was cleared, extended
    // or restamped.
    input.sensor_delta_theta.add_entry(1000.0, sample);
    int calls = 0;
    const std::function<void(double)> progress = [&](double) { ++calls; };

    EXPECT_FALSE(sim->initialize());
    EXPECT_FALSE(sim->reset());
    EXPECT_FALSE(sim->run(input, output, progress));
    // Invoking an empty std::function throws, so this call also covers a caller that wants no
    // progress.
    EXPECT_FALSE(sim->run(input, output, {}));
    EXPECT_FALSE(sim->is_data_sufficient(input));
    EXPECT_EQ(sim->sim_type(), 0);
    EXPECT_STREQ(sim->sim_name(), "Unknown Sim");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(input.sensor_delta_theta.entries.size(), 1u);
    EXPECT_EQ(input.sensor_delta_theta.time_at_index(0), 1000.0);
    EXPECT_TRUE(output.sensor_delta_theta.entries.empty());
    // A default-constructed json value is null and serialises as this word, so no settings and a
    // JSON null look alike here.
    EXPECT_EQ(lib.document(sim), "null");
    lib.destroy(sim);
}

TEST(SimulationContract, InitSettingsReplacesTheWholeDocumentAndRefusesNull)
{
    ProbeLibrary lib;
    ASSERT_TRUE(lib.ok()) << dlerror();
    NorvSimulation* sim = lib.create();

    nlohmann::json first  = {{"Sensor Configuration", {{"a", 1}}}, {"only_first", true}};
    nlohmann::json second = {{"Sensor Configuration", {{"b", 2.5}}}};
    EXPECT_TRUE(sim->init_settings(&first));
    EXPECT_EQ(nlohmann::json::parse(lib.document(sim)), first);
    EXPECT_TRUE(sim->init_settings(&second));
    // Merging would fail this comparison, since "only_first" and "a" would still be present.
    EXPECT_EQ(nlohmann::json::parse(lib.document(sim)), second);

    // The copy is deep: the caller's document may change or go afterwards.
    second["Sensor Configuration"]["b"] = 7;
    EXPECT_EQ(nlohmann::json::parse(lib.document(sim))["Sensor Configuration"]["b"], 2.5);

    // A null pointer is refused and keeps the previous document.
    EXPECT_FALSE(sim->init_settings(nullptr));
    EXPECT_EQ(nlohmann::json::parse(lib.document(sim))["Sensor Configuration"]["b"], 2.5);

    // A JSON null is a document like any other.
    nlohmann::json null_document;
    EXPECT_TRUE(sim->init_settings(&null_document));
    EXPECT_EQ(lib.document(sim), "null");
    lib.destroy(sim);
}

TEST(SimulationContract, DestructionGoesThroughTheVirtualDestructor)
{
    ProbeLibrary lib;
    ASSERT_TRUE(lib.ok()) << dlerror();
    // The counter is a static of the library and is not reset by the tests, so only differences
    // from this value are meaningful.
    const int before = lib.destroyed();

    lib.destroy(nullptr);
    EXPECT_EQ(lib.destroyed(), before);

    lib.destroy(lib.create());
    EXPECT_EQ(lib.destroyed(), before + 1);

    // The plug-in holds the object as a shared owner and deletes it itself.
    {
        // The default deleter deletes through a NorvSimulation pointer, so the derived destructor
        // is reached only because the base one is virtual. The inner block ends the owner before
        // the counter is read.
        std::shared_ptr<NorvSimulation> owner(lib.create());
        nlohmann::json                  document = {{"k", "v"}};
        owner->init_settings(&document);
    }
    EXPECT_EQ(lib.destroyed(), before + 2);
}

TEST(SimulationBase, Euler2DcmInSinglePrecisionAndTranspose)
{
    double dcm[9];
    const double zero[3] = {0, 0, 0};
    euler2dcm(zero, dcm);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(dcm[k], identity[k]) << k;

    // Yaw of 90 degrees: the zeros are cos(pi/2) rounded to a float.
    const double yaw[3] = {0, 0, M_PI / 2};
    euler2dcm(yaw, dcm);
    const double expected[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    // In double, cos(pi/2) is about 6.1e-17, and a float can still hold a value that small, so the
    // entry is tiny but not zero.
    const double float_zero  = static_cast<float>(std::cos(M_PI / 2));
    // With roll and pitch zero, entries 0 and 4 both reduce to the cosine of yaw.
    for (int k : {0, 4}) {
        EXPECT_NE(dcm[k], 0.0) << k;
        EXPECT_EQ(dcm[k], float_zero) << k;
        EXPECT_LT(std::fabs(dcm[k]), 1e-7) << k;
    }
    for (int k : {1, 2, 3, 5, 6, 7, 8})
        EXPECT_NEAR(dcm[k], expected[k], 1e-15) << k;

    // A general attitude equals Rz*Ry*Rx to single precision and is
    // orthonormal; its transpose is its inverse.
    const double rpy[3] = {0.3, -0.7, 2.1};
    euler2dcm(rpy, dcm);
    const double cr = std::cos(0.3), sr = std::sin(0.3), cp = std::cos(-0.7), sp = std::sin(-0.7),
                 cy = std::cos(2.1), sy = std::sin(2.1);
    const double exact[9] = {cp * cy, sr * sp * cy - cr * sy, cr * sp * cy + sr * sy,
                             cp * sy, sr * sp * sy + cr * cy, cr * sp * sy - sr * cy,
                             -sp,     sr * cp,                cr * cp};
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(dcm[k], exact[k], 1e-6) << k;
        // A value survives the trip to float and back only if it already was a float, so a result
        // left in double precision would fail here.
        EXPECT_EQ(dcm[k], static_cast<double>(static_cast<float>(dcm[k]))) << k;
    }
    double t[9];
    transpose_dcm(dcm, t);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(t[3 * i + j], dcm[3 * j + i]);
            double product = 0;
            for (int k = 0; k < 3; ++k)
                product += dcm[3 * i + k] * t[3 * k + j];
            // The entries carry float rounding, so the product comes close to the identity without
            // matching it exactly.
            EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-6);
        }
}

}  // namespace
