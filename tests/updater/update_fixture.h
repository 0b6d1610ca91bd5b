// The emulated 6286 of update_profile.h on a pty under a stable link name,
// reached through a norv::Device, with a ready updater.
#pragma once

#include "firmware_fixtures.h"
#include "update_profile.h"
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

class UpdateDevice
{
public:
    void start(const nlohmann::json& profile, uint32_t baud = 115200)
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
        auto connection = std::make_unique<velmora::connections::SerialConnection>(m_linkPath, baud);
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
