// An emulated device with bootloader modes on a pseudo-terminal, reached
// through a plain protocol interface bound straight to the serial link.
#pragma once

#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>
#include <memory>

namespace tltest {

// Bootloader keys of the emulated device (test values, not real keys).
constexpr uint32_t TEST_GUARD    = 0x6B1D0A55;
constexpr uint32_t TEST_LOCK_KEY = 0x10C4ED01;

inline nlohmann::json bootProfile(const nlohmann::json& bootloader, const char* serial = "6284.00042")
{
    return {{"name", "boot"},
            {"device_info",
             {{"firmware", 1205},
              {"model_name", "TNV-BOOT"},
              {"model_number", "6284-0001"},
              {"serial_number", serial},
              {"options", ""}}},
            {"bootloader", bootloader}};
}

class BootloaderDevice : public ::testing::Test
{
protected:
    // Reply time-out kept short: several cases wait for a silent device.
    static constexpr uint64_t REPLY_TIMEOUT_MS = 300;

    void start(const nlohmann::json& profile, std::vector<std::string> extra = {})
    {
        ASSERT_TRUE(dir.ok());
        const std::string path = dir.file("profile.json");
        std::ofstream(path) << profile.dump();
        std::vector<std::string> args = {"--profile", path};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(emulator.start(Emulator::Link::Pty, args)) << emulator.error();
        connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        ASSERT_TRUE(connection->connect());
        norv::connect_interface(device, *connection);
    }

    nlohmann::json state()
    {
        nlohmann::json answer;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "bootloader_state"}}, &answer)) << emulator.error();
        return answer;
    }

    // The emulator's rz has started and waits for a header.
    bool waitForReceiver()
    {
        for(int i = 0; i < 300; ++i)
        {
            if(state()["rz_ready"].get<bool>())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Command fields the emulator received, as [set, field, "hex"].
    nlohmann::json commandLog()
    {
        nlohmann::json answer;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &answer)) << emulator.error();
        return answer["log"];
    }

    TempDir                                           dir;
    Emulator                                          emulator;
    std::unique_ptr<velmora::connections::SerialConnection> connection;
    norv::Interface                                   device{NORV_DEFAULT_PARSER_TIMEOUT, REPLY_TIMEOUT_MS};
};

} // namespace tltest
