// Stated accuracies that are not the receiver's noise
// (simulations/stated_accuracy.h) through the ZR7 library loaded as the
// Analysis plug-in loads it.
#include <string>

#include <gtest/gtest.h>

#include "simulations/stated_accuracy.h"
#include "simulations/zr7/simulation/generated_drive.h"

namespace {

TEST(Zr7StatedAccuracy, EveryEpochWithinItsDeviationOrFlaggedWhateverTheReceiverStates)
{
    zr7sim::Library library;
    ASSERT_EQ(library.error, "");
    const nlohmann::json settings = zr7sim::generated_drive_settings(statedaccuracy::kSeconds);
    statedaccuracy::expect_covered([&](NORV_Data& in, NORV_Data& out) -> std::string {
        try {
            return zr7sim::replay(*library.sim, settings, in, out);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    });
}

}  // namespace
