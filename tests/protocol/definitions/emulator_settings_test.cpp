// Every settings command whose reply repeats its setting goes to the test
// emulator over a pseudo-terminal: written with distinct values, read back
// with runCommand, and the reply must carry exactly what was written. The
// emulator's settings profile is generated from the definition table.
#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "protocol/serial_connection.h"
#include "scripted_device.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <fstream>

namespace {

using namespace norv;

class EmulatorSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        // The generated profile, with ConstellationSettings answering in its own
        // reply layout (the store's reply transform). The shared profile keeps
        // it symmetric: configuration images store the reply as the WRITE.
        const std::string generated = std::string(TL_SOURCE_DIR) + "/protocol/generated/emulator_settings.json";
        nlohmann::json    settings  = nlohmann::json::parse(std::ifstream(generated), nullptr, false);
        ASSERT_TRUE(settings.is_object());
        for(nlohmann::json& c : settings["commands"])
            if(c["set"] == 0x0C && c["field"] == 0x21)
                c["reply_transform"] = "constellation_settings";
        ASSERT_TRUE(dir.ok());
        const std::string profile = dir.file("settings.json");
        std::ofstream(profile) << settings.dump();
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--settings", profile})) << emulator.error();
        connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        ASSERT_TRUE(connection->connect());
        norv::connect_interface(device, *connection);
    }

    // Bytes of a record's insert, without the function selector when it has one.
    template<class T>
    static std::string wire(const T& record, size_t skip)
    {
        uint8_t             buffer[600];
        velmora::Serializer out(buffer, sizeof(buffer));
        record.insert(out);
        return tltest::toHex(buffer + skip, out.usedLength() - skip);
    }

    template<class T, class Fill>
    void writeAndReadBack(const char* label, Fill fill)
    {
        SCOPED_TRACE(label);
        ++cases;
        T written{};
        fill(written);
        ASSERT_EQ(runCommand(device, written), CmdResult::ACK_OK);

        T query      = written; // the index parameters pick the instance
        query.function = FunctionSelector::READ;
        typename T::Response response{};
        ASSERT_EQ(runCommand(device, query, response), CmdResult::ACK_OK);
        EXPECT_EQ(wire(response, 0), wire(written, 1));
    }

    tltest::TempDir                                      dir;
    tltest::Emulator                                     emulator;
    std::unique_ptr<velmora::connections::SerialConnection> connection;
    norv::Interface                                      device;
    int                                                  cases = 0;
};

#define EMULATOR_CASE(T, LABEL, ...) writeAndReadBack<T>(LABEL, [](T& r) __VA_ARGS__);

TEST_F(EmulatorSettings, EverySettingReadsBackAsWritten)
{
#include "generated/emulator_cases.inc"
    EXPECT_GT(cases, 70);
}

// The settings whose READ does not simply repeat the WRITE.
TEST_F(EmulatorSettings, WriteOnlyAndReshapedRepliesReachTheDevice)
{
    // GpsTimeUpdate has no READ: the emulator's store shows what arrived.
    ASSERT_EQ(commands_base::writeGpsTimeUpdate(device, commands_base::GpsTimeUpdate::FieldId::TIME_OF_WEEK, 345600),
              CmdResult::ACK_OK);
    nlohmann::json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x01}, {"field", 0x72}}, &answer));
    EXPECT_EQ(answer["hex"], "0200054600");

    // ConstellationSettings answers with the receiver's channels before the
    // channels in use; the rest repeats what was written.
    using commands_tnv::ConstellationSettings;
    ConstellationSettings written{};
    written.function     = FunctionSelector::WRITE;
    written.max_channels = 40;
    written.config_count = 2;
    written.settings[0]  = {ConstellationSettings::ConstellationId::GPS, 1, 8, 16, 0};
    written.settings[1]  = {ConstellationSettings::ConstellationId::QZSS, 1, 0, 3, ConstellationSettings::OptionFlags::L1SAIF};
    ASSERT_EQ(runCommand(device, written), CmdResult::ACK_OK);
    ConstellationSettings::Response response{};
    ASSERT_EQ(runCommand(device, ConstellationSettings{FunctionSelector::READ}, response), CmdResult::ACK_OK);
    EXPECT_EQ(response.max_channels_available, 64);
    EXPECT_EQ(response.max_channels_use, 40);
    ASSERT_EQ(response.config_count, 2);
    EXPECT_EQ(response.settings[1].constellation_id, ConstellationSettings::ConstellationId::QZSS);
    EXPECT_EQ(response.settings[1].max_channels, 3);
    EXPECT_TRUE(response.settings[1].option_flags.isSet(ConstellationSettings::OptionFlags::L1SAIF));
    EXPECT_EQ(response.settings[0].reserved_channels, 8);

    // the free read function decodes the same reply
    uint16_t available = 0, inUse = 0;
    uint8_t  count = 0;
    ConstellationSettings::Settings settings[4];
    ASSERT_EQ(commands_tnv::readConstellationSettings(device, &available, &inUse, &count, 4, settings), CmdResult::ACK_OK);
    EXPECT_EQ(inUse, 40);
    EXPECT_EQ(count, 2);
}

} // namespace
