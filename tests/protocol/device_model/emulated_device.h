// A norv::Device on a serial link to the test emulator running a device profile
// (tests/emulator/device_profiles), for the device-model tests.
#pragma once

#include "protocol/device.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tltest {

struct LoggedCommand
{
    int         set;
    int         field;
    std::string payload; // hex

    bool operator==(const LoggedCommand& o) const { return set == o.set && field == o.field && payload == o.payload; }
};

inline std::ostream& operator<<(std::ostream& out, const LoggedCommand& c)
{
    return out << std::hex << c.set << "/" << c.field << " [" << c.payload << "]" << std::dec;
}

class EmulatedDevice
{
public:
    // Starts the emulator with the named profile, changed by a JSON merge
    // patch, on a pty reachable under a stable link name; opens the device.
    void start(const std::string& profile, const nlohmann::json& patch = nullptr)
    {
        ASSERT_TRUE(m_dir.ok());
        std::ifstream in(std::string(TL_SOURCE_DIR) + "/tests/emulator/device_profiles/" + profile + ".json");
        ASSERT_TRUE(in) << profile;
        nlohmann::json data = nlohmann::json::parse(in);
        if(!patch.is_null())
            data.merge_patch(patch);
        const std::string profilePath = m_dir.file("profile.json");
        std::ofstream(profilePath) << data.dump();

        m_linkPath = m_dir.file("device");
        ASSERT_TRUE(emulator.start(Emulator::Link::Pty, {"--profile", profilePath, "--link", m_linkPath}))
            << emulator.error();
        auto connection = std::make_unique<velmora::connections::SerialConnection>(m_linkPath, 115200);
        ASSERT_TRUE(connection->connect());
        device = std::make_unique<norv::Device>(std::move(connection));
    }

    const std::string& linkPath() const { return m_linkPath; }

    std::vector<LoggedCommand> commandLog()
    {
        std::vector<LoggedCommand> log;
        const nlohmann::json answer = emulator.control({{"cmd", "command_log"}});
        for(const auto& entry : answer.value("log", nlohmann::json::array()))
            log.push_back({entry[0].get<int>(), entry[1].get<int>(), entry[2].get<std::string>()});
        return log;
    }
    void clearCommandLog() { EXPECT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error(); }
    nlohmann::json profileState() { return emulator.control({{"cmd", "profile_state"}}); }

    void rule(const std::string& kind, int set, int field, int code = 0)
    {
        nlohmann::json command = {{"cmd", kind}, {"set", set}, {"field", field}};
        if(kind == "nack")
            command["code"] = code;
        EXPECT_TRUE(emulator.controlOk(command)) << emulator.error();
    }

    Emulator                      emulator;
    std::unique_ptr<norv::Device> device;

private:
    TempDir     m_dir;
    std::string m_linkPath;
};

// Commands in the order the device saw them, without payloads.
inline std::vector<std::pair<int, int>> commandsOf(const std::vector<LoggedCommand>& log)
{
    std::vector<std::pair<int, int>> out;
    for(const auto& c : log)
        out.emplace_back(c.set, c.field);
    return out;
}

} // namespace tltest
