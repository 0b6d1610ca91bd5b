/*
 * Describes what model 6284 offers: pins and ports, processors, filter inputs and the meaning of
 * its diagnostic bits. Small arrays are built up into one table per subject, and zk7_get_caps
 * stores the addresses of those tables in caps. The diagnostic names are layered, with the
 * family's own names applied over a reserved set. The tables are constant with static storage, so
 * callers share them and must not free them.
 */
#include "protocol/zk7.h"

namespace norv {
namespace Capabilities {

using F = GpioFeature;

// The four pin lists differ in their special functions: encoder A is on pin 1 and encoder B on pin
// 2, while PPS is offered on pins 1 and 3. The array sizes are repeated in the header, so a new
// entry means changing both places.
const Gpio::FeatureBehaviors ZK7_PIN_1_FEATURE_BEHAVIORS[4] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
    {F::PPS, PPS_BEHAVIORS},
    {F::ENCODER, ENCODER_A_BEHAVIORS},
};
const Gpio::FeatureBehaviors ZK7_PIN_2_FEATURE_BEHAVIORS[3] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
    {F::ENCODER, ENCODER_B_BEHAVIORS},
};
const Gpio::FeatureBehaviors ZK7_PIN_3_FEATURE_BEHAVIORS[3] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
    {F::PPS, PPS_BEHAVIORS},
};
const Gpio::FeatureBehaviors ZK7_PIN_4_FEATURE_BEHAVIORS[2] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
};

const uint32_t ZK7_BAUDRATES[6] = {9600, 19200, 115200, 230400, 460800, 921600};

// Pins 1 and 2 belong to the first port and pins 3 and 4 to the second. The third column repeats 7
// and 9 on both ports, so it identifies a pin only together with the port column.
const Gpio ZK7_GPIO = {
    {{"main"}, {"aux"}},
    {
        {velmora::Id(1), velmora::Id(1), velmora::Id(7), ZK7_PIN_1_FEATURE_BEHAVIORS},
        {velmora::Id(2), velmora::Id(1), velmora::Id(9), ZK7_PIN_2_FEATURE_BEHAVIORS},
        {velmora::Id(3), velmora::Id(2), velmora::Id(7), ZK7_PIN_3_FEATURE_BEHAVIORS},
        {velmora::Id(4), velmora::Id(2), velmora::Id(9), ZK7_PIN_4_FEATURE_BEHAVIORS},
    },
    {
        {1, velmora::Id(1), ZK7_BAUDRATES},
        {2, velmora::Id(2), ZK7_BAUDRATES},
    },
};

const Processors ZK7_PROCESSORS = {{
    {1, "Main"},
    {2, "IMU"},
    {3, "GNSS"},
    {4, "Nav"},
    {5, "Receiver 1"},
    {6, "Receiver 2"},
    {7, "Aux"},
}};

namespace {

const uint8_t ZK7_AIDING[]      = {1, 2, 3, 4, 5, 6}; // GNSS .. SPEED
const uint8_t ZK7_MAG_SOURCES[] = {2, 3};             // WMM, MANUAL

// The list has gaps: bits 4 to 7, 16, 17, 20, 21 and 30 have no name here and stay as
// reservedBitNames made them.
constexpr NamedBit ZK7_CMD_NAMED[] = {
    {0, "General Hardware Fault"}, {1, "General Firmware Fault"}, {2, "Timing Overload"},
    {3, "Buffer Overrun"},         {8, "IMU IPC Fault"},          {9, "Nav IPC Fault"},
    {10, "GNSS IPC Fault"},        {11, "Comms Fault"},           {12, "Accelerometer Fault"},
    {13, "Gyroscope Fault"},       {14, "Magnetometer Fault"},    {15, "Pressure Fault"},
    {18, "Calibration Error"},     {19, "General IMU Fault"},     {22, "Filter Solution Fault"},
    {23, "General Filter Fault"},  {24, "GNSS Receiver 1 Fault"}, {25, "GNSS Antenna 1 Fault"},
    {26, "GNSS Receiver 2 Fault"}, {27, "GNSS Antenna 2 Fault"},  {28, "RTCM Fault"},
    {29, "RTK Fault"},             {31, "General GNSS Fault"},
};

// Bits 16 to 27 run in groups of four for IMU, Nav and GNSS, each in the order control, comm,
// desync, data loss: Nav Desync is 16 + 4 + 2 = 22. The GNSS2 bits 109 to 113 repeat the GNSS1
// bits 104 to 108, five higher.
constexpr NamedBit ZK7_CONT_NAMED[] = {
    {16, "IMU Control Fault"},
    {17, "IMU Comm Fault"},
    {18, "IMU Desync"},
    {19, "IMU Data Loss"},
    {20, "Nav Control Fault"},
    {21, "Nav Comm Fault"},
    {22, "Nav Desync"},
    {23, "Nav Data Loss"},
    {24, "GNSS Control Fault"},
    {25, "GNSS Comm Fault"},
    {26, "GNSS Desync"},
    {27, "GNSS Data Loss"},
    {64, "Nav Clock Failure"},
    {65, "Nav IPC Error"},
    {66, "Minor Cycle Error"},
    {67, "Major Cycle Error"},
    {68, "Nav-IMU Error"},
    {69, "Nav-GNSS Error"},
    {70, "Nav-Comms Error"},
    {71, "Nav-Ctrl Error"},
    {96, "GNSS Clock Failure"},
    {97, "GNSS Hardware Fault"},
    {98, "GNSS-Ctrl Error"},
    {99, "Gnss-Comms Error"},
    {100, "GNSS-Nav Error"},
    {101, "GNSS Time Fault"},
    {102, "GNSS Minor Cycle Overrun"},
    {103, "Solution Timeout"},
    {104, "GNSS1 Power Fault"},
    {105, "GNSS1 Comm Fault"},
    {106, "GNSS1 Antenna Shorted"},
    {107, "GNSS1 Antenna Open"},
    {108, "GNSS1 Solution Fault"},
    {109, "GNSS2 Power Fault"},
    {110, "GNSS2 Comm Fault"},
    {111, "GNSS2 Antenna Shorted"},
    {112, "GNSS2 Antenna Open"},
    {113, "GNSS2 Solution Fault"},
    {114, "RTCM Comms Fault"},
    {115, "RTK Dongle Fault"},
};

// Both ends of a range are included, so {4, 4} is the single bit 4. The named bits 101, 103, 108
// and 113 fall between ranges on purpose of the table's layout: joining neighbouring ranges would
// flag them too.
constexpr BitRange ZK7_FLAG_BITS[] = {
    {0, 1},   {4, 4},   {16, 27}, {32, 40},  {42, 42},   {44, 44},   {46, 46},   {48, 48},   {50, 50},
    {52, 52}, {54, 54}, {56, 56}, {64, 71},  {96, 100},  {102, 102}, {104, 107}, {109, 112}, {114, 115},
};

} // namespace

const Filter ZK7_FILTER = {ZK7_AIDING, ZK7_MAG_SOURCES};

const Diagnostics::CommandedNames  ZK7_CMD_BIT_NAMES  = withBitNames(reservedBitNames<32>(), ZK7_CMD_NAMED);
// The common names go in first and the family's names last, both over a 128-bit reserved set.
const Diagnostics::ContinuousNames ZK7_CONT_BIT_NAMES =
    withBitNames(withBitNames(reservedBitNames<128>(), CONT_COMMON_NAMED), ZK7_CONT_NAMED);
const Diagnostics::FaultFlags      ZK7_CONT_BIT_FLAGS = makeFaultFlags(ZK7_FLAG_BITS);

const Diagnostics ZK7_DIAG = {&ZK7_CMD_BIT_NAMES, &ZK7_CONT_BIT_NAMES, &ZK7_CONT_BIT_FLAGS, {}};

} // namespace Capabilities

namespace device {
namespace features {

bool zk7_get_caps(Capabilities::StaticCapabilities& caps, norv_model_number model, FirmwareVersion)
{
    using namespace Capabilities;
    if(model != 6284)
        return false;
    caps.gpio        = &ZK7_GPIO;
    caps.diagnostics = &ZK7_DIAG;
    caps.processors  = &ZK7_PROCESSORS;
    // Set to null explicitly, so a caps object filled earlier for another model does not keep that
    // model's interface table.
    caps.interfaces  = nullptr;
    caps.filter      = &ZK7_FILTER;
    return true;
}

} // namespace features
} // namespace device
} // namespace norv
