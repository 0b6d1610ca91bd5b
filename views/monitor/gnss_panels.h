// Panels of the GNSS receivers drawn by the GNSS and Summary sections: the fix
// summary of up to two receivers and the RTK correction modem's state. Both
// read the current device's latest values every frame and keep nothing.
#pragma once

#include "protocol/device_features.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Widget::GNSS {

// Text of a fix type; "" for a value without a name (such as 7).
const char* fixTypeName(uint8_t fixType);

// The sets of rows GNSS1 and GNSS2: 0x91 (else 0x81) and 0x92, each absent
// when the device supports no field of it.
std::array<std::optional<uint8_t>, 2> summaryReceiverSets(const norv::DeviceFeatures& features);

void Summary(bool withPositionVelocity);

// What the modem status word shows.
struct DongleStatus
{
    std::string state;      // "Connected, Idle"; the number for states past the table
    ImVec4 led;
    std::string connection; // "2G"; the number for types past the table
    std::vector<std::string> lines; // RSSI, signal quality, tower change, then alarms in bit order
    bool alarm = false;
};
DongleStatus describeDongleStatus(uint32_t dongle);

// Latitude, longitude and height as the LLH row shows them, to the
// receiver's precision: the last digit below its reported accuracy (metres;
// 0 or not a number when it reports none), degrees to about a centimetre
// then, the height to the millimetre at best.
std::array<std::string, 3> llhTexts(double latitude, double longitude, double height, float horizontalAccuracy,
                                    float verticalAccuracy);

// Constellation columns of the corrections table.
inline constexpr const char* RTK_CONSTELLATIONS[4] = {"GPS", "GLONASS", "Galileo", "Beidou"};
// Whether column c's corrections arrived in the epoch (bits 2 to 5).
bool correctionsReceived(uint16_t epochStatus, int column);
// "GPS latency = 0.500000" when the latency is flagged valid (bits 4 to 7) and
// above 0, else "GPS latency unknown".
std::string latencyText(int column, uint16_t validFlags, float latency);

void RTK();

} // namespace Widget::GNSS
