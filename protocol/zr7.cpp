/*
 * Selects capability tables for models 6286 to 6292 along two independent lines. The model number
 * decides the pins, the filter inputs and whether an interface table is given, while the firmware
 * version decides how diagnostic bits are named and flagged. zr7_get_caps combines these choices
 * into caps as pointers to constant tables with static storage. A change to a shared table
 * therefore reaches every model that points to it.
 */
#include "protocol/zr7.h"

namespace norv {
namespace Capabilities {

using F = GpioFeature;

// Pins 1 and 2 share this list, so an edit changes both. They offer UART2 and no encoder; pins 3
// and 4 offer UART3 and one encoder channel each, which is why those two need separate lists.
const Gpio::FeatureBehaviors ZR7_PIN_1_2_FEATURE_BEHAVIORS[5] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
    {F::PPS, PPS_BEHAVIORS},
    {F::TIMESTAMP, TIMESTAMP_BEHAVIORS},
    {F::UART, UART2_BEHAVIORS},
};
const Gpio::FeatureBehaviors ZR7_PIN_3_FEATURE_BEHAVIORS[6] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
    {F::PPS, PPS_BEHAVIORS},
    {F::TIMESTAMP, TIMESTAMP_BEHAVIORS},
    {F::ENCODER, ENCODER_A_BEHAVIORS},
    {F::UART, UART3_BEHAVIORS},
};
const Gpio::FeatureBehaviors ZR7_PIN_4_FEATURE_BEHAVIORS[6] = {
    {F::UNUSED, UNUSED_BEHAVIOR},
    {F::GPIO, GPIO_BEHAVIORS},
    {F::PPS, PPS_BEHAVIORS},
    {F::TIMESTAMP, TIMESTAMP_BEHAVIORS},
    {F::ENCODER, ENCODER_B_BEHAVIORS},
    {F::UART, UART3_BEHAVIORS},
};

// The main port's list starts at 115200; 9600 and 19200 are offered on the other ports alone. Keep
// the array size equal to the number of rates, because a missing initialiser would become a rate
// of 0 without a compile error.
const uint32_t ZR7_MAIN_BAUDRATES[4] = {115200, 230400, 460800, 921600};
const uint32_t ZR7_AUX_BAUDRATES[6]  = {9600, 19200, 115200, 230400, 460800, 921600};

const Gpio ZR7_GPIO = {
    {{"main"}},
    {
        {velmora::Id(1), velmora::Id(1), velmora::Id(7), ZR7_PIN_1_2_FEATURE_BEHAVIORS},
        {velmora::Id(2), velmora::Id(1), velmora::Id(9), ZR7_PIN_1_2_FEATURE_BEHAVIORS},
        {velmora::Id(3), velmora::Id(1), velmora::Id(6), ZR7_PIN_3_FEATURE_BEHAVIORS},
        {velmora::Id(4), velmora::Id(1), velmora::Id(10), ZR7_PIN_4_FEATURE_BEHAVIORS},
    },
    {
        {0x11, velmora::Id(1), ZR7_MAIN_BAUDRATES},
        {0x12, velmora::Id(1), ZR7_AUX_BAUDRATES},
        {0x13, velmora::Id(1), ZR7_AUX_BAUDRATES},
    },
};

// The two-pin variant. Leaving out pins 3 and 4 also removes the encoder and UART3 functions, and
// the port row 0x13 is absent as well.
const Gpio ZF7_GPIO = {
    {{"main"}},
    {
        {velmora::Id(1), velmora::Id(1), velmora::Id(7), ZR7_PIN_1_2_FEATURE_BEHAVIORS},
        {velmora::Id(2), velmora::Id(1), velmora::Id(9), ZR7_PIN_1_2_FEATURE_BEHAVIORS},
    },
    {
        {0x11, velmora::Id(1), ZR7_MAIN_BAUDRATES},
        {0x12, velmora::Id(1), ZR7_AUX_BAUDRATES},
    },
};

// One processor: the firmware updater needs no comm modes for this family.
const Processors ZR7_PROCESSORS = {{}};

namespace {

// data_filter::FilterAidingMeasurementType
const uint8_t ZR7_AIDING_GNSS[] = {1, 2, 3, 4, 5, 6, 0x21, 0x22, 0x23, 0x28, 0x29, 0x2A, 0x31, 0x32, 0x33};
// The four aiding lists shrink step by step, each a subset of the one before. This one drops 1, 2,
// 3 and 6 from the GNSS list, the AHRS list keeps 5, 0x31 and 0x32, and the AR list also loses 5.
const uint8_t ZR7_AIDING_INS[]  = {4, 5, 0x21, 0x22, 0x23, 0x28, 0x29, 0x2A, 0x31, 0x32, 0x33};
const uint8_t ZR7_AIDING_AHRS[] = {5, 0x31, 0x32};
const uint8_t ZR7_AIDING_AR[]   = {0x31, 0x32};

// commands_filter::FilterMagParamSource: NONE 1, WMM 2, MANUAL 3
const uint8_t MAG_SOURCES_ALL[]         = {1, 2, 3};
// Leaves out source 2 (WMM); the AHRS and AR filters use this list.
const uint8_t MAG_SOURCES_NONE_MANUAL[] = {1, 3};

// commands_system::CommsInterface
const uint8_t ZR7_COMMS_INTERFACES[] = {0x01, 0x11, 0x12, 0x13, 0x21, 0x22};

// commands_system::CommsProtocol bits
constexpr uint32_t PROTOCOL_NORV   = 0x1;
// Each protocol value is a single bit, so several can be combined in one mask; a new value must
// not overlap these.
constexpr uint32_t PROTOCOL_NMEA   = 0x100;
constexpr uint32_t PROTOCOL_RTCM   = 0x200;
constexpr uint32_t PROTOCOL_SPARTN = 0x1000000;

const Interfaces::ParserCount ZR7_INPUT_PARSERS[] = {
    {PROTOCOL_NORV, 3}, {PROTOCOL_NMEA, 1}, {PROTOCOL_RTCM, 1}, {PROTOCOL_SPARTN, 2}};
// RTCM and SPARTN appear among the input parsers but not here, so they are accepted as input and
// not offered as output.
const Interfaces::ParserCount ZR7_OUTPUT_PARSERS[] = {{PROTOCOL_NORV, 6}, {PROTOCOL_NMEA, 6}};

constexpr NamedBit ZR7_CMD_NAMED[] = {
    {0, "Hardware Fault"},       {1, "Firmware Fault"},       {2, "Timing Overrun"},
    {3, "Buffer Overrun"},       {12, "Accelerometer Fault"}, {13, "Gyroscope Fault"},
    {14, "Magnetometer Fault"},  {15, "Pressure Fault"},      {18, "Calibration Error"},
    {19, "General IMU Fault"},   {22, "Filter Solution Fault"}, {23, "General Filter Fault"},
};

constexpr NamedBit ZR7_CONT_NAMED[] = {
    {16, "IMU Subsystem Fault"},
    {17, "Data Processing Time Exceeded"},
    {18, "IMU Data Rate Error"},
    {19, "IMU Stall"},
    {20, "EKF Major Cycle Fault"},
    {21, "EKF Minor Cycle Fault"},
    {22, "EKF Data Rate Error"},
    {23, "EKF Stall"},
    {24, "GNSS Process Fault"},
    {25, "GNSS1 Stall"},
    {26, "GNSS2 Stall"},
    {27, "GNSS Misc Fault"},
    {105, "GNSS1 Recv Comms Fault"},
    {108, "GNSS1 Solution Fault"},
    {110, "GNSS2 Recv Comms Fault"},
    {113, "GNSS2 Solution Fault"},
};

// Older numbering of the same bit positions. Bit 18, for instance, means dropped IMU samples here
// but an IMU data rate error in ZR7_CONT_NAMED, so names and flags must come from the same
// generation.
constexpr NamedBit ZR7_CONT_NAMED_1205[] = {
    {16, "IMU Process Fault"},
    {17, "IMU Data Rate Error"},
    {18, "IMU dropped samples"},
    {19, "IMU Stall"},
    {20, "Nav Process Fault"},
    {21, "Nav Data Rate Error"},
    {22, "Nav dropped samples"},
    {23, "Nav Stall"},
    {64, "Filter Error"},
    {66, "Filter Minor Cycle Overrun"},
    {67, "Filter Major Cycle Overrun"},
    {68, "Filter IPC Error"},
};

// Ranges include both ends. The receiver comms and solution bits 105, 108, 110 and 113 have names
// but lie outside these ranges.
constexpr BitRange ZR7_FLAG_BITS[] = {
    {0, 1},   {4, 4},   {16, 27}, {32, 40}, {42, 42}, {44, 44}, {46, 46}, {48, 48},
    {50, 50}, {52, 52}, {54, 54}, {56, 56}, {64, 64}, {66, 68},
};

// Splits the 16 to 27 block of the newer table so that bits 18 and 22, the dropped-sample counts
// of IMU and Nav, stay unflagged, and bits 24 to 27 are left out.
constexpr BitRange ZR7_FLAG_BITS_1205[] = {
    {0, 1},   {4, 4},   {16, 17}, {19, 21}, {23, 23}, {32, 40}, {42, 42}, {44, 44},
    {46, 46}, {48, 48}, {50, 50}, {52, 52}, {54, 54}, {56, 56}, {64, 64}, {66, 68},
};

} // namespace

const Filter ZR7_FILTER_GNSS = {ZR7_AIDING_GNSS, MAG_SOURCES_ALL};
const Filter ZR7_FILTER_INS  = {ZR7_AIDING_INS, MAG_SOURCES_ALL};
const Filter ZR7_FILTER_AHRS = {ZR7_AIDING_AHRS, MAG_SOURCES_NONE_MANUAL};
const Filter ZR7_FILTER_AR   = {ZR7_AIDING_AR, MAG_SOURCES_NONE_MANUAL};

const Interfaces ZR7_INTERFACES = {ZR7_COMMS_INTERFACES, ZR7_INPUT_PARSERS, ZR7_OUTPUT_PARSERS};

const Diagnostics::CommandedNames ZR7_CMD_BIT_NAMES = withBitNames(reservedBitNames<32>(), ZR7_CMD_NAMED);
const Diagnostics::ContinuousNames ZR7_CONT_BIT_NAMES =
    withBitNames(withBitNames(reservedBitNames<128>(), CONT_COMMON_NAMED), ZR7_CONT_NAMED);
const Diagnostics::ContinuousNames ZR7_CONT_BIT_NAMES_1205 =
    withBitNames(withBitNames(reservedBitNames<128>(), CONT_COMMON_NAMED), ZR7_CONT_NAMED_1205);
const Diagnostics::FaultFlags ZR7_CONT_BIT_FLAGS      = makeFaultFlags(ZR7_FLAG_BITS);
const Diagnostics::FaultFlags ZR7_CONT_BIT_FLAGS_1205 = makeFaultFlags(ZR7_FLAG_BITS_1205);

// The first number is the timer's id, not its index, and the rows are not sorted: 65 comes after
// 98, so a binary search would fail. Ids exceed 255, so they do not fit in one byte. The receiver
// groups start at 64 + 8 * n, giving 72 for GNSS1, 80 for GNSS2 and 96 for GNSS4.
const Diagnostics::Timer ZR7_DIAG_TIMERS[29] = {
    {8, "Run Loop"},
    {9, "Process Input"},
    {16, "System Update"},
    {17, "System Data Output"},
    {18, "Events"},
    {24, "Sensor IRQ"},
    {25, "Calibration"},
    {26, "Sensor Data Handler"},
    {27, "Sensor Data Output"},
    {32, "EKF Minor Cycle"},
    {33, "EKF Minor Cycle Step"},
    {34, "EKF Data Handler"},
    {35, "EKF Data Output"},
    {40, "EKF Major Cycle"},
    {41, "EKF Preprocess GNSS"},
    {64, "GNSS Update"},
    {72, "GNSS1 Update"},
    {73, "GNSS1 Data Handler"},
    {74, "GNSS1 Data Output"},
    {80, "GNSS2 Update"},
    {81, "GNSS2 Data Handler"},
    {82, "GNSS2 Data Output"},
    {96, "GNSS4 Update"},
    {97, "GNSS4 Data Handler"},
    {98, "GNSS4 Data Output"},
    {65, "GNSS Paired Handler"},
    {264, "IMU Core Run Loop"},
    {272, "IMU Core Minor Cycle"},
    {280, "IMU Core Hardware Cycle"},
};

const Diagnostics ZR7_DIAG = {&ZR7_CMD_BIT_NAMES, &ZR7_CONT_BIT_NAMES, &ZR7_CONT_BIT_FLAGS, ZR7_DIAG_TIMERS};
// Shares the commanded bit names with the newer table; the continuous names, flags and timers
// differ.
const Diagnostics ZR7_DIAG_1205 = {&ZR7_CMD_BIT_NAMES, &ZR7_CONT_BIT_NAMES_1205, &ZR7_CONT_BIT_FLAGS_1205, {}};

} // namespace Capabilities

namespace device {
namespace features {

bool zr7_get_caps(Capabilities::StaticCapabilities& caps, norv_model_number model, FirmwareVersion firmware)
{
    using namespace Capabilities;

    const Gpio*   gpio   = nullptr;
    const Filter* filter = nullptr;
    // Models pair up by filter, one with four pins and one with two: 6286 and 6288 for AHRS, 6287
    // and 6289 for AR, 6291 and 6290 for INS. 6292 has the GNSS filter and four pins. An unlisted
    // model returns here, before caps is touched.
    switch(model)
    {
    case 6286: gpio = &ZR7_GPIO; filter = &ZR7_FILTER_AHRS; break;
    case 6287: gpio = &ZR7_GPIO; filter = &ZR7_FILTER_AR; break;
    case 6288: gpio = &ZF7_GPIO; filter = &ZR7_FILTER_AHRS; break;
    case 6289: gpio = &ZF7_GPIO; filter = &ZR7_FILTER_AR; break;
    case 6290: gpio = &ZF7_GPIO; filter = &ZR7_FILTER_INS; break;
    case 6291: gpio = &ZR7_GPIO; filter = &ZR7_FILTER_INS; break;
    case 6292: gpio = &ZR7_GPIO; filter = &ZR7_FILTER_GNSS; break;
    default:   return false;
    }

    caps.gpio       = gpio;
    caps.filter     = filter;
    caps.processors = &ZR7_PROCESSORS;
    caps.interfaces = model == 6292 ? &ZR7_INTERFACES : nullptr;
    // Firmware up to 1.2.05 numbers its continuous bits differently and has
    // no timers. Version 0 (updater asking for processors only) gets the new table.
    const bool oldFirmware = firmware.major() == 1 && firmware.asU16() <= 1205;
    // The major version test matters for version 0, which would also satisfy the 1205 limit.
    // Version 1205 still selects the old table, and 1206 the new one.
    caps.diagnostics       = oldFirmware ? &ZR7_DIAG_1205 : &ZR7_DIAG;
    return true;
}

} // namespace features
} // namespace device
} // namespace norv
