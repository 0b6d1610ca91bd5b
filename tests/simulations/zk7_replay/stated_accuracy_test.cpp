// Stated accuracies that are not the receiver's noise
// (simulations/stated_accuracy.h) through the ZK7 library loaded as the
// Analysis plug-in loads it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "replay_fixture.h"
#include "simulations/stated_accuracy.h"

namespace stated_accuracy_test {

namespace {

TEST(Zk7StatedAccuracy, EveryEpochWithinItsDeviationOrFlaggedWhateverTheReceiverStates) {
  zk7test::LoadedLibrary library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  statedaccuracy::expect_covered([&](NORV_Data& in, NORV_Data& out) {
    return library.replay(in, out, replaytruth::absolute(replaytruth::kTow0 + 1.0),
                          replaytruth::absolute(replaytruth::kTow0 + statedaccuracy::kSeconds - 1.0));
  });
}

// The gate (simulations/navmath/stated_accuracy.h): in both replay
// libraries every read of a stated position or velocity accuracy goes
// through stated_accuracy. A reader that takes one around it fails here
// with its file and line.
TEST(StatedAccuracyGate, EveryStatedAccuracyTheLibrariesReadPassesTheFloor) {
  const std::regex field(R"(\.(x_accuracy|v_accuracy|speed_accuracy|horizontal_accuracy|vertical_accuracy)\b)");
  const std::regex gated(R"(stated_accuracy\(\s*[\w>.-]*$)");
  int reads = 0;
  for (const char* folder : {"simulations/zk7", "simulations/zr7"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TL_SOURCE_DIR) + "/" + folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      const std::string source = text.str();
      for (auto m = std::sregex_iterator(source.begin(), source.end(), field); m != std::sregex_iterator(); ++m) {
        const size_t at = static_cast<size_t>(m->position());
        const std::string before = source.substr(at > 60 ? at - 60 : 0, at > 60 ? 60 : at);
        ++reads;
        EXPECT_TRUE(std::regex_search(before, gated))
            << entry.path().string() << ":" << std::count(source.begin(), source.begin() + long(at), '\n') + 1
            << " reads " << m->str() << " around the floor";
      }
    }
  }
  EXPECT_GE(reads, 9);  // four in ZK7's input, five in ZR7's receiver records
}

}  // namespace

}  // namespace stated_accuracy_test
