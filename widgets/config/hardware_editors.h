// Hardware settings: port speeds, the protocols each port takes in and sends
// out, the wheel-odometer input, and the measuring range of each IMU sensor.
//
// The rules (rate lists, the main-port lock, parser limits, odometer limits,
// range lists) are plain functions so that they can be checked without
// drawing; the editors only draw them.
#pragma once

#include "protocol/capabilities.h"
#include "protocol/commands_base.h"
#include "protocol/commands_system.h"
#include "protocol/commands_tnv.h"
#include "protocol/device_features.h"
#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/config_widget.h"
#include "widgets/toolkit/number_input.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Widget {

//============================================================================
// Rules
//============================================================================

// "Main", "Aux", "Special", "UART n", "USB n" or "Unknown n" into `out`
// (16 characters are enough for every port id).
void commPortName(uint8_t port, char* out, size_t size);

// The rates offered for a port: the model's list for that port, else the
// defaults in their own order.
norv::Capabilities::Span<uint32_t> baudRateList(const norv::DeviceFeatures* features, uint8_t port);

// The host would lose its link: the main port over a TCP connection.
bool baudRateLocked(const char* connectionType, uint8_t port);
constexpr const char* BAUD_LOCKED_TOOLTIP = "Cannot change baudrate on main port over TCP";

// How one protocol cell of a port row is drawn.
enum class ProtocolCell : uint8_t
{
    ENABLED,
    REQUIRED, // the main port's own protocol: never changed here
    LIMITED,  // as many ports carry it as the model has parsers for
};
constexpr const char* REQUIRED_TOOLTIP = "Required interface";

ProtocolCell protocolCell(uint32_t protocol, uint32_t limit, uint32_t previousCount, bool setOnRow, bool mainPort);
// "<name> is limited to <limit> interface[s]".
std::string protocolLimitText(const char* name, uint32_t limit);
// Display names: "Main", "UART 1" ..., "" outside the enumeration; "NORV", "NMEA" ....
std::string interfaceName(uint8_t port);
std::string protocolName(uint32_t protocol);

// Positive infinity (never a usable value) becomes 1 in both fields;
// returns whether anything was repaired.
bool repairOdometer(norv::commands_tnv::Odometer& record);
// The entry's valid mark: both inputs must hold while the mode shows them.
bool odometerValid(const norv::commands_tnv::Odometer& record, NumberInputState& scaling,
                   NumberInputState& uncertainty);

// The device's calibrated ranges of one sensor, in the device's order.
std::vector<norv::DeviceFeatures::SensorRange> sensorRanges(const norv::DeviceFeatures& features, uint8_t sensor);
// "g", "°/s", "gauss", "hPa"; "" for another sensor.
const char* sensorRangeUnit(uint8_t sensor);
// The "%g" text of the range whose setting is `setting`; "" when none is.
std::string sensorRangePreview(const std::vector<norv::DeviceFeatures::SensorRange>& ranges, uint8_t setting);

//============================================================================
// Editors
//============================================================================

class CommSpeed : public NorvConfigWidget<norv::commands_base::CommSpeed>
{
public:
    ~CommSpeed() override = default;

protected:
    bool everyEntry() const override { return true; }
    void drawControls(Device::NorvDevice& device) override;
};

class UartBaudrate : public NorvConfigWidget<norv::commands_tnv::UartBaudrate>
{
public:
    ~UartBaudrate() override = default;

protected:
    void drawControls(Device::NorvDevice& device) override;
};

// The port speeds through the per-port command where the device has it,
// else through the UART baud rate command.
class CommSpeedShared : public PriorityConfigWidget
{
public:
    CommSpeedShared();
    // True when a rate was picked this frame (also the one already set).
    static bool drawBaudSelector(Device::NorvDevice& device, unsigned int& baud, unsigned char port);
};

bool beginSubSectionTable(const char* name, int columns);

class InterfaceControl : public NorvConfigWidget<norv::commands_system::InterfaceControl>
{
public:
    using Counts = std::map<uint32_t, uint8_t>;
    using Parsers = norv::Capabilities::Span<norv::Capabilities::Interfaces::ParserCount>;

    ~InterfaceControl() override = default;

    static void tableSetupColumns(Parsers parsers);
    static bool drawNextColumn(uint32_t* protocols, uint32_t protocol, bool disabled);
    // `row` ("Input/UART 1") names the cells for the view tests.
    static bool drawProtocols(const Counts& previous, Parsers parsers, uint32_t* protocols, Counts& current,
                              bool mainPort, const char* row = nullptr);

    // Rows carrying each protocol in the last frame drawn.
    Counts inputCounts;
    Counts outputCounts;

protected:
    bool everyEntry() const override { return true; }
    void drawControls(Device::NorvDevice& device) override;

private:
    void drawTable(const char* name, Parsers parsers, bool incoming, Counts& counts);
};

class Odometer : public NorvConfigWidget<norv::commands_tnv::Odometer>
{
public:
    Odometer();
    ~Odometer() override = default;

    const norv::metadata::EnumInfo* modeEnum;
    NumberInputState                inputs[2]; // scaling, uncertainty: one input table
    NumberInputState&               scalingInput() { return inputs[0]; }
    NumberInputState&               uncertaintyInput() { return inputs[1]; }

protected:
    void drawControls(Device::NorvDevice& device) override;
};

class SensorRange : public NorvConfigWidget<norv::commands_tnv::SensorRange>
{
public:
    SensorRange();
    ~SensorRange() override = default;

    float getLongestLabelLength(const std::vector<uint8_t>& types) const;

    const norv::metadata::EnumInfo* sensorTypeEnum;

protected:
    bool everyEntry() const override { return true; }
    void drawControls(Device::NorvDevice& device) override;
};

} // namespace Widget
