// Every settings command whose reply repeats its setting goes to the test
// emulator over a pseudo-terminal: written with distinct values, read back
// with runCommand, and the reply must carry exactly what was written. The
// emulator's settings profile is generated from the definition table.
#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "protocol/serial_connection.h"
#include "scripted_device.h"
#include "support/emulator_process.h"

namespace {

using namespace norv;

class EmulatorSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string profile = std::string(TL_SOURCE_DIR) + "/protocol/generated/emulator_settings.json";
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

} // namespace
