// The updater with receivers on, against the emulator's receiver model: a
// 6284 whose package holds an image for its first receiver (comm mode 5).
#include "receiver_support.h"
#include "update_fixture.h"
#include "updater/firmware_package.h"

TEST(ReceiverUpdater, ReceiverUpdatedCommModeRestoredDeviceReset)
{
    const tltest::ReceiverFixtures& fx = tltest::ReceiverFixtures::get();
    ASSERT_TRUE(fx.ok());
    // One header serves both hardware entries of the profile, and its version equals the 1205 that
    // device_info reports.
    const nlohmann::json header  = {{"hardware_id", "0x02000001"}, {"version", 1205}};
    const nlohmann::json profile = {{"name", "tnv"},
                                    {"device_info",
                                     {{"firmware", 1205},
                                      {"model_name", "TNV-GNSS"},
                                      {"model_number", "6284-0001"},
                                      {"serial_number", "6284.00042"},
                                      {"options", ""}}},
                                    {"relink_ms", 300},
                                    {"firmware_headers", {{"0xFFFFFFFF", header}, {"0xFFFFFFFC", header}}},
                                    {"receiver", {{"cerase_ms", 100}, {"software", "EXT CORE 1.0.05 (61ce84)"}}}};
    tltest::UpdateDevice dev;
    // An ASSERT inside start() returns from start() alone; this wrapper ends the test as well, so
    // no updater is built on a device that did not come up.
    ASSERT_NO_FATAL_FAILURE(dev.start(profile));
    auto                       updater = dev.updater();
    std::vector<Updater::Error> errors;
    // Errors are collected as they are reported, and the callback returns false for a status that
    // carries one. The vector is captured by reference and has to outlive the update.
    updater->progressCallback = [&](const Updater::Status& s) {
        if(s.error.code != Updater::ErrorCode::None)
            errors.push_back(s.error);
        return s.error.code == Updater::ErrorCode::None;
    };
    Updater::UpdateOptions options;
    options.receivers = true;
    options.upgrade   = true;
    Updater::ZHexReader package(fx.path("receiver.zhex").c_str());
    EXPECT_TRUE(updater->updateFromPackage(package, options));
    // The streamed text is evaluated only when the check fails, that is when errors has an
    // element, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << int(errors.front().code) << " detail 0x" << std::hex << errors.front().detail;

    const std::vector<uint8_t> image = fx.bytes("receiver.bin");
    const nlohmann::json       state = dev.emulator.control({{"cmd", "receiver_state"}});
    // toHex writes capital letters while the emulator reports small ones, hence the conversion.
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole image twice.
    EXPECT_TRUE(state["flash_hex"] == [&] {
        std::string hex = tltest::toHex(image.data(), image.size());
        for(char& c : hex)
            c = char(std::tolower(c));
        return hex;
    }());
    // Exactly one: a second restart of the receiver would fail here just as a missing one would.
    EXPECT_EQ(state["reboots"], 1);
    EXPECT_EQ(state["comm_mode"], 1);                           // restored in finalize
    EXPECT_EQ(dev.state("profile_state")["resets"], 1);         // and the device reset
}
