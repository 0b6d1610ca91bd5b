// The test emulator as a device with a full settings store: the image tests'
// device profile (full_config_device.json, changed by a JSON merge patch) and
// the generated settings profile, where every setting answers READ with a
// value derived from a seed, so that two devices can hold different
// configurations.
#pragma once

#include "protocol/norv_binary.h"
#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bintest {

using nlohmann::json;

// Short: the only silent commands in these tests are the ones that test
// silence. Walks raise it to 2 s on their own.
constexpr uint64_t TEST_REPLY_TIMEOUT_MS = 300;

struct LoggedCommand
{
    int         set;
    int         field;
    std::string payload; // hex
};

class ConfigDevice
{
public:
    void start(const json& patch = nullptr, int seed = 0x10)
    {
        ASSERT_TRUE(m_dir.ok());
        std::ifstream profileIn(std::string(TL_SOURCE_DIR) + "/tests/protocol/binary/full_config_device.json");
        ASSERT_TRUE(profileIn);
        json profile = json::parse(profileIn);
        if(!patch.is_null())
            profile.merge_patch(patch);
        std::ofstream(m_dir.file("profile.json")) << profile.dump();

        std::ifstream settingsIn(std::string(TL_SOURCE_DIR) + "/protocol/generated/emulator_settings.json");
        ASSERT_TRUE(settingsIn);
        json settings = json::parse(settingsIn);
        for(json& command : settings["commands"])
            command["default"] = defaultValue(command, seed);
        std::ofstream(m_dir.file("settings.json")) << settings.dump();

        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty,
                                   {"--profile", m_dir.file("profile.json"), "--settings", m_dir.file("settings.json")}))
            << emulator.error();
        connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        ASSERT_TRUE(connection->connect());
        norv::connect_interface(interface, *connection);
    }

    // Index bytes as zeros (READ echoes the asked index over them), then six
    // value bytes that differ per command and per seed.
    static std::string defaultValue(const json& command, int seed)
    {
        std::vector<uint8_t> bytes(command.value("key_bytes", 0), 0);
        for(int i = 0; i < 6; ++i)
            bytes.push_back(uint8_t(seed + command["set"].get<int>() * 7 + command["field"].get<int>() + i));
        static const char* HEX = "0123456789abcdef";
        std::string        text;
        for(uint8_t b : bytes)
            text += {HEX[b >> 4], HEX[b & 15]};
        return text;
    }

    std::vector<LoggedCommand> commandLog()
    {
        std::vector<LoggedCommand> log;
        for(const auto& entry : emulator.control({{"cmd", "command_log"}}).value("log", json::array()))
            log.push_back({entry[0].get<int>(), entry[1].get<int>(), entry[2].get<std::string>()});
        return log;
    }
    void clearCommandLog() { EXPECT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error(); }

    void rule(const std::string& kind, int set, int field, int code = 3, int times = 0)
    {
        json command = {{"cmd", kind}, {"set", set}, {"field", field}};
        if(kind == "nack")
            command["code"] = code;
        if(times)
            command["times"] = times;
        EXPECT_TRUE(emulator.controlOk(command)) << emulator.error();
    }

    json dumpSettings() { return emulator.control({{"cmd", "dump_settings"}})["settings"]; }

    tltest::Emulator                     emulator;
    std::unique_ptr<velmora::Connection> connection;
    norv::Interface                      interface{100, TEST_REPLY_TIMEOUT_MS};

private:
    tltest::TempDir m_dir;
};

// A command packet of an image as the walk hands it out.
struct ImagePacket
{
    int                  set;
    int                  field;
    std::vector<uint8_t> payload; // the field's payload: WRITE selector, then the stored reply

    bool operator==(const ImagePacket& o) const { return set == o.set && field == o.field && payload == o.payload; }
};

inline std::ostream& operator<<(std::ostream& out, const ImagePacket& p)
{
    out << std::hex << p.set << "/" << p.field << " [";
    for(uint8_t b : p.payload)
        out << int(b) << " ";
    return out << "]" << std::dec;
}

// Collects packets from a callback (walk or read pass).
struct PacketCollector
{
    std::vector<ImagePacket> packets;
    std::vector<bool>        oks;

    static bool collect(void* user, norv_interface*, const uint8_t* bytes, uint8_t length, bool ok)
    {
        auto* self = static_cast<PacketCollector*>(user);
        if(length >= 6)
            self->packets.push_back({bytes[2], bytes[5], std::vector<uint8_t>(bytes + 6, bytes + length - 2)});
        self->oks.push_back(ok);
        return true;
    }
};

// The command packets of an image, through the callback walk.
inline std::vector<ImagePacket> packetsOf(const std::vector<uint8_t>& image, bool* complete = nullptr)
{
    PacketCollector collector;
    uint32_t        total = 0, good = 0;
    const bool ok = norv_binary_config_callback_from_buffer(image.data(), image.size(), &total, &good,
                                                            &PacketCollector::collect, &collector);
    if(complete)
        *complete = ok;
    return collector.packets;
}

inline std::vector<std::pair<int, int>> descriptorsOf(const std::vector<ImagePacket>& packets)
{
    std::vector<std::pair<int, int>> out;
    for(const auto& p : packets)
        out.emplace_back(p.set, p.field);
    return out;
}

} // namespace bintest
