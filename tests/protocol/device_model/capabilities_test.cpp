#include "protocol/device_capabilities.h"
#include "protocol/veskar.h"
#include "protocol/zk7.h"
#include "protocol/zr7.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace norv::Capabilities;
using F = norv::Capabilities::GpioFeature;
using B = norv::Capabilities::GpioBehavior;

bool isNull(const StaticCapabilities& caps)
{
    return !caps.gpio && !caps.diagnostics && !caps.processors && !caps.interfaces && !caps.filter;
}

TEST(Capabilities, TablesByModel)
{
    const struct
    {
        norv_model_number model;
        const Gpio*       gpio;
        const Diagnostics* diagnostics;
        const Processors* processors;
        const Interfaces* interfaces;
        const Filter*     filter;
    } rows[] = {
        {6286, &ZR7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, nullptr, &ZR7_FILTER_AHRS},
        {6287, &ZR7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, nullptr, &ZR7_FILTER_AR},
        {6288, &ZF7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, nullptr, &ZR7_FILTER_AHRS},
        {6289, &ZF7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, nullptr, &ZR7_FILTER_AR},
        {6290, &ZF7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, nullptr, &ZR7_FILTER_INS},
        {6291, &ZR7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, nullptr, &ZR7_FILTER_INS},
        {6292, &ZR7_GPIO, &ZR7_DIAG, &ZR7_PROCESSORS, &ZR7_INTERFACES, &ZR7_FILTER_GNSS},
        {6284, &ZK7_GPIO, &ZK7_DIAG, &ZK7_PROCESSORS, nullptr, &ZK7_FILTER},
        {6251, &VESKAR_GPIO, &VESKAR_NAV_DIAG, &VESKAR_INS_PROCESSORS, nullptr, &VESKAR_FILTER},
        {6271, &VESKAR_GPIO, &VESKAR_NAV_DIAG, &VESKAR_INS_PROCESSORS, nullptr, &VESKAR_FILTER},
        {6252, &VESKAR_GPIO, &VESKAR_NAV_DIAG, &VESKAR_PROCESSORS, nullptr, &VESKAR_FILTER},
        {6258, &VESKAR_GPIO, &VESKAR_NAV_DIAG, &VESKAR_PROCESSORS, nullptr, &VESKAR_FILTER},
        {6274, &VESKAR_GPIO, &VESKAR_NAV_DIAG, &VESKAR_PROCESSORS, nullptr, &VESKAR_FILTER},
        {6255, &VESKAR_GPIO, &VESKAR_IMU_DIAG, &VESKAR_IMU_PROCESSORS, nullptr, nullptr},
        {6279, &VESKAR_GPIO, &VESKAR_IMU_DIAG, &VESKAR_IMU_PROCESSORS, nullptr, nullptr},
    };
    for(const auto& row : rows)
    {
        const StaticCapabilities caps = norv::getDeviceFeaturesForModel(row.model, norv::FirmwareVersion(2000));
        EXPECT_EQ(caps.gpio, row.gpio) << row.model;
        EXPECT_EQ(caps.diagnostics, row.diagnostics) << row.model;
        EXPECT_EQ(caps.processors, row.processors) << row.model;
        EXPECT_EQ(caps.interfaces, row.interfaces) << row.model;
        EXPECT_EQ(caps.filter, row.filter) << row.model;
    }

    for(norv_model_number model : {0u, 6256u, 6280u, 6285u, 6219u, 6293u})
        EXPECT_TRUE(isNull(norv::getDeviceFeaturesForModel(model, norv::FirmwareVersion(1205)))) << model;
}

TEST(Capabilities, Zr7DiagnosticsFollowFirmware)
{
    const struct
    {
        uint16_t           firmware;
        const Diagnostics* diagnostics;
    } cases[] = {{1205, &ZR7_DIAG_1205}, {1000, &ZR7_DIAG_1205}, {1206, &ZR7_DIAG},
                 {2000, &ZR7_DIAG},      {0, &ZR7_DIAG},          {999, &ZR7_DIAG}};
    for(const auto& c : cases)
        EXPECT_EQ(norv::getDeviceFeaturesForModel(6292, norv::FirmwareVersion(c.firmware)).diagnostics, c.diagnostics)
            << c.firmware;
}

TEST(Capabilities, GpioPins)
{
    const Gpio::Pin& zk7Pin3 = ZK7_GPIO.pins[2];
    EXPECT_TRUE(zk7Pin3.supportsFeature(F::PPS));
    EXPECT_FALSE(zk7Pin3.supportsFeature(F::ENCODER));
    EXPECT_TRUE(zk7Pin3.supportedBehaviors(F::ENCODER).empty());
    EXPECT_EQ(zk7Pin3.connector, velmora::Id(2));
    EXPECT_EQ(zk7Pin3.connectorPin, velmora::Id(7));
    EXPECT_EQ(ZK7_GPIO.connectors[zk7Pin3.connector.index - 1].name, std::string("aux"));

    const Gpio::Pin& zr7Pin1 = ZR7_GPIO.pins[0];
    const Gpio::Pin& zr7Pin4 = ZR7_GPIO.pins[3];
    EXPECT_TRUE(zr7Pin4.supportsBehavior(F::UART, B::UART_PORT3_RX));
    EXPECT_TRUE(zr7Pin1.supportsBehavior(F::UART, B::UART_PORT2_TX));
    EXPECT_FALSE(zr7Pin1.supportsBehavior(F::UART, B::UART_PORT3_TX));
    EXPECT_FALSE(zr7Pin1.supportsBehavior(F::GPIO, B::UART_PORT2_TX)); // right behaviour, wrong feature
    EXPECT_EQ(zr7Pin4.supportedFeatures(), (std::vector<GpioFeature>{F::UNUSED, F::GPIO, F::PPS, F::TIMESTAMP, F::ENCODER, F::UART}));
    EXPECT_EQ(zr7Pin4.supportedBehaviors(F::ENCODER)[0], B::ENCODER_B);
    EXPECT_EQ(zr7Pin4.supportedBehaviors(F::TIMESTAMP).size(), 3u);
}

TEST(Capabilities, GpioPorts)
{
    EXPECT_EQ(ZF7_GPIO.port(0x13), nullptr);
    const Gpio::Port* port = ZR7_GPIO.port(0x13);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port, &ZR7_GPIO.ports[2]);
    EXPECT_EQ(port->baudrates.size(), 6u);
    EXPECT_EQ(ZR7_GPIO.port(0x11)->baudrates[0], 115200u);
    EXPECT_EQ(ZK7_GPIO.port(norv::AUX)->connector, velmora::Id(2));
    EXPECT_TRUE(VESKAR_GPIO.pins.empty());
    EXPECT_NE(VESKAR_GPIO.port(norv::MAIN), nullptr);
}

TEST(Capabilities, DiagnosticNames)
{
    EXPECT_STREQ(ZR7_DIAG.diagnosticTimerName(65), "GNSS Paired Handler");
    EXPECT_STREQ(ZR7_DIAG.diagnosticTimerName(280), "IMU Core Hardware Cycle");
    EXPECT_STREQ(ZR7_DIAG.diagnosticTimerName(66), "Unknown");
    for(norv::device::DiagnosticTimerId id : {8, 65, 280})
        EXPECT_STREQ(ZR7_DIAG_1205.diagnosticTimerName(id), "Unknown");

    EXPECT_STREQ((*ZR7_DIAG.continuousBitNames)[24], "GNSS Process Fault");
    EXPECT_STREQ((*ZR7_DIAG_1205.continuousBitNames)[24], "Reserved");
    EXPECT_STREQ((*ZR7_DIAG_1205.continuousBitNames)[68], "Filter IPC Error");
    EXPECT_STREQ((*ZR7_DIAG_1205.continuousBitNames)[56], "Invalid Factory Config");
    EXPECT_STREQ((*ZK7_DIAG.continuousBitNames)[115], "RTK Dongle Fault");
    EXPECT_STREQ((*ZK7_DIAG.commandedBitNames)[31], "General GNSS Fault");
    EXPECT_STREQ((*VESKAR_IMU_DIAG.commandedBitNames)[10], "Initialization Error");
    EXPECT_STREQ((*VESKAR_NAV_DIAG.commandedBitNames)[0], "Reserved");
    EXPECT_EQ(VESKAR_NAV_DIAG.continuousBitNames, nullptr);

    // Every table has exactly the named bits the families define.
    const auto named = [](const auto& names) {
        size_t n = 0;
        for(const char* name : names)
            n += std::string(name) != "Reserved";
        return n;
    };
    EXPECT_EQ(named(ZR7_CMD_BIT_NAMES), 12u);
    EXPECT_EQ(named(ZR7_CONT_BIT_NAMES), 41u);
    EXPECT_EQ(named(ZR7_CONT_BIT_NAMES_1205), 37u);
    EXPECT_EQ(named(ZK7_CMD_BIT_NAMES), 23u);
    EXPECT_EQ(named(ZK7_CONT_BIT_NAMES), 65u);
    EXPECT_EQ(named(VESKAR_IMU_CMD_BIT_NAMES), 9u);
    EXPECT_EQ(named(VESKAR_NAV_CMD_BIT_NAMES), 7u);
}

TEST(Capabilities, FaultFlagWords)
{
    // Bit i is bit 31 - (i % 32) of word i / 32.
    EXPECT_EQ(ZR7_CONT_BIT_FLAGS[0], 0xC8000000u | 0x0000FFF0u);   // 0, 1, 4, 16-27
    EXPECT_EQ(ZR7_CONT_BIT_FLAGS[1], 0xFFAAAA80u);                 // 32-40, 42 ... 56
    EXPECT_EQ(ZR7_CONT_BIT_FLAGS[2], 0xB8000000u);                 // 64, 66-68
    EXPECT_EQ(ZR7_CONT_BIT_FLAGS[3], 0u);
    EXPECT_EQ(ZR7_CONT_BIT_FLAGS_1205[0], 0xC8000000u | 0x0000DD00u);
    EXPECT_EQ(ZK7_CONT_BIT_FLAGS[2], 0xFF000000u);                 // 64-71
    EXPECT_EQ(ZK7_CONT_BIT_FLAGS[3], 0xFAF7B000u);                 // 96-100, 102, 104-107, 109-112, 114, 115

    EXPECT_TRUE(ZR7_DIAG.isContinuousFault(0));
    EXPECT_FALSE(ZR7_DIAG.isContinuousFault(5));
    EXPECT_TRUE(ZK7_DIAG.isContinuousFault(115));
    EXPECT_FALSE(ZK7_DIAG.isContinuousFault(103));
    EXPECT_FALSE(VESKAR_NAV_DIAG.isContinuousFault(0));
}

TEST(Capabilities, ProcessorsAndFilters)
{
    EXPECT_TRUE(ZR7_PROCESSORS.commModes.empty());
    ASSERT_EQ(ZK7_PROCESSORS.commModes.size(), 7u);
    EXPECT_EQ(ZK7_PROCESSORS.commModes[6].mode, 7);
    EXPECT_STREQ(ZK7_PROCESSORS.commModes[6].name, "Aux");
    ASSERT_EQ(VESKAR_INS_PROCESSORS.commModes.size(), 3u);
    EXPECT_STREQ(VESKAR_INS_PROCESSORS.commModes[2].name, "GNSS Receiver");

    EXPECT_EQ(ZR7_FILTER_GNSS.aidingMeasurements.size(), 15u);
    EXPECT_EQ(ZR7_FILTER_INS.aidingMeasurements.size(), 11u);
    EXPECT_EQ(ZR7_FILTER_AR.magParamSources.size(), 2u);
    EXPECT_EQ(ZK7_FILTER.magParamSources[0], 2); // WMM
    EXPECT_TRUE(VESKAR_FILTER.aidingMeasurements.empty());

    EXPECT_EQ(ZR7_INTERFACES.interfaces.size(), 6u);
    ASSERT_EQ(ZR7_INTERFACES.inputParsers.size(), 4u);
    EXPECT_EQ(ZR7_INTERFACES.inputParsers[3].protocol, 0x1000000u);
    EXPECT_EQ(ZR7_INTERFACES.inputParsers[3].count, 2u);
    EXPECT_EQ(ZR7_INTERFACES.outputParsers[1].count, 6u);
}

TEST(Capabilities, GnssSignalBands)
{
    using Bands = std::vector<std::pair<uint8_t, uint8_t>>;
    EXPECT_EQ(norv::getGnssSignalBandCapabilitiesForModel(6284), (Bands{{1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    EXPECT_EQ(norv::getGnssSignalBandCapabilitiesForModel(6292), (Bands{{1, 5}, {2, 1}, {3, 5}, {4, 5}}));
    EXPECT_TRUE(norv::getGnssSignalBandCapabilitiesForModel(6286).empty());
}

} // namespace
