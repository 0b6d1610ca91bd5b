// Both built ZK7 libraries loaded as the Analysis plug-in loads them, in one
// process: their names, their own GNSS input records, and identical replays.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

#include "replay_fixture.h"

using namespace zk7test;

namespace {

// Owns one loaded library and the simulation made by it. A failed load or a missing CreateSim
// leaves sim null, which the test asserts on before using it.
struct Library {
  void* handle = nullptr;
  NorvSimulation* sim = nullptr;
  DestroySimFunction destroy = nullptr;

  explicit Library(const char* path) {
    // RTLD_LOCAL keeps each library's symbols out of the other's look-ups, since both export the
    // same names; RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a
    // replay.
    handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    auto create = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
    destroy = reinterpret_cast<DestroySimFunction>(dlsym(handle, "DestroySim"));
    if (create) sim = create();
  }
  ~Library() {
    // The simulation goes first: its code, destructor included, lives in the library that dlclose
    // may unmap.
    if (destroy) destroy(sim);
    if (handle) dlclose(handle);
  }
};

}  // namespace

TEST(Zk7Library, BothBuildsSideBySide) {
  Library a(TL_ZK7_1102_PATH), b(TL_ZK7_DEV_PATH);
  ASSERT_NE(a.sim, nullptr) << dlerror();
  ASSERT_NE(b.sim, nullptr);
  EXPECT_STREQ(a.sim->sim_name(), "ZK7 (zk7_1102)");
  EXPECT_STREQ(b.sim->sim_name(), "ZK7 (zk7_dev)");
  EXPECT_EQ(a.sim->sim_type(), 3);
  for (const char* name : {"LumarisGnssProcess_input_rcv_1", "LumarisGnssProcess_input_gloEphemeris",
                           "LumarisGnssProcess_input_navInfo"}) {
    // Looking a name up through each handle gives that library's own record. Different addresses
    // mean that one library's replay cannot overwrite the other's GNSS inputs.
    void* pa = dlsym(a.handle, name);
    void* pb = dlsym(b.handle, name);
    ASSERT_NE(pa, nullptr) << name;
    EXPECT_NE(pa, pb) << name;
  }
  a.destroy(nullptr);  // ignored

  Plan p;
  p.speed = 5;
  auto in = std::make_unique<NORV_Data>();
  build(*in, p);
  const nlohmann::json doc = replay_settings(absolute(1000.0), absolute(1006.0));
  std::unique_ptr<NORV_Data> out[2] = {std::make_unique<NORV_Data>(), std::make_unique<NORV_Data>()};
  NorvSimulation* sims[2] = {a.sim, b.sim};
  for (int i = 0; i < 2; ++i) {
    sims[i]->initialize();
    sims[i]->reset();
    sims[i]->init_settings(&doc);
    ASSERT_TRUE(sims[i]->run(*in, *out[i], {}));
  }
  // 6 s at 0.01 s is 600 steps, with an output every second step from the third: 3, 5, ... 599
  // makes 299.
  ASSERT_EQ(out[0]->filter_euler_angles.entries.size(), 299u);
  ASSERT_EQ(out[1]->filter_euler_angles.entries.size(), 299u);
  for (size_t i = 0; i < 299; ++i) {
    const auto& x = out[0]->filter_position_llh.entries[i];
    const auto& y = out[1]->filter_position_llh.entries[i];
    // Exact comparison, with no tolerance; a NaN in either output fails too, as it equals nothing.
    EXPECT_EQ(x.first, y.first);
    EXPECT_TRUE(x.second.latitude == y.second.latitude && x.second.longitude == y.second.longitude &&
                x.second.ellipsoid_height == y.second.ellipsoid_height && x.second.valid_flags == y.second.valid_flags);
    const auto& ex = out[0]->filter_euler_angles.entries[i].second;
    const auto& ey = out[1]->filter_euler_angles.entries[i].second;
    EXPECT_TRUE(ex.roll == ey.roll && ex.pitch == ey.pitch && ex.yaw == ey.yaw);
  }

  // A document of the wrong kind leaves run with the library's error text.
  nlohmann::json bad;
  bad["Lumaris Filter Configuration"]["Initial Heading"] = "north";
  // This call stands outside the try, so the wrong type has to surface from run.
  a.sim->init_settings(&bad);
  try {
    a.sim->run(*in, *out[0], {});
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("type must be number, but is string"), std::string::npos);
  }
}
