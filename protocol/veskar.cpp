/*
 * Holds the constant capability tables of the Veskar models and the look-up that hands them out by
 * model number. veskar_get_caps maps the model to one of three processor lists and stores pointers
 * to the tables in caps. The tables have static storage, so those pointers stay usable after the
 * call. An unknown model returns before caps is written.
 */
#include "protocol/veskar.h"

namespace norv {
namespace Capabilities {

const uint32_t VESKAR_BAUDRATES[6] = {9600, 19200, 115200, 230400, 460800, 921600};

// No user GPIO pins; only the main port's rates.
const Gpio VESKAR_GPIO = {
    {{"main"}},
    {},
    {{1, velmora::Id(1), VESKAR_BAUDRATES}},
};

const Processors VESKAR_PROCESSORS     = {{{1, "Main (Nav)"}, {2, "IMU"}}};
const Processors VESKAR_IMU_PROCESSORS = {{{1, "Main (IMU)"}}};
const Processors VESKAR_INS_PROCESSORS = {{{1, "Main (Nav)"}, {2, "IMU"}, {3, "GNSS Receiver"}}};

namespace {

const uint8_t VESKAR_MAG_SOURCES[] = {1, 2, 3}; // NONE, WMM, MANUAL

constexpr NamedBit VESKAR_IMU_CMD_NAMED[] = {
    {2, "Accelerometer Fault"}, {3, "Gyroscope Fault"}, {4, "Magnetometer Fault"},
    {5, "Pressure Fault"},      {6, "Temperature Fault"}, {7, "ADC Fault"},
    {8, "Power Fault"},         {9, "Timing Fault"},    {10, "Initialization Error"},
};

// The same bit number means something else in the IMU table: bit 9 is a magnetometer fault here
// but a timing fault there, so the names must be picked by model.
constexpr NamedBit VESKAR_NAV_CMD_NAMED[] = {
    {8, "IMU Communication Fault"}, {9, "Magnetometer Fault"},   {10, "Pressure Fault"},
    {17, "GNSS Receiver Fault"},    {18, "GNSS Solution Fault"}, {19, "GNSS Antenna Short"},
    {24, "Navigation Solution Fault"},
};

} // namespace

// The navigation filter takes no aiding measurements from the aiding set.
const Filter VESKAR_FILTER = {{}, VESKAR_MAG_SOURCES};

const Diagnostics::CommandedNames VESKAR_IMU_CMD_BIT_NAMES = withBitNames(reservedBitNames<32>(), VESKAR_IMU_CMD_NAMED);
const Diagnostics::CommandedNames VESKAR_NAV_CMD_BIT_NAMES = withBitNames(reservedBitNames<32>(), VESKAR_NAV_CMD_NAMED);

// The null pointers are the continuous bit names and the fault flags, which neither Veskar table
// has, so a reader must test them first.
const Diagnostics VESKAR_NAV_DIAG = {&VESKAR_NAV_CMD_BIT_NAMES, nullptr, nullptr, {}};
const Diagnostics VESKAR_IMU_DIAG = {&VESKAR_IMU_CMD_BIT_NAMES, nullptr, nullptr, {}};

} // namespace Capabilities

namespace device {
namespace features {

bool veskar_get_caps(Capabilities::StaticCapabilities& caps, norv_model_number model, FirmwareVersion)
{
    using namespace Capabilities;

    const Processors*  processors  = nullptr;
    // These defaults suit the navigation models; the IMU case replaces both. processors has no
    // usable default, so a new case must set it. For example, 6251 yields three processors, 6255
    // yields one and a null filter, and 6256 matches no case.
    const Diagnostics* diagnostics = &VESKAR_NAV_DIAG;
    const Filter*      filter      = &VESKAR_FILTER;
    switch(model)
    {
    case 6251:
    case 6271:
        processors = &VESKAR_INS_PROCESSORS;
        break;
    case 6252: case 6253: case 6254: case 6257: case 6258:
    case 6272: case 6273: case 6274:
        processors = &VESKAR_PROCESSORS;
        break;
    case 6255: case 6259: case 6275: case 6279:
        processors  = &VESKAR_IMU_PROCESSORS;
        diagnostics = &VESKAR_IMU_DIAG;
        filter      = nullptr;
        break;
    default:
        return false;
    }

    caps.gpio        = &VESKAR_GPIO;
    caps.diagnostics = diagnostics;
    caps.processors  = processors;
    caps.filter      = filter;
    return true;
}

} // namespace features
} // namespace device
} // namespace norv
