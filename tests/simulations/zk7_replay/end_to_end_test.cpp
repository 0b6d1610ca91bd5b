// A Norv recording written by the trajectory generator (1 kHz increments, 5 Hz
// receiver fixes) read by the project's reader, replayed through a built ZK7
// library as the Analysis plug-in runs it, saved, and read back by the
// generator's own parser.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "replay_fixture.h"
#include "simulations/zk7/replay/major_cycle_call.h"
#include "support/temp_dir.h"

using namespace zk7test;

namespace {

constexpr double kTow0 = 200000.0;
constexpr double kSeconds = 240.0;
constexpr double kOutageStart = 150.0, kOutageLength = 30.0;
const std::string kWriter = std::string(TL_SOURCE_DIR) + "/tests/simulations/trajectory/recording_writer.py";

std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : "FAILED\n" + out;
}

struct Truth {
  double tow, lat, lon, height, yaw;
};

// One generated recording and one replay shared by the tests below.
class Zk7EndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new tltest::TempDir();
    const std::string recording = dir->file("drive.bin"), truthFile = dir->file("truth.bin");
    writerOutput = run_command(std::string(TL_PYTHON_PATH) + " " + kWriter + " --out " + recording + " --truth " +
                               truthFile + " --seconds " + std::to_string(kSeconds) + " 2>&1");
    input = new NORV_Data();
    output = new NORV_Data();
    opened = input->open(recording, {});
    std::ifstream t(truthFile, std::ios::binary);
    Truth row;
    while (t.read(reinterpret_cast<char*>(&row), sizeof row)) truth.push_back(row);

    handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    auto create = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
    sim = create();
    sim->initialize();
    nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + kSeconds - 1.0));
    doc["Simulation Configuration"]["GNSS Outage Enabled"] = true;
    doc["Simulation Configuration"]["GNSS Outage Start Time"] = absolute(kTow0 + kOutageStart);
    doc["Simulation Configuration"]["GNSS Outage Stop Time"] = absolute(kTow0 + kOutageStart + kOutageLength);
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
    sim->reset();
    sim->init_settings(&doc);
    ran = sim->run(*input, *output, {});
    saved = dir->file("replay.bin");
    savedOk = output->save(saved, {}, false);
  }
  static void TearDownTestSuite() {
    delete sim;
    delete input;
    delete output;
    if (handle) dlclose(handle);
    delete dir;
  }

  static tltest::TempDir* dir;
  static std::string writerOutput, saved;
  static NORV_Data *input, *output;
  static std::vector<Truth> truth;
  static void* handle;
  static NorvSimulation* sim;
  static bool opened, ran, savedOk;
};

tltest::TempDir* Zk7EndToEnd::dir = nullptr;
std::string Zk7EndToEnd::writerOutput, Zk7EndToEnd::saved;
NORV_Data* Zk7EndToEnd::input = nullptr;
NORV_Data* Zk7EndToEnd::output = nullptr;
std::vector<Truth> Zk7EndToEnd::truth;
void* Zk7EndToEnd::handle = nullptr;
NorvSimulation* Zk7EndToEnd::sim = nullptr;
bool Zk7EndToEnd::opened = false, Zk7EndToEnd::ran = false, Zk7EndToEnd::savedOk = false;

}  // namespace

TEST_F(Zk7EndToEnd, ReaderReplayAndIndependentParserAgree) {
  ASSERT_TRUE(writerOutput.empty()) << writerOutput;
  ASSERT_TRUE(opened);
  EXPECT_EQ(input->sensor_delta_theta.entries.size(), size_t(kSeconds * 1000));
  EXPECT_EQ(input->gnss_pos_llh[0].entries.size(), size_t(kSeconds * 5));
  EXPECT_EQ(input->gnss_vel_ned[0].entries.size(), size_t(kSeconds * 5));
  EXPECT_EQ(input->gnss_fix_info[0].entries.size(), size_t(kSeconds * 5));
  EXPECT_TRUE(sim->is_data_sufficient(*input) == false);  // no raw observations
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(ran);
  ASSERT_TRUE(savedOk);
  // Outputs every 0.02 s over the window.
  const size_t epochs = output->filter_status.entries.size();
  EXPECT_NEAR(double(epochs), (kSeconds - 2.0) * 50, 2);

  std::istringstream rows(run_command(std::string(TL_PYTHON_PATH) + " " + kWriter + " --parse " + saved));
  std::map<std::string, std::vector<std::vector<double>>> parsed;
  std::string line;
  while (std::getline(rows, line)) {
    std::istringstream fields(line);
    std::string kind, value;
    std::getline(fields, kind, ',');
    std::vector<double> values;
    while (std::getline(fields, value, ',')) values.push_back(std::stod(value));
    parsed[kind].push_back(values);
  }
  ASSERT_EQ(parsed["status"].size(), epochs);
  ASSERT_EQ(parsed["llh"].size(), output->filter_position_llh.entries.size());
  ASSERT_EQ(parsed["euler"].size(), output->filter_euler_angles.entries.size());
  for (size_t i = 0; i < epochs; i += 97) {
    const auto& llh = output->filter_position_llh.entries[i];
    EXPECT_DOUBLE_EQ(parsed["llh"][i][0], std::fmod(llh.first, 604800.0));
    EXPECT_EQ(parsed["llh"][i][1], llh.second.latitude);
    EXPECT_EQ(parsed["llh"][i][4], llh.second.valid_flags);
    EXPECT_EQ(float(parsed["euler"][i][3]), output->filter_euler_angles.entries[i].second.yaw);
    EXPECT_EQ(parsed["status"][i][3], uint16_t(output->filter_status.entries[i].second.status_flags));
  }
}

// Needs the major cycle's step (prediction, update, status) and the aiding
// residuals that feed it the receiver's fixes; without them the filter never
// leaves initialisation and there is no accuracy to measure, so the test
// skips until both are built in.
TEST_F(Zk7EndToEnd, FullNavigationAccuracy) {
#if __has_include("simulations/zk7/filter/aiding_residuals.h")
  constexpr bool aiding = true;
#else
  constexpr bool aiding = false;
#endif
  if (!zk7_major::available<lumaris_major_cycle_class> || !aiding)
    GTEST_SKIP() << "the filter has no major cycle step or no aiding residuals yet";
  ASSERT_TRUE(ran);
  const auto& status = output->filter_status.entries;
  size_t firstFull = status.size();
  for (size_t i = 0; i < status.size(); ++i)
    if (status[i].second.filter_state == norv::data_filter::FilterMode::FULL_NAV) {
      firstFull = i;
      break;
    }
  ASSERT_LT(firstFull, status.size()) << "never reached FULL_NAV";
  const double degree = M_PI / 180;
  double sum = 0, outageEnd = 0, worstHeading = 0;
  int count = 0, outageEpochs = 0;
  for (const Truth& tr : truth) {
    const double t = absolute(tr.tow);
    if (t < status[firstFull].first + 30.0) continue;
    const NORV_Data& o = *output;
    auto it = std::lower_bound(o.filter_position_llh.entries.begin(), o.filter_position_llh.entries.end(), t,
                               [](const auto& e, double x) { return e.first < x - 0.005; });
    // The accumulated replay clock drifts from the recording's grid by a
    // fraction of a millisecond over minutes.
    if (it == o.filter_position_llh.entries.end() || std::fabs(it->first - t) > 0.005 || !it->second.valid_flags) continue;
    const double north = (it->second.latitude - tr.lat) * degree * 6378137.0;
    const double east = (it->second.longitude - tr.lon) * degree * 6378137.0 * std::cos(tr.lat * degree);
    const double error = std::hypot(north, east);
    const double rel = tr.tow - kTow0;
    const bool inOutage = rel > kOutageStart && rel < kOutageStart + kOutageLength + 10.0;
    // Dead reckoning drifts most by the outage's end: the worst error in it.
    if (rel > kOutageStart && rel <= kOutageStart + kOutageLength) {
      outageEnd = std::max(outageEnd, error);
      ++outageEpochs;
    }
    if (!inOutage) {
      sum += error * error;
      ++count;
    }
    const size_t k = size_t(it - o.filter_position_llh.entries.begin());
    const double yaw = o.filter_euler_angles.entries[k].second.yaw;
    worstHeading = std::max(worstHeading, std::fabs(std::remainder(yaw - tr.yaw, 2 * M_PI)) / degree);
  }
  ASSERT_GT(count, 100);
  ASSERT_GT(outageEpochs, 100);
  std::printf("horizontal RMS %.3f m over %d epochs, %.3f m at the outage's end, worst heading %.3f deg, FULL_NAV at %.1f s\n",
              std::sqrt(sum / count), count, outageEnd, worstHeading, status[firstFull].first - absolute(kTow0));
  EXPECT_LE(std::sqrt(sum / count), 1.0);
  EXPECT_LE(outageEnd, 10.0);
  EXPECT_LE(worstHeading, 0.5);
}
