// An emulated generation-3 device (model 6286) that reboots into and out of
// its bootloader, on a pty under a stable link name, reached through a
// norv::Device; the updater's waits shortened.
#pragma once

#include "firmware_fixtures.h"
#include "protocol/device.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"
#include "updater/inertial_updater.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace tltest {

// EnterBootloader guard of the emulated device (a test value, not a real key).
constexpr uint32_t UPDATE_TEST_GUARD = 0x6B1D0A55;

inline nlohmann::json zr7Profile(const char* mode = "application", int firmware = 1100)
{
    const nlohmann::json header = {{"hardware_id", "0x03000001"}, {"version", firmware}};
    return {{"name", "zr7"},
            {"device_info",
             {{"firmware", firmware},
              {"model_name", "TNV-ZR7-AHRS"},
              {"model_number", "6286-0000"},
              {"serial_number", "6286.00077"},
              {"options", ""}}},
            {"relink_ms", 300},
            // The device has one processor: it refuses comm-mode changes.
            {"rules", {{{"set", 0x7F}, {"field", 0x10}, {"nack", 3}}}},
            {"firmware_headers", {{"0xFFFFFFFF", header}, {"0xFFFFFFFC", header}}},
            {"bootloader",
             {{"mode", mode},
              {"guard", "0x6B1D0A55"},
              {"info_strings", {"Core: COMS", "Firmware Updater 1.4.05"}},
              {"info_version", 1405},
              {"erase_ms", 50},
              {"switch_relink_ms", 300},
              {"relink_ms", 300}}}};
}

inline Updater::UpdaterTiming shortTiming()
{
    Updater::UpdaterTiming t;
    t.tickMs           = 20;
    t.erasePollMs      = 5;
    t.resumePauseMs    = 50;
    t.reopenPollMs     = 100;
    t.startupWindowMs  = 1500;
    t.rebootDelayScale = 0.1; // 5 s -> 500 ms, past the emulator's 300 ms re-link
    return t;
}

class UpdateDevice
{
public:
    void start(const nlohmann::json& profile)
    {
        ASSERT_TRUE(m_dir.ok());
        ASSERT_TRUE(FirmwareFixtures::get().ok());
        const std::string profilePath = m_dir.file("profile.json");
        std::ofstream(profilePath) << profile.dump();
        m_linkPath = m_dir.file("device");
        const std::string settings = std::string(TL_SOURCE_DIR) + "/tests/emulator/profiles/test_settings.json";
        ASSERT_TRUE(emulator.start(Emulator::Link::Pty,
                                   {"--profile", profilePath, "--link", m_linkPath, "--settings", settings}))
            << emulator.error();
        auto connection = std::make_unique<velmora::connections::SerialConnection>(m_linkPath, 115200);
        ASSERT_TRUE(connection->connect());
        device = std::make_unique<norv::Device>(std::move(connection));
    }

    std::unique_ptr<Updater::InertialUpdater> updater()
    {
        auto u            = std::make_unique<Updater::InertialUpdater>(*device);
        u->timing         = shortTiming();
        u->link           = Updater::UpdaterLink::forDevice(*device);
        u->bootloaderKeys = ::Bootloader::Keys{UPDATE_TEST_GUARD, {}, {}};
        return u;
    }

    const std::string& linkPath() const { return m_linkPath; }
    nlohmann::json     state(const char* command) { return emulator.control({{"cmd", command}}); }
    bool           cut(int at, const char* how)
    {
        return emulator.controlOk({{"cmd", "cut"}, {"at", at}, {"how", how}});
    }
    nlohmann::json commandLog() { return state("command_log")["log"]; }

    Emulator                      emulator;
    std::unique_ptr<norv::Device> device;

private:
    TempDir     m_dir;
    std::string m_linkPath;
};

} // namespace tltest
